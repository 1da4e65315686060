// Operator and predicate expressions of the Oracle tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/opcode/opcode.h"

namespace re2 {
class RE2;
}

namespace quorin::oracle_parser::ast {

// Prints the operator of a binary operation or quantified comparison, with a
// blank on each side under RestoreSpacesAroundBinaryOperation or for a keyword.
Status restoreBinaryOpWithSpacesAround(RestoreCtx& ctx, opcode::Op op);

// Expr [NOT] BETWEEN Left AND Right.
class BetweenExpr final : public NodeImpl<BetweenExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kBetweenExpr);
  ExprNode* Expr = nullptr;
  ExprNode* Left = nullptr;
  ExprNode* Right = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&BetweenExpr::Expr), Opt(&BetweenExpr::Left), Opt(&BetweenExpr::Right));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// L Op R; R may be absent.
class BinaryOperationExpr final : public NodeImpl<BinaryOperationExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kBinaryOperationExpr);
  opcode::Op Op{};
  ExprNode* L = nullptr;
  ExprNode* R = nullptr;
  // The outer-join mark of the operation; carried along, not printed.
  bool BracketsPlus = false;
  // A ROWNUM comparison; not printed.
  bool OracleRowNum = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&BinaryOperationExpr::L), Opt(&BinaryOperationExpr::R));
  }
  // Parenthesised under RestoreBracketAroundBinaryOperation.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// WHEN Expr THEN Result.
class WhenClause final : public NodeImpl<WhenClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kWhenClause);
  ExprNode* Expr = nullptr;
  ExprNode* Result = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&WhenClause::Expr), Opt(&WhenClause::Result));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CASE [Value] WHEN ... [ELSE ElseClause] END.
class CaseExpr final : public NodeImpl<CaseExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCaseExpr);
  ExprNode* Value = nullptr;
  List<WhenClause*> WhenClauses;
  ExprNode* ElseClause = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&CaseExpr::Value), Each(&CaseExpr::WhenClauses),
                      Opt(&CaseExpr::ElseClause));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A query used as a value: (Query).
class SubqueryExpr final : public NodeImpl<SubqueryExpr, ExprNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kSubqueryExpr);
  Node* Query = nullptr;  // a result set
  bool Evaluated = false;
  bool Correlated = false;
  bool MultiRows = false;
  // The operand of EXISTS.
  bool Exists = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt<ResultSetNode>(&SubqueryExpr::Query));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// L Op ALL|ANY R.
class CompareSubqueryExpr final : public NodeImpl<CompareSubqueryExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCompareSubqueryExpr);
  ExprNode* L = nullptr;
  opcode::Op Op{};
  ExprNode* R = nullptr;
  bool All = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&CompareSubqueryExpr::L), Opt(&CompareSubqueryExpr::R));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CURSOR(Select).
class CursorExpr final : public NodeImpl<CursorExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCursorExpr);
  Node* Select = nullptr;  // a result set

  static constexpr auto ChildSlots() { return std::tuple(Opt<ResultSetNode>(&CursorExpr::Select)); }
  Status Restore(RestoreCtx& ctx) override;
  // CURSOR(<the query as printed with the default flags>).
  void Format(std::string& out) const override;
};

// A table name used as a value.
class TableNameExpr final : public NodeImpl<TableNameExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableNameExpr);
  TableName* Name = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&TableNameExpr::Name)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// DEFAULT or DEFAULT(column); the column is not walked.
class DefaultExpr final : public NodeImpl<DefaultExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDefaultExpr);
  ColumnName* Name = nullptr;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// [NOT] EXISTS Sel.
class ExistsSubqueryExpr final : public NodeImpl<ExistsSubqueryExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kExistsSubqueryExpr);
  ExprNode* Sel = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ExistsSubqueryExpr::Sel)); }
  Status Restore(RestoreCtx& ctx) override;
};

// Expr [NOT] IN (List) or Expr [NOT] IN Sel.
class PatternInExpr final : public NodeImpl<PatternInExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternInExpr);
  ExprNode* Expr = nullptr;
  common::ast::List<ExprNode*> List;
  bool Not = false;
  // A subquery in place of the list.
  ExprNode* Sel = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&PatternInExpr::Expr), Each(&PatternInExpr::List),
                      Opt(&PatternInExpr::Sel));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr IS [NOT] NULL.
class IsNullExpr final : public NodeImpl<IsNullExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIsNullExpr);
  ExprNode* Expr = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&IsNullExpr::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr IS [NOT] TRUE|FALSE.
class IsTruthExpr final : public NodeImpl<IsTruthExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIsTruthExpr);
  ExprNode* Expr = nullptr;
  bool Not = false;
  // Above 0 tests TRUE, otherwise FALSE.
  int64_t True = 0;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&IsTruthExpr::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr [NOT] LIKE Pattern [ESCAPE 'c'].
class PatternLikeExpr final : public NodeImpl<PatternLikeExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternLikeExpr);
  ExprNode* Expr = nullptr;
  ExprNode* Pattern = nullptr;
  bool Not = false;
  // The escape character; the backslash stands for none unless HasEscape.
  uint8_t Escape = '\\';
  // The text has an ESCAPE clause (Escape 0: ESCAPE '').
  bool HasEscape = false;
  List<uint8_t> PatChars;
  List<uint8_t> PatTypes;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&PatternLikeExpr::Expr), Opt(&PatternLikeExpr::Pattern),
                      Data(&PatternLikeExpr::PatChars), Data(&PatternLikeExpr::PatTypes));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// (Expr).
class ParenthesesExpr final : public NodeImpl<ParenthesesExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kParenthesesExpr);
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ParenthesesExpr::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A select-list position written as a number (ORDER BY 2).
class PositionExpr final : public NodeImpl<PositionExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPositionExpr);
  int N = 0;
  ExprNode* P = nullptr;  // not printed
  ResultField* Refer = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&PositionExpr::P)); }
  Status Restore(RestoreCtx& ctx) override;
};

// Expr [NOT] REGEXP Pattern.
class PatternRegexpExpr final : public NodeImpl<PatternRegexpExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPatternRegexpExpr);
  ExprNode* Expr = nullptr;
  ExprNode* Pattern = nullptr;
  bool Not = false;
  const re2::RE2* Re = nullptr;
  std::optional<std::string_view> Sexpr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&PatternRegexpExpr::Expr), Opt(&PatternRegexpExpr::Pattern));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A row value (a, b).
class RowExpr final : public NodeImpl<RowExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRowExpr);
  List<ExprNode*> Values;

  static constexpr auto ChildSlots() { return std::tuple(Each(&RowExpr::Values)); }
  Status Restore(RestoreCtx& ctx) override;
};

// Op V (NOT, unary minus, ~ ...).
class UnaryOperationExpr final : public NodeImpl<UnaryOperationExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kUnaryOperationExpr);
  opcode::Op Op{};
  ExprNode* V = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&UnaryOperationExpr::V)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// VALUES(column).
class ValuesExpr final : public NodeImpl<ValuesExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kValuesExpr);
  ColumnNameExpr* Column = nullptr;

  // An answer for Column that is no column reference leaves Column unset.
  static constexpr auto ChildSlots() { return std::tuple(Lenient(Opt(&ValuesExpr::Column))); }
  // Fails with the not-supported state when Column is unset.
  Status Restore(RestoreCtx& ctx) override;
};

// A bind variable :Name [:= Value].
class VariableExpr final : public NodeImpl<VariableExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kVariableExpr);
  std::string_view Name;
  bool IsGlobal = false;
  bool IsSystem = false;
  bool ExplicitScope = false;
  ExprNode* Value = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&VariableExpr::Value)); }
  // "@" in place of ":" when quorin.bind.variable.mode is on (read at each print).
  Status Restore(RestoreCtx& ctx) override;
};

// MAXVALUE.
class MaxValueExpr final : public NodeImpl<MaxValueExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kMaxValueExpr);

  // Leave receives this node, not Enter's answer.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr COLLATE Collate.
class SetCollationExpr final : public NodeImpl<SetCollationExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetCollationExpr);
  ExprNode* Expr = nullptr;
  std::string_view Collate;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&SetCollationExpr::Expr)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// PRIOR column (CONNECT BY); the column is not walked.
class PriorExpr final : public NodeImpl<PriorExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kPriorExpr);
  ColumnNameExpr* Expr = nullptr;

  // Leave receives this node, not Enter's answer; the column is copied, not walked.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Unwalked(Opt(&PriorExpr::Expr)));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

}  // namespace quorin::oracle_parser::ast
