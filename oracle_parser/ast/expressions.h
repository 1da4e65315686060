// Operator and predicate expressions of the Oracle tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/expr.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::ast {

// Prints the operator of a binary operation or quantified comparison, with a
// blank on each side under RestoreSpacesAroundBinaryOperation or for a keyword.
Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op);

// BetweenExpr, BinaryOperationExpr, WhenClause, CaseExpr, SubqueryExpr,
// CompareSubqueryExpr, CursorExpr, ExistsSubqueryExpr, TableNameExpr,
// DefaultExpr, PatternInExpr, IsNullExpr, IsTruthExpr, ParenthesesExpr,
// PositionExpr, PatternRegexpExpr, RowExpr, UnaryOperationExpr, ValuesExpr,
// VariableExpr, SetCollationExpr, PriorExpr, MaxValueExpr: the shapes of
// common/ast/shapes/expr.h as they are.
QUORIN_EXPR_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)

// Expr [NOT] LIKE Pattern [ESCAPE 'c'].
class PatternLikeExpr final
    : public common::ast::PatternLikeExprShape<PatternLikeExpr, OracleShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternLikeExpr);
  // The text has an ESCAPE clause (Escape 0: ESCAPE '').
  bool HasEscape = false;

  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

}  // namespace quorin::oracle_parser::ast

QUORIN_EXPR_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
