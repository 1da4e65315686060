#include "mysql_parser/oracle_parser/ast/functions.h"

#include "common/ast/shapes/func_restore.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

QUORIN_FUNC_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                   MySqlShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                           MySqlShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_INSTANTIATE_SHAPE_AS, quorin::mysql_parser::oracle_parser::ast,
                          MySqlShapeTypes)

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

std::string_view String(TrimDirectionType d) { return print::TrimDirectionName(d); }
std::string_view String(GetFormatSelectorType s) { return print::GetFormatSelectorName(s); }

Status FuncCallExpr::Restore(RestoreCtx& ctx) {
  return print::RestoreFuncCallExpr<PrintTraits>(*this, ctx);
}
Status JsonArgs::Restore(RestoreCtx& ctx) { return print::RestoreJsonArgs(*this, ctx); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
