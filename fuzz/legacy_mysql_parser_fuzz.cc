// Any bytes give statements or a first error, never both; every statement
// prints for the chosen target, its text is a piece of the input, and its
// print (names in back quotes) parses back to a statement whose print is a
// fixed point (the same text at once for target 8). The first byte chooses
// the target row (1, 8 or 15); the second parse on the same parser answers
// as the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/format/format.h"
#include "fuzz/parse_checks.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace {

namespace lp = quorin::mysql_parser::mysql_parser_todo_del;

constexpr int32_t kTargets[] = {1, 8, 15};

using quorin::fuzz::kQuotedNames;
using quorin::fuzz::PrintStmt;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  if (size == 0) return 0;
  int32_t target = kTargets[data[0] % std::size(kTargets)];
  std::string_view sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  const lp::ParseRow& row = lp::ParseRowOf(target);
  common::Arena arena;
  lp::Parser p(arena, 0, row);
  std::string first;
  for (int round = 0; round < 2; round++) {
    lp::ParseResult r = p.ParseSQL(sql);
    std::string all = fuzz::CheckParseAnswer(r, sql);
    for (common::ast::StmtNode* s : r.stmts) {
      bool ok = false;
      all += PrintStmt(s, target, ok);
      all += '\n';
      std::string mine = PrintStmt(s, target, ok, kQuotedNames);
      if (round == 0 && ok) {
        common::Arena again;
        lp::Parser p2(again, 0, row);
        lp::ParseResult r2 = p2.ParseSQL(mine);
        if (r2.err || r2.stmts.size() != 1) abort();
        bool ok2 = false;
        std::string second = PrintStmt(r2.stmts[0], target, ok2, kQuotedNames);
        if (!ok2) abort();
        // A back-quoted name is a quoted name under ANSI_QUOTES, which
        // targets 1 and 15 print in double quotes: from the second print on
        // the text stays.
        if (target == 8 && second != mine) abort();
        lp::ParseResult r3 = p2.ParseSQL(second);
        if (r3.err || r3.stmts.size() != 1) abort();
        bool ok3 = false;
        if (PrintStmt(r3.stmts[0], target, ok3, kQuotedNames) != second || !ok3) abort();
      }
    }
    if (round == 0) {
      first = all;
    } else if (all != first) {
      abort();
    }
  }
  return 0;
}
