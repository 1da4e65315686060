// Builders of the administrative rules: SHOW TABLES, FLUSH PRIVILEGES, CALL,
// LOCK TABLES, LOCK TABLE, UNLOCK TABLES and ALTER INDEX, and the FIELDS and
// LINES options of INTO OUTFILE. Each takes the result cell and the
// right-side cells it needs; one returning bool has recorded its error when
// it answers false (the action then aborts).
#pragma once

#include "common/ast/list.h"
#include "common/lexer/sym_type.h"
#include "common/lexer/utility_builders.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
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

// The text of a hexadecimal or bit literal: its bytes.
void ByteLiteralText(yySymType& out, const yySymType& lit);
// One FIELDS item with the text of value; ENCLOSED and ESCAPED refuse a text
// longer than one byte.
bool NewFieldItem(Parser& p, yySymType& out, FieldItemType type, const yySymType& value,
                  bool optEnclosed);
// A FIELDS clause of the defaults with item applied (none when null),
// carried in a bare INTO OUTFILE option.
void NewFields(Parser& p, yySymType& out, const yySymType* item);
// The list's clause with item applied: a later item of a kind wins, and
// OPTIONALLY, once written, stays.
void AppendFieldItem(yySymType& out, const yySymType& list, const yySymType& item);
// The LINES clause from its two texts (null for the defaults), carried as
// NewFields carries its clause.
void NewLines(Parser& p, yySymType& out, const yySymType* starting, const yySymType* terminated);
// INTO OUTFILE 'file' with the FIELDS and LINES clauses.
void NewIntoOutfile(Parser& p, yySymType& out, const yySymType& file, const yySymType& fields,
                    const yySymType& lines);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::UtilityBuilders<
    quorin::mysql_parser::oracle_parser::MysqlUtilityTree,
    quorin::mysql_parser::oracle_parser::Parser>;
