// Printing of the function shapes (func.h) through the shared printers: a
// tree's source file includes this and instantiates its shapes with
// QUORIN_FUNC_SHAPES and QUORIN_FUNC_PARTIAL_SHAPES (declare.h).
#pragma once

#include <string>
#include <type_traits>

#include "common/ast/func_print.h"
#include "common/ast/shapes/func.h"
#include "common/ast/time_unit.h"

namespace quorin::common::ast {

template <class Self, class Tree>
void FuncCallExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatFuncCallExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status FuncCastExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreFuncCastExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void FuncCastExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatFuncCastExpr(static_cast<const Self&>(*this), out);
}

template <class Self, class Tree>
Status TrimDirectionExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  ctx.WriteKeyWord(print::TrimDirectionName(Direction));
  return Status::OK();
}
template <class Self, class Tree>
void TrimDirectionExprShape<Self, Tree>::Format(std::string& out) const {
  out.append(print::TrimDirectionName(Direction));
}

template <class Self, class Tree>
Status TimeUnitExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreTimeUnit(Unit, ctx);
}
template <class Self, class Tree>
void TimeUnitExprShape<Self, Tree>::Format(std::string& out) const {
  out.append(TimeUnitName(Unit));
}

template <class Self, class Tree>
bool AggregateFuncExprShape<Self, Tree>::hasWindow(const AggregateFuncExprShape& a) {
  return a.Spec != nullptr && !a.Spec->IsEmpty();
}
template <class Self, class Tree>
Status AggregateFuncExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreAggregateFuncExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status WindowFuncExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreWindowFuncExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status OpTypeCallShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  using Print = typename Tree::Print;
  if constexpr (std::is_same_v<Self, typename Tree::TrimFuncCallExpr>) {
    return print::RestoreTrimFuncCallExpr<Print>(static_cast<Self&>(*this), ctx);
  } else {
    return print::RestoreDirectFuncCallExpr<Print>(static_cast<Self&>(*this), ctx);
  }
}
template <class Self, class Tree>
void OpTypeCallShape<Self, Tree>::Format(std::string& out) const {
  print::FormatCall(FnName.L, Args, out);
}

template <class Self, class Tree>
Status IntervalFuncCallExprShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreIntervalFuncCallExpr<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}
template <class Self, class Tree>
void IntervalFuncCallExprShape<Self, Tree>::Format(std::string& out) const {
  print::FormatIntervalFuncCallExpr(static_cast<const Self&>(*this), out);
}

}  // namespace quorin::common::ast
