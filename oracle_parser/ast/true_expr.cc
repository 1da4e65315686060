#include "oracle_parser/ast/true_expr.h"

namespace quorin::oracle_parser::ast {
namespace {

TrueExpr trueExpr;

}  // namespace

TrueExpr* const TRUE_EXPR = &trueExpr;

Status TrueExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(" 1=1 ");
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
