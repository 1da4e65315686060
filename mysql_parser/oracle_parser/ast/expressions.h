// Operator and predicate expressions of the MySQL tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/expr.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// Prints the operator of a binary operation or quantified comparison, with a
// blank on each side under RestoreSpacesAroundBinaryOperation or for a keyword.
Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op);

// BetweenExpr, BinaryOperationExpr, WhenClause, CaseExpr, SubqueryExpr,
// CompareSubqueryExpr, CursorExpr, ExistsSubqueryExpr, TableNameExpr,
// DefaultExpr, PatternInExpr, IsNullExpr, IsTruthExpr, ParenthesesExpr,
// PositionExpr, PatternRegexpExpr, RowExpr, UnaryOperationExpr, ValuesExpr,
// VariableExpr, SetCollationExpr, PriorExpr, MaxValueExpr: the shapes of
// common/ast/shapes/expr.h as they are.
QUORIN_EXPR_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlShapeTypes)

// Expr [NOT] LIKE Pattern [ESCAPE 'c'].
class PatternLikeExpr final
    : public common::ast::PatternLikeExprShape<PatternLikeExpr, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternLikeExpr);
  // Print the ESCAPE clause for every target (PatternLikeExprVisitor sets it).
  bool LikeEscape = false;

  // ESCAPE follows for target 4 (DM), under LikeEscape, or for an escape
  // other than the backslash.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Marks every LIKE outside subqueries, EXISTS and function calls so that it
// prints its ESCAPE clause for any target. Holds nothing.
class PatternLikeExprVisitor final : public Visitor {
 public:
  EnterResult Enter(Node* n) override;
  VisitResult Leave(Node* n) override { return {n, true}; }
};

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_EXPR_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast, MySqlShapeTypes)
