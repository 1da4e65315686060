#include "common/convert/literals.h"

#include "common/ast/hooks.h"
#include "common/valueop/datum.h"

namespace quorin::common::convert {

common::ast::ExprNode* NewStringLiteral(Arena& a, std::string_view s) {
  return common::ast::NewValueExpr(a, valueop::Value(a.CopyText(s)), "utf8mb4", "utf8mb4_bin");
}

common::ast::ExprNode* NewIntLiteral(Arena& a, int64_t n) {
  return common::ast::NewValueExpr(a, valueop::Value(n), "utf8mb4", "utf8mb4_bin");
}

}  // namespace quorin::common::convert
