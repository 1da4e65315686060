// The PL/SQL printing context: an output buffer, a flag word and the
// target's row, through which the PL/SQL statement tree prints itself.
//
// Identifiers (Name) print bare or double-quoted; embedded Oracle nodes and
// types print through the SQL printer (RestoreCtx) with fixed flags. A
// failure of the SQL printer keeps the text written before it, printing goes
// on, and the first failure is recorded: callers answering a printed text
// fail with it (Err, CloseAndGetString) instead of answering partial SQL.
#pragma once

#include <any>

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/ast/node.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser::plsql::sql::sem::tree {

using FmtFlags = int64_t;
inline constexpr FmtFlags FmtSimple = 0;
inline constexpr FmtFlags FmtBareStrings = 2;
inline constexpr FmtFlags FmtBareIdentifiers = 4;
inline constexpr FmtFlags FmtBareReservedKeywords = 8;
inline constexpr FmtFlags FmtHideConstants = 0x400;
inline constexpr FmtFlags FmtAnonymize = 0x800;
inline constexpr FmtFlags FmtAlwaysQualifyTableNames = 0x1000;
inline constexpr FmtFlags FmtAlwaysGroupExprs = 0x2000;
inline constexpr FmtFlags FmtMarkRedactionNode = FmtFlags{1} << 24;
inline constexpr FmtFlags flagsRequiringAnnotations = FmtAlwaysQualifyTableNames;

inline bool HasFlags(FmtFlags f, FmtFlags subset) { return (f & subset) == subset; }
inline bool HasAnyFlags(FmtFlags f, FmtFlags subset) { return (f & subset) != 0; }
// The low four bits, handed to identifier encoding.
inline int64_t EncodeFlags(FmtFlags f) { return f & 0xF; }

// Restore flags of embedded Oracle nodes and of types.
inline constexpr uint64_t kOracleNodeRestoreFlags = 0x20801;
inline constexpr uint64_t kTypeRestoreFlags = 2049;

class FmtCtx;

// Anything that prints itself into a context.
template <class T>
concept NodeFormatter = requires(const T& n, FmtCtx& ctx) {
  n.Format(ctx);
};

// Index into Annotations, counted from 1; NoAnnotation names no entry.
using AnnotationIdx = int32_t;
inline constexpr AnnotationIdx NoAnnotation = 0;

// Arbitrary values of one statement, indexed from 1.
class Annotations {
 public:
  Annotations() = default;
  explicit Annotations(AnnotationIdx n) : values_(n > 0 ? static_cast<size_t>(n) : 0) {}
  size_t size() const { return values_.size(); }
  // Index outside 1 to size(): an error value.
  Status Set(AnnotationIdx idx, std::any value);
  Result<const std::any*> Get(AnnotationIdx idx) const;

 private:
  std::vector<std::any> values_;
};

// OPEN's scroll option.
enum class CursorScrollOption : int8_t { UnspecifiedScroll = 0, Scroll = 1, NoScroll = 2 };
// "SCROLL", "NO SCROLL", or an empty text.
std::string_view String(CursorScrollOption o);

// A construct the grammar does not implement, wrapping the positioned error.
class UnsupportedError final : public ErrorBase {
 public:
  UnsupportedError(quorin::Error err, std::string featureName)
      : Err(std::move(err)), FeatureName(std::move(featureName)) {}
  quorin::Error Err;
  std::string FeatureName;

  std::string Text() const override { return Err.Text(); }
  bool IsCauser() const override { return true; }
  quorin::Error Cause() const override { return Err; }
  quorin::Error Unwrap() const override { return Err; }
};
quorin::Error NewUnsupportedError(quorin::Error err, std::string featureName);

// A PL/SQL identifier: prints bare when it is a bare identifier, else quoted.
struct Name {
  std::string_view Text;

  void Format(FmtCtx& ctx) const;
  std::string String() const;
  // NormalizeName of the text.
  std::string Normalize() const;
  friend bool operator==(Name a, Name b) { return a.Text == b.Text; }
};

using FmtCtxOption = std::function<void(FmtCtx&)>;
// The option that makes a context print for the target's row.
FmtCtxOption WithTargetRow(const common::convert::TargetRow& row);

class FmtCtx {
 public:
  // A zero context: FmtSimple, the row of no target.
  FmtCtx();
  explicit FmtCtx(const common::convert::TargetRow& row, FmtFlags flags = FmtSimple);
  FmtCtx(const FmtCtx&) = delete;
  FmtCtx& operator=(const FmtCtx&) = delete;

  // The text written so far; writers append at its end.
  std::string Buffer;

  FmtFlags Flags() const { return flags_; }
  bool HasFlags(FmtFlags subset) const { return tree::HasFlags(flags_, subset); }
  bool HasAnyFlags(FmtFlags subset) const { return tree::HasAnyFlags(flags_, subset); }
  // Runs fn with flags set, restoring the current flags afterwards.
  Status WithFlags(FmtFlags flags, const std::function<Status()>& fn);
  std::string_view SetLocation(std::string_view zone);
  void SetAnnotations(Annotations* ann) { ann_ = ann; }
  Annotations* GetAnnotations() const { return ann_; }
  void SetIndexedVarFormat(void (*fn)(FmtCtx&, int64_t)) { indexedVarFormat_ = fn; }

  const common::convert::TargetRow& Row() const { return *row_; }
  void SetTargetRow(const common::convert::TargetRow& row) { row_ = &row; }

  // Prints a node by its own form (parenthesised under FmtAlwaysGroupExprs
  // when it is an Oracle expression other than a function call).
  template <NodeFormatter T>
  void FormatNode(const T& n) {
    if (common::StackRunsShort()) {
      RecordFailure(Status(common::StackDepthError()));
      return;
    }
    constexpr bool isExpr = std::is_base_of_v<common::ast::ExprNode, T>;
    bool group = false;
    if constexpr (isExpr) group = HasFlags(FmtAlwaysGroupExprs) && !isOracleFuncCall(n);
    if (group) Buffer.push_back('(');
    n.Format(*this);
    if (group) Buffer.push_back(')');
  }
  template <NodeFormatter T>
  void FormatNodeSummary(const T& n) {
    FormatNode(n);
  }
  // A required member: absent is a recorded failure naming where.
  template <NodeFormatter T>
  void FormatNodeP(const T* n, std::string_view where) {
    if (n == nullptr) {
      RecordFailure(common::ast::Absent(where));
      return;
    }
    FormatNode(*n);
  }
  void FormatName(std::string_view name) { FormatNode(Name{name}); }
  void FormatNameP(const std::string_view* name) { FormatNode(Name{*name}); }
  // "'", the text (or "_" under FmtHideConstants) with inner quotes doubled, "'".
  void FormatStringConstant(std::string_view s);
  template <class... A>
  void Printf(std::string_view format, A&&... a) {
    const size_t at = Buffer.size();
    if constexpr (sizeof...(A) == 0) {
      common::strfmt::AppendFormat(Buffer, format, {});
    } else {
      const common::strfmt::Arg arr[] = {common::strfmt::Arg(std::forward<A>(a))...};
      common::strfmt::AppendFormat(Buffer, format, arr);
    }
    separateAt(at);
  }
  void WriteString(std::string_view s) {
    if (!s.empty()) Separate(s.front());
    Buffer.append(s);
  }
  void WriteByte(char c) {
    Separate(c);
    Buffer.push_back(c);
  }
  // A piece of the source as read, without the white space around it, so
  // that the printed text reads back to the same piece.
  void WriteRaw(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return;
    WriteString(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
  }
  // Called before appending text that starts with first: a blank keeps the
  // last byte and first from opening a comment ("--", "/*").
  void Separate(char first) {
    if (!Buffer.empty() && common::format::OpensComment(Buffer.back(), first)) {
      Buffer.push_back(' ');
    }
  }

  // Prints n shortened to about maximum bytes, closing what the cut left open.
  template <NodeFormatter T>
  void formatLimitLength(const T& n, size_t maximum) {
    FmtCtx* sub = takeSubCtx();
    sub->FormatNode(n);
    appendLimited(*sub, maximum);
  }

  // An embedded Oracle node through the SQL printer (flags 0x20801).
  void FormatOracleNode(common::ast::Node* n);
  // A type through the SQL printer (flags 2049).
  void FormatOracleTypeReference(const common::types::FieldType* t);

  // The first printing failure, ok when none.
  const Status& Err() const { return err_; }
  void RecordFailure(Status st);

  // Empties the buffer (keeping its storage), resets every other field and
  // gives the context back to the pool; the caller must not use it again.
  void Close();
  // The text, or the recorded failure; then Close.
  Result<std::string> CloseAndGetString();

 private:
  friend struct Name;
  friend Result<FmtCtx*> NewFmtCtx(FmtFlags flags, std::span<const FmtCtxOption> options);
  template <class T>
  static bool isOracleFuncCall(const T& n);
  FmtCtx* takeSubCtx();
  // Separate for text already appended at offset at.
  void separateAt(size_t at) {
    if (at > 0 && at < Buffer.size() && common::format::OpensComment(Buffer[at - 1], Buffer[at])) {
      Buffer.insert(at, 1, ' ');
    }
  }
  void appendLimited(FmtCtx& sub, size_t maximum);
  void reset();

  std::string_view location_;
  FmtFlags flags_ = FmtSimple;
  Annotations* ann_ = nullptr;
  void (*indexedVarFormat_)(FmtCtx&, int64_t) = nullptr;
  char scratch_[64] = {};
  const common::convert::TargetRow* row_;
  Status err_;
};

// A context from the process-wide pool with flags and the options applied;
// "no Annotations provided" when the flags require annotations and none were set.
Result<FmtCtx*> NewFmtCtx(FmtFlags flags, std::span<const FmtCtxOption> options = {});

// Prints n into a pooled context and answers its text (or its failure).
template <NodeFormatter T>
Result<std::string> AsStringWithFlags(const T& n, FmtFlags flags,
                                      std::span<const FmtCtxOption> options = {}) {
  Result<FmtCtx*> ctx = NewFmtCtx(flags, options);
  if (!ctx) return Unexpected(ctx.error());
  (*ctx)->FormatNode(n);
  return (*ctx)->CloseAndGetString();
}

// Whether the Oracle expression is a function call (defined with the
// Oracle tree's kinds).
bool IsOracleFuncCallExpr(const common::ast::Node* n);

template <class T>
bool FmtCtx::isOracleFuncCall(const T& n) {
  return IsOracleFuncCallExpr(&n);
}

}  // namespace quorin::oracle_parser::plsql::sql::sem::tree
