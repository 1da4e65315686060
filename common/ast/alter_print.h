// Printing of the ALTER TABLE and index pieces both parser trees have: the
// column position, the ORDER BY item, the LOCK / ALGORITHM clauses, partition
// name and definition lists, the column list of ADD and an index's
// tablespace.
#pragma once

#include <string>
#include <string_view>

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

// " TABLESPACE name [LOCAL | GLOBAL]"; nothing when the name is empty.
template <class T>
Status RestoreTableSpaceOpt(const T& t, RestoreCtx& ctx) {
  if (t.Name.O.empty()) return Status::OK();
  ctx.WriteKeyWord(" TABLESPACE ");
  ctx.WriteCiStr(t.Name);
  if (static_cast<int64_t>(t.TP) == 1) ctx.WriteKeyWord(" LOCAL");
  if (static_cast<int64_t>(t.TP) == 2) ctx.WriteKeyWord(" GLOBAL");
  return Status::OK();
}

// The written names separated by sep, each as a name.
template <class Names>
void RestorePartitionNames(RestoreCtx& ctx, const Names& names, std::string_view sep) {
  for (std::size_t i = 0; i < names.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    ctx.WriteName(names[i].O);
  }
}

// The partition definitions of an action separated by ", "; an absent one
// fails through Absent.
template <class Defs>
Status RestorePartDefinitions(RestoreCtx& ctx, const Defs& defs) {
  for (std::size_t i = 0; i < defs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    Status st =
        defs[i] == nullptr ? Absent("AlterTableSpec.PartDefinitions") : defs[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore AlterTableSpec.PartDefinitions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// ADD [IF NOT EXISTS]: one column and its position (position prints it), or
// "(" the columns, then the constraints, ")".
template <class S, class Position>
Status RestoreAddColumns(const S& s, RestoreCtx& ctx, Position position) {
  ctx.WriteKeyWord("ADD ");
  if (s.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (s.Position != nullptr && s.NewColumns.size() == 1) {
    if (Status st = RestoreChild(s.NewColumns[0], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
      return Annotate(std::move(st),
                      "An error occurred while restore AlterTableSpec.NewColumns[0]");
    }
    return position();
  }
  ctx.WritePlain("(");
  if (Status st = RestoreList(s.NewColumns, ctx, ", ", "AlterTableSpec.NewColumns",
                              "An error occurred while restore AlterTableSpec.NewColumns[%d]");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < s.NewConstraints.size(); i++) {
    if (i > 0 || !s.NewColumns.empty()) ctx.WritePlain(", ");
    if (Status st = RestoreChild(s.NewConstraints[i], ctx, "AlterTableSpec.NewConstraints");
        !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore AlterTableSpec.NewConstraints[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace quorin::common::ast::print
