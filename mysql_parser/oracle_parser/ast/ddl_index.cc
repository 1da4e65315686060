#include "mysql_parser/oracle_parser/ast/ddl_index.h"

#include <string>

#include "common/ast/alter_print.h"
#include "common/ast/ddl_print.h"

namespace quorin::mysql_parser::oracle_parser::ast {
Status TableSpaceOpt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreTableSpaceOpt(*this, ctx);
}

Status IndexRelationClause::Restore(RestoreCtx& ctx) {
  static constexpr std::string_view kWords[] = {"",
                                                " LOGGING",
                                                " NOLOGGING",
                                                " LOCAL",
                                                " GLOBAL",
                                                "",
                                                " USABLE",
                                                " UNUSABLE",
                                                " DEFERRED INVALIDATION",
                                                " IMMEDIATE INVALIDATION"};
  for (IndexRelationClauseKey key : IndexRelationClauseKeyOpt) {
    if (key >= IndexRelationClauseKeyDefault && key <= IndexRelationImmediate) {
      ctx.WriteKeyWord(kWords[key]);
    }
  }
  return TableSpace == nullptr ? Status::OK() : TableSpace->Restore(ctx);
}

Status CreateIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore CreateIndexStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (KeyType == IndexKeyTypeUnique) ctx.WriteKeyWord("UNIQUE ");
  if (KeyType == IndexKeyTypeBitMap) ctx.WriteKeyWord("BITMAP ");
  ctx.WriteKeyWord("INDEX ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  common::ast::print::WriteIndexSchemaAndName(*this, ctx);
  if (Status st = common::ast::print::RestoreIndexOnTable(*this, ctx, true); !st.ok()) return st;
  if (Status st = common::ast::print::RestoreIndexKeyParts(*this, ctx); !st.ok()) return st;
  if (IndexOption != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = IndexOption->Restore(ctx); !st.ok()) return st;
  }
  if (IndexRelationClause != nullptr) return IndexRelationClause->Restore(ctx);
  return Status::OK();
}

Status DropIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore DropIndexStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INDEX ");
  if (IfExists && ctx.Dialect.DropKeepsIfExists) {
    ctx.WriteKeyWord("IF EXISTS ");
  }
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  ctx.WriteCiStr(IndexName);
  if (Table != nullptr) {
    ctx.WriteKeyWord(" ON ");
    if (Status st = Table->Restore(ctx); !st.ok()) {
      return Annotate(std::move(st), "还原 DropIndexStmt.Table发生错误");
    }
  }
  return Status::OK();
}

Status IndexLockAndAlgorithm::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreLockAndAlgorithm(LockTp, AlgorithmTp, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
