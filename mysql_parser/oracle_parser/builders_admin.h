// Builders of the administrative rules: SHOW TABLES, FLUSH PRIVILEGES, CALL,
// LOCK TABLES, LOCK TABLE, UNLOCK TABLES and ALTER INDEX, and the FIELDS and
// LINES options of INTO OUTFILE. Each takes the result cell and the
// right-side cells it needs; one returning bool has recorded its error when
// it answers false (the action then aborts).
#pragma once

#include "common/ast/list.h"
#include "common/lexer/outfile_builders.h"
#include "common/lexer/sym_type.h"
#include "common/lexer/utility_builders.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- CALL, LOCK TABLE, UNLOCK TABLES and ALTER INDEX: the tree's row of the
// shared builders ----

struct MysqlUtilityTree {
  QUORIN_UTILITY_TREE_ROW(ast)
};

using MysqlUtility = common::lexer::UtilityBuilders<MysqlUtilityTree, Parser>;
QUORIN_UTILITY_BUILDER_NAMES(MysqlUtility)

// ---- SHOW and FLUSH ----

// SHOW [FULL] TABLES [FROM db] [WHERE e].
void NewShowTables(Parser& p, yySymType& out, const yySymType& full, const yySymType& db,
                   const yySymType& where);
void NewFlushPrivileges(Parser& p, yySymType& out);

// ---- LOCK TABLES ----

// table READ or WRITE: one record, carried in a bare LOCK TABLES.
void NewTableLock(Parser& p, yySymType& out, const yySymType& table, const yySymType& type);
// The list's records followed by the one of lock.
void AppendTableLock(Parser& p, yySymType& out, const yySymType& list, const yySymType& lock);
void NewLockTablesStmt(Parser& p, yySymType& out, const yySymType& locks);

// ---- FIELDS and LINES of INTO OUTFILE ----

// The kinds of a FIELDS item.
enum FieldItemType : int64_t {
  Terminated = 0,
  Enclosed,
  Escaped,
};

struct MysqlOutfileTree {
  using SelectIntoOption = ast::SelectIntoOption;
  using FieldsClause = ast::FieldsClause;
  using LinesClause = ast::LinesClause;
  static constexpr auto kOutfile = ast::SelectIntoOutfile;
};

using MysqlOutfile = common::lexer::OutfileBuilders<MysqlOutfileTree, Parser>;
QUORIN_OUTFILE_BUILDER_NAMES(MysqlOutfile)

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::UtilityBuilders<
    quorin::mysql_parser::oracle_parser::MysqlUtilityTree,
    quorin::mysql_parser::oracle_parser::Parser>;
