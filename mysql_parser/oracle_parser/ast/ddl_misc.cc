#include "mysql_parser/oracle_parser/ast/ddl_misc.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "common/errors/errors.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status LockTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("LOCK ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore LockTableStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("TABLE ");
  for (std::size_t i = 0; i < LockTables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    const LockTable* lt = LockTables[i];
    Status st = RestoreChild(lt == nullptr ? nullptr : lt->Table, ctx, "LockTableStmt.LockTables");
    if (!st.ok()) return Annotate(std::move(st), "An error occurred while lock table");
  }
  if (Mode > LockTableExclusive) return NotSupported("LockTableStmt.Mode");
  ctx.WriteKeyWord(" IN ");
  ctx.WriteKeyWord(common::model::String(Mode));
  ctx.WriteKeyWord(" MODE");
  if (Nowait) ctx.WriteKeyWord(" NOWAIT");
  return Status::OK();
}

namespace {

Status restoreLockTablesAsWritten(const List<TableLock*>& locks, RestoreCtx& ctx) {
  ctx.WriteKeyWord("LOCK TABLES ");
  for (std::size_t i = 0; i < locks.size(); i++) {
    const TableLock* lock = locks[i];
    if (lock == nullptr || lock->Table == nullptr) {
      return Status(common::errors::Errorf("table name is missing in TableLocks"));
    }
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = lock->Table->Restore(ctx); !st.ok()) {
      return Annotate(std::move(st), "An error occurred while restoring table name");
    }
    switch (lock->Type) {
      case TableLockRead:
        ctx.WriteKeyWord(" READ");
        break;
      case TableLockReadLocal:
        ctx.WriteKeyWord(" READ LOCAL");
        break;
      case TableLockWrite:
        ctx.WriteKeyWord(" WRITE");
        break;
      default:
        return Status(
            common::errors::Errorf("unsupported lock type: %d", static_cast<int64_t>(lock->Type)));
    }
  }
  return Status::OK();
}

}  // namespace

Status LockTablesStmt::Restore(RestoreCtx& ctx) {
  if (TableLocks.empty()) return Status(common::errors::Errorf("no tables to lock"));
  if (ctx.Dialect.LockTablesReadWrite) return restoreLockTablesAsWritten(TableLocks, ctx);
  if (TableLocks.size() > 1) {
    return Status(common::errors::Errorf("only one table lock is supported"));
  }
  const TableLock* lock = TableLocks[0];
  if (lock == nullptr || lock->Table == nullptr) {
    return Status(common::errors::Errorf("table name is missing in TableLocks"));
  }
  ctx.WriteKeyWord("LOCK TABLE ");
  if (Status st = lock->Table->Restore(ctx); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while restoring table name");
  }
  switch (lock->Type) {
    case TableLockRead:
      ctx.WriteKeyWord(" IN SHARE MODE");
      return Status::OK();
    case TableLockWrite:
      ctx.WriteKeyWord(" IN ACCESS EXCLUSIVE MODE");
      return Status::OK();
    default:
      return Status(
          common::errors::Errorf("unsupported lock type: %d", static_cast<int64_t>(lock->Type)));
  }
}

Status UnlockTablesStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("UNLOCK TABLES");
  return Status::OK();
}

Status CommentStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreCommentStmt<true>(
      *this, ctx, "An error occurred while restore CommentStmt.Node");
}

Status TruncateTableStmt::Restore(RestoreCtx& ctx) {
  constexpr std::string_view kWhere = "An error occurred while restore TruncateTableStmt.Table";
  auto hints = [&] {
    return RestoreHints(ctx, TableHints,
                        "An error occurred while restore TruncateTableStmt.TableHints[%d]");
  };
  if (Table == nullptr) return Annotate(Absent("TruncateTableStmt.Table"), kWhere);
  if (Table->TableList().empty()) {
    ctx.WriteKeyWord("TRUNCATE ");
    if (Status st = hints(); !st.ok()) return st;
    ctx.WriteKeyWord("TABLE ");
    return Annotate(Table->Restore(ctx), kWhere);
  }
  for (ast::TableName* entry : Table->TableList()) {
    if (ConcatPartitionName) {
      ctx.WriteKeyWord("TRUNCATE ");
      if (Status st = hints(); !st.ok()) return st;
      ctx.WriteKeyWord("TABLE ");
    } else {
      ctx.WriteKeyWord("ALTER TABLE ");
      if (Status st = Table->Restore(ctx); !st.ok()) return Annotate(std::move(st), kWhere);
      ctx.WritePlain(" ");
      ctx.WriteKeyWord("TRUNCATE ");
      if (Status st = hints(); !st.ok()) return st;
      ctx.WriteKeyWord("PARTITION ");
    }
    if (Status st = RestoreChild(entry, ctx, "TruncateTableStmt.Table"); !st.ok()) {
      return Annotate(std::move(st), kWhere);
    }
    ctx.WritePlain(";");
  }
  return Status::OK();
}

Status ColumnComment::Restore(RestoreCtx&) { return Status::OK(); }

Status Comment::Restore(RestoreCtx& ctx) {
  auto table = [&]() -> Status {
    return Annotate(RestoreChild(TableName, ctx, "Comment.TableName"),
                    "An error occurred while restore CreateTableStmt.TableName");
  };
  if (TableComment != nullptr) {
    ctx.WriteKeyWord(";COMMENT ON TABLE ");
    if (Status st = table(); !st.ok()) return st;
    ctx.WriteKeyWord(" IS ");
    ctx.WriteString(TableComment->StrValue);
  }
  for (const ast::ColumnComment* c : ColumnComment) {
    if (c == nullptr) return Absent("Comment.ColumnComment");
    ctx.WriteKeyWord(";COMMENT ON COLUMN ");
    if (Status st = table(); !st.ok()) return st;
    ctx.WriteKeyWord(".");
    if (Status st = RestoreChild(c->ColumnName, ctx, "ColumnComment.ColumnName"); !st.ok()) {
      return st;
    }
    ctx.WriteKeyWord(" IS ");
    Status st = c->Comment == nullptr ? Absent("ColumnComment.Comment")
                                      : RestoreChild(c->Comment->Expr, ctx, "ColumnOption.Expr");
    if (!st.ok())
      return Annotate(std::move(st), "An error occurred while restore ColumnName COMMENT Expr");
  }
  for (CommentStmt* c : ConstraintComment) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(c, ctx, "Comment.ConstraintComment"); !st.ok()) {
      return Annotate(std::move(st),
                      "An error occurred while restore CreateTableStmt.ConstraintComment");
    }
  }
  return Status::OK();
}

Status AnonymousBlock::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("BEGIN");
  ctx.WritePlain("\n");
  // Each statement is printed aside, then quoted.
  std::string text;
  RestoreCtx sub = ctx.NewSubCtx(&text);
  for (StmtNode* stmt : StmtNodeArray) {
    if (IfExecImmediate) ctx.WriteKeyWord(" EXECUTE IMMEDIATE ");
    text.clear();
    if (stmt != nullptr) {
      if (Status st = stmt->Restore(sub); !st.ok()) return st;
    }
    if (Ifq && text.find("]'") == std::string::npos) {
      ctx.WritePlain("q'[");
      ctx.WritePlain(text);
      ctx.WritePlain("]'");
    } else {
      ctx.WriteQuoted(text, '\'');
    }
    ctx.WritePlain(";\n");
  }
  ctx.WriteKeyWord("END;");
  ctx.WritePlain(IfNewLineBackSlash ? "\n/" : "\n");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
