#include "mysql_parser/oracle_parser/ast/query_clauses.h"

#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// ---- Limit ----

Status Limit::Restore(RestoreCtx& ctx) {
  return RestoreLimit ? RestoreWithLimit(ctx) : RestoreWithOffsetFetch(ctx);
}

Status Limit::RestoreWithLimit(RestoreCtx& ctx) {
  // LIMIT has no form for an offset alone.
  if (Count == nullptr) return Absent("Limit.Count");
  ctx.WriteKeyWord("LIMIT ");
  if (Offset != nullptr) {
    if (Status st = Offset->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Offset");
    }
    ctx.WritePlain(",");
  }
  return Annotate(Count->Restore(ctx), "An error occurred while restore Limit.Count");
}

Status Limit::RestoreWithOffsetFetch(RestoreCtx& ctx) {
  if (Offset != nullptr) {
    ctx.WriteKeyWord("OFFSET ");
    if (Status st = Offset->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Offset");
    }
    ctx.WritePlain(" ROWS ");
  }
  if (Count != nullptr) {
    ctx.WriteKeyWord("FETCH NEXT ");
    if (Status st = Count->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Count");
    }
    ctx.WriteKeyWord(" ROWS ONLY ");
  }
  return Status::OK();
}

// ---- windows ----

Status PartitionByClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  for (std::size_t i = 0; i < Items.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(Items[i], ctx, "PartitionByClause.Items"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore PartitionByClause.Items[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status FrameBound::Restore(RestoreCtx& ctx) {
  if (UnBounded) ctx.WriteKeyWord("UNBOUNDED");
  if (Type != Following && Type != Preceding && Type != CurrentRow) return Status::OK();
  if (Type == CurrentRow) {
    ctx.WriteKeyWord("CURRENT ROW");
    return Status::OK();
  }
  if (Unit != TimeUnitInvalid) ctx.WriteKeyWord("INTERVAL ");
  if (Expr != nullptr) {
    if (Status st = Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FrameBound.Expr");
    }
  }
  if (Unit != TimeUnitInvalid) {
    ctx.WritePlain(" ");
    ctx.WriteKeyWord(String(Unit));
  }
  ctx.WriteKeyWord(Type == Preceding ? " PRECEDING" : " FOLLOWING");
  return Status::OK();
}

Status FrameClause::Restore(RestoreCtx& ctx) {
  switch (Type) {
    case Rows:
      ctx.WriteKeyWord("ROWS");
      break;
    case Ranges:
      ctx.WriteKeyWord("RANGE");
      break;
    default:
      return Status(common::errors::New("Unsupported window function frame type"));
  }
  ctx.WriteKeyWord(" BETWEEN ");
  if (Status st = RestoreChild(Extent.Start, ctx, "FrameClause.Extent.Start"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FrameClause.Extent.Start");
  }
  ctx.WriteKeyWord(" AND ");
  if (Status st = RestoreChild(Extent.End, ctx, "FrameClause.Extent.End"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FrameClause.Extent.End");
  }
  return Status::OK();
}

Status WindowSpec::Restore(RestoreCtx& ctx) {
  if (!Name.O.empty()) {
    ctx.WriteName(Name.O);
    if (OnlyAlias) return Status::OK();
    ctx.WriteKeyWord(" AS ");
  }
  ctx.WritePlain("(");
  bool first = true;
  auto sep = [&] {
    if (!first) ctx.WritePlain(" ");
    first = false;
  };
  if (!Ref.O.empty()) {
    sep();
    ctx.WriteName(Ref.O);
  }
  if (PartitionBy != nullptr) {
    sep();
    if (Status st = PartitionBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.PartitionBy");
    }
  }
  if (OrderBy != nullptr) {
    sep();
    if (Status st = OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.OrderBy");
    }
  }
  if (Frame != nullptr) {
    sep();
    if (Status st = Frame->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore WindowSpec.Frame");
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

bool WindowSpec::IsEmpty() const {
  return Name.O.empty() && Name.L.empty() && Ref.O.empty() && Ref.L.empty() &&
         PartitionBy == nullptr && OrderBy == nullptr && Frame == nullptr && !OnlyAlias &&
         OriginalText().empty() && OriginTextPosition() == 0 && GetDbTxHandler() == 0;
}

// ---- locks ----

std::string_view String(SelectLockType t) {
  switch (t) {
    case SelectLockNone:
      return "none";
    case SelectLockForUpdate:
      return "for update";
    case SelectLockForShare:
      return "for share";
    case SelectLockForUpdateNoWait:
      return "for update nowait";
    case SelectLockForUpdateWaitN:
      return "for update wait";
    case SelectLockForShareNoWait:
      return "for share nowait";
    case SelectLockForUpdateSkipLocked:
      return "for update skip locked";
    case SelectLockForShareSkipLocked:
      return "for share skip locked";
  }
  return "unsupported select lock type";
}

Status restoreTables(RestoreCtx& ctx, const List<TableName*>& tables) {
  for (std::size_t i = 0; i < tables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(tables[i], ctx, "SelectStmt.LockInfo"); !st.ok()) return st;
  }
  return Status::OK();
}

Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info) {
  std::string_view lead, tail;
  switch (info.LockType) {
    case SelectLockNone:
      return Status::OK();
    case SelectLockForUpdate:
    case SelectLockForUpdateWaitN:
      lead = "for update";
      break;
    case SelectLockForUpdateNoWait:
      lead = "for update";
      tail = " nowait";
      break;
    case SelectLockForUpdateSkipLocked:
      lead = "for update";
      tail = " skip locked";
      break;
    case SelectLockForShare:
      lead = "for share";
      break;
    case SelectLockForShareNoWait:
      lead = "for share";
      tail = " nowait";
      break;
    case SelectLockForShareSkipLocked:
      lead = "for share";
      tail = " skip locked";
      break;
    default:
      // No SQL text stands for an unknown lock type.
      return NotSupported(
          common::strfmt::Sprintf("不支持的锁类型 %d", static_cast<int64_t>(info.LockType)));
  }
  ctx.WriteKeyWord(lead);
  if (!info.Tables.empty()) {
    ctx.WriteKeyWord(" OF ");
    if (Status st = restoreTables(ctx, info.Tables); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.LockInfo");
    }
  }
  if (info.LockType == SelectLockForUpdateWaitN) {
    ctx.WriteKeyWord(" wait");
    ctx.WritePlainf(" %d", info.WaitSec);
  } else {
    ctx.WriteKeyWord(tail);
  }
  return Status::OK();
}

// ---- INTO OUTFILE ----

namespace {

void writeChar(RestoreCtx& ctx, uint8_t c) {
  const char ch = static_cast<char>(c);
  ctx.WriteString(std::string_view(&ch, 1));
}

}  // namespace

void FieldsClause::Restore(RestoreCtx& ctx) const {
  bool terminated = Terminated != "\t";
  bool escaped = Escaped != '\\';
  if (!terminated && !escaped) return;
  ctx.WriteKeyWord(" FIELDS");
  if (terminated) {
    ctx.WriteKeyWord(" TERMINATED BY ");
    ctx.WriteString(Terminated);
  }
  if (Enclosed != 0) {
    if (OptEnclosed) ctx.WriteKeyWord(" OPTIONALLY");
    ctx.WriteKeyWord(" ENCLOSED BY ");
    writeChar(ctx, Enclosed);
  }
  if (escaped) {
    ctx.WriteKeyWord(" ESCAPED BY ");
    if (Escaped == 0) {
      ctx.WritePlain("''");
    } else {
      writeChar(ctx, Escaped);
    }
  }
}

void LinesClause::Restore(RestoreCtx& ctx) const {
  bool terminated = Terminated != "\n";
  if (Starting.empty() && !terminated) return;
  ctx.WriteKeyWord(" LINES");
  if (!Starting.empty()) {
    ctx.WriteKeyWord(" STARTING BY ");
    ctx.WriteString(Starting);
  }
  if (terminated) {
    ctx.WriteKeyWord(" TERMINATED BY ");
    ctx.WriteString(Terminated);
  }
}

Status SelectIntoOption::Restore(RestoreCtx& ctx) {
  if (Tp != SelectIntoOutfile) {
    return Status(common::errors::New("Unsupported SelectionInto type"));
  }
  ctx.WriteKeyWord("INTO OUTFILE ");
  ctx.WriteString(FileName);
  if (FieldsInfo != nullptr) FieldsInfo->Restore(ctx);
  if (LinesInfo != nullptr) LinesInfo->Restore(ctx);
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
