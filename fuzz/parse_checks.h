// Checks the parser fuzz targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::fuzz {

// A parse of sql answers with statements or an error, never both, and each
// statement's text is a piece of sql; the answer's error text.
template <class R>
std::string CheckParseAnswer(const R& r, std::string_view sql) {
  if (r.err && !r.stmts.empty()) abort();
  for (const auto* s : r.stmts) {
    std::string_view text = s->OriginalText();
    if (!text.empty() &&
        (text.data() < sql.data() || text.data() + text.size() > sql.data() + sql.size())) {
      abort();
    }
  }
  return r.err ? r.err.Text() : std::string();
}

// The round trip quotes names: the default flags print them bare.
inline constexpr uint64_t kQuotedNames = 2049 | 0x100;

// s printed for target with flags; ok says whether it printed, and a refusal
// prints as "!" and its text.
inline std::string PrintStmt(common::ast::StmtNode* s, int32_t target, bool& ok,
                             uint64_t flags = 2049) {
  std::string out;
  common::format::RestoreCtx ctx(flags, &out, common::format::DialectRowOf(target));
  Status st = s->Restore(ctx);
  ok = st.ok();
  if (!ok) out.append("!").append(st.Text());
  return out;
}

// The bytes as the body of a hint comment, parsed twice by a parser of type P
// (made with a session handle of 0 and row): the second answer, every problem
// and every hint printed for target, is the first.
template <class P, class Row>
int FuzzHintComment(const uint8_t* data, size_t size, const Row& row, int32_t target) {
  std::string comment = "/*+ ";
  comment.append(reinterpret_cast<const char*>(data), size);
  comment.append(" */");
  common::Arena arena;
  P p(arena, 0, row);
  std::string first;
  for (int round = 0; round < 2; round++) {
    (void)p.ParseSQL("");
    auto r = p.parseHint(comment);
    std::string all;
    for (const quorin::Error& e : r.errs) all += e.Text() + "\n";
    for (auto* h : r.hints) {
      std::string out;
      common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(target));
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

}  // namespace quorin::fuzz
