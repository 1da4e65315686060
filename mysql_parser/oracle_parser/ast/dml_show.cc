#include "mysql_parser/oracle_parser/ast/dml_show.h"

#include <string>

namespace quorin::mysql_parser::oracle_parser::ast {

Status ShowStmt::restoreTable(RestoreCtx& ctx, std::string_view where) {
  return AnnotateRestore(RestoreChild(Table, ctx, where), where);
}

Status ShowStmt::restoreFilter(RestoreCtx& ctx) {
  if (Pattern != nullptr && Pattern->Pattern != nullptr) {
    ctx.WriteKeyWord(" LIKE ");
    return AnnotateRestore(Pattern->Pattern->Restore(ctx), "ShowStmt.Pattern");
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    return AnnotateRestore(Where->Restore(ctx), "ShowStmt.Where");
  }
  return Status::OK();
}

Status ShowStmt::Restore(RestoreCtx& ctx) {
  if (Tp < ShowDatabases || Tp > ShowErrors || Tp == ShowTableStatus) {
    return Status(common::errors::New("Unknown ShowStmt type"));
  }
  ctx.WriteKeyWord("SHOW ");
  switch (Tp) {
    case ShowDatabases:
      ctx.WriteKeyWord("DATABASES");
      break;
    case ShowTables:
      if (Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("TABLES");
      if (!DBName.empty()) {
        ctx.WriteKeyWord(" IN ");
        ctx.WriteName(DBName);
      }
      break;
    case ShowColumns:
      if (Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("COLUMNS");
      if (Table != nullptr) {
        ctx.WriteKeyWord(" IN ");
        if (Status st = restoreTable(ctx, "ShowStmt.Table"); !st.ok()) return st;
      }
      if (!DBName.empty()) {
        ctx.WriteKeyWord(" IN ");
        ctx.WriteName(DBName);
      }
      break;
    case ShowWarnings:
      ctx.WriteKeyWord("WARNINGS");
      break;
    case ShowCharset:
      ctx.WriteKeyWord("CHARSET");
      break;
    case ShowVariables:
    case ShowStatus:
      ctx.WriteKeyWord(GlobalScope ? "GLOBAL " : "SESSION ");
      ctx.WriteKeyWord(Tp == ShowVariables ? "VARIABLES" : "STATUS");
      break;
    case ShowCollation:
      ctx.WriteKeyWord("COLLATION");
      break;
    case ShowCreateTable:
      ctx.WriteKeyWord("CREATE TABLE ");
      return restoreTable(ctx, "ShowStmt.Table");
    case ShowCreateView:
      ctx.WriteKeyWord("CREATE VIEW ");
      return restoreTable(ctx, "ShowStmt.VIEW");
    case ShowGrants:
      ctx.WriteKeyWord("GRANTS");
      if (User != nullptr) {
        ctx.WriteKeyWord(" FOR ");
        if (Status st = User->Restore(ctx); !st.ok()) return AnnotateRestore(st, "ShowStmt.User");
      }
      if (RolesPresent || !Roles.empty()) {
        ctx.WriteKeyWord(" USING ");
        for (std::size_t i = 0; i < Roles.size(); i++) {
          if (i > 0) ctx.WritePlain(", ");
          if (Roles[i] == nullptr)
            return AnnotateRestore(Absent("ShowStmt.Roles"), "ShowStmt.User");
          if (Status st = Roles[i]->Restore(ctx); !st.ok()) {
            return AnnotateRestore(st, "ShowStmt.User");
          }
        }
      }
      return Status::OK();
    case ShowIndex:
      ctx.WriteKeyWord("INDEX IN ");
      if (Status st = restoreTable(ctx, "ShowStmt.Table"); !st.ok()) return st;
      break;
    case ShowCreateDatabase:
      ctx.WriteKeyWord("CREATE DATABASE ");
      if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      ctx.WriteName(DBName);
      return Status::OK();
    case ShowPrivileges:
      ctx.WriteKeyWord("PRIVILEGES");
      return Status::OK();
    case ShowErrors:
      ctx.WriteKeyWord("ERRORS");
      break;
    default:
      break;
  }
  return restoreFilter(ctx);
}

Status CallStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CALL ");
  return AnnotateRestore(RestoreChild(Procedure, ctx, "CallStmt.Procedure"), "CallStmt.Procedure");
}

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  if (ColumnName == nullptr && UserVar == nullptr) return Absent("ColumnNameOrUserVar");
  if (ColumnName != nullptr) {
    if (Status st = ColumnName->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "ColumnNameOrUserVar.ColumnName");
    }
  }
  if (UserVar != nullptr) {
    if (Status st = UserVar->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "ColumnNameOrUserVar.UserVar");
    }
  }
  return Status::OK();
}

Status WaitOrNowaitClause::Restore(RestoreCtx& ctx) {
  switch (WaitOrNotType) {
    case WaitOrNowaitNone:
      return Status::OK();
    case WaitOrNowaitNowait:
      ctx.WriteKeyWord(" NOWAIT");
      return Status::OK();
    case WaitOrNowaitWait:
      ctx.WriteKeyWord(" WAIT");
      ctx.WritePlainf(" %d", WaitSec);
      return Status::OK();
  }
  return Status(common::errors::New("WaitOrNowaitClause has an error while matching"));
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
