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
#include <type_traits>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/charset/charset.h"
#include "common/cistr.h"
#include "common/dbbase/privilege.h"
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
  using SelectStmtOpts = ns::SelectStmtOpts;                                          \
  using SelectIntoOption = ns::SelectIntoOption;                                      \
  using GroupByClause = ns::GroupByClause;                                            \
  using TableRefsClause = ns::TableRefsClause;                                        \
  using SetOprSelectList = ns::SetOprSelectList;                                      \
  using SetOprStmt = ns::SetOprStmt;                                                  \
  using SetOprType = ns::SetOprType;                                                  \
  using SelectStmtKind = ns::SelectStmtKind;                                          \
  static Join* NewCrossJoin(::quorin::common::Arena& a, ast::Node* l, ast::Node* r) { \
    return ns::NewCrossJoin(a, l, r);                                                 \
  }                                                                                   \
  static constexpr Op kEQ = op::EQ;                                                   \
  static constexpr Op kNot = op::Not;                                                 \
  static constexpr Op kLogicOr = op::LogicOr;                                         \
  static constexpr auto kCommaJoin = ns::CommaJoin;                                   \
  static constexpr auto kSelectKind = ns::SelectStmtKindSelect;                       \
  static constexpr auto kTableKind = ns::SelectStmtKindTable;                         \
  static constexpr auto kValuesKind = ns::SelectStmtKindValues;                       \
  static constexpr auto kUnion = ns::Union;                                           \
  static constexpr auto kUnionAll = ns::UnionAll;

// The builders under their own names in a grammar's namespace, for its
// actions; Q is the grammar's QueryBuilders instance.
#define QUORIN_QUERY_BUILDER_NAMES(Q)                                              \
  inline constexpr auto NewBinary = &Q::NewBinary;                                 \
  inline constexpr auto NewLogicOr = &Q::NewLogicOr;                               \
  inline constexpr auto NewCompare = &Q::NewCompare;                               \
  inline constexpr auto NewUnary = &Q::NewUnary;                                   \
  inline constexpr auto NewNot = &Q::NewNot;                                       \
  inline constexpr auto NewIsNull = &Q::NewIsNull;                                 \
  inline constexpr auto NewIsTruth = &Q::NewIsTruth;                               \
  inline constexpr auto NewInList = &Q::NewInList;                                 \
  inline constexpr auto NewBetween = &Q::NewBetween;                               \
  inline constexpr auto NewLike = &Q::NewLike;                                     \
  inline constexpr auto NewRegexp = &Q::NewRegexp;                                 \
  inline constexpr auto NewMemberOf = &Q::NewMemberOf;                             \
  inline constexpr auto NewParentheses = &Q::NewParentheses;                       \
  inline constexpr auto NewRow = &Q::NewRow;                                       \
  inline constexpr auto NewColumn = &Q::NewColumn;                                 \
  inline constexpr auto NewParamMarker = &Q::NewParamMarker;                       \
  inline constexpr auto NewDateArith = &Q::NewDateArith;                           \
  inline constexpr auto NewPrior = &Q::NewPrior;                                   \
  inline constexpr auto NewEscapeLiteral = &Q::NewEscapeLiteral;                   \
  inline constexpr auto NewDefaultOf = &Q::NewDefaultOf;                           \
  inline constexpr auto NewValuesOf = &Q::NewValuesOf;                             \
  inline constexpr auto NewJsonPath = &Q::NewJsonPath;                             \
  inline constexpr auto NewExprList = &Q::NewExprList;                             \
  inline constexpr auto AppendExprList = &Q::AppendExprList;                       \
  inline constexpr auto NewLiteral = &Q::NewLiteral;                               \
  inline constexpr auto NewBoolLiteral = &Q::NewBoolLiteral;                       \
  inline constexpr auto NewStringLiteral = &Q::NewStringLiteral;                   \
  inline constexpr auto NewIntroducerLiteral = &Q::NewIntroducerLiteral;           \
  inline constexpr auto JoinStringLiteral = &Q::JoinStringLiteral;                 \
  inline constexpr auto NewByItem = &Q::NewByItem;                                 \
  inline constexpr auto NewByList = &Q::NewByList;                                 \
  inline constexpr auto AppendByList = &Q::AppendByList;                           \
  inline constexpr auto NewHaving = &Q::NewHaving;                                 \
  inline constexpr auto NewAlias = &Q::NewAlias;                                   \
  inline constexpr auto NewQuotedAlias = &Q::NewQuotedAlias;                       \
  inline constexpr auto NewExprField = &Q::NewExprField;                           \
  inline constexpr auto NewFieldList = &Q::NewFieldList;                           \
  inline constexpr auto AppendIdentList = &Q::AppendIdentList;                     \
  inline constexpr auto NewTableNameList = &Q::NewTableNameList;                   \
  inline constexpr auto AppendTableNameList = &Q::AppendTableNameList;             \
  inline constexpr auto NewTableRefs = &Q::NewTableRefs;                           \
  inline constexpr auto AppendTableRefs = &Q::AppendTableRefs;                     \
  inline constexpr auto NewLengthNum = &Q::NewLengthNum;                           \
  inline constexpr auto NewFetchOneRow = &Q::NewFetchOneRow;                       \
  inline constexpr auto NewWithList = &Q::NewWithList;                             \
  inline constexpr auto AppendWithList = &Q::AppendWithList;                       \
  inline constexpr auto NewWithClause = &Q::NewWithClause;                         \
  inline constexpr auto MarkRecursive = &Q::MarkRecursive;                         \
  inline constexpr auto NewExists = &Q::NewExists;                                 \
  inline constexpr auto NewInSubquery = &Q::NewInSubquery;                         \
  inline constexpr auto NewCompareSubquery = &Q::NewCompareSubquery;               \
  inline constexpr auto NewWildCardField = &Q::NewWildCardField;                   \
  inline constexpr auto NewTableName = &Q::NewTableName;                           \
  inline constexpr auto NewIdentList = &Q::NewIdentList;                           \
  inline constexpr auto NewTableExprSource = &Q::NewTableExprSource;               \
  inline constexpr auto NewSubquerySource = &Q::NewSubquerySource;                 \
  inline constexpr auto NewJoin = &Q::NewJoin;                                     \
  inline constexpr auto NewCrossJoin = &Q::NewCrossJoin;                           \
  inline constexpr auto ParenthesizeTableRefs = &Q::ParenthesizeTableRefs;         \
  inline constexpr auto NewLimit = &Q::NewLimit;                                   \
  inline constexpr auto NewLockInfo = &Q::NewLockInfo;                             \
  inline constexpr auto NewOrderBy = &Q::NewOrderBy;                               \
  inline constexpr auto NewGroupBy = &Q::NewGroupBy;                               \
  inline constexpr auto AppendFieldList = &Q::AppendFieldList;                     \
  inline constexpr auto NewTableSource = &Q::NewTableSource;                       \
  inline constexpr auto NewSelectOpt = &Q::NewSelectOpt;                           \
  inline constexpr auto NewDistinctOpt = &Q::NewDistinctOpt;                       \
  inline constexpr auto NewPriorityOpt = &Q::NewPriorityOpt;                       \
  inline constexpr auto MergeSelectOpts = &Q::MergeSelectOpts;                     \
  inline constexpr auto NewSelectBasic = &Q::NewSelectBasic;                       \
  inline constexpr auto SetSelectFrom = &Q::SetSelectFrom;                         \
  inline constexpr auto SetSelectWhereGroup = &Q::SetSelectWhereGroup;             \
  inline constexpr auto SetSelectTail = &Q::SetSelectTail;                         \
  inline constexpr auto NewTableQuery = &Q::NewTableQuery;                         \
  inline constexpr auto NewValuesQuery = &Q::NewValuesQuery;                       \
  inline constexpr auto NewCommonTableExpr = &Q::NewCommonTableExpr;               \
  inline constexpr auto AttachWith = &Q::AttachWith;                               \
  inline constexpr auto AttachWithBraces = &Q::AttachWithBraces;                   \
  inline constexpr auto NewSubquery = &Q::NewSubquery;                             \
  inline constexpr auto RewrapSubquery = &Q::RewrapSubquery;                       \
  inline constexpr auto QueryAsStatement = &Q::QueryAsStatement;                   \
  inline constexpr auto NewUnionOpr = &Q::NewUnionOpr;                             \
  inline constexpr auto NewSetOprClause = &Q::NewSetOprClause;                     \
  inline constexpr auto NewSetOprClauseOfSubquery = &Q::NewSetOprClauseOfSubquery; \
  inline constexpr auto AppendSetOprClause = &Q::AppendSetOprClause;               \
  inline constexpr auto NewSetOprLastSelect = &Q::NewSetOprLastSelect;             \
  inline constexpr auto NewSetOprLastSubquery = &Q::NewSetOprLastSubquery;         \
  inline constexpr auto NewSetOprOfSubquery = &Q::NewSetOprOfSubquery;

namespace quorin::common::lexer {

// Select option bits of a select-option cell; the priority word sits above
// them.
inline constexpr int64_t kOptDistinct = 1;
// ALL has a bit of its own instead of being the absence of DISTINCT, so that MergeSelectOpts can
// see that both words were written: 1 | 2 = 3 is the combination it refuses.
inline constexpr int64_t kOptExplicitAll = 2;
inline constexpr int64_t kOptSQLCache = 4;
// NewSelectBasic derives SQLCache from the absence of this bit, so a query with no cache word has
// SQLCache set to true.
inline constexpr int64_t kOptSQLNoCache = 8;
inline constexpr int64_t kOptStraightJoin = 16;
inline constexpr int64_t kOptCalcFoundRows = 32;
inline constexpr int64_t kOptSmallResult = 64;
inline constexpr int64_t kOptBigResult = 128;
inline constexpr int64_t kOptBufferResult = 256;
// The option bits end at 256 (bit 8), so a shift of 12 keeps the priority clear of them. The mask
// then covers bits 12 to 15: priority code 2 is stored as 2 << 12 = 8192, and a code above 15
// would be cut when NewSelectBasic applies the mask.
inline constexpr int kOptPriorityShift = 12;
inline constexpr int64_t kOptPriorityMask = int64_t{0xf} << kOptPriorityShift;

// The row flags both trees of MySQL text take.
struct MysqlTextQueryFlags {
  // a OR b OR c is one flat chain, however long.
  static constexpr bool kFlatChains = true;
  // (DELETE ...) stands where a query does, in one pair of parentheses.
  static constexpr bool kOneParenDelete = true;
  // While this is false, NewEscapeLiteral wraps whatever expression follows the word, without
  // looking at its kind.
  static constexpr bool kEscapeNeedsText = false;
  // While this is false, the branch for N'text' in NewIntroducerLiteral is not instantiated, so a
  // row with this value needs no T::kNationalLiteral.
  static constexpr bool kNationalPrefix = false;
  // This decides which builder cuts the last field's text. When true, it is SetSelectFrom,
  // SetSelectWhereGroup or wrapQuery, once the next clause or the ")" is known; when false, it is
  // finishSelectBasic, at once.
  static constexpr bool kLastFieldToClause = true;
  // When true, operandOf reads p.Target(), so the parser object P of such a row must provide it.
  static constexpr bool kParenOrderByRule = true;
  static constexpr bool kQuotedCteNames = false;
};

// The facts of a row in which the grammars differ:
//   kFlatChains: a left operand of the same binary operator adds no depth
//     (a OR b OR c), so long chains do not reach the depth limit;
//   kOneParenDelete: a parenthesised DELETE may stand only where a query
//     stands in one pair of parentheses (T::DeleteStmt), never as an operand;
//   kEscapeNeedsText: {d|t|ts x} takes a string literal only;
//   kNationalPrefix: N'text' becomes a call of T::kNationalLiteral over the
//     string;
//   kLastFieldToClause: the last select field's text runs up to the clause
//     after the list (FROM, WHERE ..., or the ")" around the query), cut
//     once that is read; otherwise it ends at the token after the list;
//   kParenOrderByRule: the target row's MysqlParenOperandDropsOrderBy
//     applies to parenthesised operands of a set operation;
//   kQuotedCteNames: a CTE name keeps its double-quote mark, as table names
//     do (a quoted name is its text exactly);
//   HintCarrier: the bare node a hint comment's hints travel in, in the
//     statement slot of a select-option cell.
template <class T, class P>
struct QueryBuilders {
  using Op = typename T::Op;
  using ExprNode = ast::ExprNode;
  using Value = valueop::Value;
  using Exprs = ast::List<ExprNode*>;

  // ---- helpers ----

  static void noNode(P& p) { p.Lexer().AppendError(parse_errors::ErrSyntax.GenWithStackByArgs()); }

  // The node takes the parser's own charset and collation. A literal with a written introducer
  // must not come through here; NewIntroducerLiteral calls NewValueExpr itself with the
  // introducer's charset.
  static ExprNode* literal(P& p, const Value& v) {
    return ast::NewValueExpr(p.GetArena(), v, p.Charset(), p.Collation());
  }

  // Builds the call node without counting its depth. The caller passes the deepest argument's
  // depth to deeper, or, as for N'text', sets the depth itself.
  static typename T::FuncCallExpr* call(P& p, std::string_view name, Exprs args) {
    auto* f = p.GetArena().template New<typename T::FuncCallExpr>();
    f->FnName = CIStrIn(p.GetArena(), name);
    f->Args = args;
    return f;
  }

  // Looks at the top node alone and does not descend. NewCompare sets the mark on an "=" node that
  // has a column with (+) as a direct operand. The const_cast only satisfies dyn_cast; nothing is
  // written through the pointer.
  static bool carriesPlus(const ExprNode* e) {
    const auto* b = ast::dyn_cast<typename T::BinaryOperationExpr>(const_cast<ExprNode*>(e));
    return b != nullptr && b->BracketsPlus;
  }

  // Reads the mark that NewColumn stored from its plus argument. NewCompare uses it to lift the
  // (+) from a column to the comparison around it.
  static bool markedColumn(const ExprNode* e) {
    const auto* c = ast::dyn_cast<ast::ColumnNameExpr>(const_cast<ExprNode*>(e));
    return c != nullptr && c->Name->BracketsPlus;
  }

  // Makes the node with no depth check, so NewBinary and NewCompare must both end in deeper.
  static typename T::BinaryOperationExpr* binary(P& p, Op op, ExprNode* l, ExprNode* r) {
    auto* n = p.GetArena().template New<typename T::BinaryOperationExpr>();
    n->Op = op;
    n->L = l;
    n->R = r;
    return n;
  }

  // A parenthesised DELETE where the row refuses one: records ErrSyntax.
  static bool refusedDelete(P& p, const ExprNode* e) {
    // The test is made at compile time because a row without the rule need not have a
    // T::DeleteStmt at all. When the answer is true the syntax error is already recorded, so
    // callers just return false and must not add a second one.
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

  // Gives null for a cell that has no expression or one of another type. Many callers, such as
  // NewExists and NewInSubquery, use the result without a test, so the grammar may pass them
  // nothing but a subquery cell.
  static typename T::SubqueryExpr* subqueryIn(const yySymType& v) {
    return v.expr ? ast::dyn_cast<typename T::SubqueryExpr>(v.expr) : nullptr;
  }

  // ---- expressions ----

  static bool NewBinary(P& p, yySymType& out, Op op, const yySymType& l, const yySymType& r) {
    // Operand depths are read before out is written, so the method also works when out is the cell
    // of an operand. The same order is kept in most builders below.
    int d = std::max(l.depth, r.depth);
    if constexpr (T::kFlatChains) {
      auto* chain = ast::dyn_cast<typename T::BinaryOperationExpr>(l.expr);
      // The left node already counts one level for this operator and deeper adds one again, so one
      // is taken off first. For a OR b OR c over plain columns, a OR b has depth 1; then d = max(1
      // - 1, 0) = 0 and the whole chain is again at depth 1. A deeper right operand still counts
      // in full.
      if (chain != nullptr && chain->Op == op) d = std::max(l.depth - 1, r.depth);
    }
    out.expr = binary(p, op, l.expr, r.expr);
    return deeper(p, out, d);
  }

  // An outer-join comparison under OR is reported, but the node is still built and NewBinary's
  // result returned; it is the recorded error, not the return value, that marks the text as
  // refused. Each operand is tested, so two marked ones record two errors.
  static bool NewLogicOr(P& p, yySymType& out, const yySymType& l, const yySymType& r) {
    for (const ExprNode* e : {l.expr, r.expr}) {
      if (carriesPlus(e)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinInOr));
    }
    return NewBinary(p, out, T::kLogicOr, l, r);
  }

  static bool NewCompare(P& p, yySymType& out, const yySymType& l, const yySymType& op,
                         const yySymType& r) {
    // The operator cell must hold its code as an int64_t; std::get throws for any other kind, a
    // null item included.
    auto code = static_cast<Op>(std::get<int64_t>(op.item.v));
    int d = std::max(l.depth, r.depth);
    auto* n = binary(p, code, l.expr, r.expr);
    // For t1.a = t2.b(+) the right column carries the mark, so the new node gets BracketsPlus and
    // a later NewLogicOr can see it. If the left operand is itself such a comparison, as in a =
    // b(+) = c, the nesting is reported. Other operators do not pass the mark up.
    if (code == T::kEQ) {
      if (carriesPlus(l.expr)) p.Lexer().AppendError(p.Lexer().Errorf(kOuterJoinNested));
      n->BracketsPlus = markedColumn(l.expr) || markedColumn(r.expr);
    }
    out.expr = n;
    // The cell may still hold an operator code or flag from the rule's tokens. Clearing item keeps
    // it from being read later as part of the expression.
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

  // NOT over EXISTS flips the flag of the existing node instead of adding one, so NOT NOT EXISTS
  // (...) ends with Not false again and no level is added. EXISTS inside its own parentheses is a
  // ParenthesesExpr, not an ExistsSubqueryExpr, and so gets an ordinary unary node.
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
    // The operator cell's flag is true for the plain form and false for the one with NOT. IS, IN,
    // BETWEEN, LIKE and REGEXP share this convention, so each builder stores the inverse in Not.
    n->Not = !flagOf(isOp);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  // The NOT is kept in its own field and truth is stored as given. Folding IS NOT TRUE into IS
  // FALSE would change the result for NULL: NULL IS NOT TRUE is true, while NULL IS FALSE is
  // false.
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
    // The list travels in a RowExpr that NewExprList made as a carrier. Its values are taken over
    // here and the row itself does not enter the tree.
    const Exprs& items = NodeIn<typename T::RowExpr>(list)->Values;
    // A list of one item may be a query in doubled parentheses, x IN ((DELETE ...)), which is an
    // operand and so refused under kOneParenDelete. The test comes before the node is made.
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
    // All three operands count, since any of them can be the deepest: with depths 0, 2 and 1 the
    // node is placed on top of 2.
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
    // The size is counted in bytes, because Escape holds a single byte. A single character that
    // takes several bytes in the source's encoding is therefore refused like a longer string.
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
      // A null item in esc means that no ESCAPE was written; the empty ident alone could not tell
      // that from ESCAPE ''. The field is looked up at compile time, so a tree whose LIKE node
      // lacks HasEscape compiles without this step and uses the backslash for both cases.
      n->HasEscape = !esc.item.IsNull();
      if (n->HasEscape) empty = 0;
    }
    n->Escape = esc.ident.empty() ? empty : static_cast<uint8_t>(esc.ident[0]);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  // Unlike LIKE there is no escape part, so the node needs just the two operands and the inverted
  // flag.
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

  // MEMBER OF has no node type of its own and becomes the call json_memberof(e, set), with the
  // value first and the set second as written. Code that looks for this operator in the tree must
  // look for a call by that name.
  static bool NewMemberOf(P& p, yySymType& out, const yySymType& e, const yySymType& set) {
    int d = std::max(e.depth, set.depth);
    out.expr = call(p, "json_memberof", Exprs(p.GetArena(), {e.expr, set.expr}));
    return deeper(p, out, d);
  }

  static bool NewParentheses(P& p, yySymType& out, const yySymType& inner, const yySymType& close) {
    // A parenthesised DELETE arrives here as a subquery when a second pair of parentheses is put
    // around it as an operand. It must be refused before the inner node's text is changed.
    if (refusedDelete(p, inner.expr)) return false;
    int from = inner.offset;
    // The text runs from the inner expression's first token to the end that endOffset finds before
    // the ")". Taking at least from keeps the length from going negative, which substr would read
    // as a huge count and so return the rest of the source.
    int to = std::max(from, endOffset(p.Src(), close));
    inner.expr->SetText(p.GetArena(), nullptr, p.Src().substr(from, to - from));
    int d = inner.depth;
    auto* n = p.GetArena().template New<typename T::ParenthesesExpr>();
    n->Expr = inner.expr;
    out.expr = n;
    return deeper(p, out, d);
  }

  // The grammar hands over the values before the last one as a list, and the last one apart. For
  // (1, 2, 3) the list holds 1 and 2, and 3 is added here. A new RowExpr is made because the one
  // in the list cell is just a carrier.
  static bool NewRow(P& p, yySymType& out, const yySymType& list, const yySymType& last) {
    int d = std::max(list.depth, last.depth);
    auto* n = p.GetArena().template New<typename T::RowExpr>();
    n->Values = NodeIn<typename T::RowExpr>(list)->Values;
    n->Values.push_back(p.GetArena(), last.expr);
    out.expr = n;
    out.item = {};
    return deeper(p, out, d);
  }

  // The column and its expression share one arena allocation.
  static void NewColumn(P& p, yySymType& out, const yySymType* schema, const yySymType* table,
                        const yySymType& name, bool plus) {
    struct Nodes {
      ast::ColumnName column;
      ast::ColumnNameExpr expr;
    };
    Arena& a = p.GetArena();
    auto* nodes = a.New<Nodes>();
    ast::ColumnName* c = &nodes->column;
    // A null pointer for schema or table means that part was not written, and the field keeps its
    // default. The quote flag goes along with each name, so the three parts of one column can
    // differ in quoting.
    if (schema) c->Schema = CIStrProIn(a, schema->ident, schema->doubleQuoted);
    if (table) c->Table = CIStrProIn(a, table->ident, table->doubleQuoted);
    c->Name = CIStrProIn(a, name.ident, name.doubleQuoted);
    c->BracketsPlus = plus;
    nodes->expr.Name = c;
    out.expr = &nodes->expr;
    out.item = {};
    // The cell held a name token and now holds an expression. Its text and quote mark are cleared
    // so that a later rule cannot take the column's name for, say, an alias.
    out.ident = {};
    out.doubleQuoted = false;
    out.depth = 0;
  }

  // The marker keeps the offset of its "?" in the source, which tells several markers of one
  // statement apart.
  static void NewParamMarker(P& p, yySymType& out, const yySymType& mark) {
    out.expr = ast::NewParamMarkerExpr(p.GetArena(), mark.offset);
    out.item = {};
  }

  // The arguments are in the order base, amount, unit, as in DATE_ADD(base, INTERVAL amount unit).
  // The unit becomes a TimeUnitExpr leaf so that it fits into the argument list; being a leaf it
  // does not enter the depth. The unit cell must hold its code as an int64_t.
  static bool NewDateArith(P& p, yySymType& out, std::string_view name, const yySymType& base,
                           const yySymType& amount, const yySymType& unit) {
    auto* u = p.GetArena().template New<typename T::TimeUnitExpr>();
    u->Unit = static_cast<typename T::TimeUnitType>(std::get<int64_t>(unit.item.v));
    out.expr = call(p, name, Exprs(p.GetArena(), {base.expr, amount.expr, u}));
    out.item = {};
    return deeper(p, out, std::max(base.depth, amount.depth));
  }

  // The cast is not checked, so the grammar must pass a cell that NewColumn filled. NewDefaultOf
  // and NewValuesOf rely on the same.
  static bool NewPrior(P& p, yySymType& out, const yySymType& col) {
    auto* n = p.GetArena().template New<typename T::PriorExpr>();
    n->Expr = static_cast<ast::ColumnNameExpr*>(col.expr);
    out.expr = n;
    return deeper(p, out, col.depth);
  }

  static bool NewEscapeLiteral(P& p, yySymType& out, const yySymType& word, const yySymType& e) {
    // The word is compared exactly, so it must arrive in lower case to match. An unknown word
    // leaves name empty, and then the braces simply vanish: the inner expression is passed on with
    // its own depth and no call around it.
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
    // This edits the type of the operand's own node, not of a copy, so e must not also be in use
    // elsewhere in the tree. It happens after the text check, so a refused literal is left
    // unchanged.
    types::FieldType& tp = e.expr->MutableType(p.GetArena());
    tp.SetCharset("");
    tp.SetCollate("");
    out.expr = call(p, name, Exprs(p.GetArena(), {e.expr}));
    return deeper(p, out, e.depth);
  }

  // DefaultExpr refers to the bare column name, so the name is taken out of the column expression.
  // ValuesExpr, built just below, keeps the whole expression instead.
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

  // col->'$.a' becomes json_extract(col, '$.a'), and col->>'$.a' becomes
  // json_unquote(json_extract(col, '$.a')). The path is the token's text made into a string
  // literal.
  static bool NewJsonPath(P& p, yySymType& out, const yySymType& col, const yySymType& path,
                          bool unquote) {
    Arena& a = p.GetArena();
    ExprNode* lit = literal(p, Value(path.ident));
    ExprNode* e = call(p, "json_extract", Exprs(a, {col.expr, lit}));
    if (unquote) e = call(p, "json_unquote", Exprs(a, {e}));
    out.expr = e;
    out.item = {};
    // The unquoting form nests two calls, and deeper adds a level for one of them. With a column
    // at depth 0, -> ends at depth 1 and ->> at depth 2.
    return deeper(p, out, col.depth + (unquote ? 1 : 0));
  }

  // The subquery is marked as well as wrapped: Exists on the SubqueryExpr tells later passes its
  // use without a look at the parent. Making an ExistsSubqueryExpr without the mark would leave
  // the two out of step.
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
    // The subquery may yield more than one row here, unlike one used as a single value, and
    // MultiRows records that on its own node. NewCompareSubquery sets it for the same reason.
    s->MultiRows = true;
    auto* n = p.GetArena().template New<typename T::PatternInExpr>();
    n->Expr = e.expr;
    // IN over a subquery and IN over a list share the node type PatternInExpr. This one sets Sel
    // and leaves List empty, while NewInList does the reverse, so a reader must check which of the
    // two is filled.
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
    // The flag is true for ALL and false for the other quantifier: x > ALL (...) sets All, x > ANY
    // (...) leaves it false.
    n->All = flagOf(all);
    out.expr = n;
    out.item = {};
    return deeper(p, out, std::max(l.depth, sub.depth));
  }

  // ---- expression lists ----

  static void NewExprList(P& p, yySymType& out, const yySymType& e) {
    // A RowExpr serves as the carrier of the growing list. It is stored in item, and expr is set
    // to null, so that the cell cannot be mistaken for a row expression.
    auto* row = p.GetArena().template New<typename T::RowExpr>();
    // Most lists hold one expression: room for it alone.
    row->Values = decltype(row->Values)::One(p.GetArena(), e.expr);
    out.item = ItemOf(row);
    out.expr = nullptr;
    out.depth = e.depth;
  }

  // The list grows in place and the same carrier is handed on, so an earlier cell of the list sees
  // the new item too. The depth is the greatest among the items, with no level for the list: items
  // at depths 1 and 0 give 1, and the node that takes the list adds its own level.
  static bool AppendExprList(P& p, yySymType& out, const yySymType& list, const yySymType& e) {
    NodeIn<typename T::RowExpr>(list)->Values.push_back_sole(p.GetArena(), e.expr);
    out.item = list.item;
    out.depth = std::max(list.depth, e.depth);
    return true;
  }

  // ---- literals ----

  static void NewLiteral(P& p, yySymType& out, const yySymType& tok) {
    // The value is read before item is cleared. With the two steps swapped, a token cell that is
    // also out would yield a null literal.
    out.expr = literal(p, tok.item);
    out.item = {};
    out.depth = 0;
  }

  static void NewBoolLiteral(P& p, yySymType& out, bool b) {
    out.expr = literal(p, Value(b));
    out.item = {};
    out.depth = 0;
  }

  // The text of a string token is in ident, not in item, which is why strings have a builder apart
  // from NewLiteral.
  static void NewStringLiteral(P& p, yySymType& out, const yySymType& tok) {
    out.expr = literal(p, Value(tok.ident));
    out.item = {};
    out.depth = 0;
  }

  static bool NewIntroducerLiteral(P& p, yySymType& out, const yySymType& cs, const yySymType& tok,
                                   bool text) {
    // The introducer names just a charset, so the literal gets that charset's default collation.
    // An unknown name is reported with at most 64 characters of it and no node is made.
    auto [collation, err] = charset::GetDefaultCollationLegacy(cs.ident);
    if (err) {
      p.Lexer().AppendError(parse_errors::ErrUnknownCharacterSet.GenWithStack(
          "Unsupported character introducer: '%-.64s'", {cs.ident}));
      return false;
    }
    // out is cleared before cs and tok are read for the last time, so here out must be a cell of
    // its own and not that of either token.
    out.item = {};
    out.ident = {};
    out.depth = 0;
    if constexpr (T::kNationalPrefix) {
      // By this point cs.ident is a charset name, so only the source character at the token's
      // offset shows whether N'text' was written. The offset is tested for both ends of the source
      // before it is used as an index. Tokens that are not quoted strings take the ordinary path.
      if (text && cs.offset >= 0 && static_cast<std::size_t>(cs.offset) < p.Src().size() &&
          (p.Src()[cs.offset] == 'N' || p.Src()[cs.offset] == 'n')) {
        // N'text' keeps its national prefix.
        ExprNode* str = ast::NewValueExpr(p.GetArena(), Value(tok.ident), cs.ident, collation);
        out.expr = call(p, T::kNationalLiteral, Exprs(p.GetArena(), {str}));
        // The call stands over one fresh literal of depth 0, so its depth is known to be 1 and is
        // set directly, without deeper.
        out.depth = 1;
        return true;
      }
    }
    // A quoted string has its text in ident, while another kind of literal after the introducer
    // has its value in item; text tells the two apart.
    Value v = text ? Value(tok.ident) : tok.item;
    ast::ValueExpr* n = ast::NewValueExpr(p.GetArena(), v, cs.ident, collation);
    types::FieldType& tp = n->MutableType(p.GetArena());
    tp.SetCharset(cs.ident);
    tp.SetCollate(collation);
    if (collation == "binary") tp.AddFlag(128);
    out.expr = n;
    return true;
  }

  // Adjacent strings are joined one by one into a new node each time: 'ab' 'cd' gives 'abcd'. The
  // joined text is a local string, so it has to be copied into the arena before a node refers to
  // it. prev must hold a literal node, as the cast is not checked.
  static void JoinStringLiteral(P& p, yySymType& out, const yySymType& prev, const yySymType& tok) {
    auto* old = static_cast<ast::ValueExpr*>(prev.expr);
    std::string head = old->GetString();
    std::string text = head + std::string(tok.ident);
    auto* n = ast::NewValueExpr(p.GetArena(), Value(p.GetArena().CopyText(text)), p.Charset(),
                                p.Collation());
    int off = old->GetProjectionOffset();
    // The projection offset marks where the first piece ends and must survive later joins. For
    // 'ab' 'cd' 'e' the first join finds no offset yet and sets 2; the second finds 2 and keeps
    // it, although head is by then 4 bytes long.
    n->SetProjectionOffset(off >= 0 ? off : static_cast<int>(head.size()));
    out.expr = n;
  }

  static void NewLengthNum(P& p, yySymType& out, const yySymType& num) {
    // The token may carry its number as signed or unsigned, and the literal is made unsigned in
    // both cases: a signed 10 becomes uint64_t 10. An item of any other kind gives 0.
    uint64_t n = 0;
    if (const auto* i = std::get_if<int64_t>(&num.item.v)) n = static_cast<uint64_t>(*i);
    if (const auto* u = std::get_if<uint64_t>(&num.item.v)) n = *u;
    out.expr = literal(p, Value(n));
    out.item = {};
  }

  // A FETCH with no number means one row. The literal is unsigned like those of NewLengthNum, so
  // that later code meets one type of row count.
  static void NewFetchOneRow(P& p, yySymType& out) { out.expr = literal(p, Value(uint64_t{1})); }

  // ---- ORDER BY, GROUP BY and HAVING ----

  static void NewByItem(P& p, yySymType& out, const yySymType& e, const yySymType* order,
                        const yySymType& nulls) {
    auto* item = p.GetArena().template New<typename T::ByItem>();
    item->Expr = e.expr;
    // An integer literal in ORDER BY or GROUP BY names a select field by position: ORDER BY 2 gets
    // a PositionExpr with N = 2. This holds for a bare int64_t literal only; 1 + 1 or (2) is a
    // different node and stays an expression.
    if (auto* v = ast::dyn_cast<valueop::ValueExpr>(e.expr)) {
      Value val = v->GetValue();
      if (const auto* n = std::get_if<int64_t>(&val.v)) {
        auto* pos = p.GetArena().template New<typename T::PositionExpr>();
        pos->N = static_cast<int>(*n);
        item->Expr = pos;
      }
    }
    // NullOrder records that no direction was written, which Desc alone cannot show. A bare item
    // gives NullOrder true and Desc false, ASC gives false and false, DESC gives false and true.
    item->NullOrder = order == nullptr;
    item->Desc = order != nullptr && flagOf(*order);
    // std::get needs an int64_t here, so the grammar must fill this cell with a code even when no
    // NULLS option is written.
    item->NullsOption =
        static_cast<typename T::OrderByNullsOption>(std::get<int64_t>(nulls.item.v));
    // The depth is saved before reset because e may be the cell that is being cleared. The
    // builders below that use reset follow the same order: read, reset, then write.
    int d = e.depth;
    reset(out);
    out.item = ItemOf(item);
    out.depth = d;
  }

  // This list serves both clauses: ORDER BY uses the OrderByClause as it is, and NewGroupBy takes
  // the items out of it. Only item is written here, so the depth that out held on entry stays.
  static void NewByList(P& p, yySymType& out, const yySymType& item) {
    auto* ob = p.GetArena().template New<typename T::OrderByClause>();
    ob->Items.push_back(p.GetArena(), NodeIn<typename T::ByItem>(item));
    out.item = ItemOf(ob);
  }

  static void AppendByList(P& p, yySymType& out, const yySymType& list, const yySymType& item) {
    NodeIn<typename T::OrderByClause>(list)->Items.push_back_sole(p.GetArena(),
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

  // Whether text lies in the source, which lives as long as the request.
  static bool inSource(P& p, std::string_view text) {
    // The addresses are compared as integers, because ordering pointers into different objects is
    // unspecified. The end is tested by subtraction so that no sum can overflow: in a source of 20
    // bytes, a text at offset 15 passes with length 5 (5 <= 20 - 15) and fails with length 6.
    const std::string_view src = p.Src();
    const auto from = reinterpret_cast<uintptr_t>(text.data());
    const auto start = reinterpret_cast<uintptr_t>(src.data());
    return from >= start && from - start <= src.size() &&
           text.size() <= src.size() - (from - start);
  }

  // The alias's text is copied unless the source holds it.
  static void NewAlias(P& p, yySymType& out, const yySymType& ident) {
    out.ident = inSource(p, ident.ident) ? ident.ident : p.GetArena().CopyText(ident.ident);
    out.doubleQuoted = ident.doubleQuoted;
    // The flag, not the text, says that an alias was written. NewExprField and newSource test it
    // with flagOf before they read ident.
    out.item = true;
  }

  static void NewQuotedAlias(P& p, yySymType& out, const yySymType& str) {
    NewAlias(p, out, str);
    // The mark must be set after NewAlias, which copies the token's own flag. An alias written as
    // a string counts as quoted whatever that flag was.
    out.doubleQuoted = true;
  }

  // Without an alias the field's AsName stays blank, and that is the state in which cutFieldText
  // later records the source text for it. expr is cleared because the cell now carries a field in
  // item.
  static void NewExprField(P& p, yySymType& out, const yySymType& e, const yySymType& alias) {
    auto* f = p.GetArena().template New<typename T::SelectField>();
    f->Expr = e.expr;
    if (flagOf(alias))
      f->SetAsName(p.GetArena(), CIStrProIn(p.GetArena(), alias.ident, alias.doubleQuoted));
    out.item = ItemOf(f);
    out.expr = nullptr;
  }

  static void NewFieldList(P& p, yySymType& out, const yySymType& field) {
    auto* f = NodeIn<typename T::SelectField>(field);
    // The offset is stored on the field now because the cell is gone by the time the field's end
    // is known; cutFieldText starts the text from it. AppendFieldList does the same for each later
    // field.
    f->Offset = field.offset;
    auto* list = p.GetArena().template New<typename T::FieldList>();
    // Most select lists hold one field: room for it alone.
    list->Fields = decltype(list->Fields)::One(p.GetArena(), f);
    out.item = ItemOf(list);
  }

  // Null pointers mean parts not written: "*" has neither, "t.*" has a table, "s.t.*" has both.
  // The field gets no Expr, so cutFieldText passes it over and it receives no text there.
  static void NewWildCardField(P& p, yySymType& out, const yySymType* schema,
                               const yySymType* table) {
    Arena& a = p.GetArena();
    auto* w = a.template New<typename T::WildCardField>();
    if (schema) w->Schema = CIStrProIn(a, schema->ident, schema->doubleQuoted);
    if (table) w->Table = CIStrProIn(a, table->ident, table->doubleQuoted);
    auto* f = a.template New<typename T::SelectField>();
    f->SetWildCard(a, w);
    reset(out);
    out.item = ItemOf(f);
  }

  // ---- table references ----

  static typename T::TableSource* newSource(P& p, ast::Node* src, const yySymType& alias) {
    auto* ts = p.GetArena().template New<typename T::TableSource>();
    ts->Source = src;
    if (flagOf(alias))
      ts->SetAsName(p.GetArena(), CIStrProIn(p.GetArena(), alias.ident, alias.doubleQuoted));
    return ts;
  }

  // The quote marks are kept on both parts, which is the behaviour that kQuotedCteNames extends to
  // CTE names.
  static void NewTableName(P& p, yySymType& out, const yySymType* schema, const yySymType& name) {
    Arena& a = p.GetArena();
    auto* t = a.New<ast::TableName>();
    if (schema) t->SetSchema(a, CIStrProIn(a, schema->ident, schema->doubleQuoted));
    t->Name = CIStrProIn(a, name.ident, name.doubleQuoted);
    reset(out);
    out.item = ItemOf(t);
  }

  // TABLE(expr) alias: the source is named by the keyword as written.
  static void NewTableExprSource(P& p, yySymType& out, const yySymType& kw, const yySymType& e,
                                 const yySymType& alias) {
    auto* t = p.GetArena().template New<ast::TableName>();
    // A keyword cannot be a quoted name, so the quote mark is always false here.
    t->Name = CIStrProIn(p.GetArena(), kw.ident, false);
    auto* ts = newSource(p, t, alias);
    ts->SetExpr(p.GetArena(), e.expr);
    int d = e.depth;
    reset(out);
    out.item = ItemOf(ts);
    out.depth = d;
  }

  // A subquery in FROM: the source is the query itself.
  static void NewSubquerySource(P& p, yySymType& out, const yySymType& sub,
                                const yySymType& alias) {
    // The SubqueryExpr around the query is dropped. The query's text is not lost with it, as
    // wrapQuery stored that text on the query node itself.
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
    // In a JOIN b JOIN c over plain tables, the first join has depth 1, chainDepth takes that
    // level off again, and the second join also ends at depth 1. The right side and the ON
    // condition count in full, as they are real nesting.
    int d = std::max({chainDepth(l), r.depth, on ? on->depth : 0});
    auto* j = p.GetArena().template New<typename T::Join>();
    j->Left = NodeIn<ast::Node>(l);
    j->Right = NodeIn<ast::Node>(r);
    j->Tp = static_cast<typename T::JoinType>(tp);
    if (on != nullptr) {
      auto* c = p.GetArena().template New<typename T::OnCondition>();
      c->Expr = on->expr;
      j->SetOn(p.GetArena(), c);
    }
    // The USING columns arrive as a list of column expressions in a RowExpr carrier. The join
    // needs names, so each ColumnName is taken out of its expression; the unchecked cast requires
    // a list of nothing but columns.
    if (cols != nullptr) {
      ast::List<ast::ColumnName*> names;
      for (ExprNode* e : NodeIn<typename T::RowExpr>(*cols)->Values) {
        names.push_back(p.GetArena(), static_cast<ast::ColumnNameExpr*>(e)->Name);
      }
      j->SetUsing(p.GetArena(), names);
    }
    j->NaturalJoin = natural;
    reset(out);
    out.item = ItemOf(j);
    return deeper(p, out, d);
  }

  static bool NewCrossJoin(P& p, yySymType& out, const yySymType& l, const yySymType& r) {
    int d = std::max(chainDepth(l), r.depth);
    auto* j = T::NewCrossJoin(p.GetArena(), NodeIn<ast::Node>(l), NodeIn<ast::Node>(r));
    reset(out);
    out.item = ItemOf(j);
    return deeper(p, out, d);
  }

  // The depth a join's left side adds: under kFlatChains a join with two
  // sides continues a left-deep chain (a FROM list, a run of JOINs), which
  // adds no nesting.
  static int chainDepth(const yySymType& left) {
    if constexpr (T::kFlatChains) {
      auto* j = ast::dyn_cast<typename T::Join>(NodeIn<ast::Node>(left));
      // NewTableRefs wraps a single source in a join with no right side and adds no level for it.
      // Such a wrapper must not have a level taken off, or a source of depth 3 would count as 2.
      if (j != nullptr && j->Right != nullptr) return left.depth - 1;
    }
    return left.depth;
  }

  // ( refs ): the list's join, marked as written in parentheses.
  static void ParenthesizeTableRefs(yySymType& out, const yySymType& refs) {
    // The existing join is marked in place, not wrapped, so the parentheses add neither a node nor
    // a level. refs must hold a Join, which NewTableRefs guarantees even for a single table.
    NodeIn<typename T::Join>(refs)->ExplicitParens = true;
    out.item = refs.item;
    out.depth = refs.depth;
  }

  // ---- row limits and locking ----

  static void NewLimit(P& p, yySymType& out, const yySymType* count, const yySymType* offset) {
    // Either part may be missing. A null pointer leaves its field unset, so "no offset" stays
    // distinct from an offset of 0.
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
    // A table cell without a node means that no OF list was written, and Tables stays empty.
    if (auto* l = NodeIn<typename T::DeleteTableList>(tables)) info->Tables = l->Tables;
    if (wait != nullptr) {
      // The number of WAIT n may be signed or unsigned, as in NewLengthNum. Without a WAIT the
      // field keeps its default.
      if (const auto* i = std::get_if<int64_t>(&wait->item.v)) {
        info->WaitSec = static_cast<uint64_t>(*i);
      }
      if (const auto* u = std::get_if<uint64_t>(&wait->item.v)) info->WaitSec = *u;
    }
    // The clause travels in a bare query block until its own block takes it.
    auto* carrier = a.template New<typename T::SelectStmt>();
    carrier->SetLockInfo(a, info);
    reset(out);
    out.item = ItemOf(carrier);
  }

  // ---- table lists ----

  // Identifier lists (names with their quote flags), carried in a bare table
  // source.
  static void NewIdentList(P& p, yySymType& out, const yySymType& ident) {
    // The source is a container only and does not enter the tree; identsIn takes the names out
    // again. Two callers depend on this: the FORCE INDEX part of NewTableSource and the column
    // names of a CTE in tableExpr.
    auto* carrier = p.GetArena().template New<typename T::TableSource>();
    carrier->MutableForceIndexNameList(p.GetArena())
        .push_back(p.GetArena(), CIStrProIn(p.GetArena(), ident.ident, ident.doubleQuoted));
    reset(out);
    out.item = ItemOf(carrier);
  }

  static void AppendIdentList(P& p, yySymType& out, const yySymType& list, const yySymType& ident) {
    NodeIn<typename T::TableSource>(list)
        ->MutableForceIndexNameList(p.GetArena())
        .push_back(p.GetArena(), CIStrProIn(p.GetArena(), ident.ident, ident.doubleQuoted));
    out.item = list.item;
  }

  // Besides its use as a table list proper, this node is what NewLockInfo expects for the tables
  // after OF.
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
    // The FROM clause refers to a Join, so a single source is wrapped in one with no right side. A
    // source that is already a join is passed on as it is, since a second wrapper would add an
    // empty layer.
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
    int d = std::max(chainDepth(refs), source.depth);
    auto* j = p.GetArena().template New<typename T::Join>();
    // The list becomes a left-deep chain: for a, b, c the result is ((a), b), c, where (a) is the
    // one-sided join from NewTableRefs. Through chainDepth each further comma stays at the same
    // depth, so a long list does not run into the depth limit.
    j->Left = NodeIn<typename T::Join>(refs);
    j->Right = NodeIn<ast::Node>(source);
    j->Tp = T::kCommaJoin;
    auto* ts = ast::dyn_cast<typename T::TableSource>(j->Right);
    // The pivot mark is taken from the source just added. An earlier source's mark stays on the
    // join that introduced it, so a reader has to look along the whole chain.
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

  // WITH list: the clause carries the list and its depth.
  static void NewWithClause(yySymType& out, const yySymType& list) {
    // The same WithClause is passed on unchanged, with IsRecursive at its default; MarkRecursive
    // takes this method's place when the keyword was written.
    out.item = list.item;
    out.depth = list.depth;
  }

  static void MarkRecursive(yySymType& out, const yySymType& list) {
    auto* w = NodeIn<typename T::WithClause>(list);
    // RECURSIVE is written once but applies to the whole list, so the flag goes on the clause and
    // on each CTE in it. This has to run when the list is complete: a CTE appended afterwards
    // would not be marked.
    w->IsRecursive = true;
    for (auto* c : w->CTEs) c->IsRecursive = true;
    out.item = list.item;
    out.depth = list.depth;
  }

  // ---- ORDER BY and GROUP BY ----

  static void NewOrderBy(P&, yySymType& out, const yySymType& list) {
    out.item = list.item;
    out.depth = list.depth;
  }

  static void NewGroupBy(P& p, yySymType& out, const yySymType& list) {
    auto* g = p.GetArena().template New<typename T::GroupByClause>();
    // The items were parsed by the same list rule as ORDER BY, so GROUP BY 1 already holds a
    // PositionExpr. The OrderByClause that carried them is left behind.
    g->Items = NodeIn<typename T::OrderByClause>(list)->Items;
    int d = list.depth;
    reset(out);
    out.item = ItemOf(g);
    out.depth = d;
  }

  // ---- the last select field's text ----

  // An unaliased expression field's text runs from its offset up to end.
  static void cutFieldText(P& p, typename T::SelectField* f, int end) {
    // Wildcards and aliased fields need no text. For "SELECT a + 1 , b" the first field has offset
    // 7 and the comma stands at 13; the blank before it is left out, so the end is 12 and the text
    // is "a + 1".
    if (f->Expr == nullptr || f->AsName().NotBlank()) return;
    // An end before the field's start would give a negative length, which substr would take as a
    // huge count; this makes the text empty instead.
    end = std::max(end, f->Offset);
    f->SetText(p.GetArena(), nullptr, p.Src().substr(f->Offset, end - f->Offset));
  }

  // The last field of a plain query block without an INTO list ends at end.
  static void lastFieldTextTo(P& p, typename T::SelectStmt* s, int end) {
    if (s->IntoClause() != nullptr) return;
    // The flag tells the helper whether this is a real SELECT. TABLE and VALUES blocks hold one
    // made-up wildcard that has no text in the source.
    setLastSelectFieldText(p.GetArena(), p.Src(), s, s->Kind == T::kSelectKind, end,
                           LastFieldRule::UnaliasedExpr);
  }

  // Records the text of the list's last field, ending before the comma.
  static void AppendFieldList(P& p, yySymType& out, const yySymType& list, const yySymType& comma,
                              const yySymType& field) {
    auto* l = NodeIn<typename T::FieldList>(list);
    // The field before the comma is still the last one at this point, so its text has to be cut
    // before the new field is added. The list is never empty here, as NewFieldList starts it with
    // one field. The final field gets its text elsewhere, as kLastFieldToClause decides.
    cutFieldText(p, l->Fields.back(), endOffset(p.Src(), comma));
    auto* f = NodeIn<typename T::SelectField>(field);
    f->Offset = field.offset;
    l->Fields.push_back_sole(p.GetArena(), f);
    out.item = list.item;
    out.depth = std::max(list.depth, field.depth);
  }

  // ---- table sources ----

  // The names of an identifier list, carried in a bare table source.
  static ast::List<CIStrPro> identsIn(const yySymType& v) {
    // A cell without a carrier, from a table without FORCE INDEX or a CTE without column names,
    // gives an empty list, so callers need no test of their own.
    auto* carrier = NodeIn<typename T::TableSource>(v);
    return carrier ? carrier->ForceIndexNameList() : ast::List<CIStrPro>{};
  }

  // A named table with its partition, AS OF, alias and FORCE INDEX parts.
  static void NewTableSource(P& p, yySymType& out, const yySymType& name,
                             const yySymType& partition, const yySymType& asOf,
                             const yySymType& alias, const yySymType& forceIndex) {
    // The table node from NewTableName is completed in place with its partition and AS OF parts
    // before it is put into a source.
    ast::TableName* t = NodeIn<ast::TableName>(name);
    if (flagOf(partition)) {
      t->SetPartitionName(p.GetArena(),
                          CIStrProIn(p.GetArena(), partition.ident, partition.doubleQuoted));
    }
    t->SetAsOf(p.GetArena(), NodeIn<ast::AsOfClause>(asOf));
    auto* ts = newSource(p, t, alias);
    ts->SetForceIndexNameList(p.GetArena(), identsIn(forceIndex));
    // Of the parts given here, AS OF is the one whose depth is carried on; the others are names.
    // It is read before reset.
    int d = asOf.depth;
    reset(out);
    out.item = ItemOf(ts);
    out.depth = d;
  }

  // ---- select options ----

  static int64_t optsOf(const yySymType& v) {
    // An option cell with no integer in it means that no options were written and counts as 0.
    const auto* n = std::get_if<int64_t>(&v.item.v);
    return n ? *n : 0;
  }

  static void NewSelectOpt(yySymType& out, int64_t bit) { out.item = bit; }

  static void NewDistinctOpt(yySymType& out, bool distinct) {
    out.item = distinct ? kOptDistinct : kOptExplicitAll;
  }

  static void NewPriorityOpt(yySymType& out, const yySymType& priority) {
    // A code of 0 shifts to 0, so it looks the same as no priority word, and MergeSelectOpts will
    // not let it replace an earlier one.
    out.item = std::get<int64_t>(priority.item.v) << kOptPriorityShift;
  }

  // Options merge left to right: the last priority word and the first hint
  // comment win, and DISTINCT with ALL fails.
  static bool MergeSelectOpts(P& p, yySymType& out, const yySymType& list, const yySymType& opt) {
    int64_t merged = optsOf(list) | optsOf(opt);
    if ((optsOf(opt) & kOptPriorityMask) != 0) {
      // A plain OR would mix two priorities into a third. With DISTINCT and priority 1 in list (1
      // + 4096 = 4097) and priority 2 in opt (8192), the OR gives 12289, which reads as priority
      // 3; clearing the field first gives 8193, which is DISTINCT with priority 2.
      merged = (merged & ~kOptPriorityMask) | (optsOf(opt) & kOptPriorityMask);
    }
    out.item = merged;
    // When list already has a hint comment, out.statement is not written at all. The first hint is
    // therefore kept only if out already holds list's statement on entry.
    if (list.statement == nullptr) out.statement = opt.statement;
    if ((merged & (kOptDistinct | kOptExplicitAll)) == (kOptDistinct | kOptExplicitAll)) {
      p.Lexer().AppendError(parse_errors::ErrWrongUsage.GenWithStackByArgs(
          {std::string_view("ALL"), std::string_view("DISTINCT")}));
      return false;
    }
    return true;
  }

  // ---- query blocks ----

  static typename T::SelectStmt* selectIn(const yySymType& v) {
    // The callers that extend a block, such as SetSelectFrom and SetSelectTail, use the result
    // without a null test. They may be called only on a cell that already holds a SELECT block.
    return v.statement ? ast::dyn_cast<typename T::SelectStmt>(v.statement) : nullptr;
  }

  static typename T::TableRefsClause* refsClause(P& p, typename T::Join* j) {
    auto* c = p.GetArena().template New<typename T::TableRefsClause>();
    c->TableRefs = j;
    return c;
  }

  // The hints a hint carrier holds, as a member or through its accessor.
  static const auto& carriedHints(const typename T::HintCarrier& c) {
    // The form is chosen at compile time by whether TableHints can be called. Since the result is
    // handed on by reference, an accessor must itself return a reference to a list that lives as
    // long as the carrier.
    if constexpr (requires { c.TableHints(); }) {
      return c.TableHints();
    } else {
      return c.TableHints;
    }
  }

  // SELECT options and list [HAVING].
  static void NewSelectBasic(P& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                             const yySymType& having) {
    Arena& a = p.GetArena();
    auto* s = a.template New<typename T::SelectStmt>();
    int64_t o = optsOf(opts);
    auto* hints = opts.statement ? ast::dyn_cast<typename T::HintCarrier>(opts.statement) : nullptr;
    if constexpr (requires { p.PlainSelectOpts(); }) {
      if (o == 0 && hints == nullptr) {
        // Blocks with no option and no hint share a single options object, made on first use and
        // remembered in the parser through this reference. Code that later changes the options of
        // one such block would change them for each block that shares it. Its one setting matches
        // what the long path yields for o = 0.
        auto*& plain = p.PlainSelectOpts();
        if (plain == nullptr) {
          plain = a.template New<typename T::SelectStmtOpts>();
          plain->SQLCache = true;
        }
        s->SelectStmtOpts = plain;
        finishSelectBasic(p, out, s, fields, having);
        return;
      }
    }
    s->SelectStmtOpts = a.template New<typename T::SelectStmtOpts>();
    s->SelectStmtOpts->SQLCache = (o & kOptSQLNoCache) == 0;
    s->SelectStmtOpts->Distinct = (o & kOptDistinct) != 0;
    s->SelectStmtOpts->ExplicitAll = (o & kOptExplicitAll) != 0;
    s->SelectStmtOpts->SQLSmallResult = (o & kOptSmallResult) != 0;
    s->SelectStmtOpts->SQLBigResult = (o & kOptBigResult) != 0;
    s->SelectStmtOpts->SQLBufferResult = (o & kOptBufferResult) != 0;
    s->SelectStmtOpts->CalcFoundRows = (o & kOptCalcFoundRows) != 0;
    s->SelectStmtOpts->StraightJoin = (o & kOptStraightJoin) != 0;
    // The reverse of NewPriorityOpt: for o = 8193 the mask leaves 8192, and the shift by 12 gives
    // priority code 2.
    s->SelectStmtOpts->Priority =
        static_cast<dbbase::PriorityEnum>((o & kOptPriorityMask) >> kOptPriorityShift);
    // The statement repeats the flag kept in its options. The two copies have to agree, so code
    // that changes one must change the other.
    s->Distinct = s->SelectStmtOpts->Distinct;
    if (hints != nullptr) {
      for (auto* h : carriedHints(*hints)) {
        // The same hint nodes are put into two lists, the statement's and the options'. An edit
        // made through one list is seen through the other.
        s->MutableTableHints(a).push_back(a, h);
        s->SelectStmtOpts->TableHints.push_back(a, h);
      }
    }
    finishSelectBasic(p, out, s, fields, having);
  }

  // The kind, list and HAVING of a query block NewSelectBasic made.
  static void finishSelectBasic(P& p, yySymType& out, typename T::SelectStmt* s,
                                const yySymType& fields, const yySymType& having) {
    s->Kind = T::kSelectKind;
    s->Fields = NodeIn<typename T::FieldList>(fields);
    if constexpr (!T::kLastFieldToClause) {
      // In this mode the text ends at the token after the list, whose position is read from the
      // HAVING cell. That cell must therefore carry a valid offset even when no HAVING was
      // written.
      cutFieldText(p, s->Fields->Fields.back(), endOffset(p.Src(), having));
    }
    // Stored here for a HAVING that directly follows the list. One that SetSelectFrom receives
    // later replaces it.
    if (auto* h = NodeIn<typename T::HavingClause>(having)) s->SetHaving(p.GetArena(), h);
    int d = std::max(fields.depth, having.depth);
    reset(out);
    out.statement = s;
    out.depth = d;
  }

  // FROM refs and the clauses after it; the hierarchical query clause is
  // stored where the tree has one.
  static void SetSelectFrom(P& p, yySymType& out, const yySymType& from, const yySymType& refs,
                            const yySymType& where, const yySymType& hierarchy,
                            const yySymType& group, const yySymType& having) {
    // The block is taken from out, not from a parameter: NewSelectBasic must have filled out
    // before, and this call completes the same node.
    auto* s = selectIn(out);
    s->From = refsClause(p, NodeIn<typename T::Join>(refs));
    if constexpr (T::kLastFieldToClause) lastFieldTextTo(p, s, endOffset(p.Src(), from));
    if (where.expr) s->Where = where.expr;
    // The clause is stored only if the tree's SelectStmt has an accessor for it, tested at compile
    // time, and its type is derived from that accessor. Its depth is counted below in either case.
    if constexpr (requires { s->HierarchicalQueryClause(); }) {
      using H = std::remove_pointer_t<decltype(s->HierarchicalQueryClause())>;
      if (auto* h = NodeIn<H>(hierarchy)) s->SetHierarchicalQueryClause(p.GetArena(), h);
    }
    if (auto* g = NodeIn<typename T::GroupByClause>(group)) s->GroupBy = g;
    if (auto* h = NodeIn<typename T::HavingClause>(having)) s->SetHaving(p.GetArena(), h);
    // out.depth is among the values, so the depth of the fields that NewSelectBasic recorded is
    // kept and can only grow.
    out.depth =
        std::max({out.depth, refs.depth, where.depth, hierarchy.depth, group.depth, having.depth});
  }

  // A query without FROM: its WHERE and GROUP BY. Where the last field's
  // text runs to the next clause, it ends before the first clause written
  // after the list, else at the token after the query (la).
  static void SetSelectWhereGroup(P& p, yySymType& out, const yySymType& where,
                                  const yySymType& group, const yySymType& orderBy,
                                  const yySymType& limit, const yySymType& lock,
                                  const yySymType& into, const yySymType& la) {
    auto* s = selectIn(out);
    if constexpr (T::kLastFieldToClause) {
      int end;
      // The tests follow the order in which the clauses are written, so the first one present is
      // the nearest to the list. WHERE is recognised by its expression, the others by a node in
      // item. In "SELECT 1 WHERE ..." the clause starts at 9, so the end is 8 and the text from
      // offset 7 is "1".
      if (where.expr) {
        end = where.offset - 1;
      } else if (!group.item.IsNull()) {
        end = group.offset - 1;
      } else if (!orderBy.item.IsNull()) {
        end = orderBy.offset - 1;
      } else if (!limit.item.IsNull()) {
        end = limit.offset - 1;
      } else if (!lock.item.IsNull()) {
        end = lock.offset - 1;
      } else if (!into.item.IsNull()) {
        end = into.offset - 1;
      } else {
        // Nothing follows the list in this query: the text ends at a ';' or
        // the end of the input right after it, else before the next token.
        std::string_view src = p.Src();
        // The size test has to come first: at the end of the input the offset can equal the
        // source's size, and reading src there would be out of range. A negative offset becomes a
        // huge value in the cast and also counts as the end.
        bool closes = static_cast<std::size_t>(la.offset) >= src.size() || src[la.offset] == ';';
        end = closes ? la.offset : endOffset(src, la);
      }
      lastFieldTextTo(p, s, end);
    } else {
      (void)p, (void)orderBy, (void)limit, (void)lock, (void)into, (void)la;
    }
    if (where.expr) s->Where = where.expr;
    if (auto* g = NodeIn<typename T::GroupByClause>(group)) s->GroupBy = g;
    out.depth = std::max({out.depth, where.depth, group.depth});
  }

  // ORDER BY, row limit, locking clause and INTO OUTFILE of the query in out.
  static void SetSelectTail(P& p, yySymType& out, const yySymType& orderBy, const yySymType& limit,
                            const yySymType& lock, const yySymType& into) {
    // A cell without a node leaves its field as it is, so the method can be called with any mix of
    // clauses. For the lock, only the LockInfo is taken out of the carrier block that NewLockInfo
    // made.
    auto* s = selectIn(out);
    if (auto* o = NodeIn<typename T::OrderByClause>(orderBy)) s->OrderBy = o;
    if (auto* l = NodeIn<typename T::Limit>(limit)) s->Limit = l;
    if (auto* carrier = NodeIn<typename T::SelectStmt>(lock))
      s->SetLockInfo(p.GetArena(), carrier->LockInfo());
    if (auto* o = NodeIn<typename T::SelectIntoOption>(into)) s->SetSelectIntoOpt(p.GetArena(), o);
    out.depth = std::max({out.depth, orderBy.depth, limit.depth});
  }

  // A TABLE or VALUES query block s: its one field is a bare wildcard.
  static void makeWildcardQuery(P& p, typename T::SelectStmt* s, typename T::SelectStmtKind kind) {
    Arena& a = p.GetArena();
    // This block always gets an options object of its own, not the shared one that NewSelectBasic
    // may use.
    s->SelectStmtOpts = a.template New<typename T::SelectStmtOpts>();
    s->SelectStmtOpts->SQLCache = true;
    s->Kind = kind;
    // A local cell serves just to receive the field from NewWildCardField. The field lives in the
    // arena, so it outlasts the cell.
    yySymType star;
    NewWildCardField(p, star, nullptr, nullptr);
    s->Fields = a.template New<typename T::FieldList>();
    s->Fields->Fields.push_back(a, NodeIn<typename T::SelectField>(star));
  }

  // TABLE name: one wildcard item over the table.
  static void NewTableQuery(P& p, yySymType& out, const yySymType& name) {
    Arena& a = p.GetArena();
    auto* s = a.template New<typename T::SelectStmt>();
    makeWildcardQuery(p, s, T::kTableKind);
    auto* ts = a.template New<typename T::TableSource>();
    ts->Source = NodeIn<ast::TableName>(name);
    // The block gets the same shape as SELECT * FROM name: a clause over a one-sided join over a
    // source over the table. Passes that walk FROM then need no special case, and Kind tells the
    // forms apart.
    auto* j = a.template New<typename T::Join>();
    j->Left = ts;
    s->From = refsClause(p, j);
    reset(out);
    out.statement = s;
  }

  // VALUES ROW(...), ...: one wildcard item over the rows, in the block that
  // carried them.
  static void NewValuesQuery(P& p, yySymType& out, const yySymType& rows) {
    // The block already holds the rows and is completed rather than replaced; a new one would lose
    // them. It moves from item, where it was a carrier, to statement, where a query is expected.
    auto* s = NodeIn<typename T::SelectStmt>(rows);
    makeWildcardQuery(p, s, T::kValuesKind);
    int d = rows.depth;
    reset(out);
    out.statement = s;
    out.depth = d;
  }

  // ---- WITH ----

  // A named subquery; false for a parenthesised DELETE where the row
  // refuses one.
  static bool NewCommonTableExpr(P& p, yySymType& out, const yySymType& name, const yySymType& cols,
                                 const yySymType& sub) {
    if (refusedDelete(p, sub.expr)) return false;
    tableExpr(p, out, name, cols, subqueryIn(sub), sub.depth);
    return true;
  }

  static void tableExpr(P& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        typename T::SubqueryExpr* query, int depth) {
    auto* c = p.GetArena().template New<typename T::CommonTableExpression>();
    // Where kQuotedCteNames is false the quote mark is dropped here, whatever the name's token
    // says.
    c->Name = CIStrProIn(p.GetArena(), name.ident, T::kQuotedCteNames && name.doubleQuoted);
    c->ColNameList = identsIn(cols);
    c->Query = query;
    reset(out);
    out.item = ItemOf(c);
    out.depth = depth;
  }

  // Gives q the WITH clause; false when q has one already, which would be
  // lost.
  static bool setWith(P& p, ast::Node* q, typename T::WithClause* w) {
    // A node that is neither a query block nor a set operation, such as a parenthesised DELETE,
    // gives false too. No error is recorded here, unlike in refusedDelete, so that is left to
    // whoever receives the false.
    if (auto* s = ast::dyn_cast<typename T::SelectStmt>(q)) {
      if (s->With() != nullptr) return false;
      s->SetWith(p.GetArena(), w);
      return true;
    }
    auto* s = ast::dyn_cast<typename T::SetOprStmt>(q);
    if (s == nullptr || s->With != nullptr) return false;
    s->With = w;
    return true;
  }

  // The query of stmt with the WITH clause in front of it; false when the
  // query has a WITH clause of its own.
  static bool AttachWith(P& p, yySymType& out, const yySymType& with, const yySymType& stmt) {
    if (!setWith(p, stmt.statement, NodeIn<typename T::WithClause>(with))) return false;
    int d = std::max(with.depth, stmt.depth);
    // The statement and the depth are read before reset because stmt may be the same cell as out.
    ast::StmtNode* s = stmt.statement;
    reset(out);
    out.statement = s;
    out.depth = d;
    return true;
  }

  // WITH followed by a query in parentheses; false as for AttachWith.
  static bool AttachWithBraces(P& p, yySymType& out, const yySymType& with, const yySymType& sub) {
    ast::Node* q = subqueryIn(sub)->Query;
    if (!setWith(p, q, NodeIn<typename T::WithClause>(with))) return false;
    if (auto* s = ast::dyn_cast<typename T::SelectStmt>(q)) {
      s->IsInBraces = true;
      // Tells WITH c AS (...) (SELECT ...) from (WITH c AS (...) SELECT ...). Both forms end with
      // the clause on the same inner block, so the place of the parentheses would otherwise be
      // lost.
      s->WithBeforeBraces = true;
    }
    if (auto* s = ast::dyn_cast<typename T::SetOprStmt>(q)) s->IsInBraces = true;
    int d = std::max(with.depth, sub.depth);
    reset(out);
    out.statement = static_cast<ast::StmtNode*>(q);
    out.depth = d;
    return true;
  }

  // ---- subqueries ----

  // A subquery over q, whose text runs from `from` up to the ")". Where the
  // last field's text runs to the next clause, a SELECT's text and its last
  // field's stop before the blanks ahead of the ")".
  static bool wrapQuery(P& p, yySymType& out, ast::Node* q, int from, const yySymType& close,
                        int depth) {
    int end = close.offset;
    if constexpr (T::kLastFieldToClause) {
      if (auto* s = ast::dyn_cast<typename T::SelectStmt>(q)) {
        // In "( SELECT 1 )" the query starts at 2 and the ")" stands at 11. A SELECT's end becomes
        // 10, so its text is "SELECT 1". A set operation, or a row without this flag, keeps 11 and
        // with it the blank before the parenthesis.
        end = endOffset(p.Src(), close);
        lastFieldTextTo(p, s, end);
      }
    }
    // The text is set on the query, not on the SubqueryExpr, so it stays when NewSubquerySource or
    // NewTableSource's siblings drop the wrapper. The lower bound of 0 prevents a negative length
    // from turning into a huge count.
    q->SetText(p.GetArena(), nullptr, p.Src().substr(from, std::max(0, end - from)));
    auto* s = p.GetArena().template New<typename T::SubqueryExpr>();
    s->Query = q;
    reset(out);
    out.expr = s;
    return deeper(p, out, depth);
  }

  // ( query ): the query's text runs from its first token up to the ")".
  static bool NewSubquery(P& p, yySymType& out, const yySymType& query, const yySymType& close) {
    return wrapQuery(p, out, query.statement, query.offset, close, query.depth);
  }

  // ( subquery ): the inner query in a new subquery.
  static bool RewrapSubquery(P& p, yySymType& out, const yySymType& sub, const yySymType& close) {
    if (refusedDelete(p, sub.expr)) return false;
    // The inner SubqueryExpr is dropped, so ((query)) has one wrapper however many parentheses are
    // written. The query's text is set again, now from the start of the inner subquery. Each pair
    // still adds a level, so deep nesting meets the depth limit.
    return wrapQuery(p, out, subqueryIn(sub)->Query, sub.offset, close, sub.depth);
  }

  // A parenthesised query as a whole statement; false for no query block or
  // set operation.
  static bool QueryAsStatement(yySymType& out, const yySymType& sub) {
    ast::Node* q = subqueryIn(sub)->Query;
    // The query is fetched before reset and the test at the end relies on reset having emptied
    // statement: it stays null, and the result is false, when neither type matches.
    reset(out);
    if (auto* s = ast::dyn_cast<typename T::SelectStmt>(q)) {
      s->IsInBraces = true;
      out.statement = s;
    } else if (auto* s = ast::dyn_cast<typename T::SetOprStmt>(q)) {
      s->IsInBraces = true;
      out.statement = s;
    }
    return out.statement != nullptr;
  }

  // ---- set operations ----

  static typename T::SetOprType oprOf(const yySymType& v) {
    return static_cast<typename T::SetOprType>(std::get<int64_t>(v.item.v));
  }

  // The operator is stored on the operand that follows it. Operands are either blocks or nested
  // lists; a node of another type is left alone.
  static void setAfter(ast::Node* n, typename T::SetOprType op) {
    if (auto* s = ast::dyn_cast<typename T::SelectStmt>(n)) s->AfterSetOperator = op;
    if (auto* l = ast::dyn_cast<typename T::SetOprSelectList>(n)) l->AfterSetOperator = op;
  }

  // The operand list made from a parenthesised query. A WITH clause stays on
  // its block, so it prints once; a set operation's own ORDER BY or row
  // limit has no place in the list, and the text is refused rather than
  // losing them. With dropOrderBy, where the row follows the target's rule,
  // a parenthesised SELECT with ORDER BY and no row limit loses its ORDER BY.
  static typename T::SetOprSelectList* operandOf(P& p, ast::Node* q, bool dropOrderBy) {
    Arena& a = p.GetArena();
    auto* l = a.template New<typename T::SetOprSelectList>();
    if (auto* so = ast::dyn_cast<typename T::SetOprStmt>(q)) {
      // Null is returned without a recorded error, and the callers turn it into false.
      if (so->OrderBy != nullptr || so->Limit != nullptr) return nullptr;
      // The operands and the WITH clause are taken over and the statement around them is dropped.
      // This is why it may have no ORDER BY or row limit: the list has no place for them.
      l->Selects = so->SelectList->Selects;
      l->With = so->With;
      return l;
    }
    auto* s = ast::dyn_cast<typename T::SelectStmt>(q);
    if (s == nullptr) return nullptr;
    if constexpr (T::kParenOrderByRule) {
      // Without a row limit the order of one operand has no effect on the rows of the set
      // operation. With a limit it decides which rows are kept, so ORDER BY must then stay.
      if (dropOrderBy && p.Target().MysqlParenOperandDropsOrderBy && s->Limit == nullptr) {
        s->OrderBy = nullptr;
      }
    } else {
      (void)dropOrderBy;
    }
    l->Selects.push_back(a, q);
    return l;
  }

  static typename T::SetOprStmt* newSetOpr(P& p, typename T::SetOprSelectList* list,
                                           const yySymType* orderBy, const yySymType* limit) {
    auto* so = p.GetArena().template New<typename T::SetOprStmt>();
    so->SelectList = list;
    if (orderBy) so->OrderBy = NodeIn<typename T::OrderByClause>(*orderBy);
    if (limit) so->Limit = NodeIn<typename T::Limit>(*limit);
    return so;
  }

  static void setOprResult(yySymType& out, typename T::SetOprStmt* so, int depth) {
    reset(out);
    out.statement = so;
    out.depth = depth;
  }

  static void NewUnionOpr(yySymType& out, bool all) {
    // Stored as an int64_t because oprOf reads the item with std::get<int64_t>.
    out.item = int64_t{all ? T::kUnionAll : T::kUnion};
  }

  // A first operand: a query block, or the operands of a parenthesised query.
  static void NewSetOprClause(P& p, yySymType& out, const yySymType& select) {
    auto* l = p.GetArena().template New<typename T::SetOprSelectList>();
    // The first operand has no operator in front of it, so AfterSetOperator is left unset. If the
    // list later becomes the clause of AppendSetOprClause, it is set there.
    l->Selects = decltype(l->Selects)::One(p.GetArena(), select.statement);
    int d = select.depth;
    reset(out);
    out.item = ItemOf(l);
    out.depth = d;
  }

  static bool NewSetOprClauseOfSubquery(P& p, yySymType& out, const yySymType& sub) {
    auto* operand = operandOf(p, subqueryIn(sub)->Query, true);
    if (operand == nullptr) return false;
    auto* l = p.GetArena().template New<typename T::SetOprSelectList>();
    // The operand list goes in as one nested item, so the outer list is [[block]] and not [block].
    // The extra layer is what records the parentheses.
    l->Selects.push_back(p.GetArena(), operand);
    int d = sub.depth;
    reset(out);
    out.item = ItemOf(l);
    out.depth = d;
    return true;
  }

  static void AppendSetOprClause(P& p, yySymType& out, const yySymType& list, const yySymType& opr,
                                 const yySymType& clause) {
    auto* l = NodeIn<typename T::SetOprSelectList>(list);
    auto* c = NodeIn<typename T::SetOprSelectList>(clause);
    // The operator belongs in front of the clause as a whole, so it goes on the first operand. Any
    // further operands keep the operators they already have.
    setAfter(c->Selects[0], oprOf(opr));
    if (c->Selects.size() == 1) {
      // The operand's list of one block, made last, goes back to the arena.
      ast::Node* only = c->Selects[0];
      (void)p.GetArena().GiveBackSince(c, c->Selects.end());
      // The node was read out before the memory was returned. From that call on, c and its list
      // must not be touched, since this very push may reuse the space; the depth below comes from
      // the cell, not from c.
      l->Selects.push_back_sole(p.GetArena(), only);
    } else {
      for (ast::Node* n : c->Selects) l->Selects.push_back_sole(p.GetArena(), n);
    }
    out.item = list.item;
    out.depth = std::max(list.depth, clause.depth);
  }

  // list opr SELECT ...: the last block's ORDER BY and row limit move to the
  // set operation.
  static void NewSetOprLastSelect(P& p, yySymType& out, const yySymType& list, const yySymType& opr,
                                  const yySymType& select) {
    auto* l = NodeIn<typename T::SetOprSelectList>(list);
    auto* s = selectIn(select);
    auto* so = newSetOpr(p, l, nullptr, nullptr);
    // In SELECT 1 UNION SELECT 2 ORDER BY 1 LIMIT 3 the grammar has attached both clauses to the
    // second block, though they apply to the whole result. They are moved, and the block's fields
    // are set to null, so that each exists once.
    so->OrderBy = s->OrderBy;
    so->Limit = s->Limit;
    s->OrderBy = nullptr;
    s->Limit = nullptr;
    s->AfterSetOperator = oprOf(opr);
    l->Selects.push_back_sole(p.GetArena(), s);
    setOprResult(out, so, std::max(list.depth, select.depth));
  }

  // list opr ( query ) [ORDER BY] [limit]; false when a parenthesised set
  // operation carries an ORDER BY or row limit of its own.
  static bool NewSetOprLastSubquery(P& p, yySymType& out, const yySymType& list,
                                    const yySymType& opr, const yySymType& sub,
                                    const yySymType* orderBy, const yySymType* limit) {
    auto* operand = operandOf(p, subqueryIn(sub)->Query, true);
    if (operand == nullptr) return false;
    // The operator goes on the nested list, not on the blocks in it, as it stands in front of the
    // parentheses. Inner clauses stay inside the operand, while orderBy and limit, written after
    // the ")", go to the set operation.
    operand->AfterSetOperator = oprOf(opr);
    auto* l = NodeIn<typename T::SetOprSelectList>(list);
    l->Selects.push_back_sole(p.GetArena(), operand);
    int depth = std::max({list.depth, sub.depth, orderBy ? orderBy->depth : 0});
    setOprResult(out, newSetOpr(p, l, orderBy, limit), depth);
    return true;
  }

  // ( query ) ORDER BY ... / row limit.
  static bool NewSetOprOfSubquery(P& p, yySymType& out, const yySymType& sub,
                                  const yySymType* orderBy, const yySymType* limit) {
    // A parenthesised query followed by its own ORDER BY or row limit becomes a set operation with
    // one operand, since the inner query may already have such clauses and one block cannot hold
    // two.
    ast::Node* q = subqueryIn(sub)->Query;
    // The target's ORDER BY rule applies unless a row limit is all that
    // follows.
    auto* l = operandOf(p, q, orderBy != nullptr);
    // Null here means that the inner set operation has an ORDER BY or row limit, or that the query
    // is of another type, such as a DELETE.
    if (l == nullptr) return false;
    // A lone block with a WITH clause, ORDER BY or row limit of its own
    // stays a parenthesised operand, or the printed text would hold two of
    // them.
    if (auto* s = ast::dyn_cast<typename T::SelectStmt>(q);
        s && (s->With() || s->OrderBy || s->Limit)) {
      // The test reads the block after operandOf may have removed its ORDER BY, so it must stay
      // below that call. For (SELECT a FROM t ORDER BY a) ORDER BY b, the list is [block] if the
      // target's rule dropped the inner clause and [[block]] if it did not.
      auto* outer = p.GetArena().template New<typename T::SetOprSelectList>();
      outer->Selects.push_back(p.GetArena(), l);
      l = outer;
    }
    auto* so = newSetOpr(p, l, orderBy, limit);
    // The WITH of a parenthesised set operation, which operandOf put on the list, moves up to the
    // new statement, and the list's pointer is cleared so that the clause exists once. For a lone
    // block there is nothing to move, as its WITH stays on the block.
    so->With = l->With;
    l->With = nullptr;
    setOprResult(out, so, std::max(sub.depth, orderBy ? orderBy->depth : 0));
    return true;
  }

 private:
  // NewLogicOr records this text when an operand of OR is a comparison marked with (+). The one
  // below it is recorded by NewCompare for a marked comparison as the left operand of "=".
  static constexpr std::string_view kOuterJoinInOr =
      " ORA-01719: 在 OR 或 IN 操作符的操作数中不允许使用外连接操作符 (+)";
  static constexpr std::string_view kOuterJoinNested = "嵌套表达式中不允许使用外部连接操作符（+）";
};

}  // namespace quorin::common::lexer
