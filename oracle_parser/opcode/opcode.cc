#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::opcode {

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  return common::ast::opcode::RestoreOp(c, ctx, /*blankAfterNeAndPipes=*/true);
}

}  // namespace quorin::oracle_parser::opcode
