// Printing of the table references, joins, select lists and ordering both
// parser trees have.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   WriteAlias(ctx, id)       table aliases, partitions and qualifiers
//   WriteFieldAlias(ctx, id)  select-list aliases
//   kSelectKind, kSetOprKind  the kinds of the tree's query nodes
//   kAsOf                     a table's flashback clause prints before its alias
//   kAstTableParts            failures of a table's sample and pivot parts
//                             name them "ast.TableName.*"
//   kPivotBeforeAlias         PIVOT and UNPIVOT print before the alias
//   kForceIndexListed         (optional) a table source's ForceIndexNameList
//                             prints as FORCE INDEX (names) after the alias
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "common/arena.h"
#include "common/ast/chain_stack.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

template <class Tree>
bool IsQuery(const Node* n) {
  return n != nullptr && (n->Kind() == Tree::kSelectKind || n->Kind() == Tree::kSetOprKind);
}

// A one-sided join around a table source of a table name or a query.
template <class Tree, class JoinT, class TableSourceT>
bool IsPlainTable(const Node* n) {
  const JoinT* j = dyn_cast<JoinT>(n);
  if (j == nullptr || j->Right != nullptr) return false;
  const TableSourceT* ts = dyn_cast<TableSourceT>(j->Left);
  if (ts == nullptr) return false;
  return isa<TableName>(ts->Source) || IsQuery<Tree>(ts->Source);
}

template <class J>
std::string_view JoinTypeText(J tp) {
  switch (tp) {
    case J::CrossJoin:
      return " CROSS";
    case J::InnerJoin:
      return " INNER";
    case J::LeftJoin:
      return " LEFT";
    case J::RightJoin:
      return " RIGHT";
    case J::FullJoin:
      return " FULL";
    case J::CommaJoin:
      return " , ";
    default:
      return {};
  }
}

template <class Tree>
void WriteAsAlias(RestoreCtx& ctx, const CIStrPro& alias, bool ignoreAs) {
  if (alias.O.empty()) return;
  ctx.WriteKeyWord(ignoreAs ? " " : " AS ");
  Tree::WriteAlias(ctx, alias);
}

template <class N>
Status RestoreTableRefsClause(N& n, RestoreCtx& ctx) {
  return Annotate(RestoreChild(n.TableRefs, ctx, "TableRefsClause.TableRefs"),
                  "An error occurred while restore TableRefsClause.TableRefs");
}

// A failure from a join's left side, annotated by each of the joins above it
// (at most kJoinAnnotations of them, so that the error of a long chain stays
// a short chain of causes).
inline constexpr std::size_t kJoinAnnotations = 100;
inline Status AnnotateJoinLeft(Status st, std::size_t links) {
  for (std::size_t i = 0; i < links && i < kJoinAnnotations && !st.ok(); i++) {
    st = Annotate(st, "An error occurred while restore Join.Left");
  }
  return st;
}

// Whether a join prints its left side in parentheses.
template <class Tree, class TableSourceT, class N>
bool JoinLeftInParens(const N& n) {
  return isa<N>(n.Left) && !IsPlainTable<Tree, N, TableSourceT>(n.Left) &&
         n.Tp != decltype(n.Tp)::CommaJoin;
}

// What a join prints after its left side.
template <class N>
Status RestoreJoinRight(N& n, RestoreCtx& ctx) {
  using J = decltype(n.Tp);
  if (n.Right == nullptr) return Status::OK();
  if (n.NaturalJoin) ctx.WriteKeyWord(" NATURAL");
  ctx.WriteKeyWord(JoinTypeText(n.Tp));
  if (n.Tp != J::CommaJoin) ctx.WriteKeyWord(n.StraightJoin ? " STRAIGHT_JOIN " : " JOIN ");
  bool rightParens = isa<N>(n.Right);
  // A right-nested join recurses once a level.
  if (StackRunsShort()) return StackDepthError();
  if (rightParens) ctx.WritePlain("(");
  if (Status st = n.Right->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore Join.Right");
  }
  if (rightParens) ctx.WritePlain(")");
  if (auto* on = n.On(); on != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = on->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Join.On");
    }
  }
  if (const auto& cols = n.Using(); !cols.empty()) {
    ctx.WriteKeyWord(" USING ");
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < cols.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(cols[i], ctx, "Join.Using"); !st.ok()) {
        return Annotate(st, "An error occurred while restore Join.Using");
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

// A left-deep chain of joins (a FROM list, a run of JOINs) prints in a loop,
// from its innermost join out.
template <class Tree, class TableSourceT, class N>
Status RestoreJoin(N& n, RestoreCtx& ctx) {
  ChainStack<N*> links;
  links.push_back(&n);
  while (auto* l = dyn_cast<N>(links.back()->Left)) links.push_back(l);
  for (std::size_t i = 0; i < links.size(); i++) {
    if (JoinLeftInParens<Tree, TableSourceT>(*links[i])) ctx.WritePlain("(");
  }
  N& inner = *links.back();
  if (inner.Left == nullptr) return AnnotateJoinLeft(Absent("Join.Left"), links.size() - 1);
  if (Status st = inner.Left->Restore(ctx); !st.ok()) {
    return AnnotateJoinLeft(st, links.size());
  }
  for (std::size_t i = links.size(); i-- > 0;) {
    N& link = *links[i];
    if (JoinLeftInParens<Tree, TableSourceT>(link)) ctx.WritePlain(")");
    if (Status st = RestoreJoinRight(link, ctx); !st.ok()) return AnnotateJoinLeft(st, i);
  }
  return Status::OK();
}

// left CROSS JOIN right, pushed down the left spine of right (see the trees'
// NewCrossJoin).
template <class JoinT>
JoinT* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  using J = decltype(JoinT::Tp);
  JoinT* r = dyn_cast<JoinT>(right);
  if (r == nullptr || r->Right == nullptr || r->ExplicitParens) {
    JoinT* j = arena.New<JoinT>();
    j->Left = left;
    j->Right = right;
    j->Tp = J::CrossJoin;
    return j;
  }
  JoinT* at = r;
  for (;;) {
    if (at->Tp == J::RightJoin && at->ExplicitParens) {
      std::swap(at->Left, at->Right);
      at->Tp = J::LeftJoin;
    }
    JoinT* next = dyn_cast<JoinT>(at->Left);
    if (next == nullptr || next->Right == nullptr) break;
    at = next;
  }
  JoinT* cj = arena.New<JoinT>();
  cj->Left = left;
  cj->Right = at->Left;
  cj->Tp = J::CrossJoin;
  at->Left = cj;
  return r;
}

template <class N>
Status RestoreOnCondition(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("ON ");
  return Annotate(RestoreChild(n.Expr, ctx, "OnCondition.Expr"),
                  "An error occurred while restore OnCondition.Expr");
}

// A table source whose source is a table name.
// A table's PIVOT or UNPIVOT clause.
template <class Tree>
Status RestorePivots(RestoreCtx& ctx, TableName* t) {
  constexpr bool prefixed = Tree::kAstTableParts;
  if (t->PivotClause() != nullptr) {
    if (Status st = t->PivotClause()->Restore(ctx); !st.ok()) {
      return Annotate(st, prefixed ? "An error occurred while restore ast.TableName.PivotClause"
                                   : "An error occurred while restore TableName.PivotClause");
    }
  }
  if (t->UnpivotClause() != nullptr) {
    if (Status st = t->UnpivotClause()->Restore(ctx); !st.ok()) {
      return Annotate(st, prefixed ? "An error occurred while restore ast.TableName.UnpivotClause"
                                   : "An error occurred while restore TableName.UnpivotClause");
    }
  }
  return Status::OK();
}

// A table's " AS OF ..." flashback clause, where it has one.
inline Status RestoreTableAsOf(TableName* t, RestoreCtx& ctx) {
  if (t->AsOf() == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  if (Status st = t->AsOf()->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.AsOf");
  }
  return Status::OK();
}

// A table source's index hints.
inline Status RestoreTableSourceIndexHints(TableName* t, RestoreCtx& ctx) {
  if (Status st = t->RestoreIndexHints(ctx); !st.ok()) {
    return Annotate(
        st, "An error occurred while restore TableSource.Source.(*ast.TableName).IndexHints");
  }
  return Status::OK();
}

// A table's " TABLESAMPLE ...", where it has one; astParts names the table
// type ast.TableName in a failure.
inline Status RestoreTableSampleOf(TableName* t, RestoreCtx& ctx, bool astParts) {
  if (t->TableSample() == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  if (Status st = t->TableSample()->Restore(ctx); !st.ok()) {
    return Annotate(st, astParts ? "An error occurred while splicing ast.TableName.TableSample"
                                 : "An error occurred while splicing TableName.TableSample");
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreTableSourceTable(N& n, RestoreCtx& ctx, TableName* t) {
  t->RestoreName(ctx);
  t->RestorePartitions(ctx);
  if (n.Expr() != nullptr) {
    ctx.WritePlain("(");
    if (Status st = n.Expr()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore TableSource.Expr");
    }
    ctx.WritePlain(")");
  }
  if constexpr (Tree::kAsOf) {
    // The flashback clause belongs to the table, before its alias.
    if (Status st = RestoreTableAsOf(t, ctx); !st.ok()) return st;
  }
  if constexpr (Tree::kPivotBeforeAlias) {
    // The pivot clause belongs to the table, before its alias.
    if (Status st = RestorePivots<Tree>(ctx, t); !st.ok()) return st;
  }
  WriteAsAlias<Tree>(ctx, n.AsName(), n.IgnoreAs);
  if (Status st = RestoreTableSourceIndexHints(t, ctx); !st.ok()) return st;
  if constexpr (requires { Tree::kForceIndexListed; }) {
    if (Tree::kForceIndexListed && !n.ForceIndexNameList().empty()) {
      ctx.WriteKeyWord(" FORCE INDEX ");
      ctx.WritePlain("(");
      for (std::size_t i = 0; i < n.ForceIndexNameList().size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        ctx.WriteName(n.ForceIndexNameList()[i].O);
      }
      ctx.WritePlain(")");
    }
  }
  if (Status st = RestoreTableSampleOf(t, ctx, Tree::kAstTableParts); !st.ok()) return st;
  if constexpr (!Tree::kPivotBeforeAlias) return RestorePivots<Tree>(ctx, t);
  return Status::OK();
}

template <class Tree, class N>
Status RestoreTableSource(N& n, RestoreCtx& ctx) {
  if (n.Source == nullptr) return Absent("TableSource.Source");
  if (auto* t = dyn_cast<TableName>(n.Source)) return RestoreTableSourceTable<Tree>(n, ctx, t);
  bool parens = IsQuery<Tree>(n.Source);
  if (parens) ctx.WritePlain("(");
  if (Status st = n.Source->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.Source");
  }
  if (parens) ctx.WritePlain(")");
  WriteAsAlias<Tree>(ctx, n.AsName(), n.IgnoreAs);
  return Status::OK();
}

template <class Tree, class N>
Status RestorePartition(N& n, RestoreCtx& ctx) {
  if (!n.PartitionName.O.empty()) {
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    Tree::WriteAlias(ctx, n.PartitionName);
    ctx.WritePlain(")");
  }
  if (!n.AsName.O.empty()) {
    ctx.WriteKeyWord(" ");
    Tree::WriteAlias(ctx, n.AsName);
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreWildCardField(N& n, RestoreCtx& ctx) {
  if (!n.Schema.O.empty()) {
    Tree::WriteAlias(ctx, n.Schema);
    ctx.WritePlain(".");
  }
  if (!n.Table.O.empty()) {
    Tree::WriteAlias(ctx, n.Table);
    ctx.WritePlain(".");
  }
  ctx.WritePlain("*");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreSelectField(N& n, RestoreCtx& ctx) {
  if (n.WildCard() == nullptr && n.Expr == nullptr) return Absent("SelectField.Expr");
  if (n.WildCard() != nullptr) {
    if (Status st = n.WildCard()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectField.WildCard");
    }
  }
  if (n.Expr != nullptr) {
    if (Status st = n.Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectField.Expr");
    }
  }
  if (!n.AsName().O.empty()) {
    ctx.WriteKeyWord(" AS ");
    Tree::WriteFieldAlias(ctx, n.AsName());
  }
  return Status::OK();
}

template <class N>
Status RestoreFieldList(N& n, RestoreCtx& ctx) {
  return RestoreList(n.Fields, ctx, ", ", "FieldList.Fields",
                     "An error occurred while restore FieldList.Fields[%d]");
}

template <class N>
Status RestoreByItem(N& n, RestoreCtx& ctx) {
  using O = decltype(n.NullsOption);
  if (Status st = RestoreChild(n.Expr, ctx, "ByItem.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore ByItem.Expr");
  }
  if (n.Desc) ctx.WriteKeyWord(" DESC");
  if (n.NullsOption == O::OrderByNullOptionFirst) {
    ctx.WriteKeyWord(" NULLS FIRST");
  } else if (n.NullsOption == O::OrderByNullOptionLast) {
    ctx.WriteKeyWord(" NULLS LAST");
  }
  return Status::OK();
}

template <class N>
Status RestoreGroupByClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("GROUP BY ");
  return RestoreList(n.Items, ctx, ",", "GroupByClause.Items",
                     "An error occurred while restore GroupByClause.Items[%d]");
}

template <class N>
Status RestoreHavingClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("HAVING ");
  return Annotate(RestoreChild(n.Expr, ctx, "HavingClause.Expr"),
                  "An error occurred while restore HavingClause.Expr");
}

template <class N>
Status RestoreOrderByClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("ORDER BY ");
  return RestoreList(n.Items, ctx, ",", "OrderByClause.Items",
                     "An error occurred while restore OrderByClause.Items[%d]");
}

}  // namespace quorin::common::ast::print
