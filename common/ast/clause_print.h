// Printing of the query-block clauses both parser trees have: row limits,
// windows and frames, row locks and INTO OUTFILE.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   kUnknownFrameBoundFails   a frame bound type outside the enumeration fails
//                             (else it prints UNBOUNDED at most)
//   kFieldsEnclosedAlone      FIELDS prints for a set Enclosed alone (else only
//                             for a Terminated or Escaped off its default)
//   kGroupsFramePrinted       (optional) a GROUPS frame prints (else it fails)
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/time_unit.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

template <class N>
Status RestoreWithLimit(N& n, RestoreCtx& ctx) {
  // LIMIT has no form for an offset alone.
  if (n.Count == nullptr) return Absent("Limit.Count");
  ctx.WriteKeyWord("LIMIT ");
  if (n.Offset != nullptr) {
    if (Status st = n.Offset->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Offset");
    }
    ctx.WritePlain(",");
  }
  return Annotate(n.Count->Restore(ctx), "An error occurred while restore Limit.Count");
}

template <class N>
Status RestoreWithOffsetFetch(N& n, RestoreCtx& ctx) {
  if (n.Offset != nullptr) {
    ctx.WriteKeyWord("OFFSET ");
    if (Status st = n.Offset->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Offset");
    }
    ctx.WritePlain(" ROWS ");
  }
  if (n.Count != nullptr) {
    ctx.WriteKeyWord("FETCH NEXT ");
    if (Status st = n.Count->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Count");
    }
    ctx.WriteKeyWord(" ROWS ONLY ");
  }
  return Status::OK();
}

template <class N>
Status RestorePartitionByClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  return RestoreList(n.Items, ctx, ", ", "PartitionByClause.Items",
                     "An error occurred while restore PartitionByClause.Items[%d]");
}

template <class Tree, class N>
Status RestoreFrameBound(N& n, RestoreCtx& ctx) {
  using B = decltype(n.Type);
  using U = decltype(n.Unit);
  if (n.Type != B::Following && n.Type != B::Preceding && n.Type != B::CurrentRow) {
    if constexpr (Tree::kUnknownFrameBoundFails) {
      return NotSupported(strfmt::Sprintf("不支持的窗口边界类型 %d", static_cast<int64_t>(n.Type)));
    }
  }
  if (n.UnBounded) ctx.WriteKeyWord("UNBOUNDED");
  if constexpr (!Tree::kUnknownFrameBoundFails) {
    if (n.Type != B::Following && n.Type != B::Preceding && n.Type != B::CurrentRow) {
      return Status::OK();
    }
  }
  if (n.Type == B::CurrentRow) {
    ctx.WriteKeyWord("CURRENT ROW");
    return Status::OK();
  }
  if (n.Unit != U::TimeUnitInvalid) ctx.WriteKeyWord("INTERVAL ");
  if (n.Expr != nullptr) {
    if (Status st = n.Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FrameBound.Expr");
    }
  }
  if (n.Unit != U::TimeUnitInvalid) {
    ctx.WritePlain(" ");
    ctx.WriteKeyWord(TimeUnitName(n.Unit));
  }
  ctx.WriteKeyWord(n.Type == B::Preceding ? " PRECEDING" : " FOLLOWING");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreFrameClause(N& n, RestoreCtx& ctx) {
  using F = decltype(n.Type);
  bool groups = false;
  if constexpr (requires { Tree::kGroupsFramePrinted; }) groups = Tree::kGroupsFramePrinted;
  switch (n.Type) {
    case F::Rows:
      ctx.WriteKeyWord("ROWS");
      break;
    case F::Ranges:
      ctx.WriteKeyWord("RANGE");
      break;
    case F::Groups:
      if (!groups) return Status(errors::New("Unsupported window function frame type"));
      ctx.WriteKeyWord("GROUPS");
      break;
    default:
      return Status(errors::New("Unsupported window function frame type"));
  }
  ctx.WriteKeyWord(" BETWEEN ");
  if (Status st = RestoreChild(n.Extent.Start, ctx, "FrameClause.Extent.Start"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FrameClause.Extent.Start");
  }
  ctx.WriteKeyWord(" AND ");
  if (Status st = RestoreChild(n.Extent.End, ctx, "FrameClause.Extent.End"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FrameClause.Extent.End");
  }
  return Status::OK();
}

template <class N>
Status RestoreWindowSpec(N& n, RestoreCtx& ctx) {
  if (!n.Name.O.empty()) {
    ctx.WriteName(n.Name.O);
    if (n.OnlyAlias) return Status::OK();
    ctx.WriteKeyWord(" AS ");
  }
  ctx.WritePlain("(");
  bool first = true;
  auto sep = [&] {
    if (!first) ctx.WritePlain(" ");
    first = false;
  };
  if (!n.Ref.O.empty()) {
    sep();
    ctx.WriteName(n.Ref.O);
  }
  if (n.PartitionBy != nullptr) {
    sep();
    if (Status st = n.PartitionBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.PartitionBy");
    }
  }
  if (n.OrderBy != nullptr) {
    sep();
    if (Status st = n.OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.OrderBy");
    }
  }
  if (n.Frame != nullptr) {
    sep();
    if (Status st = n.Frame->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.Frame");
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class N>
bool WindowSpecIsEmpty(const N& n) {
  return n.Name.O.empty() && n.Name.L.empty() && n.Ref.O.empty() && n.Ref.L.empty() &&
         n.PartitionBy == nullptr && n.OrderBy == nullptr && n.Frame == nullptr && !n.OnlyAlias &&
         n.OriginalText().empty() && n.OriginTextPosition() == 0 && n.GetDbTxHandler() == 0;
}

template <class L>
std::string_view SelectLockName(L t) {
  switch (t) {
    case L::SelectLockNone:
      return "none";
    case L::SelectLockForUpdate:
      return "for update";
    case L::SelectLockForShare:
      return "for share";
    case L::SelectLockForUpdateNoWait:
      return "for update nowait";
    case L::SelectLockForUpdateWaitN:
      return "for update wait";
    case L::SelectLockForShareNoWait:
      return "for share nowait";
    case L::SelectLockForUpdateSkipLocked:
      return "for update skip locked";
    case L::SelectLockForShareSkipLocked:
      return "for share skip locked";
  }
  return "unsupported select lock type";
}

inline Status RestoreLockTables(RestoreCtx& ctx, const List<TableName*>& tables) {
  for (std::size_t i = 0; i < tables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(tables[i], ctx, "SelectStmt.LockInfo"); !st.ok()) return st;
  }
  return Status::OK();
}

template <class I>
Status RestoreSelectLockInfo(RestoreCtx& ctx, const I& info) {
  using L = decltype(info.LockType);
  std::string_view lead, tail;
  switch (info.LockType) {
    case L::SelectLockNone:
      return Status::OK();
    case L::SelectLockForUpdate:
    case L::SelectLockForUpdateWaitN:
      lead = "for update";
      break;
    case L::SelectLockForUpdateNoWait:
      lead = "for update";
      tail = " nowait";
      break;
    case L::SelectLockForUpdateSkipLocked:
      lead = "for update";
      tail = " skip locked";
      break;
    case L::SelectLockForShare:
      lead = "for share";
      break;
    case L::SelectLockForShareNoWait:
      lead = "for share";
      tail = " nowait";
      break;
    case L::SelectLockForShareSkipLocked:
      lead = "for share";
      tail = " skip locked";
      break;
    default:
      // No SQL text stands for an unknown lock type.
      return NotSupported(
          strfmt::Sprintf("不支持的锁类型 %d", static_cast<int64_t>(info.LockType)));
  }
  ctx.WriteKeyWord(lead);
  if (!info.Tables.empty()) {
    ctx.WriteKeyWord(" OF ");
    if (Status st = RestoreLockTables(ctx, info.Tables); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.LockInfo");
    }
  }
  if (info.LockType == L::SelectLockForUpdateWaitN) {
    ctx.WriteKeyWord(" wait");
    ctx.WritePlainf(" %d", info.WaitSec);
  } else {
    ctx.WriteKeyWord(tail);
  }
  return Status::OK();
}

inline void WriteCharString(RestoreCtx& ctx, uint8_t c) {
  const char ch = static_cast<char>(c);
  ctx.WriteString(std::string_view(&ch, 1));
}

template <class Tree, class N>
void RestoreFieldsClause(const N& n, RestoreCtx& ctx) {
  bool terminated = n.Terminated != "\t";
  bool escaped = n.Escaped != '\\';
  bool enclosedAlone = Tree::kFieldsEnclosedAlone && n.Enclosed != 0;
  if (!terminated && !enclosedAlone && !escaped) return;
  ctx.WriteKeyWord(" FIELDS");
  if (terminated) {
    ctx.WriteKeyWord(" TERMINATED BY ");
    ctx.WriteString(n.Terminated);
  }
  if (n.Enclosed != 0) {
    if (n.OptEnclosed) ctx.WriteKeyWord(" OPTIONALLY");
    ctx.WriteKeyWord(" ENCLOSED BY ");
    WriteCharString(ctx, n.Enclosed);
  }
  if (escaped) {
    ctx.WriteKeyWord(" ESCAPED BY ");
    if (n.Escaped == 0) {
      ctx.WritePlain("''");
    } else {
      WriteCharString(ctx, n.Escaped);
    }
  }
}

template <class N>
void RestoreLinesClause(const N& n, RestoreCtx& ctx) {
  bool terminated = n.Terminated != "\n";
  if (n.Starting.empty() && !terminated) return;
  ctx.WriteKeyWord(" LINES");
  if (!n.Starting.empty()) {
    ctx.WriteKeyWord(" STARTING BY ");
    ctx.WriteString(n.Starting);
  }
  if (terminated) {
    ctx.WriteKeyWord(" TERMINATED BY ");
    ctx.WriteString(n.Terminated);
  }
}

template <class N>
Status RestoreSelectIntoOption(N& n, RestoreCtx& ctx) {
  if (n.Tp != decltype(n.Tp)::SelectIntoOutfile) {
    return Status(errors::New("Unsupported SelectionInto type"));
  }
  ctx.WriteKeyWord("INTO OUTFILE ");
  ctx.WriteString(n.FileName);
  if (n.FieldsInfo != nullptr) n.FieldsInfo->Restore(ctx);
  if (n.LinesInfo != nullptr) n.LinesInfo->Restore(ctx);
  return Status::OK();
}

}  // namespace quorin::common::ast::print
