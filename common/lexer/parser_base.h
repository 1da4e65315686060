// What the SQL parser objects share: the parse options, the answers, the
// connection character set and collation, the statement result and the
// entry functions ParseSQL, Parse and ParseOneStmt. A dialect's parser
// derives from ParserBase and supplies its scanner, grammar and tree walk.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/charset/encoding.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"

namespace quorin::common::lexer {

class ParserBase;

// A parse option.
class ParseParam {
 public:
  enum class Kind : uint8_t { CharsetConnection, CollationConnection };
  ParseParam(Kind kind, std::string_view name) : kind_(kind), name_(name) {}
  Status ApplyOn(ParserBase& p) const;

 private:
  Kind kind_;
  std::string_view name_;
};

// The connection character set: empty means utf8mb4 with the binary
// connection encoding; a name without an encoding also gets the binary one.
inline ParseParam CharsetConnection(std::string_view name) {
  return ParseParam(ParseParam::Kind::CharsetConnection, name);
}
// The connection collation: empty means utf8mb4_bin.
inline ParseParam CollationConnection(std::string_view name) {
  return ParseParam(ParseParam::Kind::CollationConnection, name);
}

struct ParserConfig {
  bool EnableWindowFunction = false;
  bool EnableStrictDoubleTypeCheck = false;
  bool SkipPositionRecording = false;
};

// What ParseSQL answers: statements and warnings, or no statements, the
// warnings and the first error (with a call stack).
struct ParseResult {
  std::vector<ast::StmtNode*> stmts;
  std::vector<quorin::Error> warns;
  quorin::Error err;
};

// Takes each statement as the grammar completes it, in text order, in place
// of the statement list (see ParserBase::SetStmtSink).
class StmtSink {
 public:
  virtual void Take(ast::StmtNode* s) = 0;

 protected:
  ~StmtSink() = default;
};

struct ParseOneResult {
  ast::StmtNode* stmt = nullptr;
  quorin::Error err;
};

class ParserBase {
 public:
  explicit ParserBase(Arena& arena) : arena_(&arena) {}
  virtual ~ParserBase() = default;
  ParserBase(const ParserBase&) = delete;
  ParserBase& operator=(const ParserBase&) = delete;

  ParseResult ParseSQL(std::string_view sql, std::initializer_list<ParseParam> params = {});
  ParseResult Parse(std::string_view sql, std::string_view charset, std::string_view collation);
  // Exactly one statement, else the dialect's syntax error.
  ParseOneResult ParseOneStmt(std::string_view sql, std::string_view charset,
                              std::string_view collation);

  void SetStrictDoubleTypeCheck(bool on) { strictDoubleFieldType_ = on; }
  void SetParserConfig(const ParserConfig& c);
  // While a sink is set, ParseSQL hands each statement to it as soon as the
  // grammar completes it, with its flags set, and answers no statements. It
  // stops handing over once the parse has an error (null removes the sink).
  void SetStmtSink(StmtSink* sink) { sink_ = sink; }

  // ---- for the grammar actions and options ----
  Arena& GetArena() { return *arena_; }
  // Makes later parses build in arena.
  void SetArena(Arena& arena) { arena_ = &arena; }
  std::string_view Src() const { return src_; }
  void AppendResult(ast::StmtNode* s) {
    if (sink_ != nullptr) {
      handOver(s);
    } else {
      result_.push_back(s);
    }
  }
  const std::string& Charset() const { return charset_; }
  const std::string& Collation() const { return collation_; }
  void SetCharset(std::string_view cs) { charset_.assign(cs); }
  void SetCollation(std::string_view co) { collation_.assign(co); }
  bool StrictDoubleFieldType() const { return strictDoubleFieldType_; }
  bool& ExplicitCharset() { return explicitCharset_; }
  // The connection encoding of the scanner.
  virtual void SetConnection(const charset::Encoding* enc) = 0;

 protected:
  // ---- what a dialect supplies ----
  virtual void resetScanner(std::string_view sql) = 0;
  virtual void runGrammar() = 0;
  virtual const std::vector<quorin::Error>& scannerErrs() const = 0;
  virtual const std::vector<quorin::Error>& scannerWarns() const = 0;
  // Fills the flag words of a parsed statement; may throw the depth error.
  virtual void setFlags(ast::StmtNode* s) = 0;
  virtual quorin::Error syntaxError() const = 0;
  virtual void applyScanConfig(bool windowFunc, bool skipPositionRecording) = 0;
  // After the sink took a statement: its tree may be given back, so the
  // parser forgets what it shares between statements.
  virtual void handedOver() {}

 private:
  void handOver(ast::StmtNode* s);

 protected:
  Arena* arena_;
  StmtSink* sink_ = nullptr;
  quorin::Error flagsErr_;  // the sink's first statement its flag walk refused
  std::string charset_ = "utf8mb4";
  std::string collation_ = "utf8mb4_bin";
  std::vector<ast::StmtNode*> result_;
  std::string_view src_;
  bool explicitCharset_ = false;
  bool strictDoubleFieldType_ = true;
};

// A ParserBase over a scanner of type S: the scanner's options and the hooks
// every dialect answers from its scanner.
template <class S>
class ScannerParserBase : public ParserBase {
 public:
  using ParserBase::ParserBase;

  void SetSQLMode(dbbase::SQLMode mode) { lexer_.SetSQLMode(mode); }
  void EnableWindowFunc(bool on) { lexer_.EnableWindowFunc(on); }
  S& Lexer() { return lexer_; }
  void SetConnection(const charset::Encoding* enc) override { lexer_.SetConnection(enc); }

 protected:
  void resetScanner(std::string_view sql) override { lexer_.reset(sql, this->arena_); }
  const std::vector<quorin::Error>& scannerErrs() const override { return lexer_.Errs(); }
  const std::vector<quorin::Error>& scannerWarns() const override { return lexer_.Warns(); }
  void applyScanConfig(bool windowFunc, bool skipPositionRecording) override {
    lexer_.EnableWindowFunc(windowFunc);
    lexer_.SetSkipPositionRecording(skipPositionRecording);
  }

  S lexer_;
};

}  // namespace quorin::common::lexer
