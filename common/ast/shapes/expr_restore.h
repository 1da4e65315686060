// Printing of the expression shapes (expr.h) through the shared printers: a
// tree's source file includes this and instantiates its shapes with
// QUORIN_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE, tree namespace, traits).
#pragma once

#include <string>

#include "common/ast/expr_print.h"
#include "common/ast/shapes/expr.h"

namespace quorin::common::ast {

// The cast to Self is how each wrapper hands its printer the tree's own node type, with whatever
// that tree adds to the shape. It is valid only because the node type derives from this shape with
// itself as Self; a type passed as Self that does not derive from the shape fails to compile here.
// An override declared in expr.h needs its definition here, since the explicit instantiation in a
// tree's source file emits only members whose bodies it can see.
template <class Self, class Tree>
Status BetweenExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreBetweenExpr(static_cast<Self&>(*this), ctx);
}
// Format is const and has no context or status, so it takes the node as const Self& and can
// neither see restore flags nor report a failure.
template <class Self, class Tree>
void BetweenExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatBetweenExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status BinaryOperationExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  // The printing traits appear in no argument, so they cannot be deduced and must be named; the
  // node type is then deduced from the cast. The shapes whose printers need nothing tree-specific
  // leave the traits out.
  return print::RestoreBinaryOperationExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void BinaryOperationExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatBinaryOperationExpr(static_cast<const Self&>(*this), out);
}

// A WHEN clause is a plain node, not an ExprNode, and its shape declares Restore alone, so there
// is no Format to define beside it.
template <class Self, class Tree>
Status WhenClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreWhenClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status CaseExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreCaseExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void CaseExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatCaseExpr(static_cast<const Self&>(*this), out);
}

// The shape declares no Format override, so a call to Format on such a node gets whatever its base
// class provides.
template <class Self, class Tree>
Status SubqueryExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSubqueryExpr(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status CompareSubqueryExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  // Op has the tree's own operator type, so the printer is given the tree's traits here as well.
  return print::RestoreCompareSubqueryExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status CursorExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreCursorExpr(static_cast<Self&>(*this), ctx);
}
// The context given to Restore does not reach this path: the inner query comes out with the
// default flags whatever flags the caller restores with.
template <class Self, class Tree>
void CursorExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatCursorExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status ExistsSubqueryExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreExistsSubqueryExpr(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status TableNameExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreTableNameExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void TableNameExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatTableNameExpr(static_cast<const Self&>(*this), out);
}

// Name is a data member and not a child slot, so a walk that rewrites column names leaves it
// alone, and printing uses the name the node already holds.
template <class Self, class Tree>
Status DefaultExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreDefaultExpr(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status PatternInExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePatternInExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void PatternInExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatPatternInExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status IsNullExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreIsNullExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void IsNullExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatIsNullExpr(static_cast<const Self&>(*this), out);
}

// True is a number, not a bool, and only its sign counts: 1 stands for TRUE, while 0 and -1 both
// stand for FALSE.
template <class Self, class Tree>
Status IsTruthExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreIsTruthExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void IsTruthExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatIsTruthExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status ParenthesesExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreParenthesesExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void ParenthesesExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatParenthesesExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status PositionExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePositionExpr(static_cast<Self&>(*this), ctx);
}

// PatternLikeExprShape has no definitions in this group because it declares neither Restore nor
// Format; each tree supplies them with its ESCAPE rule.
template <class Self, class Tree>
Status PatternRegexpExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePatternRegexpExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void PatternRegexpExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatPatternRegexpExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status RowExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreRowExpr(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status UnaryOperationExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreUnaryOperationExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void UnaryOperationExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatUnaryOperationExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status ValuesExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  // This can fail on a node that a walk has left without its column, so the printer's status must
  // reach the caller.
  return print::RestoreValuesExpr(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status VariableExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  // The traits are passed although the shape has no Op member, so they carry more than operator
  // printing.
  return print::RestoreVariableExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status SetCollationExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSetCollationExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
// Unlike Restore, this takes no traits, so the text cannot vary through them between trees.
template <class Self, class Tree>
void SetCollationExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatSetCollationExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status PriorExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePriorExpr(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void PriorExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatPriorExpr(static_cast<const Self&>(*this), out);
}

// The node has no fields to print, so both methods write the keyword themselves, without a shared
// printer or a cast to Self. Restore writes through the context, which leaves the handling of
// keywords to it, and reports OK unconditionally.
template <class Self, class Tree>
Status MaxValueExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  ctx.WriteKeyWord("MAXVALUE");
  return Status::OK();
}
template <class Self, class Tree>
void MaxValueExprShape<Self, Tree>::Format(std::string& out) const {
  // The word is appended in fixed upper case after whatever the caller has already gathered in
  // out.
  out.append("MAXVALUE");
}

}  // namespace quorin::common::ast
