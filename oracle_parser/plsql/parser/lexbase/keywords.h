// The PL/SQL keyword list and its lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "oracle_parser/plsql/parser/lexbase/tokens.h"

namespace quorin::oracle_parser::plsql::parser::lexbase {

// The 144 keywords, lower case, in sorted order.
std::span<const std::string_view> Keywords();
// The token of a keyword (exact, case-sensitive match), else IDENT.
int32_t GetKeywordID(std::string_view s);

}  // namespace quorin::oracle_parser::plsql::parser::lexbase
