// The semantic value of the PL/SQL grammar: a token's id, offset and text, or
// a nonterminal's text and value.
#pragma once

#include <any>
#include <cstdint>
#include <string_view>

namespace quorin::oracle_parser::plsql::parser {

struct plpgsqlSymType {
  int32_t id = 0;
  int32_t pos = 0;
  std::string_view str;
  std::any val;
};

// The value slot read as T; nullptr when it holds another kind or nothing.
template <class T>
const T* ValueAs(const plpgsqlSymType& v) {
  return std::any_cast<T>(&v.val);
}

}  // namespace quorin::oracle_parser::plsql::parser
