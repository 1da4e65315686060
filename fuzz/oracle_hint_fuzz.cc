// Any bytes inside a hint comment give hints and diagnostics without fault: a
// syntax error leaves no hints, every hint prints or is refused with a
// status, and a second parse on the same parser answers as the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/format/format.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  std::string comment = "/*+";
  comment.append(reinterpret_cast<const char*>(data), size);
  comment.append("*/");
  common::Arena arena;
  oracle_parser::Parser p(arena, 0);
  std::string first;
  for (int round = 0; round < 2; round++) {
    oracle_parser::hintParser::Result r = oracle_parser::parseHint(p, comment);
    std::string all;
    bool syntax = false;
    for (const Error& e : r.errs) {
      std::string text = e.Text();
      if (text.find("Optimizer hint syntax error at") != std::string::npos) syntax = true;
      all.append(text).append("\n");
    }
    if (syntax && !r.hints.empty()) abort();
    for (oracle_parser::ast::TableOptimizerHint* h : r.hints) {
      if (h == nullptr) abort();
      std::string out;
      common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(11), 11);
      if (Status pst = h->Restore(ctx); !pst.ok()) out.append("!").append(pst.Text());
      all.append(out).append("\n");
    }
    if (round == 0) {
      first = all;
    } else if (all != first) {
      abort();
    }
  }
  return 0;
}
