// The hint token of a raw scanner token, as every hint scanner maps it.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "common/lexer/errors.h"

namespace quorin::common::lexer {

// A string literal in a hint: a name under ANSI_QUOTES when written in
// double quotes, else a hint string. H names the hint grammar's tokens.
template <class H, class S, class Raw, class V>
int HintStringToken(S& s, const Raw& r, V& v) {
  v.ident = r.lit;
  if (s.GetSQLMode().HasANSIQuotesMode() && s.Source()[r.pos.Offset] == '"') {
    return H::hintIdentifier;
  }
  return H::hintStringLit;
}

// The hint token of raw token r of scanner s other than the end and a bare
// word: T names the scanner's token kinds, H the hint grammar's;
// invalid(kind, r) answers a token the hints have no use for.
template <class T, class H, class S, class Raw, class V, class Invalid>
int HintTokenOf(S& s, const Raw& r, V& v, Invalid invalid) {
  switch (r.tok) {
    case S::QuotedIdentCode():
      v.ident = r.lit;
      return H::hintIdentifier;
    case T::stringLit:
      return HintStringToken<H>(s, r, v);
    case T::singleAtIdentifier:
      v.ident = r.lit;
      return H::hintSingleAtIdentifier;
    case T::intLit: {
      uint64_t n = 0;
      auto [ptr, ec] = std::from_chars(r.lit.data(), r.lit.data() + r.lit.size(), n);
      if (ec != std::errc() || ptr != r.lit.data() + r.lit.size()) {
        s.AppendError(parse_errors::ErrWarnOptimizerHintInvalidInteger.GenWithStackByArgs({r.lit}));
        return H::hintInvalid;
      }
      v.number = n;
      return H::hintIntLit;
    }
    case T::hexLit:
      if (!r.lit.starts_with("0x")) return invalid("hexadecimal literal", r);
      v.ident = r.lit;
      return H::hintIdentifier;
    case T::bitLit:
      if (!r.lit.starts_with("0b")) return invalid("bit-value literal", r);
      v.ident = r.lit;
      return H::hintIdentifier;
    case T::floatLit:
      return invalid("floating point number", r);
    case T::decLit:
      return invalid("decimal number", r);
    case T::eq:
      return '=';
    default:
      if (r.tok > 0 && r.tok < 128) return r.tok;
      return invalid("unknown token", r);
  }
}

}  // namespace quorin::common::lexer
