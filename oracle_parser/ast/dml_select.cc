#include "oracle_parser/ast/dml_select.h"

#include "common/ast/select_print.h"
#include "common/ast/shapes/dml_restore.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/print_traits.h"

QUORIN_DML_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_DML_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, DmlShapeTypes)

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

QUORIN_SELECT_ENUM_NAMES()

Status PrintTraits::RestoreSelectHintList(RestoreCtx& ctx, const List<Node*>& hints) {
  return RestoreSelectHintComment(ctx, hints);
}

}  // namespace quorin::oracle_parser::ast
