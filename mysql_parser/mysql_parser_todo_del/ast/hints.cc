#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"

#include "common/ast/shapes/hint_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_INSTANTIATE_SHAPE(TableOptimizerHint, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         HintShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

void HintTable::Restore(RestoreCtx& ctx) const {
  common::ast::print::RestoreHintTable<PrintTraits>(*this, ctx);
}

Status RestoreHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                    std::string_view elemFormat) {
  return common::ast::print::RestoreHintComment(ctx, hints, elemFormat);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
