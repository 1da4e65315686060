#include "oracle_parser/ast/partition.h"

#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

}  // namespace quorin::oracle_parser::ast

template class quorin::common::ast::PartitionIntervalShape<
    quorin::oracle_parser::ast::PartitionInterval, quorin::oracle_parser::ast::PartitionShapeTypes>;
template class quorin::common::ast::PartitionMethodShape<
    quorin::oracle_parser::ast::PartitionMethod, quorin::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::PartitionDefinitionClauseShape<
    quorin::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::SubPartitionDefinitionShape<
    quorin::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::PartitionDefinitionShape<
    quorin::oracle_parser::ast::PartitionShapeTypes>;
template class quorin::common::ast::PartitionOptionsShape<
    quorin::oracle_parser::ast::PartitionOptions, quorin::oracle_parser::ast::PartitionShapeTypes>;
