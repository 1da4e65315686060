#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"

#include <string>

#include "common/ast/ddl_print.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status LikeIncludingAll::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(" ( like ");
  ctx.WriteCiStr(Name);
  ctx.WritePlain(" including all ) ");
  return Status::OK();
}

Status CreateTableStmt::Restore(RestoreCtx& ctx) {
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
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore CreateTableStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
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
  if (Status st = common::ast::print::RestoreTableElements(*this, ctx); !st.ok()) return st;
  if (TemporaryKeyword == TemporaryGlobal && TemporaryOnCommitExist) {
    ctx.WriteKeyWord(OnCommitDelete ? " ON COMMIT DELETE ROWS" : " ON COMMIT PRESERVE ROWS");
  }
  for (std::size_t i = 0; i < Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(Options[i], ctx, "CreateTableStmt.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing CreateTableStmt TableOption: [%v]",
                       static_cast<int64_t>(i));
    }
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
  for (DdlNode* idx : CreateIndexStmts) {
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
  if (LikeIncludingAll != nullptr) {
    if (Status st = LikeIncludingAll->Restore(ctx); !st.ok()) return st;
  }
  if (CreateIdentityColumnCall != nullptr) {
    ctx.WriteKeyWord(";");
    if (Status st = CreateIdentityColumnCall->Restore(ctx); !st.ok()) {
      return Annotate(
          st, "An error occurred while splicing CreateTableStmt with CreateIdentityColumnCall");
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
