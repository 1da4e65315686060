#include "mysql_parser/oracle_parser/ast/plsql.h"

#include <array>

#include "common/ast/ddl_print.h"
#include "common/ast/plsql_print.h"
#include "common/errors/errors.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status AlterIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore AlterIndexStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INDEX ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  common::ast::print::RestoreAlterIndexTarget(*this, ctx);
  return Status::OK();
}

Status IntoClause::Restore(RestoreCtx& ctx) { return print::RestoreIntoClause(*this, ctx); }

Status ReturningClause::Restore(RestoreCtx& ctx) {
  return print::RestoreReturningClause(*this, ctx);
}

Status ObjectName::Restore(RestoreCtx& ctx) {
  return print::RestoreObjectName<PrintTraits>(*this, ctx);
}

Status VariableValue::Restore(RestoreCtx& ctx) { return print::RestoreVariableValue(*this, ctx); }

Status InvokerRightsClause::Restore(RestoreCtx& ctx) {
  if (AuthIdOption == AuthIdCurrentUser) {
    ctx.WriteKeyWord("AUTHID CURRENT_USER ");
  } else if (AuthIdOption == AuthIdDefiner) {
    ctx.WriteKeyWord("AUTHID DEFINER ");
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
