// Builders of the expression, literal, ordering, select-field, table-list and
// WITH-list rules that both SQL grammars share, over a tree-traits row T (the
// tree's node types, operator codes and the few facts in which the grammars
// differ) and the grammar's parser object P. Each grammar instantiates
// QueryBuilders once and names its members for its actions
// (builders_query.h of each parser).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/charset/charset.h"
#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "common/lexer/errors.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"
#include "common/valueop/value_expr.h"

// The node types and operator codes of the tree row of a tree whose nodes
// live in namespace ns and its operator codes in namespace op (the row adds
// its own facts).
#define QUORIN_QUERY_TREE_ROW(ns, op)                                                 \
  using Op = op::Op;                                                                  \
  using BinaryOperationExpr = ns::BinaryOperationExpr;                                \
  using UnaryOperationExpr = ns::UnaryOperationExpr;                                  \
  using ExistsSubqueryExpr = ns::ExistsSubqueryExpr;                                  \
  using IsNullExpr = ns::IsNullExpr;                                                  \
  using IsTruthExpr = ns::IsTruthExpr;                                                \
  using PatternInExpr = ns::PatternInExpr;                                            \
  using BetweenExpr = ns::BetweenExpr;                                                \
  using PatternLikeExpr = ns::PatternLikeExpr;                                        \
  using PatternRegexpExpr = ns::PatternRegexpExpr;                                    \
  using CompareSubqueryExpr = ns::CompareSubqueryExpr;                                \
  using FuncCallExpr = ns::FuncCallExpr;                                              \
  using ParenthesesExpr = ns::ParenthesesExpr;                                        \
  using RowExpr = ns::RowExpr;                                                        \
  using SubqueryExpr = ns::SubqueryExpr;                                              \
  using TimeUnitExpr = ns::TimeUnitExpr;                                              \
  using TimeUnitType = ns::TimeUnitType;                                              \
  using PriorExpr = ns::PriorExpr;                                                    \
  using DefaultExpr = ns::DefaultExpr;                                                \
  using ValuesExpr = ns::ValuesExpr;                                                  \
  using ByItem = ns::ByItem;                                                          \
  using PositionExpr = ns::PositionExpr;                                              \
  using OrderByNullsOption = ns::OrderByNullsOption;                                  \
  using OrderByClause = ns::OrderByClause;                                            \
  using HavingClause = ns::HavingClause;                                              \
  using SelectField = ns::SelectField;                                                \
  using FieldList = ns::FieldList;                                                    \
  using TableSource = ns::TableSource;                                                \
  using Join = ns::Join;                                                              \
  using DeleteTableList = ns::DeleteTableList;                                        \
  using WithClause = ns::WithClause;                                                  \
  using CommonTableExpression = ns::CommonTableExpression;                            \
  using WildCardField = ns::WildCardField;                                            \
  using OnCondition = ns::OnCondition;                                                \
  using JoinType = ns::JoinType;                                                      \
  using Limit = ns::Limit;                                                            \
  using SelectStmt = ns::SelectStmt;                                                  \
  using SelectLockInfo = ns::SelectLockInfo;                                          \
  using SelectLockType = ns::SelectLockType;                                          \
  static Join* NewCrossJoin(::quorin::common::Arena& a, ast::Node* l, ast::Node* r) { \
    return ns::NewCrossJoin(a, l, r);                                                 \
  }                                                                                   \
  static constexpr Op kEQ = op::EQ;                                                   \
  static constexpr Op kNot = op::Not;                                                 \
  static constexpr Op kLogicOr = op::LogicOr;                                         \
  static constexpr auto kCommaJoin = ns::CommaJoin;

// The builders under their own names in a grammar's namespace, for its
// actions; Q is the grammar's QueryBuilders instance.
#define QUORIN_QUERY_BUILDER_NAMES(Q)                                      \
  inline constexpr auto NewBinary = &Q::NewBinary;                         \
  inline constexpr auto NewLogicOr = &Q::NewLogicOr;                       \
  inline constexpr auto NewCompare = &Q::NewCompare;                       \
  inline constexpr auto NewUnary = &Q::NewUnary;                           \
  inline constexpr auto NewNot = &Q::NewNot;                               \
  inline constexpr auto NewIsNull = &Q::NewIsNull;                         \
  inline constexpr auto NewIsTruth = &Q::NewIsTruth;                       \
  inline constexpr auto NewInList = &Q::NewInList;                         \
  inline constexpr auto NewBetween = &Q::NewBetween;                       \
  inline constexpr auto NewLike = &Q::NewLike;                             \
  inline constexpr auto NewRegexp = &Q::NewRegexp;                         \
  inline constexpr auto NewMemberOf = &Q::NewMemberOf;                     \
  inline constexpr auto NewParentheses = &Q::NewParentheses;               \
  inline constexpr auto NewRow = &Q::NewRow;                               \
  inline constexpr auto NewColumn = &Q::NewColumn;                         \
  inline constexpr auto NewParamMarker = &Q::NewParamMarker;               \
  inline constexpr auto NewDateArith = &Q::NewDateArith;                   \
  inline constexpr auto NewPrior = &Q::NewPrior;                           \
  inline constexpr auto NewEscapeLiteral = &Q::NewEscapeLiteral;           \
  inline constexpr auto NewDefaultOf = &Q::NewDefaultOf;                   \
  inline constexpr auto NewValuesOf = &Q::NewValuesOf;                     \
  inline constexpr auto NewJsonPath = &Q::NewJsonPath;                     \
  inline constexpr auto NewExprList = &Q::NewExprList;                     \
  inline constexpr auto AppendExprList = &Q::AppendExprList;               \
  inline constexpr auto NewLiteral = &Q::NewLiteral;                       \
  inline constexpr auto NewBoolLiteral = &Q::NewBoolLiteral;               \
  inline constexpr auto NewStringLiteral = &Q::NewStringLiteral;           \
  inline constexpr auto NewIntroducerLiteral = &Q::NewIntroducerLiteral;   \
  inline constexpr auto JoinStringLiteral = &Q::JoinStringLiteral;         \
  inline constexpr auto NewByItem = &Q::NewByItem;                         \
  inline constexpr auto NewByList = &Q::NewByList;                         \
  inline constexpr auto AppendByList = &Q::AppendByList;                   \
  inline constexpr auto NewHaving = &Q::NewHaving;                         \
  inline constexpr auto NewAlias = &Q::NewAlias;                           \
  inline constexpr auto NewQuotedAlias = &Q::NewQuotedAlias;               \
  inline constexpr auto NewExprField = &Q::NewExprField;                   \
  inline constexpr auto NewFieldList = &Q::NewFieldList;                   \
  inline constexpr auto AppendIdentList = &Q::AppendIdentList;             \
  inline constexpr auto NewTableNameList = &Q::NewTableNameList;           \
  inline constexpr auto AppendTableNameList = &Q::AppendTableNameList;     \
  inline constexpr auto NewTableRefs = &Q::NewTableRefs;                   \
  inline constexpr auto AppendTableRefs = &Q::AppendTableRefs;             \
  inline constexpr auto NewLengthNum = &Q::NewLengthNum;                   \
  inline constexpr auto NewFetchOneRow = &Q::NewFetchOneRow;               \
  inline constexpr auto NewWithList = &Q::NewWithList;                     \
  inline constexpr auto AppendWithList = &Q::AppendWithList;               \
  inline constexpr auto MarkRecursive = &Q::MarkRecursive;                 \
  inline constexpr auto NewExists = &Q::NewExists;                         \
  inline constexpr auto NewInSubquery = &Q::NewInSubquery;                 \
  inline constexpr auto NewCompareSubquery = &Q::NewCompareSubquery;       \
  inline constexpr auto NewWildCardField = &Q::NewWildCardField;           \
  inline constexpr auto NewTableName = &Q::NewTableName;                   \
  inline constexpr auto NewIdentList = &Q::NewIdentList;                   \
  inline constexpr auto NewTableExprSource = &Q::NewTableExprSource;       \
  inline constexpr auto NewSubquerySource = &Q::NewSubquerySource;         \
  inline constexpr auto NewJoin = &Q::NewJoin;                             \
  inline constexpr auto NewCrossJoin = &Q::NewCrossJoin;                   \
  inline constexpr auto ParenthesizeTableRefs = &Q::ParenthesizeTableRefs; \
  inline constexpr auto NewLimit = &Q::NewLimit;                           \
  inline constexpr auto NewLockInfo = &Q::NewLockInfo;

namespace quorin::common::lexer {

// The facts of a row in which the grammars differ:
//   kFlatChains: a left operand of the same binary operator adds no depth
//     (a OR b OR c), so long chains do not reach the depth limit;
//   kOneParenDelete: a parenthesised DELETE may stand only where a query
//     stands in one pair of parentheses (T::DeleteStmt), never as an operand;
//   kEscapeNeedsText: {d|t|ts x} takes a string literal only;
//   kNationalPrefix: N'text' becomes a call of T::kNationalLiteral over the
//     string.
template <class T, class P>
struct QueryBuilders {
  using Op = typename T::Op;
  using ExprNode = ast::ExprNode;
  using Value = valueop::Value;
  using Exprs = ast::List<ExprNode*>;

  // ---- helpers ----

  static void noNode(P& p) { p.Lexer().AppendError(parse_errors::ErrSyntax.GenWithStackByArgs()); }

  static ExprNode* literal(P& p, const Value& v) {
    return ast::NewValueExpr(p.GetArena(), v, p.Charset(), p.Collation());
  }

  static typename T::FuncCallExpr* call(P& p, std::string_view name, Exprs args) {
    auto* f = p.GetArena().template New<typename T::FuncCallExpr>();
    f->FnName = NewCIStr(p.GetArena(), name);
    f->Args = args;
    return f;
  }

  static bool carriesPlus(const ExprNode* e) {
    const auto* b = ast::dyn_cast<typename T::BinaryOperationExpr>(const_cast<ExprNode*>(e));
    return b != nullptr && b->BracketsPlus;
  }

  static bool markedColumn(const ExprNode* e) {
    const auto* c = ast::dyn_cast<ast::ColumnNameExpr>(const_cast<ExprNode*>(e));
    return c != nullptr && c->Name->BracketsPlus;
  }

  static typename T::BinaryOperationExpr* binary(P& p, Op op, ExprNode* l, ExprNode* r) {
    auto* n = p.GetArena().template New<typename T::BinaryOperationExpr>();
    n->Op = op;
    n->L = l;
    n->R = r;
    return n;
  }

  // A parenthesised DELETE where the row refuses one: records ErrSyntax.
  static bool refusedDelete(P& p, const ExprNode* e) {
    if constexpr (T::kOneParenDelete) {
      const auto* s = ast::dyn_cast<typename T::SubqueryExpr>(const_cast<ExprNode*>(e));
      if (s == nullptr || ast::dyn_cast<typename T::DeleteStmt>(s->Query) == nullptr) return false;
      noNode(p);
      return true;
    } else {
      (void)p;
      (void)e;
      return false;
    }
  }

  static typename T::SubqueryExpr* subqueryIn(const yySymType& v) {
    return v.expr ? ast::dyn_cast<typename T::SubqueryExpr>(v.expr) : nullptr;
  }

  // ---- expressions ----

  static bool NewBinary(P& p, yySymType& out, Op op, const yySymType& l, const yySymType& r) {
    int d = std::max(l.depth, r.depth);
    if constexpr (T::kFlatChains) {
      auto* chain = ast::dyn_cast<typename T::BinaryOperationExpr>(l.expr);
      if (chain != nullptr && chain->Op == op) d = std::max(l.depth - 1, r.depth);
    }
    out.expr = binary(p, op, l.expr, r.expr);
    return deeper(p, out, d);
  }

  static bool NewLogicOr(P& p, yySymType& out, const yySymType& l, const yySymType& r) {
    for (const ExprNode* e : {l.expr, r.expr}) {
      if (carriesPlus(e)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinInOr));
    }
    return NewBinary(p, out, T::kLogicOr, l, r);
  }

  static bool NewCompare(P& p, yySymType& out, const yySymType& l, const yySymType& op,
                         const yySymType& r) {
    auto code = static_cast<Op>(std::get<int64_t>(op.item.v));
    int d = std::max(l.depth, r.depth);
    auto* n = binary(p, code, l.expr, r.expr);
    if (code == T::kEQ) {
      if (carriesPlus(l.expr)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinNested));
      n->BracketsPlus = markedColumn(l.expr) || markedColumn(r.expr);
    }
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewUnary(P& p, yySymType& out, Op op, const yySymType& v) {
    int d = v.depth;
    auto* n = p.GetArena().template New<typename T::UnaryOperationExpr>();
    n->Op = op;
    n->V = v.expr;
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewNot(P& p, yySymType& out, const yySymType& v) {
    if (auto* e = ast::dyn_cast<typename T::ExistsSubqueryExpr>(v.expr)) {
      e->Not = !e->Not;
      out.expr = e;
      out.depth = v.depth;
      return true;
    }
    return NewUnary(p, out, T::kNot, v);
  }

  static bool NewIsNull(P& p, yySymType& out, const yySymType& e, const yySymType& isOp) {
    int d = e.depth;
    auto* n = p.GetArena().template New<typename T::IsNullExpr>();
    n->Expr = e.expr;
    n->Not = !flagOf(isOp);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewIsTruth(P& p, yySymType& out, const yySymType& e, const yySymType& isOp,
                         int truth) {
    int d = e.depth;
    auto* n = p.GetArena().template New<typename T::IsTruthExpr>();
    n->Expr = e.expr;
    n->Not = !flagOf(isOp);
    n->True = truth;
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewInList(P& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                        const yySymType& list) {
    const Exprs& items = NodeIn<typename T::RowExpr>(list)->Values;
    if (items.size() == 1 && refusedDelete(p, items[0])) return false;
    int d = std::max(e.depth, list.depth);
    auto* n = p.GetArena().template New<typename T::PatternInExpr>();
    n->Expr = e.expr;
    n->List = items;
    n->Not = !flagOf(inOp);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewBetween(P& p, yySymType& out, const yySymType& e, const yySymType& op,
                         const yySymType& lo, const yySymType& hi) {
    int d = std::max({e.depth, lo.depth, hi.depth});
    auto* n = p.GetArena().template New<typename T::BetweenExpr>();
    n->Expr = e.expr;
    n->Left = lo.expr;
    n->Right = hi.expr;
    n->Not = !flagOf(op);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  // A tree whose LIKE node records a written ESCAPE keeps ESCAPE '' as byte
  // 0; without one, an empty escape is the backslash.
  static bool NewLike(P& p, yySymType& out, const yySymType& e, const yySymType& op,
                      const yySymType& pat, const yySymType& esc) {
    if (esc.ident.size() > 1) {
      p.Lexer().AppendError(
          parse_errors::ErrWrongArguments.GenWithStackByArgs({std::string_view("ESCAPE")}));
      return false;
    }
    int d = std::max(e.depth, pat.depth);
    auto* n = p.GetArena().template New<typename T::PatternLikeExpr>();
    n->Expr = e.expr;
    n->Pattern = pat.expr;
    n->Not = !flagOf(op);
    uint8_t empty = '\\';
    if constexpr (requires { n->HasEscape; }) {
      n->HasEscape = !esc.item.IsNull();
      if (n->HasEscape) empty = 0;
    }
    n->Escape = esc.ident.empty() ? empty : static_cast<uint8_t>(esc.ident[0]);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewRegexp(P& p, yySymType& out, const yySymType& e, const yySymType& op,
                        const yySymType& pat) {
    int d = std::max(e.depth, pat.depth);
    auto* n = p.GetArena().template New<typename T::PatternRegexpExpr>();
    n->Expr = e.expr;
    n->Pattern = pat.expr;
    n->Not = !flagOf(op);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static bool NewMemberOf(P& p, yySymType& out, const yySymType& e, const yySymType& set) {
    int d = std::max(e.depth, set.depth);
    out.expr = call(p, "json_memberof", Exprs(p.GetArena(), {e.expr, set.expr}));
    return deeper(p, out, d);
  }

  static bool NewParentheses(P& p, yySymType& out, const yySymType& inner, const yySymType& close) {
    if (refusedDelete(p, inner.expr)) return false;
    int from = inner.offset;
    int to = std::max(from, endOffset(p.Src(), close));
    inner.expr->SetText(nullptr, p.Src().substr(from, to - from));
    int d = inner.depth;
    auto* n = p.GetArena().template New<typename T::ParenthesesExpr>();
    n->Expr = inner.expr;
    out.expr = n;
    return deeper(p, out, d);
  }

  static bool NewRow(P& p, yySymType& out, const yySymType& list, const yySymType& last) {
    int d = std::max(list.depth, last.depth);
    auto* n = p.GetArena().template New<typename T::RowExpr>();
    n->Values = NodeIn<typename T::RowExpr>(list)->Values;
    n->Values.push_back(p.GetArena(), last.expr);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  static void NewColumn(P& p, yySymType& out, const yySymType* schema, const yySymType* table,
                        const yySymType& name, bool plus) {
    Arena& a = p.GetArena();
    auto* c = a.New<ast::ColumnName>();
    if (schema) c->Schema = NewCIStrPro(a, schema->ident, schema->doubleQuoted);
    if (table) c->Table = NewCIStrPro(a, table->ident, table->doubleQuoted);
    c->Name = NewCIStrPro(a, name.ident, name.doubleQuoted);
    c->BracketsPlus = plus;
    auto* e = a.New<ast::ColumnNameExpr>();
    e->Name = c;
    out.expr = e;
    out.item = {};
    out.ident = {};
    out.doubleQuoted = false;
    out.depth = 0;
  }

  static void NewParamMarker(P& p, yySymType& out, const yySymType& mark) {
    out.expr = ast::NewParamMarkerExpr(p.GetArena(), mark.offset);
    out.item = {};
  }

  static bool NewDateArith(P& p, yySymType& out, std::string_view name, const yySymType& base,
                           const yySymType& amount, const yySymType& unit) {
    auto* u = p.GetArena().template New<typename T::TimeUnitExpr>();
    u->Unit = static_cast<typename T::TimeUnitType>(std::get<int64_t>(unit.item.v));
    out.expr = call(p, name, Exprs(p.GetArena(), {base.expr, amount.expr, u}));
    out.item = {};
    return deeper(p, out, std::max(base.depth, amount.depth));
  }

  static bool NewPrior(P& p, yySymType& out, const yySymType& col) {
    auto* n = p.GetArena().template New<typename T::PriorExpr>();
    n->Expr = static_cast<ast::ColumnNameExpr*>(col.expr);
    out.expr = n;
    return deeper(p, out, col.depth);
  }

  static bool NewEscapeLiteral(P& p, yySymType& out, const yySymType& word, const yySymType& e) {
    std::string_view name;
    if (word.ident == "d") name = "'veza`.(dateliteral";
    if (word.ident == "t") name = "'veza`.(timeliteral";
    if (word.ident == "ts") name = "'veza`.(timestampliteral";
    out.ident = {};
    out.doubleQuoted = false;
    if (name.empty()) {
      out.expr = e.expr;
      out.depth = e.depth;
      return true;
    }
    if constexpr (T::kEscapeNeedsText) {
      // A typed literal holds its text; {ts 1} has no form that reads back.
      auto* text = ast::dyn_cast<valueop::ValueExpr>(e.expr);
      if (text == nullptr || text->datum.Kind() != valueop::KindString) {
        noNode(p);
        return false;
      }
    }
    types::FieldType& tp = e.expr->MutableType(p.GetArena());
    tp.SetCharset("");
    tp.SetCollate("");
    out.expr = call(p, name, Exprs(p.GetArena(), {e.expr}));
    return deeper(p, out, e.depth);
  }

  static bool NewDefaultOf(P& p, yySymType& out, const yySymType& col) {
    auto* n = p.GetArena().template New<typename T::DefaultExpr>();
    n->Name = static_cast<ast::ColumnNameExpr*>(col.expr)->Name;
    out.expr = n;
    return deeper(p, out, col.depth);
  }

  static bool NewValuesOf(P& p, yySymType& out, const yySymType& col) {
    auto* n = p.GetArena().template New<typename T::ValuesExpr>();
    n->Column = static_cast<ast::ColumnNameExpr*>(col.expr);
    out.expr = n;
    return deeper(p, out, col.depth);
  }

  static bool NewJsonPath(P& p, yySymType& out, const yySymType& col, const yySymType& path,
                          bool unquote) {
    Arena& a = p.GetArena();
    ExprNode* lit = literal(p, Value(path.ident));
    ExprNode* e = call(p, "json_extract", Exprs(a, {col.expr, lit}));
    if (unquote) e = call(p, "json_unquote", Exprs(a, {e}));
    out.expr = e;
    out.item = {};
    return deeper(p, out, col.depth + (unquote ? 1 : 0));
  }

  static bool NewExists(P& p, yySymType& out, const yySymType& sub) {
    auto* s = subqueryIn(sub);
    s->Exists = true;
    auto* e = p.GetArena().template New<typename T::ExistsSubqueryExpr>();
    e->Sel = s;
    out.expr = e;
    return deeper(p, out, sub.depth);
  }

  static bool NewInSubquery(P& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                            const yySymType& sub) {
    auto* s = subqueryIn(sub);
    s->MultiRows = true;
    auto* n = p.GetArena().template New<typename T::PatternInExpr>();
    n->Expr = e.expr;
    n->Sel = s;
    n->Not = !flagOf(inOp);
    out.expr = n;
    out.item = {};
    return deeper(p, out, std::max(e.depth, sub.depth));
  }

  static bool NewCompareSubquery(P& p, yySymType& out, const yySymType& l, const yySymType& op,
                                 const yySymType& all, const yySymType& sub) {
    auto* s = subqueryIn(sub);
    s->MultiRows = true;
    auto* n = p.GetArena().template New<typename T::CompareSubqueryExpr>();
    n->L = l.expr;
    n->Op = static_cast<Op>(std::get<int64_t>(op.item.v));
    n->R = s;
    n->All = flagOf(all);
    out.expr = n;
    out.item = {};
    return deeper(p, out, std::max(l.depth, sub.depth));
  }

  // ---- expression lists ----

  static void NewExprList(P& p, yySymType& out, const yySymType& e) {
    auto* row = p.GetArena().template New<typename T::RowExpr>();
    row->Values.push_back(p.GetArena(), e.expr);
    out.item = ItemOf(row);
    out.expr = nullptr;
    out.depth = e.depth;
  }

  static bool AppendExprList(P& p, yySymType& out, const yySymType& list, const yySymType& e) {
    NodeIn<typename T::RowExpr>(list)->Values.push_back(p.GetArena(), e.expr);
    out.item = list.item;
    out.depth = std::max(list.depth, e.depth);
    return true;
  }

  // ---- literals ----

  static void NewLiteral(P& p, yySymType& out, const yySymType& tok) {
    out.expr = literal(p, tok.item);
    out.item = {};
    out.depth = 0;
  }

  static void NewBoolLiteral(P& p, yySymType& out, bool b) {
    out.expr = literal(p, Value(b));
    out.item = {};
    out.depth = 0;
  }

  static void NewStringLiteral(P& p, yySymType& out, const yySymType& tok) {
    out.expr = literal(p, Value(tok.ident));
    out.item = {};
    out.depth = 0;
  }

  static bool NewIntroducerLiteral(P& p, yySymType& out, const yySymType& cs, const yySymType& tok,
                                   bool text) {
    auto [collation, err] = charset::GetDefaultCollationLegacy(cs.ident);
    if (err) {
      p.Lexer().AppendError(parse_errors::ErrUnknownCharacterSet.GenWithStack(
          "Unsupported character introducer: '%-.64s'", {cs.ident}));
      return false;
    }
    out.item = {};
    out.ident = {};
    out.depth = 0;
    if constexpr (T::kNationalPrefix) {
      if (text && cs.offset >= 0 && static_cast<std::size_t>(cs.offset) < p.Src().size() &&
          (p.Src()[cs.offset] == 'N' || p.Src()[cs.offset] == 'n')) {
        // N'text' keeps its national prefix.
        ExprNode* str = ast::NewValueExpr(p.GetArena(), Value(tok.ident), cs.ident, collation);
        out.expr = call(p, T::kNationalLiteral, Exprs(p.GetArena(), {str}));
        out.depth = 1;
        return true;
      }
    }
    Value v = text ? Value(tok.ident) : tok.item;
    ast::ValueExpr* n = ast::NewValueExpr(p.GetArena(), v, cs.ident, collation);
    types::FieldType& tp = n->MutableType(p.GetArena());
    tp.SetCharset(cs.ident);
    tp.SetCollate(collation);
    if (collation == "binary") tp.AddFlag(128);
    out.expr = n;
    return true;
  }

  static void JoinStringLiteral(P& p, yySymType& out, const yySymType& prev, const yySymType& tok) {
    auto* old = static_cast<ast::ValueExpr*>(prev.expr);
    std::string head = old->GetString();
    std::string text = head + std::string(tok.ident);
    auto* n = ast::NewValueExpr(p.GetArena(), Value(p.GetArena().CopyText(text)), p.Charset(),
                                p.Collation());
    int off = old->GetProjectionOffset();
    n->SetProjectionOffset(off >= 0 ? off : static_cast<int>(head.size()));
    out.expr = n;
  }

  static void NewLengthNum(P& p, yySymType& out, const yySymType& num) {
    uint64_t n = 0;
    if (const auto* i = std::get_if<int64_t>(&num.item.v)) n = static_cast<uint64_t>(*i);
    if (const auto* u = std::get_if<uint64_t>(&num.item.v)) n = *u;
    out.expr = literal(p, Value(n));
    out.item = {};
  }

  static void NewFetchOneRow(P& p, yySymType& out) { out.expr = literal(p, Value(uint64_t{1})); }

  // ---- ORDER BY, GROUP BY and HAVING ----

  static void NewByItem(P& p, yySymType& out, const yySymType& e, const yySymType* order,
                        const yySymType& nulls) {
    auto* item = p.GetArena().template New<typename T::ByItem>();
    item->Expr = e.expr;
    if (auto* v = ast::dyn_cast<valueop::ValueExpr>(e.expr)) {
      Value val = v->GetValue();
      if (const auto* n = std::get_if<int64_t>(&val.v)) {
        auto* pos = p.GetArena().template New<typename T::PositionExpr>();
        pos->N = static_cast<int>(*n);
        item->Expr = pos;
      }
    }
    item->NullOrder = order == nullptr;
    item->Desc = order != nullptr && flagOf(*order);
    item->NullsOption =
        static_cast<typename T::OrderByNullsOption>(std::get<int64_t>(nulls.item.v));
    int d = e.depth;
    reset(out);
    out.item = ItemOf(item);
    out.depth = d;
  }

  static void NewByList(P& p, yySymType& out, const yySymType& item) {
    auto* ob = p.GetArena().template New<typename T::OrderByClause>();
    ob->Items.push_back(p.GetArena(), NodeIn<typename T::ByItem>(item));
    out.item = ItemOf(ob);
  }

  static void AppendByList(P& p, yySymType& out, const yySymType& list, const yySymType& item) {
    NodeIn<typename T::OrderByClause>(list)->Items.push_back(p.GetArena(),
                                                             NodeIn<typename T::ByItem>(item));
    out.item = list.item;
    out.depth = std::max(list.depth, item.depth);
  }

  static void NewHaving(P& p, yySymType& out, const yySymType& e) {
    auto* h = p.GetArena().template New<typename T::HavingClause>();
    h->Expr = e.expr;
    int d = e.depth;
    reset(out);
    out.item = ItemOf(h);
    out.depth = d;
  }

  // ---- select fields ----

  static void NewAlias(P& p, yySymType& out, const yySymType& ident) {
    out.ident = p.GetArena().CopyText(ident.ident);
    out.doubleQuoted = ident.doubleQuoted;
    out.item = true;
  }

  static void NewQuotedAlias(P& p, yySymType& out, const yySymType& str) {
    NewAlias(p, out, str);
    out.doubleQuoted = true;
  }

  static void NewExprField(P& p, yySymType& out, const yySymType& e, const yySymType& alias) {
    auto* f = p.GetArena().template New<typename T::SelectField>();
    f->Expr = e.expr;
    if (flagOf(alias)) f->AsName = NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
    out.item = ItemOf(f);
    out.expr = nullptr;
  }

  static void NewFieldList(P& p, yySymType& out, const yySymType& field) {
    auto* f = NodeIn<typename T::SelectField>(field);
    f->Offset = field.offset;
    auto* list = p.GetArena().template New<typename T::FieldList>();
    list->Fields.push_back(p.GetArena(), f);
    out.item = ItemOf(list);
  }

  static void NewWildCardField(P& p, yySymType& out, const yySymType* schema,
                               const yySymType* table) {
    Arena& a = p.GetArena();
    auto* w = a.template New<typename T::WildCardField>();
    if (schema) w->Schema = NewCIStrPro(a, schema->ident, schema->doubleQuoted);
    if (table) w->Table = NewCIStrPro(a, table->ident, table->doubleQuoted);
    auto* f = a.template New<typename T::SelectField>();
    f->WildCard = w;
    reset(out);
    out.item = ItemOf(f);
  }

  // ---- table references ----

  static typename T::TableSource* newSource(P& p, ast::Node* src, const yySymType& alias) {
    auto* ts = p.GetArena().template New<typename T::TableSource>();
    ts->Source = src;
    if (flagOf(alias)) ts->AsName = NewCIStrPro(p.GetArena(), alias.ident, alias.doubleQuoted);
    return ts;
  }

  static void NewTableName(P& p, yySymType& out, const yySymType* schema, const yySymType& name) {
    Arena& a = p.GetArena();
    auto* t = a.New<ast::TableName>();
    if (schema) t->Schema = NewCIStrPro(a, schema->ident, schema->doubleQuoted);
    t->Name = NewCIStrPro(a, name.ident, name.doubleQuoted);
    reset(out);
    out.item = ItemOf(t);
  }

  // TABLE(expr) alias: the source is named by the keyword as written.
  static void NewTableExprSource(P& p, yySymType& out, const yySymType& kw, const yySymType& e,
                                 const yySymType& alias) {
    auto* t = p.GetArena().template New<ast::TableName>();
    t->Name = NewCIStrPro(p.GetArena(), kw.ident, false);
    auto* ts = newSource(p, t, alias);
    ts->Expr = e.expr;
    int d = e.depth;
    reset(out);
    out.item = ItemOf(ts);
    out.depth = d;
  }

  // A subquery in FROM: the source is the query itself.
  static void NewSubquerySource(P& p, yySymType& out, const yySymType& sub,
                                const yySymType& alias) {
    auto* q = static_cast<typename T::SubqueryExpr*>(sub.expr);
    int d = sub.depth;
    auto* ts = newSource(p, q->Query, alias);
    reset(out);
    out.item = ItemOf(ts);
    out.depth = d;
  }

  // A join of two references; on is the ON condition, cols the USING list,
  // when written.
  static bool NewJoin(P& p, yySymType& out, const yySymType& l, const yySymType& r, int64_t tp,
                      const yySymType* on, const yySymType* cols, bool natural) {
    int d = std::max({l.depth, r.depth, on ? on->depth : 0});
    auto* j = p.GetArena().template New<typename T::Join>();
    j->Left = NodeIn<ast::Node>(l);
    j->Right = NodeIn<ast::Node>(r);
    j->Tp = static_cast<typename T::JoinType>(tp);
    if (on != nullptr) {
      auto* c = p.GetArena().template New<typename T::OnCondition>();
      c->Expr = on->expr;
      j->On = c;
    }
    if (cols != nullptr) {
      for (ExprNode* e : NodeIn<typename T::RowExpr>(*cols)->Values) {
        j->Using.push_back(p.GetArena(), static_cast<ast::ColumnNameExpr*>(e)->Name);
      }
    }
    j->NaturalJoin = natural;
    reset(out);
    out.item = ItemOf(j);
    return deeper(p, out, d);
  }

  static bool NewCrossJoin(P& p, yySymType& out, const yySymType& l, const yySymType& r) {
    int d = std::max(l.depth, r.depth);
    auto* j = T::NewCrossJoin(p.GetArena(), NodeIn<ast::Node>(l), NodeIn<ast::Node>(r));
    reset(out);
    out.item = ItemOf(j);
    return deeper(p, out, d);
  }

  // ( refs ): the list's join, marked as written in parentheses.
  static void ParenthesizeTableRefs(yySymType& out, const yySymType& refs) {
    NodeIn<typename T::Join>(refs)->ExplicitParens = true;
    out.item = refs.item;
    out.depth = refs.depth;
  }

  // ---- row limits and locking ----

  static void NewLimit(P& p, yySymType& out, const yySymType* count, const yySymType* offset) {
    auto* l = p.GetArena().template New<typename T::Limit>();
    if (count) l->Count = count->expr;
    if (offset) l->Offset = offset->expr;
    reset(out);
    out.item = ItemOf(l);
  }

  // FOR UPDATE / FOR SHARE / LOCK IN SHARE MODE; wait is the WAIT n number.
  static void NewLockInfo(P& p, yySymType& out, int64_t type, const yySymType& tables,
                          const yySymType* wait) {
    Arena& a = p.GetArena();
    auto* info = a.template New<typename T::SelectLockInfo>();
    info->LockType = static_cast<typename T::SelectLockType>(type);
    if (auto* l = NodeIn<typename T::DeleteTableList>(tables)) info->Tables = l->Tables;
    if (wait != nullptr) {
      if (const auto* i = std::get_if<int64_t>(&wait->item.v)) {
        info->WaitSec = static_cast<uint64_t>(*i);
      }
      if (const auto* u = std::get_if<uint64_t>(&wait->item.v)) info->WaitSec = *u;
    }
    // The clause travels in a bare query block until its own block takes it.
    auto* carrier = a.template New<typename T::SelectStmt>();
    carrier->LockInfo = info;
    reset(out);
    out.item = ItemOf(carrier);
  }

  // ---- table lists ----

  // Identifier lists (names with their quote flags), carried in a bare table
  // source.
  static void NewIdentList(P& p, yySymType& out, const yySymType& ident) {
    auto* carrier = p.GetArena().template New<typename T::TableSource>();
    carrier->ForceIndexNameList.push_back(
        p.GetArena(), NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
    reset(out);
    out.item = ItemOf(carrier);
  }

  static void AppendIdentList(P& p, yySymType& out, const yySymType& list, const yySymType& ident) {
    NodeIn<typename T::TableSource>(list)->ForceIndexNameList.push_back(
        p.GetArena(), NewCIStrPro(p.GetArena(), ident.ident, ident.doubleQuoted));
    out.item = list.item;
  }

  static void NewTableNameList(P& p, yySymType& out, const yySymType& name) {
    auto* l = p.GetArena().template New<typename T::DeleteTableList>();
    l->Tables.push_back(p.GetArena(), NodeIn<ast::TableName>(name));
    out.item = ItemOf(l);
  }

  static void AppendTableNameList(P& p, yySymType& out, const yySymType& list,
                                  const yySymType& name) {
    NodeIn<typename T::DeleteTableList>(list)->Tables.push_back(p.GetArena(),
                                                                NodeIn<ast::TableName>(name));
    out.item = list.item;
  }

  static void NewTableRefs(P& p, yySymType& out, const yySymType& source) {
    ast::Node* n = NodeIn<ast::Node>(source);
    auto* j = ast::dyn_cast<typename T::Join>(n);
    if (j == nullptr) {
      j = p.GetArena().template New<typename T::Join>();
      j->Left = n;
      auto* ts = ast::dyn_cast<typename T::TableSource>(n);
      j->TableReferencePivot = ts != nullptr && ts->TableSourcePivot;
    }
    out.item = ItemOf(j);
  }

  static bool AppendTableRefs(P& p, yySymType& out, const yySymType& refs,
                              const yySymType& source) {
    int d = std::max(refs.depth, source.depth);
    auto* j = p.GetArena().template New<typename T::Join>();
    j->Left = NodeIn<typename T::Join>(refs);
    j->Right = NodeIn<ast::Node>(source);
    j->Tp = T::kCommaJoin;
    auto* ts = ast::dyn_cast<typename T::TableSource>(j->Right);
    j->TableReferencePivot = ts != nullptr && ts->TableSourcePivot;
    out.item = ItemOf(j);
    return deeper(p, out, d);
  }

  // ---- WITH lists ----

  static void NewWithList(P& p, yySymType& out, const yySymType& cte) {
    auto* w = p.GetArena().template New<typename T::WithClause>();
    w->CTEs.push_back(p.GetArena(), NodeIn<typename T::CommonTableExpression>(cte));
    out.item = ItemOf(w);
  }

  static void AppendWithList(P& p, yySymType& out, const yySymType& list, const yySymType& cte) {
    NodeIn<typename T::WithClause>(list)->CTEs.push_back(
        p.GetArena(), NodeIn<typename T::CommonTableExpression>(cte));
    out.item = list.item;
    out.depth = std::max(list.depth, cte.depth);
  }

  static void MarkRecursive(yySymType& out, const yySymType& list) {
    auto* w = NodeIn<typename T::WithClause>(list);
    w->IsRecursive = true;
    for (auto* c : w->CTEs) c->IsRecursive = true;
    out.item = list.item;
    out.depth = list.depth;
  }

 private:
  static constexpr std::string_view kOuterJoinInOr =
      " ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 (+)";
  static constexpr std::string_view kOuterJoinNested = "嵌套表达式中不允许使用外部连接操作符（+）";
};

}  // namespace quorin::common::lexer
