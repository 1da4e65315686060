// Table references, select lists and the GROUP BY, HAVING and ORDER BY
// clauses of the MySQL tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/dml.h"
#include "common/ast/shapes/records.h"
#include "common/ast/shapes/tables.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class IntoClause;
QUORIN_DML_SHAPE_TYPES(TableOptimizerHint, IntoClause)

// The sample clause the grammar builds is the shared node a TableName holds.
using common::ast::SampleClauseUnitTypeDefault;
using common::ast::SampleClauseUnitTypePercent;
using common::ast::SampleClauseUnitTypeRow;
using common::ast::SampleMethodTypeNone;
using common::ast::SampleMethodTypeSystem;
using common::ast::TableSample;

QUORIN_JOIN_ENUMS()

// TableRefsClause, Join, OnCondition, TableSource, Partition, WildCardField,
// SelectField, FieldList, GroupByClause, HavingClause: the shapes of
// common/ast/shapes/tables.h as they are.
QUORIN_TABLE_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlShapeTypes)

// The cross join of left and right. Unless right is a two-sided join written
// without parentheses, a plain CROSS join of the two; otherwise the cross join
// binds to the left-most leaf of right (a parenthesised RIGHT join met on the
// way down becomes a LEFT join with swapped operands) and right is returned.
Join* NewCrossJoin(Arena& arena, Node* left, Node* right);

// One item of GROUP BY, ORDER BY or PARTITION BY (common/ast/shapes/tables.h).
class ByItem final : public common::ast::ByItemShape<ByItem, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kByItem);
  // NULL ordering was handled by the MySQL-to-Oracle conversion; not printed.
  bool Mysql2OraNullProcessFlg = false;
};

// ORDER BY (common/ast/shapes/tables.h).
class OrderByClause final : public common::ast::OrderByClauseShape<OrderByClause, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kOrderByClause);
  bool Mysql2OraNullProcessFlg = false;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_TABLE_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast, MySqlShapeTypes)
QUORIN_TABLE_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                            MySqlShapeTypes)
