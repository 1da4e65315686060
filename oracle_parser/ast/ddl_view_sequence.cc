#include "oracle_parser/ast/ddl_view_sequence.h"

#include <string>

namespace quorin::oracle_parser::ast {

namespace model = common::model;

Status DropTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP ");
  if (Status st = RestoreTableHints(ctx, TableHints, "DropTableStmt"); !st.ok()) return st;
  ctx.WriteKeyWord(IsView ? "VIEW " : "TABLE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = RestoreChild(Table, ctx, "DropTableStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore DropTableStmt.Table");
  }
  if (IsCascadeConstraints) {
    ctx.WriteKeyWord(IgnoreConstraints ? " CASCADE" : " CASCADE CONSTRAINTS");
  }
  if (IsPurge) ctx.WriteKeyWord(" PURGE");
  return Status::OK();
}

Status DropIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP ");
  if (Status st = RestoreTableHints(ctx, TableHints, "DropIndexStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("INDEX ");
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  ctx.WriteCiStr(IndexName);
  return Status::OK();
}

Status DropSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP SEQUENCE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  return RestoreList(Sequences, ctx, ", ", "DropSequenceStmt.Sequences",
                     "An error occurred while restore DropSequenceStmt.Sequences[%d]");
}

Status RenameTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RENAME ");
  if (Status st = RestoreTableHints(ctx, TableHints, "RenameTableStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("TABLE ");
  ctx.WriteCiStr(OldName);
  ctx.WriteKeyWord(" TO ");
  ctx.WriteCiStr(NewName);
  return Status::OK();
}

Status CreateViewStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (OrReplace) ctx.WriteKeyWord("OR REPLACE ");
  if (ForceOption == YesForce) ctx.WriteKeyWord("FORCE ");
  if (ForceOption == NoForce) ctx.WriteKeyWord("NOFORCE ");
  switch (EditionOption) {
    case Editioning:
      ctx.WriteKeyWord("EDITIONING ");
      break;
    case Editionable:
      ctx.WriteKeyWord("EDITIONABLE ");
      break;
    case EditionableEditioning:
      ctx.WriteKeyWord("EDITIONABLE EDITIONING ");
      break;
    case Noneditionable:
      ctx.WriteKeyWord("NONEDITIONABLE ");
      break;
    default:
      break;
  }
  ctx.WriteKeyWord("VIEW ");
  if (Status st = RestoreChild(ViewName, ctx, "CreateViewStmt.ViewName"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.ViewName");
  }
  for (std::size_t i = 0; i < Cols.size(); i++) {
    ctx.WritePlain(i == 0 ? " (" : ",");
    ctx.WriteCiStr(Cols[i]);
  }
  if (!Cols.empty()) ctx.WritePlain(")");
  ctx.WriteKeyWord(" AS ");
  if (Status st = RestoreChild(Select, ctx, "CreateViewStmt.Select"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.Select");
  }
  if (SubQueryRestriction == WithReadOnly) ctx.WriteKeyWord(" WITH READ ONLY");
  if (SubQueryRestriction == WithCheckOption) ctx.WriteKeyWord(" WITH CHECK OPTION");
  return Status::OK();
}

Status CreateSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord("SEQUENCE ");
  if (Status st = RestoreChild(Name, ctx, "CreateSequenceStmt.Name"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateSequenceStmt.Name");
  }
  for (std::size_t i = 0; i < SeqOptions.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(SeqOptions[i], ctx, "CreateSequenceStmt.SeqOptions"); !st.ok()) {
      return Annotatef(st,
                       "An error occurred while splicing CreateSequenceStmt SequenceOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status LockTableStmt::Restore(RestoreCtx& ctx) {
  std::string_view mode = model::String(Mode);
  if (mode.empty()) return NotSupported("不支持的 LockTableMode: " + std::to_string(Mode));
  ctx.WriteKeyWord("LOCK ");
  if (Status st = RestoreTableHints(ctx, TableHints, "LockTableStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("TABLE ");
  for (std::size_t i = 0; i < LockTables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    TableName* t = LockTables[i] == nullptr ? nullptr : LockTables[i]->Table;
    if (Status st = RestoreChild(t, ctx, "LockTableStmt.LockTables"); !st.ok()) {
      return Annotate(st, "An error occurred while lock table");
    }
  }
  std::string text(" IN ");
  text.append(mode).append(" MODE");
  ctx.WriteKeyWord(text);
  if (Nowait) ctx.WriteKeyWord(" NOWAIT");
  return Status::OK();
}

Status LockTablesStmt::Restore(RestoreCtx& ctx) {
  for (const TableLock* l : TableLocks) {
    if (l != nullptr && model::String(l->Type).empty()) {
      return NotSupported("不支持的 TableLockType: " + std::to_string(l->Type));
    }
  }
  ctx.WriteKeyWord("LOCK ");
  if (Status st = RestoreTableHints(ctx, TableHints, "LockTablesStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("TABLES ");
  for (std::size_t i = 0; i < TableLocks.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    const TableLock* l = TableLocks[i];
    if (Status st =
            RestoreChild(l == nullptr ? nullptr : l->Table, ctx, "LockTablesStmt.TableLocks");
        !st.ok()) {
      return Annotate(st, "An error occurred while lock table");
    }
    std::string text(" ");
    text.append(model::String(l->Type));
    ctx.WriteKeyWord(text);
  }
  return Status::OK();
}

Status UnlockTablesStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("UNLOCK TABLES");
  return Status::OK();
}

Status ColumnPosition::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case ColumnPositionNone:
      return Status::OK();
    case ColumnPositionFirst:
      ctx.WriteKeyWord("FIRST");
      return Status::OK();
    case ColumnPositionAfter:
      ctx.WriteKeyWord("AFTER ");
      return Annotate(RestoreChild(RelativeColumn, ctx, "ColumnPosition.RelativeColumn"),
                      "An error occurred while restore ColumnPosition.RelativeColumn");
  }
  return common::errors::Errorf("无效的 ColumnPositionType: %d", static_cast<int64_t>(Tp));
}

Status AlterOrderItem::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Column, ctx, "AlterOrderItem.Column"); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterOrderItem.Column");
  }
  if (Desc) ctx.WriteKeyWord(" DESC");
  return Status::OK();
}

std::string_view String(LockType t) {
  switch (t) {
    case LockTypeNone:
      return "NONE";
    case LockTypeDefault:
      return "DEFAULT";
    case LockTypeShared:
      return "SHARED";
    case LockTypeExclusive:
      return "EXCLUSIVE";
  }
  return {};
}

std::string_view String(AlgorithmType t) {
  switch (t) {
    case AlgorithmTypeCopy:
      return "COPY";
    case AlgorithmTypeInplace:
      return "INPLACE";
    case AlgorithmTypeInstant:
      return "INSTANT";
    case AlgorithmTypeDefault:
      break;
  }
  return "DEFAULT";
}

std::string_view String(UpdateIndexType t) {
  return t == UpdateIndexDefault ? std::string_view("UPDATE INDEX") : std::string_view();
}

Status IndexLockAndAlgorithm::Restore(RestoreCtx& ctx) {
  std::string_view lock = String(LockTp);
  if (LockTp != LockTypeDefault && lock.empty()) {
    return NotSupported("不支持的 LockType: " + std::to_string(LockTp));
  }
  if (AlgorithmTp != AlgorithmTypeDefault) {
    ctx.WriteKeyWord("ALGORITHM");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(String(AlgorithmTp));
  }
  if (LockTp != LockTypeDefault) {
    if (AlgorithmTp != AlgorithmTypeDefault) ctx.WritePlain(" ");
    ctx.WriteKeyWord("LOCK");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(lock);
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
