#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

#include <memory>
#include <mutex>

#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/plsql/parser/lexbase/encode.h"

namespace quorin::oracle_parser::plsql::sql::sem::tree {

namespace lexbase = parser::lexbase;
using common::convert::TargetRow;

// ---- small types ----

Status Annotations::Set(AnnotationIdx idx, std::any value) {
  if (idx < 1 || static_cast<size_t>(idx) > values_.size()) {
    return Status(common::errors::Errorf("annotation index %d out of range", idx));
  }
  values_[static_cast<size_t>(idx) - 1] = std::move(value);
  return Status::OK();
}

Result<const std::any*> Annotations::Get(AnnotationIdx idx) const {
  if (idx < 1 || static_cast<size_t>(idx) > values_.size()) {
    return Unexpected(common::errors::Errorf("annotation index %d out of range", idx));
  }
  return &values_[static_cast<size_t>(idx) - 1];
}

std::string_view String(CursorScrollOption o) {
  switch (o) {
    case CursorScrollOption::Scroll:
      return "SCROLL";
    case CursorScrollOption::NoScroll:
      return "NO SCROLL";
    default:
      return "";
  }
}

quorin::Error NewUnsupportedError(quorin::Error err, std::string featureName) {
  return quorin::Error(std::make_shared<UnsupportedError>(std::move(err), std::move(featureName)));
}

bool IsOracleFuncCallExpr(const common::ast::Node* n) {
  return common::ast::isa<oracle_parser::ast::FuncCallExpr>(n);
}

void Name::Format(FmtCtx& ctx) const {
  if (ctx.HasFlags(FmtAnonymize) && !Text.starts_with("__more")) {
    ctx.WriteByte('_');
    return;
  }
  const size_t at = ctx.Buffer.size();
  lexbase::EncodeRestrictedSQLIdent(ctx.Buffer, Text, EncodeFlags(ctx.Flags()));
  ctx.separateAt(at);
}

std::string Name::String() const {
  Result<std::string> s = AsStringWithFlags(*this, FmtSimple);
  return s ? *s : std::string();
}

std::string Name::Normalize() const { return lexbase::NormalizeName(Text); }

FmtCtxOption WithTargetRow(const TargetRow& row) {
  const TargetRow* r = &row;
  return [r](FmtCtx& ctx) { ctx.SetTargetRow(*r); };
}

// ---- the pool ----

namespace {

// Idle contexts kept at most; more are dropped.
constexpr size_t kPoolKeep = 64;

class CtxPool {
 public:
  CtxPool() { put(take()); }
  std::unique_ptr<FmtCtx> take() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (!idle_.empty()) {
        std::unique_ptr<FmtCtx> c = std::move(idle_.back());
        idle_.pop_back();
        return c;
      }
    }
    return std::make_unique<FmtCtx>();
  }
  void put(std::unique_ptr<FmtCtx> c) {
    std::lock_guard<std::mutex> lock(mu_);
    if (idle_.size() < kPoolKeep) idle_.push_back(std::move(c));
  }

 private:
  std::mutex mu_;
  std::vector<std::unique_ptr<FmtCtx>> idle_;
};

CtxPool& fmtCtxPool() {
  static CtxPool pool;
  return pool;
}

// The pool starts with one context at load time.
[[maybe_unused]] const bool poolReady = (fmtCtxPool(), true);

quorin::Error noAnnotations() {
  return common::errors::AddStack(common::errors::New("no Annotations provided"));
}

}  // namespace

// ---- the context ----

FmtCtx::FmtCtx() : row_(&common::convert::TargetRowOf(0)) {}

FmtCtx::FmtCtx(const TargetRow& row, FmtFlags flags) : flags_(flags), row_(&row) {}

Result<FmtCtx*> NewFmtCtx(FmtFlags flags, std::span<const FmtCtxOption> options) {
  FmtCtx* ctx = fmtCtxPool().take().release();
  ctx->flags_ = flags;
  for (const FmtCtxOption& o : options) o(*ctx);
  if (ctx->ann_ == nullptr && HasFlags(flags, flagsRequiringAnnotations)) {
    ctx->Close();
    return Unexpected(noAnnotations());
  }
  return ctx;
}

Status FmtCtx::WithFlags(FmtFlags flags, const std::function<Status()>& fn) {
  if (ann_ == nullptr && tree::HasFlags(flags, flagsRequiringAnnotations)) {
    return Status(noAnnotations());
  }
  const FmtFlags old = flags_;
  flags_ = flags;
  Status st = fn();
  flags_ = old;
  return st;
}

std::string_view FmtCtx::SetLocation(std::string_view zone) {
  std::string_view old = location_;
  location_ = zone;
  return old;
}

void FmtCtx::FormatStringConstant(std::string_view s) {
  WriteByte('\'');
  if (HasFlags(FmtHideConstants)) {
    Buffer.push_back('_');
  } else {
    for (char c : s) {
      if (c == '\'') Buffer.push_back('\'');
      Buffer.push_back(c);
    }
  }
  Buffer.push_back('\'');
}

void FmtCtx::RecordFailure(Status st) {
  if (err_.ok() && !st.ok()) err_ = std::move(st);
}

void FmtCtx::FormatOracleNode(common::ast::Node* n) {
  if (n == nullptr) {
    RecordFailure(common::ast::Absent("embedded Oracle node"));
    return;
  }
  if (common::StackRunsShort()) {
    RecordFailure(Status(common::StackDepthError()));
    return;
  }
  std::string out;
  common::format::RestoreCtx rc(common::format::RestoreFlags(kOracleNodeRestoreFlags), &out,
                                row_->Print);
  Status st = n->Restore(rc);
  WriteString(out);
  RecordFailure(std::move(st));
}

void FmtCtx::FormatOracleTypeReference(const common::types::FieldType* t) {
  if (t == nullptr) {
    RecordFailure(common::ast::Absent("type"));
    return;
  }
  std::string out;
  common::format::RestoreCtx rc(common::format::RestoreFlags(kTypeRestoreFlags), &out, row_->Print);
  Status st = t->Restore(rc);
  WriteString(out);
  RecordFailure(std::move(st));
}

FmtCtx* FmtCtx::takeSubCtx() {
  FmtCtx* sub = fmtCtxPool().take().release();
  sub->flags_ = flags_;
  sub->ann_ = ann_;
  sub->row_ = row_;
  return sub;
}

void FmtCtx::appendLimited(FmtCtx& sub, size_t maximum) {
  RecordFailure(sub.err_);
  const std::string t = sub.Buffer;
  sub.Close();
  if (t.size() <= maximum) {
    Buffer.append(t);
    return;
  }
  std::string r = t.substr(0, maximum);
  r.append("...");
  auto balanced = [&r] {
    size_t open = 0, close = 0;
    for (char c : r) {
      if (c == '(') open++;
      if (c == ')') close++;
    }
    return close >= open;
  };
  if (!balanced()) {
    for (size_t i = maximum; i < t.size(); i++) {
      if (t[i] != ')') continue;
      r.push_back(')');
      if (i + 1 < t.size() && t[i + 1] != ')') r.append("...");
      if (balanced()) break;
    }
  }
  Buffer.append(r);
}

void FmtCtx::reset() {
  Buffer.clear();
  location_ = {};
  flags_ = FmtSimple;
  ann_ = nullptr;
  indexedVarFormat_ = nullptr;
  std::fill(std::begin(scratch_), std::end(scratch_), '\0');
  row_ = &common::convert::TargetRowOf(0);
  err_ = Status::OK();
}

void FmtCtx::Close() {
  reset();
  fmtCtxPool().put(std::unique_ptr<FmtCtx>(this));
}

Result<std::string> FmtCtx::CloseAndGetString() {
  Status st = err_;
  std::string s = Buffer;
  Close();
  if (!st.ok()) return Unexpected(st.error());
  return s;
}

}  // namespace quorin::oracle_parser::plsql::sql::sem::tree
