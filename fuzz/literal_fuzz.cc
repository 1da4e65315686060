// Literal printing reads back: a float literal's text parses to the same
// value at its own precision, its type length is the length of its plain
// text, and a bit or hexadecimal literal's printed form decodes to its bytes.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"

namespace {

using namespace quorin::common;

std::string print(ast::Node* n) {
  std::string out;
  format::RestoreCtx ctx(format::DefaultRestoreFlags, &out, format::DialectRowOf(constant::MYSQL),
                         constant::MYSQL);
  if (!n->Restore(ctx).ok()) abort();
  return out;
}

template <class F>
void checkFloat(Arena& arena, F f) {
  ast::ValueExpr* n = ast::NewValueExpr(arena, valueop::Value(f), "", "");
  const std::string text = print(n);
  std::string formatted;
  n->Format(formatted);
  if (formatted != text) abort();
  if (std::isnan(f)) {
    if (text != "NaN") abort();
    return;
  }
  if (std::isinf(f)) {
    if (text != (f > 0 ? "+Inf" : "-Inf")) abort();
    return;
  }
  // [-]d[.ddd]e±XX: one digit before the point, a signed exponent of two or
  // more digits.
  const size_t lead = text[0] == '-' ? 1 : 0;
  const size_t e = text.find('e');
  if (e == std::string::npos || text.size() < e + 4) abort();
  if (text[e + 1] != '+' && text[e + 1] != '-') abort();
  if (e > lead + 1 && text[lead + 1] != '.') abort();
  F back{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), back);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) abort();
  if (std::memcmp(&back, &f, sizeof f) != 0) abort();
  // The type length is that of the shortest plain text, which reads back too.
  char plain[400];
  auto p = std::to_chars(plain, plain + sizeof plain, f, std::chars_format::fixed);
  if (p.ec != std::errc() || n->GetType().GetFlen() != p.ptr - plain) abort();
  F fromPlain{};
  std::from_chars(plain, p.ptr, fromPlain);
  if (std::memcmp(&fromPlain, &f, sizeof f) != 0) abort();
}

void checkBytes(Arena& arena, std::string_view bytes) {
  valueop::BinaryLiteral lit{bytes};
  // Hexadecimal: x'..' reads back through the hook.
  std::string hex = "x'" + (bytes.empty() ? std::string() : lit.String().substr(2)) + "'";
  auto h = ast::NewHexLiteral(arena, hex);
  if (!h || h->bytes != bytes) abort();
  if (print(ast::NewValueExpr(arena, valueop::Value(*h), "", "")) != hex) abort();
  // Bits: the untrimmed form reads back to the same bytes; the trimmed form
  // to the same bytes without leading zero bytes.
  auto b = ast::NewBitLiteral(arena, lit.ToBitLiteralString(false));
  if (!b || b->bytes != bytes) abort();
  std::string trimmed = print(ast::NewValueExpr(arena, valueop::Value(*b), "", ""));
  auto t = ast::NewBitLiteral(arena, trimmed);
  if (!t) abort();
  size_t lead = bytes.find_first_not_of('\0');
  std::string_view want = lead == std::string_view::npos
                              ? bytes.substr(bytes.size() ? bytes.size() - 1 : 0)
                              : bytes.substr(lead);
  if (t->bytes != want) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  if (size >= 8) {
    double d;
    std::memcpy(&d, data, 8);
    checkFloat(arena, d);
  }
  if (size >= 4) {
    float f;
    std::memcpy(&f, data, 4);
    checkFloat(arena, f);
  }
  checkBytes(arena, std::string_view(reinterpret_cast<const char*>(data), size));
  // Any text: the parsers answer without reading out of bounds.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ast::NewHexLiteral(arena, text);
  (void)ast::NewBitLiteral(arena, text);
  return 0;
}
