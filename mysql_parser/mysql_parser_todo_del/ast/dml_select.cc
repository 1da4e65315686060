#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"

#include "common/ast/plsql_print.h"
#include "common/ast/select_print.h"
#include "common/ast/shapes/dml_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_INSTANTIATE_SHAPE(SelectStmt, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(SetOprStmt, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(UpdateStmt, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(DeleteStmt, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(CommonTableExpression, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(WithClause, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)
QUORIN_INSTANTIATE_SHAPE(SetOprSelectList, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         QueryShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

QUORIN_SELECT_ENUM_NAMES()

Status PrintTraits::RestoreSelectHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints) {
  return RestoreHints(ctx, hints, "An error occurred while restore SelectStmt.TableHints[%d]");
}

Status IntoClause::Restore(RestoreCtx& ctx) { return print::RestoreIntoClause(*this, ctx); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
