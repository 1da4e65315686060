#include "mysql_parser/oracle_parser/ast/dml_insert.h"

#include "common/ast/dml_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;
using common::ast::dyn_cast;

Status InsertStmt::Restore(RestoreCtx& ctx) {
  if (Transform2AnonymousBlock) ctx.WritePlain("begin\n");
  if (DeleteStmtBeforeInsert != nullptr) {
    if (Status st = DeleteStmtBeforeInsert->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain("; ");
  }
  if (Status st = print::RestoreInsertStmt<PrintTraits>(*this, ctx); !st.ok()) return st;
  if (Transform2AnonymousBlock) {
    ctx.WritePlain(";\nend;");
    if (WithSlash) ctx.WritePlain("\n/");
  }
  return Status::OK();
}

ExprNode* InsertStmt::WhereExpr() const {
  const auto* s = dyn_cast<SelectStmt>(Select);
  return s == nullptr ? nullptr : s->Where;
}

void InsertStmt::SetWhereExpr(ExprNode* e) {
  if (auto* s = dyn_cast<SelectStmt>(Select)) s->Where = e;
}

std::pair<Join*, bool> InsertStmt::TableRefsJoin() const {
  const auto* s = dyn_cast<SelectStmt>(Select);
  if (s == nullptr || s->From == nullptr) return {nullptr, false};
  return {s->From->TableRefs, true};
}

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

}  // namespace quorin::mysql_parser::oracle_parser::ast
