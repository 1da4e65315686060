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

// The coded DDL errors of partitioning clauses (class ddl).
using common::ast::ErrNoParts;
using common::ast::ErrPartitionColumnList;
using common::ast::ErrPartitionRequiresValues;
using common::ast::ErrPartitionsMustBeDefined;
using common::ast::ErrPartitionWrongNoPart;
using common::ast::ErrPartitionWrongNoSubpart;
using common::ast::ErrPartitionWrongValues;
using common::ast::ErrRowSinglePartitionField;
using common::ast::ErrSubpartition;
using common::ast::ErrSystemVersioningWrongPartitions;
using common::ast::ErrTooManyValues;
using common::ast::ErrUnknownCharacterSet;
using common::ast::ErrWrongPartitionTypeExpectedSystemTime;

struct PartitionKeyAlgorithm {
  uint64_t Type = 0;
};

QUORIN_PARTITION_SHAPE_TYPES()

struct PartitionIntervalExpr final : common::ast::PartitionIntervalExprShape<PartitionShapeTypes> {
};

class PartitionInterval final
    : public common::ast::PartitionIntervalShape<PartitionInterval, PartitionShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionInterval);
};

class PartitionMethod final
    : public common::ast::PartitionMethodShape<PartitionMethod, PartitionShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionMethod);
};

using common::ast::PartitionDefinitionClauseKind;
using enum common::ast::PartitionDefinitionClauseKind;

struct PartitionDefinitionClause final
    : common::ast::PartitionDefinitionClauseShape<PartitionShapeTypes> {};

struct SubPartitionDefinition final
    : common::ast::SubPartitionDefinitionShape<PartitionShapeTypes> {};

struct PartitionDefinition final : common::ast::PartitionDefinitionShape<PartitionShapeTypes> {};

class PartitionOptions final
    : public common::ast::PartitionOptionsShape<PartitionOptions, PartitionShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionOptions);
};

}  // namespace quorin::oracle_parser::ast

// Instantiated in partition.cc.
QUORIN_PARTITION_SHAPES(extern, quorin::oracle_parser::ast)
