#include "oracle_parser/ast/ddl_create_table.h"

#include <string>

#include "common/ast/alter_print.h"
#include "common/ast/ddl_print.h"
#include "oracle_parser/ast/print_traits.h"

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
  return common::ast::print::RestoreTableSpaceOpt(*this, ctx);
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
  common::ast::print::WriteIndexSchemaAndName(*this, ctx);
  if (Status st = common::ast::print::RestoreIndexOnTable(*this, ctx, true); !st.ok()) return st;
  if (Status st = common::ast::print::RestoreIndexKeyParts(*this, ctx); !st.ok()) return st;
  if (IndexRelationClause == nullptr) return Status::OK();
  return Annotate(IndexRelationClause->Restore(ctx),
                  "An error occurred while restore CreateIndexStmt.IndexRelationClause");
}

Status LikeIncludingAll::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreLikeIncludingAll(*this, ctx);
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
  if (Status st = common::ast::print::RestoreCreateTable<PrintTraits>(
          *this, ctx, [&] { return RestoreTableHints(ctx, TableHints, "CreateTableStmt"); });
      !st.ok()) {
    return st;
  }
  if (LikeIncludingAll != nullptr) return LikeIncludingAll->Restore(ctx);
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
