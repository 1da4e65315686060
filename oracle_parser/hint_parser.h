// The optimizer-hint parser: turns the text of one "/*+ ... */" comment into
// TableOptimizerHint nodes, with the errors or warnings met on the way.
//
// A small grammar of its own (hint.y) over a thin lexer that reuses the
// Oracle scanner's character rules and maps its tokens to the hint tokens.
// One hintParser per Parser, made on the first hint comment and reused: its
// grammar stack and diagnostic lists keep their storage across comments, and
// nodes are made in the arena of each call.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "common/lexer/hint_record.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser {

namespace hint {
class HintGrammar;
}

using common::lexer::HintRecord;
using common::lexer::HintTableRecord;

// The text a hint lexer error gives for a token the hints have no use for,
// from the token's grammar name.
using HintTokenLabel = std::string (*)(std::string_view grammarName);

// The value cell of the hint grammar. Trivially copyable: a rule without an
// action passes its first symbol's whole cell on.
struct yyhintSymType {
  int offset = 0;
  // The text of an identifier-like token, or a name a rule carries.
  std::string_view ident;
  // The value of an integer token.
  uint64_t number = 0;
  HintRecord* hint = nullptr;
  common::ast::List<HintRecord*> hints;
  HintTableRecord table;
  common::ast::List<common::CIStr> modelIdents;
};

static_assert(std::is_trivially_copyable_v<yyhintSymType>);

// The hint lexer: the Oracle scanner with its own token mapping and error
// text. Its diagnostics are the scanner's lists.
class hintScanner {
 public:
  // Starts over text (the comment without "/*+") with the statement's SQL
  // mode; positions continue from the comment's place in the statement.
  void reset(std::string_view text, common::Arena& arena, common::dbbase::SQLMode mode,
             Pos initPos);
  // Drops the references to the last text and arena.
  void Release() { s_.reset({}, nullptr); }
  int Lex(yyhintSymType& v);
  // The syntax error at the current token: ErrParse with "Optimizer hint
  // syntax error at" and the scanner's positional message.
  quorin::Error Errorf();
  void AppendError(quorin::Error err) { s_.AppendError(std::move(err)); }
  void AppendWarn(quorin::Error err) { s_.AppendWarn(std::move(err)); }
  const std::vector<quorin::Error>& Errs() const { return s_.Errs(); }
  const std::vector<quorin::Error>& Warns() const { return s_.Warns(); }
  // Names unusable tokens in the 8062 error; by default the grammar name.
  void SetTokenLabel(HintTokenLabel label) { label_ = label; }
  // Whether MAX_EXECUTION_TIME and SET_VAR, which only MySQL text names, are
  // hint words.
  void SetMysqlHints(bool on) { mysqlHints_ = on; }

 private:
  // An 8062 error for a token the hints have no use for.
  int invalidToken(std::string_view kind, const Scanner::Raw& r);

  Scanner s_;
  HintTokenLabel label_ = nullptr;
  bool mysqlHints_ = false;
};

class hintParser {
 public:
  hintParser();
  ~hintParser();
  hintParser(const hintParser&) = delete;
  hintParser& operator=(const hintParser&) = delete;

  struct Result {
    common::ast::List<ast::TableOptimizerHint*> hints;
    // The errors, or the warnings when there are none; valid until the next
    // parse.
    std::span<const quorin::Error> errs;
  };

  // input is the whole comment, "/*+" and "*/" included; mode the
  // statement scanner's SQL mode; initPos the comment's start in the
  // statement. Nodes are made in arena.
  Result parse(std::string_view input, common::dbbase::SQLMode mode, Pos initPos,
               common::Arena& arena);
  // The same parse, answering the grammar's records instead of nodes;
  // label names unusable tokens in errors (nullptr: the grammar name);
  // mysqlHints also reads the hints only MySQL text names.
  struct RecordResult {
    common::ast::List<HintRecord*> hints;
    std::span<const quorin::Error> errs;
  };
  RecordResult parseRecords(std::string_view input, common::dbbase::SQLMode mode, Pos initPos,
                            common::Arena& arena, HintTokenLabel label = nullptr,
                            bool mysqlHints = false);
  // Drops every reference to the last parse's text, hints and arena.
  void Release();

  // ---- for the grammar actions ----
  hintScanner& Lexer() { return lexer_; }
  common::Arena& GetArena() { return *arena_; }
  void SetResult(common::ast::List<HintRecord*> hints) { result_ = hints; }

 private:
  hintScanner lexer_;
  common::Arena* arena_ = nullptr;
  common::ast::List<HintRecord*> result_;
  std::unique_ptr<hint::HintGrammar> grammar_;
};

}  // namespace quorin::oracle_parser
