// Any bytes as the body of a hint comment give hints or problems, never a
// crash; every hint prints, and a second parse on the same parser answers
// as the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  namespace lp = mysql_parser::mysql_parser_todo_del;
  std::string comment = "/*+ ";
  comment.append(reinterpret_cast<const char*>(data), size);
  comment.append(" */");
  common::Arena arena;
  lp::Parser p(arena, 0, lp::ParseRowOf(common::constant::OCEAN_BASE_MYSQL));
  std::string first;
  for (int round = 0; round < 2; round++) {
    (void)p.ParseSQL("");
    lp::HintResult r = p.parseHint(comment);
    std::string all;
    for (const quorin::Error& e : r.errs) all += e.Text() + "\n";
    for (lp::ast::TableOptimizerHint* h : r.hints) {
      std::string out;
      common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(8));
      Status st = h->Restore(ctx);
      all += st.ok() ? out : "!" + st.Text();
      all += "\n";
    }
    if (round == 0) {
      first = all;
    } else if (all != first) {
      abort();
    }
  }
  return 0;
}
