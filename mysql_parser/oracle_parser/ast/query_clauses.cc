#include "mysql_parser/oracle_parser/ast/query_clauses.h"

#include "common/ast/clause_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status Limit::Restore(RestoreCtx& ctx) {
  return RestoreLimit ? RestoreWithLimit(ctx) : RestoreWithOffsetFetch(ctx);
}
Status Limit::RestoreWithLimit(RestoreCtx& ctx) { return print::RestoreWithLimit(*this, ctx); }
Status Limit::RestoreWithOffsetFetch(RestoreCtx& ctx) {
  return print::RestoreWithOffsetFetch(*this, ctx);
}

Status PartitionByClause::Restore(RestoreCtx& ctx) {
  return print::RestorePartitionByClause(*this, ctx);
}
Status FrameBound::Restore(RestoreCtx& ctx) {
  return print::RestoreFrameBound<PrintTraits>(*this, ctx);
}
Status FrameClause::Restore(RestoreCtx& ctx) { return print::RestoreFrameClause(*this, ctx); }
Status WindowSpec::Restore(RestoreCtx& ctx) { return print::RestoreWindowSpec(*this, ctx); }
bool WindowSpec::IsEmpty() const { return print::WindowSpecIsEmpty(*this); }

std::string_view String(SelectLockType t) { return print::SelectLockName(t); }

Status restoreTables(RestoreCtx& ctx, const List<TableName*>& tables) {
  return print::RestoreLockTables(ctx, tables);
}

Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info) {
  return print::RestoreSelectLockInfo(ctx, info);
}

void FieldsClause::Restore(RestoreCtx& ctx) const {
  print::RestoreFieldsClause<PrintTraits>(*this, ctx);
}
void LinesClause::Restore(RestoreCtx& ctx) const { print::RestoreLinesClause(*this, ctx); }
Status SelectIntoOption::Restore(RestoreCtx& ctx) {
  return print::RestoreSelectIntoOption(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
