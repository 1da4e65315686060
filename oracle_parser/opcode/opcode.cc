#include "oracle_parser/opcode/opcode.h"

#include "common/constant/sql_state.h"
#include "common/strfmt/strfmt.h"

namespace quorin::oracle_parser::opcode {

void Format(Op c, std::string& out) {
  if (IsValid(c)) out.append(ops[c].literal);
}

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  if (!IsValid(c)) {
    return Status(common::constant::NewQuorinError(
        common::constant::NotSupportError,
        common::strfmt::Sprintf("不支持的运算符代码 %d", static_cast<int>(c))));
  }
  const OpInfo& op = ops[c];
  if (op.isKeyword) {
    ctx.WriteKeyWord(op.literal);
    return Status::OK();
  }
  ctx.WritePlain(op.literal);
  if (c == NE || c == Pipes) ctx.WritePlain(" ");
  return Status::OK();
}

}  // namespace quorin::oracle_parser::opcode
