// TABLESPACE clauses cut out of a statement text; shared by the PL/SQL
// converter and the request driver.
#pragma once

#include <string>
#include <string_view>

namespace quorin::oracle_parser::convert2oracle::plconvert {

// The text without its TABLESPACE clauses: the word TABLESPACE (a whole
// word), white space, a name (double-quoted or of letters, digits, _ $ #) and
// an optional trailing "&", with the white space before the word.
std::string RemoveTablespace(std::string_view sql);

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
