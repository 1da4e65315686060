#include "oracle_parser/ast/base.h"


namespace quorin::oracle_parser::ast {

void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id) {
  if (!id.DoubleQuoted) {
    ctx.WriteName(id.O);
    return;
  }
  ctx.WriteQuoted(id.O, '"');
}

}  // namespace quorin::oracle_parser::ast
