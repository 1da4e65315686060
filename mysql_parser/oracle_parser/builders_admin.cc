#include "mysql_parser/oracle_parser/builders_admin.h"

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/lexer/cells.h"
#include "common/model/model.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;

namespace {

constexpr auto adminStatement = &MysqlUtility::setStatement;
constexpr auto adminNumberIn = &MysqlUtility::numberIn;

}  // namespace

core::List<ast::TableOptimizerHint*> MysqlUtilityTree::HintsIn(const yySymType& v) {
  // TableOptimizerHints carries its list in a bare query block.
  auto* carrier = v.statement ? dyn_cast<ast::SelectStmt>(v.statement) : nullptr;
  return carrier ? carrier->TableHints() : core::List<ast::TableOptimizerHint*>{};
}

// ---- SHOW and FLUSH ----

void NewShowTables(Parser& p, yySymType& out, const yySymType& full, const yySymType& db,
                   const yySymType& where) {
  auto* s = p.GetArena().New<ast::ShowStmt>();
  s->Tp = ast::ShowTables;
  s->Full = flagOf(full);
  s->DBName = db.ident;
  s->Where = where.expr;
  adminStatement(out, s);
}

void NewFlushPrivileges(Parser& p, yySymType& out) {
  auto* s = p.GetArena().New<ast::FlushStmt>();
  s->Tp = ast::FlushPrivileges;
  adminStatement(out, s);
}

// ---- LOCK TABLES ----

void NewTableLock(Parser& p, yySymType& out, const yySymType& table, const yySymType& type) {
  common::Arena& a = p.GetArena();
  auto* lock = a.New<ast::TableLock>();
  lock->Table = NodeIn<core::TableName>(table);
  lock->Type = static_cast<ast::TableLockType>(adminNumberIn(type));
  auto* c = a.New<ast::LockTablesStmt>();
  c->TableLocks.push_back(a, lock);
  reset(out);
  out.item = ItemOf(c);
}

void AppendTableLock(Parser& p, yySymType& out, const yySymType& list, const yySymType& lock) {
  auto* c = NodeIn<ast::LockTablesStmt>(list);
  for (ast::TableLock* l : NodeIn<ast::LockTablesStmt>(lock)->TableLocks) {
    c->TableLocks.push_back(p.GetArena(), l);
  }
  reset(out);
  out.item = ItemOf(c);
}

void NewLockTablesStmt(Parser& p, yySymType& out, const yySymType& locks) {
  auto* s = p.GetArena().New<ast::LockTablesStmt>();
  s->TableLocks = NodeIn<ast::LockTablesStmt>(locks)->TableLocks;
  adminStatement(out, s);
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::UtilityBuilders<
    quorin::mysql_parser::oracle_parser::MysqlUtilityTree,
    quorin::mysql_parser::oracle_parser::Parser>;
