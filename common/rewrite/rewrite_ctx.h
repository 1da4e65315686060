// The context a caller passes to the before and after image rewrites of one
// DML statement.
#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace quorin::common::rewrite {

struct RewriteCtx {
  std::string SourceDialect;
  std::string TargetDialect;
  // Set by the before rewrite for DELETE, INSERT and INSERT ALL: the after
  // image is the before image.
  bool InsertOrDelete = false;
  // Set by the before rewrite, cleared by the after rewrite.
  bool IsBefore = false;
  std::any SqlInfo;
  uint64_t DbTxHandler = 0;
};

}  // namespace quorin::common::rewrite
