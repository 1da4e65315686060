#include "common/convert/literals.h"

#include <string>

#include "common/ast/hooks.h"
#include "common/convert/errors.h"
#include "common/errors/propagate.h"
#include "common/valueop/datum.h"

namespace quorin::common::convert {

namespace {

// The decimal its canonical text reads as: a plain copy when that is m
// itself, else read from the text (which may not fit the words).
Result<valueop::MyDecimal*> copyDecimal(Arena& a, const valueop::MyDecimal* m,
                                        std::string_view detail) {
  if (m != nullptr && m->IsCanonical()) return a.New<valueop::MyDecimal>(*m);
  auto d = m == nullptr ? Result<valueop::MyDecimal*>(std::unexpected(Error()))
                        : common::ast::NewDecimal(a, m->ToString());
  if (!d) return std::unexpected(NotSupport(std::string(detail)));
  return d;
}

}  // namespace

common::ast::ExprNode* NewStringLiteral(Arena& a, std::string_view s) {
  return common::ast::NewValueExpr(a, valueop::Value(a.CopyText(s)), "utf8mb4", "utf8mb4_bin");
}

common::ast::ExprNode* NewIntLiteral(Arena& a, int64_t n) {
  return common::ast::NewValueExpr(a, valueop::Value(n), "utf8mb4", "utf8mb4_bin");
}

Result<common::ast::ExprNode*> CopyLiteral(Arena& a, const valueop::ValueExpr& src,
                                           valueop::Value val, std::string_view decimalDetail) {
  if (src.datum.Kind() == valueop::KindMysqlDecimal) {
    QUORIN_TRY(valueop::MyDecimal * d, copyDecimal(a, src.datum.GetMysqlDecimal(), decimalDetail));
    val = valueop::Value(d);
  }
  return common::ast::NewValueExpr(a, val, "utf8mb4", "utf8mb4_bin");
}

valueop::ParamMarkerExpr* CopyParamMarker(Arena& a, const valueop::ParamMarkerExpr& p) {
  auto* out = static_cast<valueop::ParamMarkerExpr*>(common::ast::NewParamMarkerExpr(a, p.Offset));
  out->Order = p.Order;
  return out;
}

bool IsNumberLiteral(const common::ast::ExprNode* e) {
  const auto* l = common::ast::dyn_cast<valueop::ValueExpr>(e);
  if (l == nullptr) return false;
  switch (l->datum.Kind()) {
    case valueop::KindInt64:
    case valueop::KindUint64:
    case valueop::KindFloat32:
    case valueop::KindFloat64:
    case valueop::KindMysqlDecimal:
      return true;
    default:
      return false;
  }
}

}  // namespace quorin::common::convert
