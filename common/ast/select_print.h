// Printing of the SELECT query block, WITH and the set operations both parser
// trees have.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   RestoreSelectHints(ctx, hints)  the /*+ ... */ comment of a query block
//   kHierarchicalQuery              START WITH / CONNECT BY after WHERE
//   kEmptyWindowFails               a present but empty WINDOW list fails
//   kSetOprOperatorChecked          a later operand without a known operator
//                                   fails (else the blank text prints)
//   kOtherOperandFails              a set-operation operand that is neither a
//                                   query block nor a list fails (else it is
//                                   skipped)
//   kSelectOptionsPrinted           (optional) HIGH_PRIORITY, SQL_NO_CACHE,
//                                   STRAIGHT_JOIN and the result options of
//                                   SelectStmtOpts print after DISTINCT
//   kSelectModifiersPrinted         (optional) the priority and the result
//                                   options of SelectStmtOpts print before
//                                   DISTINCT (or ALL), STRAIGHT_JOIN after it
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ast/clause_print.h"
#include "common/ast/node.h"
#include "common/ast/print_guards.h"
#include "common/dbbase/privilege.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// The kind's keyword with the blank that follows it.
template <class K>
std::string_view SelectStmtKindLead(K k) {
  // There is no default case, so a kind outside these three reaches the empty view below.
  // RestoreSelectBody relies on that empty result to refuse the kind.
  switch (k) {
    case K::SelectStmtKindSelect:
      return "SELECT ";
    case K::SelectStmtKindTable:
      return "TABLE ";
    case K::SelectStmtKindValues:
      return "VALUES ";
  }
  return {};
}

// Derived from SelectStmtKindLead, so the two cannot disagree: "SELECT " has 7 characters and the
// first 6 are returned. An unknown kind gives an empty name.
template <class K>
std::string_view SelectStmtKindName(K k) {
  std::string_view lead = SelectStmtKindLead(k);
  // The empty case is tested first because size() - 1 on an empty view would wrap around to the
  // largest size_t.
  return lead.substr(0, lead.empty() ? 0 : lead.size() - 1);
}

// A value outside the enumeration gives an empty view, which WriteSetOperator tests for. A new
// operator needs a case here, or it counts as unknown there.
template <class T>
std::string_view SetOprTypeName(T t) {
  switch (t) {
    case T::Union:
      return "UNION";
    case T::UnionAll:
      return "UNION ALL";
    case T::Except:
      return "EXCEPT";
    case T::ExceptAll:
      return "EXCEPT ALL";
    case T::Intersect:
      return "INTERSECT";
    case T::IntersectAll:
      return "INTERSECT ALL";
    case T::SetOprMinus:
      return "MINUS";
  }
  return {};
}

// The priority and the result options of a query block, each followed by a
// blank.
template <class O>
void WriteSelectModifiers(const O& o, RestoreCtx& ctx) {
  // Nothing prints for a priority missing from the map, nor for NoPriority even if the map has an
  // entry for it.
  if (const std::string_view* word = dbbase::Priority2Str.find(o.Priority);
      word != nullptr && o.Priority != dbbase::NoPriority) {
    ctx.WriteKeyWord(*word);
    ctx.WritePlain(" ");
  }
  if (o.SQLSmallResult) ctx.WriteKeyWord("SQL_SMALL_RESULT ");
  if (o.SQLBigResult) ctx.WriteKeyWord("SQL_BIG_RESULT ");
  if (o.SQLBufferResult) ctx.WriteKeyWord("SQL_BUFFER_RESULT ");
  if (o.CalcFoundRows) ctx.WriteKeyWord("SQL_CALC_FOUND_ROWS ");
}

// Prints the block without its WITH and its outer parentheses, which RestoreSelectStmt adds. The
// first failure ends the printing, and text already written stays in ctx, so output is usable only
// when the status is OK.
template <class Tree, class N>
Status RestoreSelectBody(N& n, RestoreCtx& ctx) {
  using K = decltype(n.Kind);
  std::string_view lead = SelectStmtKindLead(n.Kind);
  // Tested before the body writes anything. It also means that the default case of the switch
  // below is reached by SELECT alone.
  if (lead.empty()) {
    return NotSupported(strfmt::Sprintf("不支持的查询块形式 %d", static_cast<int64_t>(n.Kind)));
  }
  ctx.WriteKeyWord(lead);
  switch (n.Kind) {
    case K::SelectStmtKindTable:
      if (Status st = RestoreChild(n.From, ctx, "SelectStmt.From"); !st.ok()) {
        return Annotate(st, "An error occurred while restore SelectStmt.From");
      }
      break;
    case K::SelectStmtKindValues: {
      // ROW stays off for a tree that does not state kValuesRowKeyword. Only the keyword and the
      // ", " between rows are written here; any parentheses of a row are left to its own Restore.
      bool rowKeyword = false;
      if constexpr (requires { Tree::kValuesRowKeyword; }) rowKeyword = Tree::kValuesRowKeyword;
      for (std::size_t i = 0; i < n.Lists().size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        if (rowKeyword) ctx.WriteKeyWord("ROW");
        if (Status st = RestoreChild(n.Lists()[i], ctx, "SelectStmt.Lists"); !st.ok()) {
          return Annotatef(std::move(st), "An error occurred while restore SelectStmt.Lists[%d]",
                           static_cast<int64_t>(i));
        }
      }
      break;
    }
    default: {
      // Hints come straight after the SELECT keyword, ahead of DISTINCT and the options, because
      // MySQL reads an optimizer hint comment only in that place.
      if (Status st = Tree::RestoreSelectHints(ctx, n.TableHints()); !st.ok()) return st;
      // True only when the tree states the trait and the node has options, so the later tests of
      // this flag also guard their dereference of SelectStmtOpts.
      bool modifiers = false;
      if constexpr (requires { Tree::kSelectModifiersPrinted; }) {
        modifiers = Tree::kSelectModifiersPrinted && n.SelectStmtOpts != nullptr;
      }
      if (modifiers) WriteSelectModifiers(*n.SelectStmtOpts, ctx);
      // DISTINCT wins when both flags are set. ALL prints only if it was written explicitly and
      // the tree prints modifiers; otherwise it is dropped, being the default meaning of SELECT.
      if (n.Distinct) {
        ctx.WriteKeyWord("DISTINCT ");
      } else if (modifiers && n.SelectStmtOpts->ExplicitAll) {
        ctx.WriteKeyWord("ALL ");
      }
      if (modifiers && n.SelectStmtOpts->StraightJoin) ctx.WriteKeyWord("STRAIGHT_JOIN ");
      // A tree should turn on at most one of kSelectOptionsPrinted and kSelectModifiersPrinted:
      // with both on, STRAIGHT_JOIN and the result options would print twice. Of the priorities,
      // this form prints HIGH_PRIORITY alone.
      if constexpr (requires { Tree::kSelectOptionsPrinted; }) {
        if (Tree::kSelectOptionsPrinted && n.SelectStmtOpts != nullptr) {
          if (n.SelectStmtOpts->Priority == dbbase::HighPriority) {
            ctx.WriteKeyWord("HIGH_PRIORITY ");
          }
          // The flag is inverted: the word appears when SQLCache is false, so options that leave
          // it false print SQL_NO_CACHE.
          if (!n.SelectStmtOpts->SQLCache) ctx.WriteKeyWord("SQL_NO_CACHE ");
          const auto& o = *n.SelectStmtOpts;
          if (o.StraightJoin) ctx.WriteKeyWord("STRAIGHT_JOIN ");
          if (o.SQLSmallResult) ctx.WriteKeyWord("SQL_SMALL_RESULT ");
          if (o.SQLBigResult) ctx.WriteKeyWord("SQL_BIG_RESULT ");
          if (o.SQLBufferResult) ctx.WriteKeyWord("SQL_BUFFER_RESULT ");
          if (o.CalcFoundRows) ctx.WriteKeyWord("SQL_CALC_FOUND_ROWS ");
        }
      }
      if (n.Fields != nullptr) {
        if (Status st = RestoreList(n.Fields->Fields, ctx, ",", "SelectStmt.Fields",
                                    "An error occurred while restore SelectStmt.Fields[%d]");
            !st.ok()) {
          return st;
        }
      }
      // This INTO stands between the select list and FROM, while SelectIntoOpt prints at the very
      // end. No blank is written before it here, so the separator is left to the clause's own
      // Restore.
      if (n.IntoClause() != nullptr) {
        if (Status st = n.IntoClause()->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.IntoClause");
        }
      }
      if (n.From != nullptr) {
        ctx.WriteKeyWord(" FROM ");
        if (Status st = n.From->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.From");
        }
      }
      if (n.Where != nullptr) {
        // A condition without a table gets DUAL as its source: a select list of 1 with a WHERE
        // prints as SELECT 1 FROM DUAL WHERE ...
        if (n.From == nullptr) ctx.WriteKeyWord(" FROM DUAL");
        ctx.WriteKeyWord(" WHERE ");
        if (Status st = n.Where->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Where");
        }
      }
      // With the trait off this block is discarded at compile time, so such a tree's node needs no
      // HierarchicalQueryClause member.
      if constexpr (Tree::kHierarchicalQuery) {
        if (n.HierarchicalQueryClause() != nullptr) {
          if (Status st = n.HierarchicalQueryClause()->Restore(ctx); !st.ok()) {
            return Annotate(st,
                            "An error occurred while restore SelectStmt.HierarchicalQueryClause");
          }
        }
      }
      if (n.GroupBy != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = n.GroupBy->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.GroupBy");
        }
      }
      if (n.Having() != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = n.Having()->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Having");
        }
      }
      if constexpr (Tree::kEmptyWindowFails) {
        // " WINDOW " alone is no SQL.
        if (n.WindowSpecsPresent() && n.WindowSpecs().empty()) {
          return NotSupported("WINDOW 子句没有窗口定义");
        }
      }
      // When kEmptyWindowFails is off, a present but empty list ends here without printing a
      // clause.
      if (!n.WindowSpecs().empty()) {
        ctx.WriteKeyWord(" WINDOW ");
        if (Status st = RestoreList(n.WindowSpecs(), ctx, ",", "SelectStmt.WindowSpec",
                                    "An error occurred while restore SelectStmt.WindowSpec[%d]");
            !st.ok()) {
          return st;
        }
      }
    }
  }
  // From here on the clauses are common to SELECT, TABLE and VALUES. Each writes its own leading
  // blank, so an absent clause leaves no stray one.
  if (n.OrderBy != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.OrderBy");
    }
  }
  if (n.Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.Limit");
    }
  }
  if (n.LockInfo() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = RestoreSelectLockInfo(ctx, *n.LockInfo()); !st.ok()) return st;
  }
  if (n.SelectIntoOpt() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.SelectIntoOpt()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.SelectIntoOpt");
    }
  }
  return Status::OK();
}

// The order of the two guards matters: paren is declared after scope and so is destroyed first,
// which writes ")" before the CTE names go out of scope. Both also run when a Restore fails.
template <class Tree, class N>
Status RestoreSelectStmt(N& n, RestoreCtx& ctx) {
  CteScope scope;
  // WithBeforeBraces picks between WITH c AS (...) (SELECT ...) and (WITH c AS (...) SELECT ...).
  // Without braces both branches give the same text.
  if (n.WithBeforeBraces && n.With() != nullptr) {
    // The scope must be opened before the clause prints, since printing it records the CTE names
    // that the scope later takes back.
    scope.Open(ctx);
    if (Status st = n.With()->Restore(ctx); !st.ok()) return st;
  }
  CloseParen paren(ctx, n.IsInBraces);
  if (!n.WithBeforeBraces && n.With() != nullptr) {
    scope.Open(ctx);
    if (Status st = n.With()->Restore(ctx); !st.ok()) return st;
  }
  return RestoreSelectBody<Tree>(n, ctx);
}

template <class N>
Status RestoreCommonTableExpression(N& n, RestoreCtx& ctx) {
  if (n.Query == nullptr) return Absent("CommonTableExpression.Query");
  ctx.WriteCiStr(n.Name);
  // A recursive CTE may refer to itself, so its name is recorded before its query prints. The
  // lower-case form is recorded in both cases.
  if (n.IsRecursive) ctx.RecordCTEName(n.Name.L);
  if (!n.ColNameList.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < n.ColNameList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteCiStr(n.ColNameList[i]);
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" AS ");
  // SQL needs parentheses around the query after AS, and none are written here, so they have to
  // come from the query's own Restore.
  if (Status st = n.Query->Restore(ctx); !st.ok()) return st;
  // Recorded only now, so that inside its own query the same name still means an ordinary table
  // and not this CTE.
  if (!n.IsRecursive) ctx.RecordCTEName(n.Name.L);
  return Status::OK();
}

template <class N>
Status RestoreWithClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("WITH ");
  // This flag only prints the word. Each CTE's own IsRecursive decides when its name is recorded,
  // so the two have to agree.
  if (n.IsRecursive) ctx.WriteKeyWord("RECURSIVE ");
  // List order counts: each CTE records its name while printing, which makes it known to the ones
  // after it.
  for (std::size_t i = 0; i < n.CTEs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(n.CTEs[i], ctx, "WithClause.CTEs"); !st.ok()) return st;
  }
  // The clause ends with the blank that separates it from the query, so callers add none.
  ctx.WritePlain(" ");
  return Status::OK();
}

// The operator before operand i (none before the first).
template <class Tree, class T>
Status WriteSetOperator(RestoreCtx& ctx, std::size_t i, const std::optional<T>& op) {
  // An operator held by the first operand is ignored, not reported.
  if (i == 0) return Status::OK();
  std::string_view text = op ? SetOprTypeName(*op) : std::string_view();
  if constexpr (Tree::kSetOprOperatorChecked) {
    // None, or one outside the enumeration, would join the two queries with nothing.
    if (text.empty()) {
      // The message shows -1 when no operator was set, and the numeric value when it is an unknown
      // one.
      return NotSupported(
          strfmt::Sprintf("集合运算的操作符无效 %d", op ? static_cast<int64_t>(*op) : int64_t{-1}));
    }
  }
  std::string kw(" ");
  kw.append(text).append(" ");
  ctx.WriteKeyWord(kw);
  return Status::OK();
}

// Each operator is stored on its right-hand operand. Operands a, b (UNION ALL) and a nested list
// of c, d (EXCEPT) marked INTERSECT print as a UNION ALL b INTERSECT (c EXCEPT d).
template <class Tree, class SelectStmtT, class N>
Status RestoreSetOprSelectList(N& n, RestoreCtx& ctx) {
  CteScope scope;
  if (n.With != nullptr) {
    scope.Open(ctx);
    if (Status st = n.With->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprSelectList.With");
    }
  }
  for (std::size_t i = 0; i < n.Selects.size(); i++) {
    Node* operand = n.Selects[i];
    if (auto* sel = dyn_cast<SelectStmtT>(operand)) {
      if (Status st = WriteSetOperator<Tree>(ctx, i, sel->AfterSetOperator); !st.ok()) {
        return Annotate(st, "An error occurred while restore SetOprSelectList.SelectStmt");
      }
      if (Status st = sel->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore SetOprSelectList.SelectStmt");
      }
    } else if (auto* nested = dyn_cast<N>(operand)) {
      if (Status st = WriteSetOperator<Tree>(ctx, i, nested->AfterSetOperator); !st.ok()) {
        return st;
      }
      // A list writes no parentheses of its own, so they are added here to keep the grouping. A
      // WITH of the nested list lands inside them.
      ctx.WritePlain("(");
      if (Status st = nested->Restore(ctx); !st.ok()) return st;
      ctx.WritePlain(")");
    } else if constexpr (Tree::kOtherOperandFails) {
      if (operand == nullptr) return Absent("SetOprSelectList.Selects");
      // Leaving the operand out would change the query's result.
      return NotSupported("集合运算的操作数类型不受支持");
    }
  }
  return Status::OK();
}

template <class N>
Status RestoreSetOprStmt(N& n, RestoreCtx& ctx) {
  CteScope scope;
  if (n.With != nullptr) {
    scope.Open(ctx);
    if (Status st = n.With->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.With");
    }
  }
  // Opened after WITH, which therefore always stands outside the braces; RestoreSelectStmt can
  // place it on either side.
  CloseParen paren(ctx, n.IsInBraces);
  if (Status st = RestoreChild(n.SelectList, ctx, "SetOprStmt.SelectList"); !st.ok()) {
    return Annotate(st, "An error occurred while restore SetOprStmt.SelectList");
  }
  // ORDER BY and LIMIT apply to the combined result, so they follow the whole list but stay inside
  // the statement's braces.
  if (n.OrderBy != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.OrderBy");
    }
  }
  if (n.Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.Limit");
    }
  }
  // The closing parenthesis is written after this return, by the destructor of paren, and then the
  // CTE scope ends.
  return Status::OK();
}

}  // namespace quorin::common::ast::print
