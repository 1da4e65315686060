#include "mysql_parser/oracle_parser/ast/dml_select.h"

#include "common/ast/select_print.h"
#include "common/ast/shapes/dml_restore.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

QUORIN_DML_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_DML_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                          DmlShapeTypes)

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

QUORIN_SELECT_ENUM_NAMES()

Status PrintTraits::RestoreSelectHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints) {
  return RestoreHints(ctx, hints, "An error occurred while restore SelectStmt.TableHints[%d]");
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
