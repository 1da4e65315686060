#include "oracle_parser/ast/dml_tables.h"

#include "common/ast/pivot.h"
#include "common/ast/shapes/tables_restore.h"
#include "oracle_parser/ast/print_traits.h"

QUORIN_TABLE_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_TABLE_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

Join* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  return print::NewCrossJoin<Join>(arena, left, right);
}

}  // namespace quorin::oracle_parser::ast
