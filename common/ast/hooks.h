// Literal constructor hooks.
//
// Parsers, lexers and converters make literal nodes and turn decimal,
// hexadecimal and bit literal text into values only through these functions.
// They are declared here and defined by the literal package (common/valueop),
// so the linker binds them: a program that calls one links common_valueop.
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
ValueExpr* NewValueExpr(Arena& arena, const valueop::Value& value, std::string_view charset,
                        std::string_view collate);
// A ? marker at the given position of the statement text.
ParamMarkerExpr* NewParamMarkerExpr(Arena& arena, int position);
// The decimal of a literal text, in the arena; a text with more digits than a
// decimal holds fails with types::ErrDataOutOfRange.
Result<valueop::MyDecimal*> NewDecimal(Arena& arena, std::string_view text);
// The bytes of x'..', X'..' or 0x.. text, in the arena.
Result<valueop::HexLiteral> NewHexLiteral(Arena& arena, std::string_view text);
// The bytes of b'..', B'..' or 0b.. text, in the arena.
Result<valueop::BitLiteral> NewBitLiteral(Arena& arena, std::string_view text);

}  // namespace quorin::common::ast
