// Any script splits without fault; the units hold every non-blank character of
// the script in order, and the incremental block test agrees with the pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/rewrite/plsql.h"
#include "oracle_parser/splitter.h"

namespace {

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool ValidAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view sql(reinterpret_cast<const char*>(data), size);
  auto units = quorin::oracle_parser::SplitOracleSql(sql, size % 2 == 1);
  if (!ValidAscii(sql)) return 0;
  std::string joined, compact;
  for (const auto& u : units) {
    if (u.Type < 0 || u.Type > 6 || u.Stmt.empty()) abort();
    joined += u.Stmt;
  }
  std::string joinedCompact;
  for (char c : joined) {
    if (!Blank(c)) joinedCompact += c;
  }
  bool dropSlash = size % 2 == 1;
  for (char c : sql) {
    if (!Blank(c)) compact += c;
  }
  if (!dropSlash && joinedCompact != compact) abort();
  quorin::common::rewrite::PlsqlBlockMatcher m;
  for (char c : sql) m.Feed(static_cast<unsigned char>(c));
  if (m.Matched() != quorin::common::rewrite::IsPlsqlBlock(sql)) abort();
  return 0;
}
