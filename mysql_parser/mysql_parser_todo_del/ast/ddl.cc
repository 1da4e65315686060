#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

Status CreateViewStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (OrReplace) ctx.WriteKeyWord("OR REPLACE ");
  // An empty definer has no valid DEFINER = form; the view then takes the
  // current user, which is what the empty identity stands for.
  if (Definer.CurrentUser || !Definer.Username.empty()) {
    ctx.WriteKeyWord(" DEFINER");
    ctx.WritePlain(" = ");
    if (Definer.CurrentUser) {
      ctx.WriteKeyWord("current_user");
    } else {
      ctx.WriteName(Definer.Username);
      if (!Definer.Hostname.empty()) {
        ctx.WritePlain("@");
        ctx.WriteName(Definer.Hostname);
      }
    }
  }
  if (ctx.Dialect.ViewWithoutSecurity) {
    ctx.WriteKeyWord("VIEW ");
  } else {
    ctx.WriteKeyWord(" SQL SECURITY ");
    ctx.WriteKeyWord(Security == common::model::SecurityInvoker ? "INVOKER" : "DEFINER");
    ctx.WriteKeyWord(" VIEW ");
  }
  if (Status st = RestoreChild(ViewName, ctx, "CreateViewStmt.ViewName"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.ViewName");
  }
  if (!Cols.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < Cols.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      ctx.WriteName(Cols[i].O);
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" AS ");
  if (Status st = RestoreChild(Select, ctx, "CreateViewStmt.Select"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.Select");
  }
  if (CheckOption != common::model::CheckOptionCascaded) {
    ctx.WriteKeyWord(" WITH ");
    ctx.WriteKeyWord(CheckOption == common::model::CheckOptionLocal ? "LOCAL" : "CASCADED");
    ctx.WriteKeyWord(" CHECK OPTION");
  }
  return Status::OK();
}

Status TruncateTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("TRUNCATE TABLE ");
  return Annotate(RestoreChild(Table, ctx, "TruncateTableStmt.Table"),
                  "An error occurred while restore TruncateTableStmt.Table");
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
