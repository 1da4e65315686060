#include "mysql_parser/oracle_parser/ast/true_expr.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status TrueExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(" 1=1 ");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
