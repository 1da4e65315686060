// Printing of the query-clause shapes (query.h) through the shared printers:
// a tree's source file includes this and instantiates its shapes with
// QUORIN_QUERY_SHAPES (declare.h).
#pragma once

#include "common/ast/clause_print.h"
#include "common/ast/shapes/query.h"

namespace quorin::common::ast {

template <class Self, class Tree>
Status LimitShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  bool limit = RestoreLimit;
  if constexpr (requires { Tree::Print::kLimitForm; }) {
    limit = limit || (Tree::Print::kLimitForm && Count != nullptr);
  }
  return limit ? RestoreWithLimit(ctx) : RestoreWithOffsetFetch(ctx);
}
template <class Self, class Tree>
Status LimitShape<Self, Tree>::RestoreWithLimit(format::RestoreCtx& ctx) {
  return print::RestoreWithLimit(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
Status LimitShape<Self, Tree>::RestoreWithOffsetFetch(format::RestoreCtx& ctx) {
  return print::RestoreWithOffsetFetch(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status PartitionByClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePartitionByClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status FrameBoundShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreFrameBound<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status FrameClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreFrameClause<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status WindowSpecShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreWindowSpec(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
bool WindowSpecShape<Self, Tree>::IsEmpty() const {
  return print::WindowSpecIsEmpty(static_cast<const Self&>(*this));
}

template <class Self, class Tree>
Status SelectIntoOptionShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSelectIntoOption(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast

// The printing of the row-lock and export-file records (records.h), in a
// source file of the tree's namespace after its PrintTraits.
// clang-format off
#define QUORIN_SELECT_LOCK_PRINTERS() \
  std::string_view String(SelectLockType t) { \
    return ::quorin::common::ast::print::SelectLockName(t); \
  } \
  Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info) { \
    return ::quorin::common::ast::print::RestoreSelectLockInfo(ctx, info); \
  }
#define QUORIN_SELECT_INTO_PRINTERS() \
  void FieldsClause::Restore(RestoreCtx& ctx) const { \
    ::quorin::common::ast::print::RestoreFieldsClause<PrintTraits>(*this, ctx); \
  } \
  void LinesClause::Restore(RestoreCtx& ctx) const { \
    ::quorin::common::ast::print::RestoreLinesClause(*this, ctx); \
  }
// clang-format on
