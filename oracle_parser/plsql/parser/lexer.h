// The lexer bridge: hands the PL/SQL token list to the grammar, cuts the text
// of embedded SQL, expressions and types out of it for the Oracle parser, and
// records the located parse error.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/errors/error.h"
#include "oracle_parser/plsql/parser/lexbase/tokens.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"
#include "oracle_parser/plsql/scanner/scanner.h"

namespace quorin::oracle_parser {
class Parser;
}

namespace quorin::oracle_parser::plsql::parser {

using scanner::ScanToken;
namespace tree = plpgsqltree;

// The automaton's look-ahead as the bridge sees it.
class Lookahead {
 public:
  virtual bool HasLookahead() const = 0;
  virtual void ClearLookahead() = 0;

 protected:
  ~Lookahead() = default;
};

// The token range of one SQL construct and the terminator that ended it
// (0 when the list ended first).
// The tokens of one scanned text: a head buffer (the caller's), then chunks
// of the request arena, each twice the one before up to kMaxChunk tokens. An
// append never moves a token, so a long text is never copied.
class TokenRun {
 public:
  // The first chunk's tokens, and the most a chunk holds.
  static constexpr std::size_t kChunk = 64;
  static constexpr std::size_t kMaxChunk = 4096;

  TokenRun() = default;
  // The tokens of toks, in place.
  explicit TokenRun(std::span<ScanToken> toks)
      : head_(toks.data()), headLen_(toks.size()), size_(toks.size()) {}
  // Appends fill buf (n tokens) first.
  TokenRun(ScanToken* buf, std::size_t n) : head_(buf), headLen_(n) {}

  void push_back(common::Arena& arena, const ScanToken& t) {
    if (size_ < headLen_) {
      head_[size_++] = t;
      return;
    }
    const std::size_t i = size_ - headLen_;
    if (i == start(chunks_.size())) {
      chunks_.push_back_sole(arena, arena.NewArray<ScanToken>(chunkSize(chunks_.size())));
    }
    const std::size_t k = chunks_.size() - 1;
    chunks_[k][i - start(k)] = t;
    ++size_;
  }
  std::size_t size() const { return size_; }
  const ScanToken& operator[](std::size_t i) const {
    if (i < headLen_) return head_[i];
    i -= headLen_;
    const std::size_t k = i < start(kDoublings)
                              ? static_cast<std::size_t>(std::bit_width(i / kChunk + 1)) - 1
                              : kDoublings + (i - start(kDoublings)) / kMaxChunk;
    return chunks_[k][i - start(k)];
  }

 private:
  // Chunks 0 .. kDoublings-1 double; the rest hold kMaxChunk tokens.
  static constexpr std::size_t kDoublings = std::bit_width(kMaxChunk / kChunk) - 1;
  static constexpr std::size_t chunkSize(std::size_t k) {
    return k < kDoublings ? kChunk << k : kMaxChunk;
  }
  // The index of chunk k's first token.
  static constexpr std::size_t start(std::size_t k) {
    return k <= kDoublings ? kChunk * ((std::size_t{1} << k) - 1)
                           : start(kDoublings) + (k - kDoublings) * kMaxChunk;
  }

  ScanToken* head_ = nullptr;
  std::size_t headLen_ = 0;
  common::ast::List<ScanToken*> chunks_;
  std::size_t size_ = 0;
};

// The tokens of one text as the parse reads them: scanned as far as it asks
// and held from a low mark on, in a ring that grows to the widest stretch the
// parse keeps, so that a long text never holds all its tokens at once. Token
// offsets count from the first token's; the text ends where its last token
// does (or, after a lexical error, at the end of the input).
class TokenWindow {
 public:
  // The tokens of scanner's input (it must outlive the parse).
  void Start(scanner::PLpgSQLScanner& scanner);
  // The tokens of run, over in (the text of run's tokens).
  void Start(std::string_view in, const TokenRun& run);
  void Clear();

  // Whether token i exists; scans up to it. i is at or above the low mark.
  bool Has(int i) {
    while (i >= hi_ && !done_) scanOne();
    return i < hi_;
  }
  // Token i, for Has(i).
  const ScanToken& At(int i) const {
    return ring_[static_cast<std::size_t>(i) & (ring_.size() - 1)];
  }
  // The number of tokens; for a text scanned to its end.
  int Count() const { return hi_; }
  // Tokens before i are not read again.
  void DropBelow(int i) { lo_ = std::max(lo_, std::min(i, hi_)); }
  // The text: up to its end once scanned to it, else the rest of the input.
  std::string_view Text() const { return text_; }
  // Scans to the end of the text.
  void Finish() {
    while (!done_) scanOne();
  }

 private:
  void scanOne();
  void push(const ScanToken& t);

  scanner::PLpgSQLScanner* scanner_ = nullptr;
  std::string_view text_;
  std::size_t start_ = 0;
  // Ring slot i & (size - 1) holds token i, for lo_ <= i < hi_.
  std::vector<ScanToken> ring_;
  int lo_ = 0;
  int hi_ = 0;
  bool done_ = true;
};

struct ConstructRange {
  int start = 0;
  int end = 0;
  int32_t terminator = 0;
};

struct TextAndTerminator {
  std::string_view text;
  int32_t terminator = 0;
};

struct TargetNames {
  common::ast::List<tree::Name> names;
  int next = 0;
};

class lexer {
 public:
  lexer();
  ~lexer();
  lexer(const lexer&) = delete;
  lexer& operator=(const lexer&) = delete;

  // Starts a parse of in (its tokens' offsets count from its start). Nodes and
  // texts made for embedded fragments live in arena; qQuote: the fragments
  // read q'[...]' strings.
  void init(std::string_view in, const TokenRun& tokens, Lookahead* automaton, common::Arena& arena,
            uint64_t dbTxHandler, bool qQuote);
  // As init, over the tokens scanner gives from its next one on, read as
  // the parse asks for them.
  void initScanning(scanner::PLpgSQLScanner& scanner, Lookahead* automaton, common::Arena& arena,
                    uint64_t dbTxHandler, bool qQuote);
  void cleanup();

  // ---- the automaton's side ----
  int32_t Lex(ScanToken& tok);
  void Error(std::string_view message);

  // ---- for the grammar actions ----
  ScanToken Peek() const;
  ScanToken lastToken() const;
  void PushBack(int n);
  void SetStmt(tree::Statement* stmt) { stmt_ = stmt; }
  tree::Statement* Stmt() const { return stmt_; }
  int LastPos() const { return lastPos_; }
  // The text; up to its last token once the parse has read to it.
  std::string_view In() const { return tokens_.Text(); }
  common::Arena& GetArena() { return *arena_; }
  int64_t NumPlaceholders() const { return numPlaceholders_; }
  int64_t& NumPlaceholdersRef() { return numPlaceholders_; }
  sql::sem::tree::AnnotationIdx& NumAnnotations() { return numAnnotations_; }

  Result<ConstructRange> readSQLConstruct(bool isExpr, bool allowEmpty,
                                          std::initializer_list<int32_t> terminators);
  std::string_view getStr(int start, int end) const;
  Result<TextAndTerminator> ReadSqlExpr(std::initializer_list<int32_t> terminators);
  Result<TextAndTerminator> ReadSqlStatement(std::initializer_list<int32_t> terminators);
  Result<std::string_view> ReadReturnExpr();
  Result<int32_t> findFirstOccurrence(std::initializer_list<int32_t> terminators);

  Result<tree::Execute*> MakeExecSqlStmt();
  Result<tree::DynamicExecute*> MakeDynamicExecuteStmt();
  Result<tree::Statement*> MakeFetchOrMoveStmt(bool isMove);
  Result<tree::IntForLoopControl*> ReadIntegerForLoopControl();
  Result<TargetNames> readTarget(int start, int end);

  Result<common::ast::ExprNode*> ParseExpr(std::string_view text);
  Result<common::types::FieldType*> ParseTypeName(std::string_view text);
  // A statement's text through ParseSQL (the first statement) or a query's
  // through Parse (exactly one statement).
  Result<common::ast::StmtNode*> ParseStatement(std::string_view text);
  Result<common::ast::StmtNode*> ParseQuery(std::string_view text);
  // Every statement of the text, through Parse.
  Result<std::vector<common::ast::StmtNode*>> ParseSQLList(std::string_view text);
  Status checkLoopLabels(std::string_view start, std::string_view end) const;

  void setErr(const quorin::Error& err);
  // Records the coded nesting error at the token at lastPos.
  void DepthError(size_t limit);
  quorin::Error Unimplemented(std::string_view feature);
  const quorin::Error& LastError() const { return lastError_; }

  static quorin::Error PopulateErrorDetails(const ScanToken& tok, const quorin::Error& cause,
                                            std::string_view text);

 private:
  void stepBackOverLookahead();
  void record(const quorin::Error& cause);
  oracle_parser::Parser& sqlParser();

  void start(Lookahead* automaton, common::Arena& arena, uint64_t dbTxHandler, bool qQuote);

  // Mutable: reading a token scans up to it.
  mutable TokenWindow tokens_;
  int lastPos_ = -1;
  tree::Statement* stmt_ = nullptr;
  int64_t numPlaceholders_ = 0;
  sql::sem::tree::AnnotationIdx numAnnotations_ = 0;
  quorin::Error lastError_;
  Lookahead* parser_ = nullptr;
  common::Arena* arena_ = nullptr;
  uint64_t dbTxHandler_ = 0;
  bool qQuote_ = false;
  std::unique_ptr<oracle_parser::Parser> sqlParser_;
};

}  // namespace quorin::oracle_parser::plsql::parser
