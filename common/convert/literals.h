// Literal builders: new literal nodes in the request arena (utf8mb4,
// utf8mb4_bin), shared by the trees.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"

namespace quorin::common::convert {

// A string literal holding a copy of s.
common::ast::ExprNode* NewStringLiteral(Arena& a, std::string_view s);
common::ast::ExprNode* NewIntLiteral(Arena& a, int64_t n);

}  // namespace quorin::common::convert
