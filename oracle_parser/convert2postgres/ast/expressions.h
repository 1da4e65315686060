// Operator, predicate, CASE, subquery, row, variable and default nodes of the
// PostgreSQL tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/expr.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/opcode/opcode.h"

namespace quorin::oracle_parser::convert2postgres::ast {

// The shapes of common/ast/shapes/expr.h as they are. Operator nodes print
// their operator through PrintTraits::RestoreOp: a code outside the table, or
// one without a PostgreSQL text, fails with the not-supported state.
QUORIN_DECLARE_SHAPE_NODE(BetweenExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(BinaryOperationExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WhenClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(CaseExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SubqueryExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(CompareSubqueryExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(TableNameExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(DefaultExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(ExistsSubqueryExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(PatternInExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(IsNullExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(IsTruthExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(ParenthesesExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(PositionExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(RowExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(UnaryOperationExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetCollationExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(PriorExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MaxValueExpr, PgShapeTypes)

// An interval literal of date arithmetic: interval 'Expr IntervalType'.
class IntervalExpr final : public NodeImpl<IntervalExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIntervalExpr);
  ExprNode* Expr = nullptr;
  // A unit word such as DAY.
  std::string_view IntervalType;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Opt(&IntervalExpr::Expr)); }
  // The value and the unit are written as one string literal, its
  // apostrophes doubled.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr [NOT] LIKE Pattern [ESCAPE 'c'].
class PatternLikeExpr final
    : public common::ast::PatternLikeExprShape<PatternLikeExpr, PgShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternLikeExpr);

  // ESCAPE follows unless the escape is the backslash; escape byte 0 (no
  // escape character) prints ESCAPE ''.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A bind variable :Name [:= Value]; "@" in place of ":" when
// quorin.bind.variable.mode of the global configuration is on (read at each
// print). The name goes through the name writer.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableExpr, VariableExpr, PgShapeTypes)

// The UTF-8 text of the character whose code point is b.
std::string_view OneCharText(uint8_t b, char (&buf)[2]);

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The shapes of this header's node types that expressions.cc instantiates.
#define QUORIN_PG_EXPR_SHAPES(X, ...) \
  X(BetweenExpr, __VA_ARGS__)         \
  X(BinaryOperationExpr, __VA_ARGS__) \
  X(WhenClause, __VA_ARGS__)          \
  X(CaseExpr, __VA_ARGS__)            \
  X(SubqueryExpr, __VA_ARGS__)        \
  X(CompareSubqueryExpr, __VA_ARGS__) \
  X(TableNameExpr, __VA_ARGS__)       \
  X(DefaultExpr, __VA_ARGS__)         \
  X(ExistsSubqueryExpr, __VA_ARGS__)  \
  X(PatternInExpr, __VA_ARGS__)       \
  X(IsNullExpr, __VA_ARGS__)          \
  X(IsTruthExpr, __VA_ARGS__)         \
  X(ParenthesesExpr, __VA_ARGS__)     \
  X(PositionExpr, __VA_ARGS__)        \
  X(RowExpr, __VA_ARGS__)             \
  X(UnaryOperationExpr, __VA_ARGS__)  \
  X(SetCollationExpr, __VA_ARGS__)    \
  X(PriorExpr, __VA_ARGS__)           \
  X(MaxValueExpr, __VA_ARGS__)        \
  X(VariableExpr, __VA_ARGS__)

QUORIN_PG_EXPR_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                      PgShapeTypes)
