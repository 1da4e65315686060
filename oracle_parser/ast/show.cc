#include "oracle_parser/ast/show.h"

#include "common/errors/errors.h"

namespace quorin::oracle_parser::ast {

namespace {

Status restoreTable(TableName* table, RestoreCtx& ctx, std::string_view annotation) {
  return Annotate(RestoreChild(table, ctx, "ShowStmt.Table"), annotation);
}

}  // namespace

Node* ShowStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<ShowStmt*>(NodeImpl::ShallowCopy(arena));
  if (c->User != nullptr) c->User = arena.New<common::auth::UserIdentity>(*c->User);
  return c;
}

Status ShowStmt::restoreFilter(RestoreCtx& ctx) {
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

Status ShowStmt::Restore(RestoreCtx& ctx) {
  static constexpr std::string_view kUser = "An error occurred while restore ShowStmt.User";
  static constexpr std::string_view kTable = "An error occurred while restore ShowStmt.Table";
  ctx.WriteKeyWord("SHOW ");
  auto inDatabase = [&]() {
    if (!DBName.empty()) {
      ctx.WriteKeyWord(" IN ");
      ctx.WriteName(DBName);
    }
  };
  auto scope = [&]() { ctx.WriteKeyWord(GlobalScope ? "GLOBAL " : "SESSION "); };
  switch (Tp) {
    case ShowDatabases:
      ctx.WriteKeyWord("DATABASES");
      return restoreFilter(ctx);
    case ShowTables:
      if (Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("TABLES");
      inDatabase();
      return restoreFilter(ctx);
    case ShowColumns:
      if (Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("COLUMNS");
      if (Table != nullptr) {
        ctx.WriteKeyWord(" IN ");
        if (Status st = restoreTable(Table, ctx, kTable); !st.ok()) return st;
      }
      inDatabase();
      return restoreFilter(ctx);
    case ShowWarnings:
      ctx.WriteKeyWord("WARNINGS");
      return restoreFilter(ctx);
    case ShowCharset:
      ctx.WriteKeyWord("CHARSET");
      return restoreFilter(ctx);
    case ShowVariables:
      scope();
      ctx.WriteKeyWord("VARIABLES");
      return restoreFilter(ctx);
    case ShowStatus:
      scope();
      ctx.WriteKeyWord("STATUS");
      return restoreFilter(ctx);
    case ShowCollation:
      ctx.WriteKeyWord("COLLATION");
      return restoreFilter(ctx);
    case ShowCreateTable:
      ctx.WriteKeyWord("CREATE TABLE ");
      return restoreTable(Table, ctx, kTable);
    case ShowCreateView:
      ctx.WriteKeyWord("CREATE VIEW ");
      return restoreTable(Table, ctx, "An error occurred while restore ShowStmt.VIEW");
    case ShowCreateUser:
      ctx.WriteKeyWord("CREATE USER ");
      if (User == nullptr) return Annotate(Absent("ShowStmt.User"), kUser);
      return Annotate(User->Restore(ctx), kUser);
    case ShowCreateSequence:
      ctx.WriteKeyWord("CREATE SEQUENCE ");
      return restoreTable(Table, ctx, "An error occurred while restore ShowStmt.SEQUENCE");
    case ShowGrants:
      ctx.WriteKeyWord("GRANTS");
      if (User != nullptr) {
        ctx.WriteKeyWord(" FOR ");
        if (Status st = Annotate(User->Restore(ctx), kUser); !st.ok()) return st;
      }
      if (RolesPresent) {
        ctx.WriteKeyWord(" USING ");
        for (std::size_t i = 0; i < Roles.size(); i++) {
          if (i > 0) ctx.WritePlain(", ");
          Status st = Roles[i] == nullptr ? Absent("ShowStmt.Roles") : Roles[i]->Restore(ctx);
          if (!st.ok()) return Annotate(std::move(st), kUser);
        }
      }
      return Status::OK();
    case ShowTriggers:
      ctx.WriteKeyWord("TRIGGERS");
      inDatabase();
      return restoreFilter(ctx);
    case ShowIndex:
      ctx.WriteKeyWord("INDEX IN ");
      if (Status st = restoreTable(Table, ctx, kTable); !st.ok()) return st;
      return restoreFilter(ctx);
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
      return restoreFilter(ctx);
    default:
      return common::errors::New("Unknown ShowStmt type");
  }
}

}  // namespace quorin::oracle_parser::ast
