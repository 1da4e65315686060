// PARTITION BY clauses of CREATE TABLE and ALTER TABLE: the method, the
// interval, the partition and subpartition definitions and their checks.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/partition_errors.h"
#include "common/ast/shapes/partition.h"
#include "common/model/model.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/table_options.h"
#include "oracle_parser/ast/time_unit.h"

namespace quorin::oracle_parser::ast {

// The coded DDL errors of partitioning clauses (class ddl), the records and
// the interval.
QUORIN_PARTITION_TREE_TYPES()

QUORIN_DECLARE_SHAPE_NODE(PartitionMethod, PartitionShapeTypes)

struct PartitionDefinition final : common::ast::PartitionDefinitionShape<PartitionShapeTypes> {};

QUORIN_DECLARE_SHAPE_NODE(PartitionOptions, PartitionShapeTypes)

}  // namespace quorin::oracle_parser::ast

// Instantiated in partition.cc.
QUORIN_PARTITION_SHAPES(extern, quorin::oracle_parser::ast)
