// Literal constructor hooks.
//
// Parsers, lexers and converters make literal nodes and turn decimal,
// hexadecimal and bit literal text into values only through these hooks. The
// literal package (common/valueop) installs its constructors into them once at
// load time, before any request, and they are only read afterwards. A program
// that calls them links common_valueop, which keeps its installer linked in.
//
// The value types are those of common/valueop/datum.h; callers that build a
// value include that header (header-only types, no link dependency).
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"

namespace quorin::common::valueop {
class Value;
struct MyDecimal;
struct HexLiteral;
struct BitLiteral;
}  // namespace quorin::common::valueop

namespace quorin::common::ast {

// A literal node holding value, typed for it (charset and collation apply to
// text values); a value that already is a literal node comes back unchanged.
using NewValueExprFn = ValueExpr* (*)(Arena& arena, const valueop::Value& value,
                                      std::string_view charset, std::string_view collate);
// A ? marker at the given position of the statement text.
using NewParamMarkerExprFn = ParamMarkerExpr* (*)(Arena& arena, int position);
// The decimal of a literal text, in the arena; a text with more digits than a
// decimal holds fails with types::ErrDataOutOfRange.
using NewDecimalFn = Result<valueop::MyDecimal*> (*)(Arena& arena, std::string_view text);
// The bytes of x'..', X'..' or 0x.. text, in the arena.
using NewHexLiteralFn = Result<valueop::HexLiteral> (*)(Arena& arena, std::string_view text);
// The bytes of b'..', B'..' or 0b.. text, in the arena.
using NewBitLiteralFn = Result<valueop::BitLiteral> (*)(Arena& arena, std::string_view text);

inline NewValueExprFn NewValueExpr = nullptr;
inline NewParamMarkerExprFn NewParamMarkerExpr = nullptr;
inline NewDecimalFn NewDecimal = nullptr;
inline NewHexLiteralFn NewHexLiteral = nullptr;
inline NewBitLiteralFn NewBitLiteral = nullptr;

}  // namespace quorin::common::ast
