// A printing context kept for a thread's requests (common::ThreadLease): made
// for each request as new, with the request's flags, buffer and rows, and
// holding no buffer or text of a request once released.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/format/format.h"

namespace quorin::common::format {

class ReusedRestoreCtx {
 public:
  ReusedRestoreCtx(RestoreFlags flags, std::string* in, const DialectRow& dialect,
                   int32_t sourceCode = 0);
  void Reset(RestoreFlags flags, std::string* in, const DialectRow& dialect,
             int32_t sourceCode = 0);
  void Release();

  // The context of the current request (only between Reset and Release).
  RestoreCtx& Ctx() { return *ctx_; }
  bool Held() const { return ctx_.has_value(); }

 private:
  std::optional<RestoreCtx> ctx_;
  std::vector<std::string> names_;  // the CTE name list's storage, empty
};

}  // namespace quorin::common::format
