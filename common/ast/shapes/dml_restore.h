// Printing of the query-block and data-changing statement shapes (dml.h)
// through the shared printers: a tree's source file includes this and
// instantiates its shapes with QUORIN_DML_SHAPES (declare.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "common/ast/dml_print.h"
#include "common/ast/select_print.h"
#include "common/ast/shapes/dml.h"

namespace quorin::common::ast {

template <class Self, class Tree>
Status SelectStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSelectStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
Status SelectStmtShape<Self, Tree>::restoreBody(format::RestoreCtx& ctx) {
  return print::RestoreSelectBody<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status CommonTableExpressionShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreCommonTableExpression(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status WithClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreWithClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status SetOprSelectListShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSetOprSelectList<typename Tree::Print, typename Tree::SelectStmt>(
      static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status SetOprStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSetOprStmt(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status AssignmentShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreAssignment<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status InsertStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreInsertStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
ExprNode* InsertStmtShape<Self, Tree>::WhereExpr() const {
  const auto* s = dyn_cast<typename Tree::SelectStmt>(static_cast<const Node*>(Select));
  return s != nullptr ? s->Where : nullptr;
}
template <class Self, class Tree>
void InsertStmtShape<Self, Tree>::SetWhereExpr(ExprNode* e) {
  if (auto* s = dyn_cast<typename Tree::SelectStmt>(Select)) s->Where = e;
}
template <class Self, class Tree>
std::pair<typename Tree::Join*, bool> InsertStmtShape<Self, Tree>::TableRefsJoin() const {
  const auto* s = dyn_cast<typename Tree::SelectStmt>(static_cast<const Node*>(Select));
  if (s == nullptr || s->From == nullptr) return {nullptr, false};
  return {s->From->TableRefs, true};
}

template <class Self, class Tree>
Status InsertIntoClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreInsertIntoClause<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status InsertAllWhenThenClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreInsertAllWhenThenClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status InsertAllElseClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreInsertAllElseClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status InsertAllStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreInsertAllStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status UpdateStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreUpdateStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status DeleteStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreDeleteStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status DeleteTableListShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  for (std::size_t i = 0; i < Tables.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(Tables[i], ctx, "DeleteTableList.Tables"); !st.ok()) {
      return Annotatef(std::move(st), "An error occurred while restore DeleteTableList.Tables[%v]",
                       static_cast<int64_t>(i));
    }
    if (!AsName.O.empty()) {
      ctx.WriteKeyWord(IgnoreAs ? " " : " AS ");
      ctx.WriteCiStr(AsName);
    }
  }
  return Status::OK();
}

template <class Self, class Tree>
Status MergeUpdateClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreMergeUpdateClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status MergeInsertClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreMergeInsertClause<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status MergeClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreMergeClause<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status MergeStmtShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreMergeStmt<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast

// The names of a tree's query-block kinds and set operators (records.h
// QUORIN_SELECT_ENUMS), in a source file of its namespace.
// clang-format off
#define QUORIN_SELECT_ENUM_NAMES() \
  std::string_view String(SelectStmtKind k) { \
    return ::quorin::common::ast::print::SelectStmtKindName(k); \
  } \
  std::string_view String(SetOprType t) { return ::quorin::common::ast::print::SetOprTypeName(t); } \
  std::string_view String(const std::optional<SetOprType>& t) { \
    return t ? String(*t) : std::string_view(); \
  }
// clang-format on
