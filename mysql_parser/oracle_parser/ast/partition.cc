#include "mysql_parser/oracle_parser/ast/partition.h"

#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

}  // namespace quorin::mysql_parser::oracle_parser::ast

template class quorin::common::ast::PartitionIntervalShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionInterval,
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
template class quorin::common::ast::PartitionMethodShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionMethod,
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::PartitionDefinitionClauseShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::SubPartitionDefinitionShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
template struct quorin::common::ast::PartitionDefinitionShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
template class quorin::common::ast::PartitionOptionsShape<
    quorin::mysql_parser::oracle_parser::ast::PartitionOptions,
    quorin::mysql_parser::oracle_parser::ast::PartitionShapeTypes>;
