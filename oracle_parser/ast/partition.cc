#include "oracle_parser/ast/partition.h"

#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

}  // namespace quorin::oracle_parser::ast

QUORIN_PARTITION_SHAPES(, quorin::oracle_parser::ast)
