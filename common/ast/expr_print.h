// Printing of the operator and predicate expressions both parser trees have.
//
// The trees declare these node types on their own (own kinds, own namespaces)
// with the same fields; each node's Restore and Format call the template here
// with itself. What a tree prints differently comes in through Tree, a traits
// type of that tree:
//   static Status RestoreOp(Op, RestoreCtx&);        its operator writer
//   kOpBlankAfterNeAndPipes                          (optional) RestoreOp is
//                                                    opcode::RestoreOp with
//                                                    this blank setting
//   static Status CheckBareWord(string_view word, string_view where);
//                                                    words printed bare
//                                                    (variable names, collations)
//   static bool OperandNeedsParentheses(const Node* operand, Op op, OperandSide);
//                                                    (optional) whether an
//                                                    operand of op is misread
//                                                    without parentheses
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/node.h"
#include "common/ast/opcode.h"
#include "common/ast/operand_side.h"
#include "common/config/global_config.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// Format of a child that must be present; an absent one is a broken tree.
inline void FormatChild(const ExprNode* n, std::string& out, std::string_view where) {
  if (n == nullptr) throw std::logic_error(std::string(where) + " is absent");
  CheckStackDepth();
  n->Format(out);
}

// The operator of a binary operation or quantified comparison, with a blank on
// each side under RestoreSpacesAroundBinaryOperation or for a keyword.
template <class Tree, class Op>
Status RestoreBinaryOpWithSpacesAround(RestoreCtx& ctx, Op op) {
  if constexpr (requires { Tree::kOpBlankAfterNeAndPipes; }) {
    // The tree writes its operators by opcode::RestoreOp: the blanks and the
    // operator go as one text.
    if (opcode::IsValid(op)) {
      opcode::WriteBinaryOp(op, ctx, ctx.Flags.HasSpacesAroundBinaryOperationFlag(),
                            Tree::kOpBlankAfterNeAndPipes);
      return Status::OK();
    }
  }
  bool spaces = ctx.Flags.HasSpacesAroundBinaryOperationFlag() || opcode::IsKeyword(op);
  if (spaces) ctx.WritePlain(" ");
  Status st = Tree::RestoreOp(op, ctx);
  if (!st.ok()) return st;
  if (spaces) ctx.WritePlain(" ");
  return Status::OK();
}

template <class N>
Status RestoreBetweenExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "BetweenExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Expr");
  }
  ctx.WriteKeyWord(n.Not ? " NOT BETWEEN " : " BETWEEN ");
  if (Status st = RestoreChild(n.Left, ctx, "BetweenExpr.Left"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Left");
  }
  ctx.WriteKeyWord(" AND ");
  if (Status st = RestoreChild(n.Right, ctx, "BetweenExpr.Right"); !st.ok()) {
    return Annotate(st, "An error occurred while restore BetweenExpr.Right ");
  }
  return Status::OK();
}

template <class N>
void FormatBetweenExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "BetweenExpr.Expr");
  out.append(n.Not ? " NOT BETWEEN " : " BETWEEN ");
  FormatChild(n.Left, out, "BetweenExpr.Left");
  out.append(" AND ");
  FormatChild(n.Right, out, "BetweenExpr.Right");
}

// Whether the tree's text would read operand, printed bare as the given
// operand of op, with another structure.
template <class Tree, class Op>
bool OperandNeedsParentheses(const Node* operand, Op op, OperandSide side) {
  if constexpr (requires { Tree::OperandNeedsParentheses(operand, op, side); }) {
    return operand != nullptr && Tree::OperandNeedsParentheses(operand, op, side);
  } else {
    return false;
  }
}

// A child that the tree would misread bare prints in parentheses.
template <class Tree, class Op>
Status RestoreOperand(Node* operand, Op op, OperandSide side, RestoreCtx& ctx) {
  bool parentheses = OperandNeedsParentheses<Tree>(operand, op, side);
  if (parentheses) ctx.WritePlain("(");
  if (Status st = operand->Restore(ctx); !st.ok()) return st;
  if (parentheses) ctx.WritePlain(")");
  return Status::OK();
}

// Pushes the links of a left-deep chain of N from the top (n) down; the innermost
// link's left operand is no N. Where the tree names a parentheses kind
// (Tree::kParenthesesKind), a left operand that is an N in parentheses
// continues the chain too; wrapped[i] tells that link i is so wrapped. So is
// a link the tree would misread bare as its upper link's left operand.
template <class Tree, class N>
void ChainLinks(N& n, ChainStack<N*>& links, ChainStack<bool>* wrapped = nullptr) {
  links.push_back(&n);
  if (wrapped != nullptr) wrapped->push_back(false);
  for (;;) {
    Node* l = links.back()->L;
    bool inParentheses =
        wrapped != nullptr && OperandNeedsParentheses<Tree>(l, links.back()->Op, OperandSide::Left);
    if constexpr (requires { Tree::kParenthesesKind; }) {
      if (wrapped != nullptr && l != nullptr && l->Kind() == Tree::kParenthesesKind) {
        Node* inner = nullptr;
        l->ForEachChild([&](ChildRef r) {
          inner = r.get();
          return false;
        });
        if (inner != nullptr && N::classof(inner)) {
          l = inner;
          inParentheses = true;
        }
      }
    }
    if (l == nullptr || !N::classof(l)) return;
    links.push_back(static_cast<N*>(l));
    if (wrapped != nullptr) wrapped->push_back(inParentheses);
  }
}

// A failure from the left operand, annotated by each of the links above it
// (at most kChainAnnotations of them, so that the error of a long chain
// stays a short chain of causes).
inline constexpr std::size_t kChainAnnotations = 100;
inline Status AnnotateChainLeft(Status st, std::size_t links) {
  for (std::size_t i = 0; i < links && i < kChainAnnotations && !st.ok(); i++) {
    st = Annotate(st, "An error occurred when restore BinaryOperationExpr.L");
  }
  return st;
}

// Parenthesised under RestoreBracketAroundBinaryOperation. A left-deep chain
// prints in a loop, from its innermost link out.
template <class Tree, class N>
Status RestoreBinaryOperationExpr(N& n, RestoreCtx& ctx) {
  bool brackets = ctx.Flags.HasRestoreBracketAroundBinaryOperation();
  ChainStack<N*> links;
  ChainStack<bool> wrapped;
  ChainLinks<Tree>(n, links, &wrapped);
  for (std::size_t i = 0; i < links.size(); i++) {
    if (wrapped[i]) ctx.WritePlain("(");
    if (brackets) ctx.WritePlain("(");
  }
  if (Status st = RestoreChild(links.back()->L, ctx, "BinaryOperationExpr.L"); !st.ok()) {
    return AnnotateChainLeft(st, links.size());
  }
  for (std::size_t i = links.size(); i-- > 0;) {
    N& link = *links[i];
    Status st = RestoreBinaryOpWithSpacesAround<Tree>(ctx, link.Op);
    if (!st.ok()) {
      st = Annotate(st, "An error occurred when restore BinaryOperationExpr.Op");
    } else if (link.R != nullptr) {
      if (st = RestoreOperand<Tree>(link.R, link.Op, OperandSide::Right, ctx); !st.ok()) {
        st = Annotate(st, "An error occurred when restore BinaryOperationExpr.R");
      }
    }
    if (!st.ok()) return AnnotateChainLeft(st, i);
    if (brackets) ctx.WritePlain(")");
    if (wrapped[i]) ctx.WritePlain(")");
  }
  return Status::OK();
}

// A left-deep chain formats in a loop, as it prints.
template <class N>
void FormatBinaryOperationExpr(const N& n, std::string& out) {
  struct NoTree {};
  ChainStack<N*> links;
  ChainLinks<NoTree>(const_cast<N&>(n), links);
  FormatChild(links.back()->L, out, "BinaryOperationExpr.L");
  for (std::size_t i = links.size(); i-- > 0;) {
    out.append(" ");
    opcode::Format(links[i]->Op, out);
    out.append(" ");
    if (links[i]->R != nullptr) links[i]->R->Format(out);
  }
}

template <class N>
Status RestoreWhenClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("WHEN ");
  if (Status st = RestoreChild(n.Expr, ctx, "WhenClauses.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore WhenClauses.Expr");
  }
  ctx.WriteKeyWord(" THEN ");
  if (Status st = RestoreChild(n.Result, ctx, "WhenClauses.Result"); !st.ok()) {
    return Annotate(st, "An error occurred while restore WhenClauses.Result");
  }
  return Status::OK();
}

template <class N>
Status RestoreCaseExpr(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("CASE");
  if (n.Value != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.Value");
    }
  }
  for (auto* clause : n.WhenClauses) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(clause, ctx, "CaseExpr.WhenClauses"); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.WhenClauses");
    }
  }
  if (n.ElseClause != nullptr) {
    ctx.WriteKeyWord(" ELSE ");
    if (Status st = n.ElseClause->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore CaseExpr.ElseClause");
    }
  }
  ctx.WriteKeyWord(" END");
  return Status::OK();
}

template <class N>
void FormatCaseExpr(const N& n, std::string& out) {
  out.append("CASE");
  if (n.Value != nullptr) {
    out.append(" ");
    n.Value->Format(out);
  }
  for (const auto* clause : n.WhenClauses) {
    if (clause == nullptr) throw std::logic_error("CaseExpr.WhenClauses has an absent clause");
    out.append(" WHEN ");
    FormatChild(clause->Expr, out, "WhenClauses.Expr");
    out.append(" THEN ");
    FormatChild(clause->Result, out, "WhenClauses.Result");
  }
  if (n.ElseClause != nullptr) {
    out.append(" ELSE ");
    n.ElseClause->Format(out);
  }
  out.append(" END");
}

template <class N>
Status RestoreSubqueryExpr(N& n, RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreChild(n.Query, ctx, "SubqueryExpr.Query"); !st.ok()) {
    return Annotate(st, "An error occurred while restore SubqueryExpr.Query");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreCompareSubqueryExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.L, ctx, "CompareSubqueryExpr.L"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.L");
  }
  if (Status st = RestoreBinaryOpWithSpacesAround<Tree>(ctx, n.Op); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.Op");
  }
  ctx.WriteKeyWord(n.All ? "ALL " : "ANY ");
  if (Status st = RestoreChild(n.R, ctx, "CompareSubqueryExpr.R"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CompareSubqueryExpr.R");
  }
  return Status::OK();
}

template <class N>
Status RestoreCursorExpr(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(" CURSOR ");
  ctx.WritePlain("(");
  if (Status st = RestoreChild(n.Select, ctx, "CursorExpr.Select"); !st.ok()) return AddStack(st);
  ctx.WritePlain(")");
  return Status::OK();
}

// CURSOR(<the query as printed with the default flags>).
template <class N>
void FormatCursorExpr(const N& n, std::string& out) {
  out.append("CURSOR(");
  if (n.Select != nullptr) {
    std::string sql;
    RestoreCtx ctx = format::NewRestoreCtx(format::DefaultRestoreFlags, &sql);
    if (n.Select->Restore(ctx).ok()) out.append(sql);
  }
  out.append(")");
}

template <class N>
Status RestoreExistsSubqueryExpr(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(n.Not ? "NOT EXISTS " : "EXISTS ");
  if (Status st = RestoreChild(n.Sel, ctx, "ExistsSubqueryExpr.Sel"); !st.ok()) {
    return Annotate(st, "An error occurred while restore ExistsSubqueryExpr.Sel");
  }
  return Status::OK();
}

template <class N>
Status RestoreTableNameExpr(N& n, RestoreCtx& ctx) {
  return AddStack(RestoreChild(n.Name, ctx, "TableNameExpr.Name"));
}

template <class N>
void FormatTableNameExpr(const N& n, std::string& out) {
  if (n.Name == nullptr) throw std::logic_error("TableNameExpr.Name is absent");
  if (!n.Name->Schema().O.empty()) {
    out.append(strfmt::Sprintf("`%s`.`%s`", n.Name->Schema().L, n.Name->Name.L));
  } else {
    out.append(strfmt::Sprintf("`%s`", n.Name->Name.L));
  }
}

template <class N>
Status RestoreDefaultExpr(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("DEFAULT");
  if (n.Name != nullptr) {
    ctx.WritePlain("(");
    if (Status st = n.Name->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DefaultExpr.Name");
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

template <class N>
Status RestorePatternInExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "PatternInExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternInExpr.Expr");
  }
  ctx.WriteKeyWord(n.Not ? " NOT IN " : " IN ");
  if (n.Sel != nullptr) {
    if (Status st = n.Sel->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PatternInExpr.Sel");
    }
    return Status::OK();
  }
  ctx.WritePlain("(");
  if (Status st = RestoreList(n.List, ctx, ",", "PatternInExpr.List",
                              "An error occurred while restore PatternInExpr.List[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class N>
void FormatPatternInExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "PatternInExpr.Expr");
  out.append(n.Not ? " NOT IN (" : " IN (");
  for (std::size_t i = 0; i < n.List.size(); i++) {
    if (i > 0) out.append(",");
    FormatChild(n.List[i], out, "PatternInExpr.List");
  }
  out.append(")");
}

template <class N>
Status RestoreIsNullExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "IsNullExpr.Expr"); !st.ok()) return AddStack(st);
  ctx.WriteKeyWord(n.Not ? " IS NOT NULL" : " IS NULL");
  return Status::OK();
}

template <class N>
void FormatIsNullExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "IsNullExpr.Expr");
  out.append(n.Not ? " IS NOT NULL" : " IS NULL");
}

template <class N>
Status RestoreIsTruthExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "IsTruthExpr.Expr"); !st.ok()) return AddStack(st);
  ctx.WriteKeyWord(n.Not ? " IS NOT" : " IS");
  ctx.WriteKeyWord(n.True > 0 ? " TRUE" : " FALSE");
  return Status::OK();
}

template <class N>
void FormatIsTruthExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "IsTruthExpr.Expr");
  out.append(n.Not ? " IS NOT" : " IS");
  out.append(n.True > 0 ? " TRUE" : " FALSE");
}

// Expr [NOT] LIKE Pattern; the ESCAPE clause is the tree's.
template <class N>
Status RestoreLikeHead(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "PatternLikeExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternLikeExpr.Expr");
  }
  ctx.WriteKeyWord(n.Not ? " NOT LIKE " : " LIKE ");
  if (Status st = RestoreChild(n.Pattern, ctx, "PatternLikeExpr.Pattern"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternLikeExpr.Pattern");
  }
  return Status::OK();
}

template <class N>
void FormatLikeHead(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "PatternLikeExpr.Expr");
  out.append(n.Not ? " NOT LIKE " : " LIKE ");
  FormatChild(n.Pattern, out, "PatternLikeExpr.Pattern");
}

template <class N>
Status RestoreParenthesesExpr(N& n, RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreChild(n.Expr, ctx, "ParenthesesExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred when restore ParenthesesExpr.Expr");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class N>
void FormatParenthesesExpr(const N& n, std::string& out) {
  out.append("(");
  FormatChild(n.Expr, out, "ParenthesesExpr.Expr");
  out.append(")");
}

template <class N>
Status RestorePositionExpr(N& n, RestoreCtx& ctx) {
  ctx.WritePlainf("%d", n.N);
  return Status::OK();
}

template <class N>
Status RestorePatternRegexpExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "PatternRegexpExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternRegexpExpr.Expr");
  }
  ctx.WriteKeyWord(n.Not ? " NOT REGEXP " : " REGEXP ");
  if (Status st = RestoreChild(n.Pattern, ctx, "PatternRegexpExpr.Pattern"); !st.ok()) {
    return Annotate(st, "An error occurred while restore PatternRegexpExpr.Pattern");
  }
  return Status::OK();
}

template <class N>
void FormatPatternRegexpExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "PatternRegexpExpr.Expr");
  out.append(n.Not ? " NOT REGEXP " : " REGEXP ");
  FormatChild(n.Pattern, out, "PatternRegexpExpr.Pattern");
}

template <class N>
Status RestoreRowExpr(N& n, RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreList(n.Values, ctx, ",", "RowExpr.Values",
                              "An error occurred when restore RowExpr.Values[%v]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreUnaryOperationExpr(N& n, RestoreCtx& ctx) {
  if (Status st = Tree::RestoreOp(n.Op, ctx); !st.ok()) return AddStack(st);
  if (n.V != nullptr && OperandNeedsParentheses<Tree>(n.V, n.Op, OperandSide::Unary)) {
    ctx.WritePlain("(");
    if (Status st = RestoreChild(n.V, ctx, "UnaryOperationExpr.V"); !st.ok()) return AddStack(st);
    ctx.WritePlain(")");
    return Status::OK();
  }
  return AddStack(RestoreChild(n.V, ctx, "UnaryOperationExpr.V"));
}

template <class N>
void FormatUnaryOperationExpr(const N& n, std::string& out) {
  opcode::Format(n.Op, out);
  FormatChild(n.V, out, "UnaryOperationExpr.V");
}

template <class N>
Status RestoreValuesExpr(N& n, RestoreCtx& ctx) {
  if (n.Column == nullptr) return Absent("ValuesExpr.Column");
  ctx.WriteKeyWord("VALUES");
  ctx.WritePlain("(");
  if (Status st = n.Column->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore ValuesExpr.Column");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// "@" in place of ":" when quorin.bind.variable.mode is on (read at each print).
template <class Tree, class N>
Status RestoreVariableExpr(N& n, RestoreCtx& ctx) {
  if (n.IsUserVar) {
    // A name of other bytes than a bare user variable takes the
    // target's identifier quotes (@`x y`).
    bool bare = !n.Name.empty();
    for (const char ch : n.Name) {
      const unsigned char c = static_cast<unsigned char>(ch);
      bare = bare && (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                      (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c == '.');
    }
    ctx.WritePlain("@");
    if (bare) {
      ctx.WriteName(n.Name);
    } else {
      CIStrPro id;
      id.O = n.Name;
      id.DoubleQuoted = true;
      ctx.WriteCiStr(id);
    }
  } else {
    ctx.WritePlain(config::GlobalConfig().BindVariableMode() ? "@" : ":");
    if (Status st = Tree::CheckBareWord(n.Name, "VariableExpr.Name"); !st.ok()) return st;
    ctx.WritePlain(n.Name);
  }
  if (n.Value != nullptr) {
    ctx.WritePlain(":=");
    if (Status st = n.Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore VariableExpr.Value");
    }
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreSetCollationExpr(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreChild(n.Expr, ctx, "SetCollationExpr.Expr"); !st.ok()) {
    return AddStack(st);
  }
  ctx.WriteKeyWord(" COLLATE ");
  if (Status st = Tree::CheckBareWord(n.Collate, "SetCollationExpr.Collate"); !st.ok()) return st;
  ctx.WritePlain(n.Collate);
  return Status::OK();
}

template <class N>
void FormatSetCollationExpr(const N& n, std::string& out) {
  FormatChild(n.Expr, out, "SetCollationExpr.Expr");
  out.append(" COLLATE ");
  out.append(n.Collate);
}

template <class N>
Status RestorePriorExpr(N& n, RestoreCtx& ctx) {
  if (n.Expr == nullptr) return Absent("PriorExpr.Expr");
  ctx.WriteKeyWord("PRIOR ");
  return AddStack(RestoreChild(n.Expr->Name, ctx, "PriorExpr.Expr"));
}

template <class N>
void FormatPriorExpr(const N& n, std::string& out) {
  out.append("PRIOR ");
  FormatChild(n.Expr, out, "PriorExpr.Expr");
}

}  // namespace quorin::common::ast::print
