#include "mysql_parser/oracle_parser/opcode/opcode.h"

#include "common/constant/sql_state.h"
#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::opcode {

void Format(Op c, std::string& out) {
  if (IsValid(c)) out.append(ops[c].literal);
}

Status RestoreOriMySQL(Op c, common::format::RestoreCtx& ctx) {
  if (!IsValid(c)) {
    return Status(common::constant::NewQuorinError(
        common::constant::NotSupportError,
        common::strfmt::Sprintf("不支持的运算符代码 %d", static_cast<int64_t>(c))));
  }
  const OpInfo& op = ops[c];
  if (op.isKeyword) {
    ctx.WriteKeyWord(op.literal);
  } else {
    ctx.WritePlain(op.literal);
  }
  return Status::OK();
}

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  Status st = RestoreOriMySQL(c, ctx);
  if (!st.ok()) return st;
  switch (ctx.Dialect.Code) {
    case 5:
    case 6:
    case 8:
    case 13:
      return st;
    default:
      if (c == NE || c == Pipes) ctx.WritePlain(" ");
      return st;
  }
}

}  // namespace quorin::mysql_parser::oracle_parser::opcode
