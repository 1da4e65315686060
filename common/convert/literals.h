// Literal builders: new literal nodes in the request arena (utf8mb4,
// utf8mb4_bin), shared by the trees.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/valueop/value_expr.h"

namespace quorin::common::convert {

// A string literal holding a copy of s.
common::ast::ExprNode* NewStringLiteral(Arena& a, std::string_view s);
common::ast::ExprNode* NewIntLiteral(Arena& a, int64_t n);
// The copy of literal src, holding val (src's value or the converter's
// choice for it); a decimal of src is copied into a, and one that cannot be
// fails with BVQ00004 and decimalDetail.
Result<common::ast::ExprNode*> CopyLiteral(Arena& a, const valueop::ValueExpr& src,
                                           valueop::Value val, std::string_view decimalDetail);
// A new parameter marker at p's offset and order.
valueop::ParamMarkerExpr* CopyParamMarker(Arena& a, const valueop::ParamMarkerExpr& p);
// A literal number: an integer, a float or a decimal, without a sign.
bool IsNumberLiteral(const common::ast::ExprNode* e);

}  // namespace quorin::common::convert
