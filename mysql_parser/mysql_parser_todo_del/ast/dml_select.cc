#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"

#include "common/ast/plsql_print.h"
#include "common/ast/select_print.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

std::string_view String(SelectStmtKind k) { return print::SelectStmtKindName(k); }
std::string_view String(SetOprType t) { return print::SetOprTypeName(t); }
std::string_view String(const std::optional<SetOprType>& t) {
  return t ? String(*t) : std::string_view();
}

Status PrintTraits::RestoreSelectHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints) {
  return RestoreHints(ctx, hints, "An error occurred while restore SelectStmt.TableHints[%d]");
}

Status SelectStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreSelectStmt<PrintTraits>(*this, ctx);
}
Status SelectStmt::restoreBody(RestoreCtx& ctx) {
  return print::RestoreSelectBody<PrintTraits>(*this, ctx);
}
Status CommonTableExpression::Restore(RestoreCtx& ctx) {
  return print::RestoreCommonTableExpression(*this, ctx);
}
Status WithClause::Restore(RestoreCtx& ctx) { return print::RestoreWithClause(*this, ctx); }
Status SetOprSelectList::Restore(RestoreCtx& ctx) {
  return print::RestoreSetOprSelectList<PrintTraits, SelectStmt>(*this, ctx);
}
Status SetOprStmt::Restore(RestoreCtx& ctx) { return print::RestoreSetOprStmt(*this, ctx); }
Status IntoClause::Restore(RestoreCtx& ctx) { return print::RestoreIntoClause(*this, ctx); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
