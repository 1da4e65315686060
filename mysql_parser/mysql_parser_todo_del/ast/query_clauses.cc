#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

#include "common/ast/shapes/query_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_QUERY_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    MySqlOutputShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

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

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
