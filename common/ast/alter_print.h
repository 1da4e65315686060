// Printing of the small ALTER TABLE and index pieces both parser trees have:
// the column position, the ORDER BY item and the LOCK / ALGORITHM clauses.
#pragma once

#include <string>

#include "common/ast/node.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/model/model.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// Nothing (0), FIRST (1) or AFTER column (2); another kind fails with
// "无效的 ColumnPositionType: <kind>".
template <class P>
Status RestoreColumnPosition(const P& p, RestoreCtx& ctx) {
  switch (static_cast<int64_t>(p.Tp)) {
    case 0:
      return Status::OK();
    case 1:
      ctx.WriteKeyWord("FIRST");
      return Status::OK();
    case 2:
      ctx.WriteKeyWord("AFTER ");
      return Annotate(RestoreChild(p.RelativeColumn, ctx, "ColumnPosition.RelativeColumn"),
                      "An error occurred while restore ColumnPosition.RelativeColumn");
    default:
      return errors::Errorf("无效的 ColumnPositionType: %d", static_cast<int64_t>(p.Tp));
  }
}

// The column, then " DESC".
template <class I>
Status RestoreAlterOrderItem(const I& item, RestoreCtx& ctx) {
  if (Status st = RestoreChild(item.Column, ctx, "AlterOrderItem.Column"); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterOrderItem.Column");
  }
  if (item.Desc) ctx.WriteKeyWord(" DESC");
  return Status::OK();
}

// ALGORITHM = x (unless DEFAULT), then LOCK = y (unless DEFAULT). A lock
// type without a word ("LOCK = " alone) is not supported; nothing is written.
inline Status RestoreLockAndAlgorithm(model::LockType lockTp, model::AlgorithmType algorithmTp,
                                      RestoreCtx& ctx) {
  std::string_view lock = model::String(lockTp);
  if (lockTp != model::LockTypeDefault && lock.empty()) {
    return NotSupported("不支持的 LockType: " + std::to_string(lockTp));
  }
  const bool algorithm = algorithmTp != model::AlgorithmTypeDefault;
  if (algorithm) {
    ctx.WriteKeyWord("ALGORITHM");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(model::String(algorithmTp));
  }
  if (lockTp != model::LockTypeDefault) {
    if (algorithm) ctx.WritePlain(" ");
    ctx.WriteKeyWord("LOCK");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(lock);
  }
  return Status::OK();
}

}  // namespace quorin::common::ast::print
