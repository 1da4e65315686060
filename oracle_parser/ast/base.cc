#include "oracle_parser/ast/base.h"

#include "common/constant/sql_state.h"

namespace quorin::oracle_parser::ast {

namespace errors = common::errors;

Status NotSupported(std::string detail) {
  return Status(
      common::constant::NewQuorinError(common::constant::NotSupportError, std::move(detail)));
}

Status Absent(std::string_view where) {
  std::string detail("语法树缺少必需的部分: ");
  detail.append(where);
  return NotSupported(std::move(detail));
}

Status Annotate(Status st, std::string_view text) {
  if (st.ok()) return st;
  return Status(errors::Annotate(st.error(), std::string(text)));
}

Status Annotatef(Status st, std::string_view format, int64_t pos) {
  if (st.ok()) return st;
  return Status(errors::Annotatef(st.error(), format, pos));
}

Status AddStack(Status st) {
  if (st.ok()) return st;
  return Status(errors::AddStack(st.error()));
}

void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id) {
  if (!id.DoubleQuoted) {
    ctx.WriteName(id.O);
    return;
  }
  ctx.WriteQuoted(id.O, '"');
}

}  // namespace quorin::oracle_parser::ast
