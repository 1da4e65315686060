// FROM clauses, select lists and the GROUP BY, HAVING and ORDER BY clauses of
// the PostgreSQL tree, and the visitor that names unnamed derived tables.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "common/ast/shapes/tables.h"
#include "oracle_parser/convert2postgres/ast/base.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_JOIN_ENUMS()

// TableRefsClause, Join, OnCondition, WildCardField, SelectField, FieldList,
// GroupByClause, HavingClause, ByItem, OrderByClause: the shapes of
// common/ast/shapes/tables.h as they are.
QUORIN_DECLARE_SHAPE_NODE(TableRefsClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(Join, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(OnCondition, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WildCardField, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SelectField, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(FieldList, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(GroupByClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(HavingClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(ByItem, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(OrderByClause, PgShapeTypes)

// One item of a FROM clause with its alias. A table name prints with its
// partition, its argument expression, the alias, then its AS OF, index hint,
// TABLESAMPLE and UNPIVOT clauses; a query prints in parentheses.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableSource, TableSource, PgShapeTypes)

// Gives every derived table of a FROM clause that has no alias the alias
// quo_sub_<n>, n counting from 1 in walk order for one visitor; the names
// are made in the arena given.
class AppendAsNameVisitor final : public Visitor {
 public:
  explicit AppendAsNameVisitor(Arena& arena) : arena_(arena) {}
  EnterResult Enter(Node* n) override;
  VisitResult Leave(Node* n) override { return {n, true}; }

  int64_t index = 0;

 private:
  Arena& arena_;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The shapes of this header's node types that tables.cc instantiates.
#define QUORIN_PG_TABLE_SHAPES(X, ...) \
  X(TableRefsClause, __VA_ARGS__)      \
  X(Join, __VA_ARGS__)                 \
  X(OnCondition, __VA_ARGS__)          \
  X(TableSource, __VA_ARGS__)          \
  X(WildCardField, __VA_ARGS__)        \
  X(SelectField, __VA_ARGS__)          \
  X(FieldList, __VA_ARGS__)            \
  X(GroupByClause, __VA_ARGS__)        \
  X(HavingClause, __VA_ARGS__)         \
  X(ByItem, __VA_ARGS__)               \
  X(OrderByClause, __VA_ARGS__)

QUORIN_PG_TABLE_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                       PgShapeTypes)
