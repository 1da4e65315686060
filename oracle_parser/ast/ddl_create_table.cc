#include "oracle_parser/ast/ddl_create_table.h"

#include <string>

namespace quorin::oracle_parser::ast {
namespace {

// One line of the DM block: the text as a q'[...]' literal, or, when the text
// itself holds "]'", as a single-quoted literal with its quotes doubled.
void executeLine(RestoreCtx& ctx, std::string_view text) {
  if (text.find("]'") == std::string_view::npos) {
    ctx.WriteKeyWord("    EXECUTE IMMEDIATE q'[");
    ctx.WritePlain(text);
    ctx.WritePlain("]';\n");
    return;
  }
  ctx.WriteKeyWord("    EXECUTE IMMEDIATE ");
  ctx.WriteQuoted(text, '\'');
  ctx.WritePlain(";\n");
}

std::string_view relationKeyText(IndexRelationClauseKey k) {
  switch (k) {
    case IndexRelationClauseKeyLogging:
      return " LOGGING";
    case IndexRelationClauseKeyNoLogging:
      return " NOLOGGING";
    case IndexRelationClauseKeyLocal:
      return " LOCAL";
    case IndexRelationClauseKeyGlobal:
      return " GLOBAL";
    case IndexRelationUsable:
      return " USABLE";
    case IndexRelationUnUsable:
      return " UNUSABLE";
    case IndexRelationDeferred:
      return " DEFERRED INVALIDATION";
    case IndexRelationImmediate:
      return " IMMEDIATE INVALIDATION";
    case IndexRelationReverse:
      return " REVERSE";
    default:
      return {};
  }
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
  for (IndexRelationClauseKey k : IndexRelationClauseKeyOpt) ctx.WriteKeyWord(relationKeyText(k));
  if (TableSpace == nullptr) return Status::OK();
  return Annotate(TableSpace->Restore(ctx),
                  "An error occurred while restore CreateIndexStmt.TableSpace");
}

Status CreateIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (Status st = RestoreTableHints(ctx, TableHints, "CreateIndexStmt"); !st.ok()) return st;
  if (KeyType == IndexKeyTypeUnique) ctx.WriteKeyWord("UNIQUE ");
  if (KeyType == IndexKeyTypeBitMap) ctx.WriteKeyWord("BITMAP ");
  ctx.WriteKeyWord("INDEX ");
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (!IndexName.O.empty()) ctx.WriteCiStr(IndexName);
  ctx.WriteKeyWord(" ON ");
  if (Status st = RestoreChild(Table, ctx, "CreateIndexStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CreateIndexStmt.Table");
  }
  if (!AsName.O.empty()) {
    ctx.WritePlain(" ");
    ctx.WriteName(AsName.L);
  }
  ctx.WritePlain(" (");
  if (Status st = RestoreList(
          IndexPartSpecifications, ctx, ", ", "CreateIndexStmt.IndexPartSpecifications",
          "An error occurred while restore CreateIndexStmt.IndexPartSpecifications: [%v]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  if (IndexRelationClause == nullptr) return Status::OK();
  return Annotate(IndexRelationClause->Restore(ctx),
                  "An error occurred while restore CreateIndexStmt.IndexRelationClause");
}

Status LikeIncludingAll::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(" ( like ");
  ctx.WriteCiStr(Name);
  ctx.WritePlain(" including all ) ");
  return Status::OK();
}

Status CreateTableStmt::Restore(RestoreCtx& ctx) {
  if (SetIdentityInsertStmt != nullptr) return restoreBlock(ctx);
  return restoreTable(ctx);
}

Status CreateTableStmt::restoreBlock(RestoreCtx& ctx) {
  // The statement without the block, printed from a copy: the tree stays as it is.
  CreateTableStmt inner(*this);
  inner.SetIdentityInsertStmt = nullptr;
  std::string innerText;
  RestoreCtx innerCtx = ctx.NewSubCtx(&innerText);
  if (Status st = inner.restoreTable(innerCtx); !st.ok()) {
    return Annotate(st, "failed to restore inner CreateTableStmt");
  }
  std::string identityText;
  RestoreCtx identityCtx = ctx.NewSubCtx(&identityText);
  if (Status st = SetIdentityInsertStmt->Restore(identityCtx); !st.ok()) {
    return Annotate(st, "failed to restore SetIdentityInsertStmt");
  }
  ctx.WriteKeyWord("BEGIN\n");
  executeLine(ctx, innerText);
  executeLine(ctx, identityText);
  ctx.WriteKeyWord("END;");
  if (WithSlash) ctx.WritePlain("\n/");
  return Status::OK();
}

Status CreateTableStmt::restoreTable(RestoreCtx& ctx) {
  std::string_view tableKeyword;
  switch (TemporaryKeyword) {
    case TemporaryNone:
      tableKeyword = "TABLE ";
      break;
    case TemporaryGlobal:
      tableKeyword = "GLOBAL TEMPORARY TABLE ";
      break;
    case TemporaryLocal:
      tableKeyword = "TEMPORARY TABLE ";
      break;
    default:
      return NotSupported("不支持的 TemporaryKeyword: " + std::to_string(TemporaryKeyword));
  }
  ctx.WriteKeyWord("CREATE ");
  if (Status st = RestoreTableHints(ctx, TableHints, "CreateTableStmt"); !st.ok()) return st;
  ctx.WriteKeyWord(tableKeyword);
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = RestoreChild(Table, ctx, "CreateTableStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while splicing CreateTableStmt Table");
  }
  if (ReferTable != nullptr) {
    ctx.WriteKeyWord(" LIKE ");
    if (Status st = ReferTable->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt ReferTable");
    }
  }
  if (!Cols.empty() || !Constraints.empty()) {
    ctx.WritePlain(" (");
    if (Status st = RestoreList(Cols, ctx, ",", "CreateTableStmt.Cols",
                                "An error occurred while splicing CreateTableStmt ColumnDef: [%v]");
        !st.ok()) {
      return st;
    }
    for (std::size_t i = 0; i < Constraints.size(); i++) {
      if (i > 0 || !Cols.empty()) ctx.WritePlain(",");
      if (Status st = RestoreChild(Constraints[i], ctx, "CreateTableStmt.Constraints"); !st.ok()) {
        return Annotatef(st, "An error occurred while splicing CreateTableStmt Constraints: [%v]",
                         static_cast<int64_t>(i));
      }
    }
    ctx.WritePlain(")");
  }
  if (TemporaryKeyword == TemporaryGlobal && TemporaryOnCommitExist) {
    ctx.WriteKeyWord(OnCommitDelete ? " ON COMMIT DELETE ROWS" : " ON COMMIT PRESERVE ROWS");
  }
  int64_t printed = 0;
  for (TableOption* o : Options) {
    // An option that carries nothing (PARALLEL, INMEMORY) prints nothing.
    if (o != nullptr && (o->Tp == TableOptionTTLEnable || o->Tp == TableOptionNone)) continue;
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(o, ctx, "CreateTableStmt.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing CreateTableStmt TableOption: [%v]",
                       printed);
    }
    printed++;
  }
  if (Partition != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Partition");
    }
  }
  if (Select != nullptr) {
    ctx.WriteKeyWord(" AS ");
    if (Status st = Select->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Select");
    }
  }
  for (CreateIndexStmt* idx : CreateIndexStmts) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(idx, ctx, "CreateTableStmt.CreateIndexStmts"); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt with CreateIndexStmt");
    }
  }
  if (Comment != nullptr) {
    if (Status st = Comment->Restore(ctx); !st.ok()) {
      return Annotate(st, "还原 CreateTableStmt 注释时发生错误");
    }
  }
  if (SelectSetValStmt != nullptr) {
    ctx.WriteKeyWord(";");
    if (Status st = SelectSetValStmt->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt with SelectSetValStmt");
    }
  }
  if (LikeIncludingAll != nullptr) return LikeIncludingAll->Restore(ctx);
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
