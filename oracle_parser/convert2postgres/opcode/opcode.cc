#include "oracle_parser/convert2postgres/opcode/opcode.h"

#include "common/ast/node.h"
#include "common/strfmt/strfmt.h"

namespace quorin::oracle_parser::convert2postgres::opcode {

std::string_view String(Op c) {
  return IsValid(c) ? ops[static_cast<std::size_t>(c)].name : std::string_view();
}

void Format(Op c, std::string& out) {
  if (IsValid(c)) out.append(ops[static_cast<std::size_t>(c)].literal);
}

bool IsKeyword(Op c) { return IsValid(c) && ops[static_cast<std::size_t>(c)].isKeyword; }

Status Restore(Op c, common::format::RestoreCtx& ctx) {
  if (!IsValid(c)) {
    return common::ast::NotSupported(
        common::strfmt::Sprintf("不支持的运算符代码 %d", static_cast<int64_t>(c)));
  }
  const OpInfo& op = ops[static_cast<std::size_t>(c)];
  if (op.isKeyword) {
    ctx.WriteKeyWord(op.literal);
  } else {
    ctx.WritePlain(op.literal);
  }
  return Status::OK();
}

Status RestoreOperator(Op c, common::format::RestoreCtx& ctx) {
  if (IsValid(c) && !HasText(c)) {
    return common::ast::NotSupported(
        common::strfmt::Sprintf("运算符代码 %d 没有 PostgreSQL 写法", static_cast<int64_t>(c)));
  }
  return Restore(c, ctx);
}

}  // namespace quorin::oracle_parser::convert2postgres::opcode
