#include "mysql_parser/oracle_parser/ast/plsql.h"

#include <array>

#include "common/ast/plsql_print.h"
#include "common/errors/errors.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

constexpr std::array<std::string_view, 16> alterIndexOptions = {
    "",
    " COMPILE",
    " UNUSABLE",
    " UNUSABLE ONLINE",
    " UNUSABLE DEFERRED INVALIDATION",
    " UNUSABLE IMMEDIATE INVALIDATION",
    " UNUSABLE ONLINE DEFERRED INVALIDATION",
    " UNUSABLE ONLINE IMMEDIATE INVALIDATION",
    " VISIBLE",
    " INVISIBLE",
    " MONITORING",
    " NOMONITORING",
    " UPDATE BLOCK REFERENCES",
    " ENABLE",
    " DISABLE",
    " REBUILD",
};

}  // namespace

Status AlterIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore AlterIndexStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INDEX ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (!OldIndexName.O.empty()) ctx.WriteCiStr(OldIndexName);
  if (!NewIndexName.O.empty()) {
    ctx.WriteKeyWord(" RENAME TO ");
    ctx.WriteCiStr(NewIndexName);
  }
  if (AlterIndexOption >= 0 &&
      static_cast<std::size_t>(AlterIndexOption) < alterIndexOptions.size()) {
    ctx.WriteKeyWord(alterIndexOptions[static_cast<std::size_t>(AlterIndexOption)]);
  }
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
