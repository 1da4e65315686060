// PARTITION BY clauses of the MySQL tree: the method, the interval, the
// partition and subpartition definitions, their checks and the two printed
// forms (the partition list, and one CREATE TABLE ... PARTITION OF per
// partition).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/partition_errors.h"
#include "common/ast/shapes/partition.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// The coded DDL errors of partitioning clauses (class ddl), the records and
// the interval.
QUORIN_PARTITION_TREE_TYPES()

QUORIN_DECLARE_SHAPE_NODE(PartitionMethod, PartitionShapeTypes)

struct PartitionDefinition final : common::ast::PartitionDefinitionShape<PartitionShapeTypes> {};

QUORIN_DECLARE_SHAPE_NODE(PartitionOptions, PartitionShapeTypes)

}  // namespace quorin::mysql_parser::oracle_parser::ast

// Instantiated in partition.cc.
QUORIN_PARTITION_SHAPES(extern, quorin::mysql_parser::oracle_parser::ast)
