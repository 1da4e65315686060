#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::opcode {

Status RestoreOriMySQL(Op c, common::format::RestoreCtx& ctx) {
  return common::ast::opcode::RestoreOp(c, ctx, /*blankAfterNeAndPipes=*/false);
}

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  switch (ctx.Dialect.Code) {
    case 5:
    case 6:
    case 8:
    case 13:
      return RestoreOriMySQL(c, ctx);
    default:
      return common::ast::opcode::RestoreOp(c, ctx, /*blankAfterNeAndPipes=*/true);
  }
}

}  // namespace quorin::mysql_parser::oracle_parser::opcode
