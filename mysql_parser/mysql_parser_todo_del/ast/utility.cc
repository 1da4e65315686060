#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"

#include "common/ast/shapes/utility_restore.h"
#include "common/ast/show_print.h"
#include "common/errors/errors.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

namespace {

Status showTable(ShowStmt& n, RestoreCtx& ctx, std::string_view annotation) {
  return Annotate(RestoreChild(n.Table, ctx, "ShowStmt.Table"), annotation);
}

}  // namespace

Status ShowStmt::Restore(RestoreCtx& ctx) {
  constexpr std::string_view tableError = "An error occurred while restore ShowStmt.Table";
  ctx.WriteKeyWord("SHOW ");
  switch (Tp) {
    case ShowEngines:
      ctx.WriteKeyWord("ENGINES");
      break;
    case ShowDatabases:
      ctx.WriteKeyWord("DATABASES");
      break;
    case ShowTables:
    case ShowColumns:
      if (Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord(Tp == ShowTables ? "TABLES" : "COLUMNS");
      if (Tp == ShowColumns && Table != nullptr) {
        ctx.WriteKeyWord(" IN ");
        if (Status st = showTable(*this, ctx, tableError); !st.ok()) return st;
      }
      print::RestoreShowInDatabase(*this, ctx);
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
      return showTable(*this, ctx, tableError);
    case ShowCreateView:
      ctx.WriteKeyWord("CREATE VIEW ");
      return showTable(*this, ctx, "An error occurred while restore ShowStmt.VIEW");
    case ShowCreateUser:
      ctx.WriteKeyWord("CREATE USER ");
      if (User == nullptr) return Absent("ShowStmt.User");
      return User->Restore(ctx);
    case ShowCreateSequence:
      ctx.WriteKeyWord("CREATE SEQUENCE ");
      return showTable(*this, ctx, "An error occurred while restore ShowStmt.SEQUENCE");
    case ShowGrants:
      ctx.WriteKeyWord("GRANTS");
      if (User != nullptr) {
        ctx.WriteKeyWord(" FOR ");
        if (Status st = User->Restore(ctx); !st.ok()) return st;
      }
      if (RolesPresent || !Roles.empty()) {
        ctx.WriteKeyWord(" USING ");
        for (std::size_t i = 0; i < Roles.size(); i++) {
          if (i > 0) ctx.WritePlain(", ");
          if (Roles[i] == nullptr) return Absent("ShowStmt.Roles");
          if (Status st = Roles[i]->Restore(ctx); !st.ok()) return st;
        }
      }
      return Status::OK();
    case ShowTriggers:
      ctx.WriteKeyWord("TRIGGERS");
      print::RestoreShowInDatabase(*this, ctx);
      break;
    case ShowIndex:
      ctx.WriteKeyWord("INDEX IN ");
      if (Status st = showTable(*this, ctx, tableError); !st.ok()) return st;
      break;
    case ShowCreateDatabase:
      ctx.WriteKeyWord("CREATE DATABASE ");
      if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      ctx.WriteName(DBName);
      return Status::OK();
    case ShowPrivileges:
      ctx.WriteKeyWord("PRIVILEGES");
      return Status::OK();
    default:
      return Status(common::errors::New("Unknown ShowStmt type"));
  }
  if (Pattern != nullptr && Pattern->Pattern != nullptr) {
    ctx.WriteKeyWord(" LIKE ");
    return Annotate(Pattern->Pattern->Restore(ctx),
                    "An error occurred while restore ShowStmt.Pattern");
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    return Annotate(Where->Restore(ctx), "An error occurred while restore ShowStmt.Where");
  }
  return Status::OK();
}

Status VariableAssignment::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreSetVariable(*this, ctx);
}

QUORIN_UTILITY_PRINTERS()

QUORIN_MYSQL_TRANSACTION_PRINTERS()

Status RollbackStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ROLLBACK");
  if (!SavepointName.empty()) {
    ctx.WritePlain(" TO ");
    ctx.WriteName(SavepointName);
  }
  return Status::OK();
}

Status ReleaseSavepointStmt::Restore(RestoreCtx& ctx) {
  if (Status st = CheckBareWord(Name, "ReleaseSavepointStmt.Name"); !st.ok()) return st;
  ctx.WriteKeyWord("RELEASE SAVEPOINT ");
  ctx.WritePlain(Name);
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
