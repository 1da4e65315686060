#include "mysql_parser/oracle_parser/ast/dml_show.h"

#include <string>

#include "common/ast/show_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status ShowStmt::Restore(RestoreCtx& ctx) {
  if (Tp < ShowDatabases || Tp > ShowErrors || Tp == ShowTableStatus) {
    return Status(common::errors::New("Unknown ShowStmt type"));
  }
  ctx.WriteKeyWord("SHOW ");
  return common::ast::print::RestoreShowForm<PrintTraits>(*this, ctx);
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
