#include "oracle_parser/ast/ddl_view_sequence.h"

#include <string>

#include "common/ast/alter_print.h"
#include "common/ast/view_print.h"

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
  return common::ast::print::RestoreCreateView<true>(*this, ctx);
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
  return common::ast::print::RestoreColumnPosition(*this, ctx);
}

Status AlterOrderItem::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreAlterOrderItem(*this, ctx);
}

Status IndexLockAndAlgorithm::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreLockAndAlgorithm(LockTp, AlgorithmTp, ctx);
}

}  // namespace quorin::oracle_parser::ast
