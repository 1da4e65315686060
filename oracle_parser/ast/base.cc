#include "oracle_parser/ast/base.h"


namespace quorin::oracle_parser::ast {

void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id) {
  if (!id.DoubleQuoted) {
    ctx.WriteName(id.O);
    return;
  }
  ctx.WritePlain('"');
  for (char c : id.O) {
    if (c == '"') ctx.WritePlain('"');
    ctx.WritePlain(c);
  }
  ctx.WritePlain('"');
}

}  // namespace quorin::oracle_parser::ast
