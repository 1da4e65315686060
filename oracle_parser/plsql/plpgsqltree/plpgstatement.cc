#include "oracle_parser/plsql/plpgsqltree/plpgstatement.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

Result<std::string> PLpgStatement::String() const {
  return StringWithFlags(sql::sem::tree::FmtSimple);
}

Result<std::string> PLpgStatement::StringWithFlags(
    sql::sem::tree::FmtFlags flags, std::span<const sql::sem::tree::FmtCtxOption> options) const {
  Result<FmtCtx*> ctx = sql::sem::tree::NewFmtCtx(flags, options);
  if (!ctx) return Unexpected(ctx.error());
  (*ctx)->FormatNodeP(AST, "PLpgStatement.AST");
  return (*ctx)->CloseAndGetString();
}

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
