// Schema-statement action helpers both SQL grammars can share. P is the
// grammar's parser object (Lexer).
#pragma once

#include <string_view>

#include "common/lexer/errors.h"
#include "common/lexer/sym_type.h"

namespace quorin::common::lexer {

// ENCRYPTION 'Y' or 'N' (either case): the value is the literal's text; Y
// warns that no engine honours it, any other text fails.
template <class P>
bool EncryptionValueOf(P& p, yySymType& out, const yySymType& lit) {
  std::string_view v = lit.ident;
  out.ident = v;
  if (v == "Y" || v == "y") {
    p.Lexer().AppendError(
        p.Lexer().Errorf("The ENCRYPTION 子句已被解析但所有存储引擎都将其忽略。"));
    p.Lexer().lastErrorAsWarn();
  } else if (v != "N" && v != "n") {
    p.Lexer().AppendError(
        parse_errors::ErrWrongValue.GenWithStackByArgs({"argument (should be Y or N)", v}));
    return false;
  }
  return true;
}

}  // namespace quorin::common::lexer
