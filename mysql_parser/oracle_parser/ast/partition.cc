#include "mysql_parser/oracle_parser/ast/partition.h"

#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_PARTITION_SHAPES(, quorin::mysql_parser::oracle_parser::ast)
