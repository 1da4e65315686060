// Tests: a converter's answer as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/convert/entry.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"

namespace quorin::common::convert::testing {

struct PrintedAnswer {
  std::string text;  // the printed tree, "NONE", or "ERR <code>: <text>"
  format::ConvertCtx ctx;
};

// r printed for the target code, written from source; a failure gives its
// code and text. sql names the input in a failed print's message.
inline PrintedAnswer PrintAnswer(const ConvertOutput& r, int32_t code, int32_t source,
                                 std::string_view sql) {
  PrintedAnswer out{"", r.Ctx};
  if (r.Err) {
    const auto* q = As<errors::QuorinError>(r.Err);
    out.text =
        std::string("ERR ").append(q != nullptr ? q->Code : "?").append(": ").append(r.Err.Text());
    return out;
  }
  if (r.Node == nullptr) return {"NONE", r.Ctx};
  format::RestoreCtx ctx(format::DefaultRestoreFlags, &out.text, format::DialectRowOf(code),
                         source);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << sql << ": " << st.Text();
  return out;
}

}  // namespace quorin::common::convert::testing
