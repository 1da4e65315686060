#include "oracle_parser/ast/dml_insert.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;
using common::ast::dyn_cast;

Status Assignment::Restore(RestoreCtx& ctx) {
  return print::RestoreAssignment<PrintTraits>(*this, ctx);
}

Status InsertStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreInsertStmt<PrintTraits>(*this, ctx);
}

ExprNode* InsertStmt::WhereExpr() const {
  const auto* s = dyn_cast<SelectStmt>(static_cast<const Node*>(Select));
  return s != nullptr ? s->Where : nullptr;
}

void InsertStmt::SetWhereExpr(ExprNode* e) {
  if (auto* s = dyn_cast<SelectStmt>(Select)) s->Where = e;
}

std::pair<Join*, bool> InsertStmt::TableRefsJoin() const {
  const auto* s = dyn_cast<SelectStmt>(static_cast<const Node*>(Select));
  if (s == nullptr || s->From == nullptr) return {nullptr, false};
  return {s->From->TableRefs, true};
}

// ---- INSERT ALL ----

Status InsertIntoClause::Restore(RestoreCtx& ctx) {
  return print::RestoreInsertIntoClause<PrintTraits>(*this, ctx);
}

Status InsertAllWhenThenClause::Restore(RestoreCtx& ctx) {
  return print::RestoreInsertAllWhenThenClause(*this, ctx);
}

Status InsertAllElseClause::Restore(RestoreCtx& ctx) {
  return print::RestoreInsertAllElseClause(*this, ctx);
}

Status InsertAllStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreInsertAllStmt<PrintTraits>(*this, ctx);
}

// ---- small statements ----

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnNameOrUserVar<PrintTraits>(*this, ctx);
}

Status CallStmt::Restore(RestoreCtx& ctx) { return print::RestoreCallStmt(*this, ctx); }

}  // namespace quorin::oracle_parser::ast
