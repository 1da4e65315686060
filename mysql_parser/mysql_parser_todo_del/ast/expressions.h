// Operator, predicate, subquery, row, variable and marker expressions of the
// MySQL output tree.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "common/ast/shapes/expr.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// Prints the operator of a binary operation or quantified comparison, with a
// blank on each side under RestoreSpacesAroundBinaryOperation or for a keyword.
Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op);

// The shapes of common/ast/shapes/expr.h this tree takes as they are.
// clang-format off
#define QUORIN_MYSQL_OUTPUT_EXPR_SHAPES(X, ...) \
  X(BetweenExpr, __VA_ARGS__) \
  X(BinaryOperationExpr, __VA_ARGS__) \
  X(WhenClause, __VA_ARGS__) \
  X(CaseExpr, __VA_ARGS__) \
  X(SubqueryExpr, __VA_ARGS__) \
  X(CompareSubqueryExpr, __VA_ARGS__) \
  X(ExistsSubqueryExpr, __VA_ARGS__) \
  X(TableNameExpr, __VA_ARGS__) \
  X(DefaultExpr, __VA_ARGS__) \
  X(PatternInExpr, __VA_ARGS__) \
  X(IsNullExpr, __VA_ARGS__) \
  X(IsTruthExpr, __VA_ARGS__) \
  X(ParenthesesExpr, __VA_ARGS__) \
  X(PositionExpr, __VA_ARGS__) \
  X(PatternRegexpExpr, __VA_ARGS__) \
  X(RowExpr, __VA_ARGS__) \
  X(UnaryOperationExpr, __VA_ARGS__) \
  X(ValuesExpr, __VA_ARGS__) \
  X(SetCollationExpr, __VA_ARGS__) \
  X(MaxValueExpr, __VA_ARGS__)
// clang-format on
QUORIN_MYSQL_OUTPUT_EXPR_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlOutputShapeTypes)

// Expr [NOT] LIKE Pattern [ESCAPE 'c'].
class PatternLikeExpr final
    : public common::ast::PatternLikeExprShape<PatternLikeExpr, MySqlOutputShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternLikeExpr);

  // ESCAPE is written for the backslash too; escape byte 0 prints ESCAPE ''.
  bool HasEscape = false;

  // ESCAPE follows when written or for an escape other than the backslash.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A user variable @Name or a system variable @@[GLOBAL.|SESSION.]Name, with
// an optional assignment := Value.
// A name that could not stand as one token fails with the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableExpr, VariableExpr, MySqlOutputShapeTypes)

// The mode bits and the query-expansion switch of a full-text search.
using FulltextSearchModifier = int64_t;
inline constexpr FulltextSearchModifier FulltextSearchModifierNaturalLanguageMode = 0;
inline constexpr FulltextSearchModifier FulltextSearchModifierBooleanMode = 1;
inline constexpr FulltextSearchModifier FulltextSearchModifierModeMask = 15;
inline constexpr FulltextSearchModifier FulltextSearchModifierWithQueryExpansion = 16;

// MATCH (columns) AGAINST (text [modifier]).
class MatchAgainst final : public NodeImpl<MatchAgainst, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kMatchAgainst);
  List<ColumnName*> ColumnNames;
  ExprNode* Against = nullptr;
  FulltextSearchModifier Modifier = FulltextSearchModifierNaturalLanguageMode;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&MatchAgainst::ColumnNames), Opt(&MatchAgainst::Against));
  }
  // Boolean mode with query expansion fails after " IN BOOLEAN MODE".
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// GROUP BY items followed by WITH ROLLUP.
class WithRollupExpr final : public NodeImpl<WithRollupExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kWithRollupExpr);
  List<ExprNode*> Values;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&WithRollupExpr::Values)); }
  Status Restore(RestoreCtx& ctx) override;
  // No plain form: throws std::logic_error("implement me").
  void Format(std::string& out) const override;
};

// The always-true condition " 1=1 ", walked as a leaf.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TrueExpr, TrueExpr)

// The one shared always-true condition, made when the library loads; only read.
extern TrueExpr* const TRUE_EXPR;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_EXTERN_SHAPE(VariableExpr, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    MySqlOutputShapeTypes)
QUORIN_MYSQL_OUTPUT_EXPR_SHAPES(QUORIN_EXTERN_SHAPE,
                                quorin::mysql_parser::mysql_parser_todo_del::ast,
                                MySqlOutputShapeTypes)
