#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::opcode {

Status RestoreOriMySQL(Op c, common::format::RestoreCtx& ctx) {
  return common::ast::opcode::RestoreOp(c, ctx, /*blankAfterNeAndPipes=*/false);
}

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  if (ctx.Dialect.NoBlankAfterNeAndPipes) return RestoreOriMySQL(c, ctx);
  return common::ast::opcode::RestoreOp(c, ctx, /*blankAfterNeAndPipes=*/true);
}

}  // namespace quorin::mysql_parser::oracle_parser::opcode
