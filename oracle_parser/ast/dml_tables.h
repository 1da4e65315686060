// Table references, select lists and the GROUP BY, HAVING and ORDER BY
// clauses of the Oracle tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/dml.h"
#include "common/ast/shapes/records.h"
#include "common/ast/shapes/tables.h"
#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

// Query-block hints are TableOptimizerHint nodes; the INTO clause an IntoClause node.
QUORIN_DML_SHAPE_TYPES(Node, Node)

QUORIN_JOIN_ENUMS()

// The target tables of a multi-table DELETE (common/ast/shapes/dml.h).
QUORIN_DECLARE_SHAPE_NODE(DeleteTableList, DmlShapeTypes)

// TableRefsClause, Join, OnCondition, TableSource, Partition, WildCardField,
// SelectField, FieldList, GroupByClause, HavingClause: the shapes of
// common/ast/shapes/tables.h as they are.
QUORIN_TABLE_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)

// The cross join of left and right. Unless right is a two-sided join written
// without parentheses, a plain CROSS join of the two; otherwise the cross join
// binds to the left-most leaf of right (a parenthesised RIGHT join met on the
// way down becomes a LEFT join with swapped operands) and right is returned.
Join* NewCrossJoin(Arena& arena, Node* left, Node* right);

QUORIN_TABLE_PARTIAL_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)

}  // namespace quorin::oracle_parser::ast

QUORIN_TABLE_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_TABLE_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)

QUORIN_EXTERN_SHAPE(DeleteTableList, quorin::oracle_parser::ast, DmlShapeTypes)
