// Scope guards of the printers: what a printer opened is closed on every way
// out, failures included.
#pragma once

#include <optional>

#include "common/format/format.h"

namespace quorin::common::ast::print {

// Closes a CTE name scope when the printer that opened it ends.
class CteScope {
 public:
  CteScope() = default;
  CteScope(const CteScope&) = delete;
  CteScope& operator=(const CteScope&) = delete;
  void Open(format::RestoreCtx& ctx) {
    if (!restore_) restore_.emplace(ctx.RestoreCTEFunc());
  }
  ~CteScope() {
    if (restore_) (*restore_)();
  }

 private:
  std::optional<format::CTENameRestore> restore_;
};

// Writes "(" now (when open) and the closing parenthesis when the printer ends.
class CloseParen {
 public:
  CloseParen(format::RestoreCtx& ctx, bool open) : ctx_(open ? &ctx : nullptr) {
    if (ctx_ != nullptr) ctx_->WritePlain("(");
  }
  CloseParen(const CloseParen&) = delete;
  CloseParen& operator=(const CloseParen&) = delete;
  ~CloseParen() {
    if (ctx_ != nullptr) ctx_->WritePlain(")");
  }

 private:
  format::RestoreCtx* ctx_;
};

}  // namespace quorin::common::ast::print
