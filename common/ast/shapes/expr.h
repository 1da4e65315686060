// Operator and predicate expressions both parser trees have.
//
// Each shape is a template over the tree's own type (Self, which gives the
// kind) and the tree's traits (Tree: `Op`, its operator type, and `Print`,
// its printing traits). A tree derives its node type from the shape and adds
// only what differs. Shapes that declare Restore/Format print through the
// shared printers (expr_print.h); their definitions are in expr_restore.h,
// which a tree's source file includes to instantiate them.
//
// A shape that converters copy from one tree into another lists, beside its
// child slots, its other members in field order (DataMembers), so that the
// copy misses none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"

// The expression shapes a tree takes as they are (declare.h: X is one of its
// two macros, the arguments after X that macro's); PatternLikeExpr
// is declared by each tree, with its ESCAPE rule.
// clang-format off
#define QUORIN_EXPR_SHAPES(X, ...) \
  X(BetweenExpr, __VA_ARGS__) \
  X(BinaryOperationExpr, __VA_ARGS__) \
  X(WhenClause, __VA_ARGS__) \
  X(CaseExpr, __VA_ARGS__) \
  X(SubqueryExpr, __VA_ARGS__) \
  X(CompareSubqueryExpr, __VA_ARGS__) \
  X(CursorExpr, __VA_ARGS__) \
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
  X(VariableExpr, __VA_ARGS__) \
  X(SetCollationExpr, __VA_ARGS__) \
  X(PriorExpr, __VA_ARGS__) \
  X(MaxValueExpr, __VA_ARGS__)
// clang-format on

namespace re2 {
class RE2;
}

namespace quorin::common::ast {

// Expr [NOT] BETWEEN Left AND Right.
template <class Self, class Tree>
class BetweenExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  ExprNode* Left = nullptr;
  ExprNode* Right = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&BetweenExprShape::Expr), Opt(&BetweenExprShape::Left),
                 Opt(&BetweenExprShape::Right));
  }
  static constexpr auto DataMembers() { return Tuple(&BetweenExprShape::Not); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// L Op R; R may be absent.
template <class Self, class Tree>
class BinaryOperationExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  typename Tree::Op Op{};
  ExprNode* L = nullptr;
  ExprNode* R = nullptr;
  // The outer-join mark of the operation; carried along, not printed.
  bool BracketsPlus = false;
  // A ROWNUM comparison; not printed.
  bool OracleRowNum = false;

  // Walked and copied in a loop down a left-deep chain of it.
  static constexpr bool kLeftChained = true;
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&BinaryOperationExprShape::L), Opt(&BinaryOperationExprShape::R));
  }
  static constexpr auto DataMembers() {
    return Tuple(&BinaryOperationExprShape::Op, &BinaryOperationExprShape::BracketsPlus,
                 &BinaryOperationExprShape::OracleRowNum);
  }
  // Parenthesised under RestoreBracketAroundBinaryOperation.
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// WHEN Expr THEN Result.
template <class Self, class Tree>
class WhenClauseShape : public ShapeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;
  ExprNode* Result = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&WhenClauseShape::Expr), Opt(&WhenClauseShape::Result));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// CASE [Value] WHEN ... [ELSE ElseClause] END.
template <class Self, class Tree>
class CaseExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Value = nullptr;
  List<typename Tree::WhenClause*> WhenClauses;
  ExprNode* ElseClause = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&CaseExprShape::Value), Each(&CaseExprShape::WhenClauses),
                 Opt(&CaseExprShape::ElseClause));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A query used as a value: (Query).
template <class Self, class Tree>
class SubqueryExprShape : public ShapeImpl<Self, ExprNode, kTraitResultSet> {
 public:
  Node* Query = nullptr;  // a result set
  bool Evaluated = false;
  bool Correlated = false;
  bool MultiRows = false;
  // The operand of EXISTS.
  bool Exists = false;

  static constexpr auto ChildSlots() {
    return Tuple(Opt<ResultSetNode>(&SubqueryExprShape::Query));
  }
  static constexpr auto DataMembers() {
    return Tuple(&SubqueryExprShape::Evaluated, &SubqueryExprShape::Correlated,
                 &SubqueryExprShape::MultiRows, &SubqueryExprShape::Exists);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// L Op ALL|ANY R.
template <class Self, class Tree>
class CompareSubqueryExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* L = nullptr;
  typename Tree::Op Op{};
  ExprNode* R = nullptr;
  bool All = false;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&CompareSubqueryExprShape::L), Opt(&CompareSubqueryExprShape::R));
  }
  static constexpr auto DataMembers() {
    return Tuple(&CompareSubqueryExprShape::Op, &CompareSubqueryExprShape::All);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// CURSOR(Select).
template <class Self, class Tree>
class CursorExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  Node* Select = nullptr;  // a result set

  static constexpr auto ChildSlots() { return Tuple(Opt<ResultSetNode>(&CursorExprShape::Select)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  // CURSOR(<the query as printed with the default flags>).
  void Format(std::string& out) const override;
};

// A table name used as a value.
template <class Self, class Tree>
class TableNameExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  TableName* Name = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&TableNameExprShape::Name)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// DEFAULT or DEFAULT(column); the column is not walked.
template <class Self, class Tree>
class DefaultExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ColumnName* Name = nullptr;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(&DefaultExprShape::Name); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// [NOT] EXISTS Sel.
template <class Self, class Tree>
class ExistsSubqueryExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Sel = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() { return Tuple(Opt(&ExistsSubqueryExprShape::Sel)); }
  static constexpr auto DataMembers() { return Tuple(&ExistsSubqueryExprShape::Not); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// Expr [NOT] IN (List) or Expr [NOT] IN Sel.
template <class Self, class Tree>
class PatternInExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  ast::List<ExprNode*> List;
  bool Not = false;
  // A subquery in place of the list.
  ExprNode* Sel = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&PatternInExprShape::Expr), Each(&PatternInExprShape::List),
                 Opt(&PatternInExprShape::Sel));
  }
  static constexpr auto DataMembers() { return Tuple(&PatternInExprShape::Not); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr IS [NOT] NULL.
template <class Self, class Tree>
class IsNullExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  bool Not = false;

  static constexpr auto ChildSlots() { return Tuple(Opt(&IsNullExprShape::Expr)); }
  static constexpr auto DataMembers() { return Tuple(&IsNullExprShape::Not); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr IS [NOT] TRUE|FALSE.
template <class Self, class Tree>
class IsTruthExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  bool Not = false;
  // Above 0 tests TRUE, otherwise FALSE.
  int64_t True = 0;

  static constexpr auto ChildSlots() { return Tuple(Opt(&IsTruthExprShape::Expr)); }
  static constexpr auto DataMembers() {
    return Tuple(&IsTruthExprShape::Not, &IsTruthExprShape::True);
  }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr [NOT] LIKE Pattern [ESCAPE 'c']; each tree prints its ESCAPE rule.
template <class Self, class Tree>
class PatternLikeExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  ExprNode* Pattern = nullptr;
  bool Not = false;
  // The escape character; the backslash when the text gave none.
  uint8_t Escape = '\\';
  List<uint8_t> PatChars;
  List<uint8_t> PatTypes;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&PatternLikeExprShape::Expr), Opt(&PatternLikeExprShape::Pattern),
                 Data(&PatternLikeExprShape::PatChars), Data(&PatternLikeExprShape::PatTypes));
  }
  static constexpr auto DataMembers() {
    return Tuple(&PatternLikeExprShape::Not, &PatternLikeExprShape::Escape);
  }
};

// (Expr).
template <class Self, class Tree>
class ParenthesesExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&ParenthesesExprShape::Expr)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A select-list position written as a number (ORDER BY 2).
template <class Self, class Tree>
class PositionExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  int N = 0;
  ExprNode* P = nullptr;  // not printed
  ResultField* Refer = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&PositionExprShape::P)); }
  static constexpr auto DataMembers() {
    return Tuple(&PositionExprShape::N, &PositionExprShape::Refer);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// Expr [NOT] REGEXP Pattern.
template <class Self, class Tree>
class PatternRegexpExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  ExprNode* Pattern = nullptr;
  bool Not = false;
  const re2::RE2* Re = nullptr;
  std::optional<std::string_view> Sexpr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&PatternRegexpExprShape::Expr), Opt(&PatternRegexpExprShape::Pattern));
  }
  static constexpr auto DataMembers() {
    return Tuple(&PatternRegexpExprShape::Not, &PatternRegexpExprShape::Sexpr);
  }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A row value (a, b).
template <class Self, class Tree>
class RowExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  List<ExprNode*> Values;

  static constexpr auto ChildSlots() { return Tuple(Each(&RowExprShape::Values)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// Op V (NOT, unary minus, ~ ...).
template <class Self, class Tree>
class UnaryOperationExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  typename Tree::Op Op{};
  ExprNode* V = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&UnaryOperationExprShape::V)); }
  static constexpr auto DataMembers() { return Tuple(&UnaryOperationExprShape::Op); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// VALUES(column).
template <class Self, class Tree>
class ValuesExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ColumnNameExpr* Column = nullptr;

  // An answer for Column that is no column reference leaves Column unset.
  static constexpr auto ChildSlots() { return Tuple(Lenient(Opt(&ValuesExprShape::Column))); }
  static constexpr auto DataMembers() { return Tuple(); }
  // Fails with the not-supported state when Column is unset.
  Status Restore(format::RestoreCtx& ctx) override;
};

// A bind variable :Name, or with IsUserVar a user variable @Name, [:= Value].
template <class Self, class Tree>
class VariableExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  std::string_view Name;
  bool IsGlobal = false;
  bool IsSystem = false;
  bool ExplicitScope = false;
  bool IsUserVar = false;
  ExprNode* Value = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&VariableExprShape::Value)); }
  static constexpr auto DataMembers() {
    return Tuple(&VariableExprShape::Name, &VariableExprShape::IsGlobal,
                 &VariableExprShape::IsSystem, &VariableExprShape::ExplicitScope,
                 &VariableExprShape::IsUserVar);
  }
  // A bind variable: "@" in place of ":" when quorin.bind.variable.mode is on
  // (read at each print). A user variable: "@" and its name as a name.
  Status Restore(format::RestoreCtx& ctx) override;
};

// MAXVALUE.
template <class Self, class Tree>
class MaxValueExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  // Leave receives this node, not Enter's answer.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Expr COLLATE Collate.
template <class Self, class Tree>
class SetCollationExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ExprNode* Expr = nullptr;
  std::string_view Collate;

  static constexpr auto ChildSlots() { return Tuple(Opt(&SetCollationExprShape::Expr)); }
  static constexpr auto DataMembers() { return Tuple(&SetCollationExprShape::Collate); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// PRIOR column (CONNECT BY); the column is not walked.
template <class Self, class Tree>
class PriorExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  ColumnNameExpr* Expr = nullptr;

  // Leave receives this node, not Enter's answer; the column is copied, not walked.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Unwalked(Opt(&PriorExprShape::Expr)));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// The always-true condition " 1=1 ", walked as a leaf.
template <class Self>
class TrueExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(); }
};

}  // namespace quorin::common::ast
