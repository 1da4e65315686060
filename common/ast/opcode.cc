#include "common/ast/opcode.h"

#include "common/constant/sql_state.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::ast::opcode {

void Format(int64_t c, std::string& out) {
  if (IsValid(c)) out.append(ops[static_cast<std::size_t>(c)].literal);
}

Status RestoreOp(int64_t c, format::RestoreCtx& ctx, bool blankAfterNeAndPipes) {
  if (!IsValid(c)) {
    return Status(constant::NewQuorinError(constant::NotSupportError,
                                           strfmt::Sprintf("不支持的运算符代码 %d", c)));
  }
  const OpInfo& op = ops[static_cast<std::size_t>(c)];
  if (op.isKeyword) {
    ctx.WriteKeyWord(op.literal);
    return Status::OK();
  }
  ctx.WritePlain(op.literal);
  // The same codes in every tree's Op.
  constexpr int64_t ne = OpCodes<int64_t>::NE;
  constexpr int64_t pipes = OpCodes<int64_t>::Pipes;
  if (blankAfterNeAndPipes && (c == ne || c == pipes)) ctx.WritePlain(" ");
  return Status::OK();
}

void WriteBinaryOp(int64_t c, format::RestoreCtx& ctx, bool spaced, bool blankAfterNeAndPipes) {
  const auto i = static_cast<std::size_t>(c);
  const std::string_view text =
      binaryOpTexts[i][(spaced ? 2 : 0) + (blankAfterNeAndPipes ? 1 : 0)].view();
  if (ops[i].isKeyword) {
    ctx.WriteKeyWord(text);
  } else {
    ctx.WritePlain(text);
  }
}

}  // namespace quorin::common::ast::opcode
