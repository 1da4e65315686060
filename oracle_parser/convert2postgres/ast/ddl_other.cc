#include "oracle_parser/convert2postgres/ast/ddl_other.h"

#include <cstdint>
#include <string_view>

#include "common/ast/ddl_print.h"
#include "common/ast/view_print.h"
#include "common/errors/errors.h"

namespace quorin::oracle_parser::convert2postgres::ast {

namespace {

// The table of a LOCK TABLE entry.
Status restorePgLockEntry(const LockTable* l, RestoreCtx& ctx) {
  if (l == nullptr || l->Table == nullptr) return Absent("LockTable.Table");
  return l->Table->Restore(ctx);
}

}  // namespace

Status TableSpaceOpt::Restore(RestoreCtx& ctx) {
  if (Name.O.empty()) return Status::OK();
  ctx.WriteKeyWord(" TABLESPACE ");
  ctx.WriteCiStr(Name);
  if (TP == TableSpaceOptTypeLocal) ctx.WriteKeyWord(" LOCAL");
  if (TP == TableSpaceOptTypeGlobal) ctx.WriteKeyWord(" GLOBAL");
  return Status::OK();
}

Status IndexRelationClause::Restore(RestoreCtx& ctx) {
  for (IndexRelationClauseKey k : IndexRelationClauseKeyOpt) {
    switch (k) {
      case IndexRelationClauseKeyLogging:
        ctx.WriteKeyWord(" LOGGING");
        break;
      case IndexRelationClauseKeyNoLogging:
        ctx.WriteKeyWord(" NOLOGGING");
        break;
      case IndexRelationClauseKeyLocal:
        ctx.WriteKeyWord(" LOCAL");
        break;
      case IndexRelationClauseKeyGlobal:
        ctx.WriteKeyWord(" GLOBAL");
        break;
      case IndexRelationUsable:
        ctx.WriteKeyWord(" USABLE");
        break;
      case IndexRelationUnUsable:
        ctx.WriteKeyWord(" UNUSABLE");
        break;
      default:
        break;
    }
  }
  if (TableSpace == nullptr) return Status::OK();
  return Annotate(TableSpace->Restore(ctx),
                  "An error occurred while restore CreateIndexStmt.TableSpace");
}

Status CreateIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (KeyType == IndexKeyTypeUnique) ctx.WriteKeyWord("UNIQUE ");
  ctx.WriteKeyWord("INDEX ");
  if (!IndexName.O.empty()) ctx.WriteCiStr(IndexName);
  if (Status st = common::ast::print::RestoreIndexOnTable(*this, ctx, false); !st.ok()) return st;
  if (Status st = common::ast::print::RestoreIndexKeyParts(*this, ctx); !st.ok()) return st;
  return Annotate(RestoreChild(IndexRelationClause, ctx, "CreateIndexStmt.IndexRelationClause"),
                  "An error occurred while restore CreateIndexStmt.IndexRelationClause");
}

Status CreateSequenceStmt::Restore(RestoreCtx& ctx) {
  if (Status st = common::ast::print::RestoreCreateSequenceHead(*this, ctx); !st.ok()) return st;
  for (std::size_t i = 0; i < SeqOptions.size(); i++) {
    ctx.WritePlain(" ");
    Status st = SeqOptions[i] == nullptr ? Absent("CreateSequenceStmt.SeqOptions")
                                         : SeqOptions[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(st,
                       "An error occurred while splicing CreateSequenceStmt SequenceOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status CreateViewStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreCreateView<false>(*this, ctx);
}

Status DropTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsView ? "DROP VIEW " : "DROP TABLE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  return Annotate(RestoreChild(Table, ctx, "DropTableStmt.Table"),
                  "An error occurred while restore DropTableStmt.Table");
}

Status DropIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP INDEX ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  ctx.WriteCiStr(IndexName);
  return Status::OK();
}

Status TruncateTableStmt::Restore(RestoreCtx& ctx) {
  if (Table == nullptr) return Absent("TruncateTableStmt.Table");
  if (Table->TableList().empty()) {
    ctx.WriteKeyWord("TRUNCATE ");
    return Table->TruncateTable(ctx).first;
  }
  for (std::size_t i = 0; i < Table->TableList().size(); i++) {
    if (i > 0) ctx.WritePlain(";");
    TableName* t = Table->TableList()[i];
    if (t == nullptr) return Absent("TruncateTableStmt.Table");
    ctx.WriteKeyWord("TRUNCATE ");
    if (auto [st, failed] = t->TruncateTable(ctx); failed) return st;
  }
  return Status::OK();
}

Status CommentStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreCommentStmt<false>(
      *this, ctx, "An error occurred while restore CommentStmt.Node");
}

Status LockTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("LOCK TABLE ");
  if (LockTables.empty()) return Absent("LockTableStmt.LockTables");
  for (std::size_t i = 0; i < LockTables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = restorePgLockEntry(LockTables[i], ctx); !st.ok()) {
      return Annotate(st, "An error occurred while lock table");
    }
  }
  std::string text(" IN ");
  text.append(common::model::String(Mode)).append(" MODE");
  ctx.WriteKeyWord(text);
  if (Nowait) ctx.WriteKeyWord(" NOWAIT");
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
