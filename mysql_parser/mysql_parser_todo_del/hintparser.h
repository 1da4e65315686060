// The legacy optimizer-hint parser: turns the text of one "/*+ ... */"
// comment into TableOptimizerHint nodes of the MySQL output tree, with the
// errors or warnings met on the way.
//
// A grammar of its own (hint.y, 36 hint words) over the legacy scanner's raw
// tokens with a post-processing step of its own. One hintParser per Parser,
// made on the first hint comment and reused: its grammar stack and
// diagnostic lists keep their storage across comments, and nodes are made in
// the arena of each call.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/cistr.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/lexer.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

namespace hint {
class HintGrammar;
}

// The value cell of the hint grammar. Trivially copyable: a rule without an
// action passes its first symbol's whole cell on.
struct yyhintSymType {
  int offset = 0;
  // The text of an identifier-like token, or a name a rule carries.
  std::string_view ident;
  // The value of an integer token.
  uint64_t number = 0;
  ast::TableOptimizerHint* hint = nullptr;
  common::ast::List<ast::TableOptimizerHint*> hints;
  ast::HintTable table;
  common::ast::List<common::CIStr> modelIdents;
};

static_assert(std::is_trivially_copyable_v<yyhintSymType>);

// The hint lexer: the legacy scanner's raw tokens mapped to hint tokens.
class hintScanner {
 public:
  // Starts over text (the comment without "/*+") with the statement's SQL
  // mode; positions continue from the comment's place in the statement.
  void reset(std::string_view text, common::Arena& arena, common::dbbase::SQLMode mode,
             Pos initPos);
  int Lex(yyhintSymType& v);
  // The syntax error at the current token: ErrParse with "Optimizer hint
  // syntax error at" and the scanner's positional message.
  quorin::Error Errorf();
  void AppendError(quorin::Error err) { s_.AppendError(std::move(err)); }
  void AppendWarn(quorin::Error err) { s_.AppendWarn(std::move(err)); }
  const std::vector<quorin::Error>& Errs() const { return s_.Errs(); }
  const std::vector<quorin::Error>& Warns() const { return s_.Warns(); }

 private:
  // An 8062 error for a token the hints have no use for.
  int invalidToken(std::string_view kind, const Scanner::Raw& r);

  Scanner s_;
  std::string upper_;
};

class hintParser {
 public:
  hintParser();
  ~hintParser();
  hintParser(const hintParser&) = delete;
  hintParser& operator=(const hintParser&) = delete;

  // input is the whole comment, "/*+" and "*/" included; mode the
  // statement scanner's SQL mode; initPos the comment's start in the
  // statement. Nodes are made in arena.
  HintResult parse(std::string_view input, common::dbbase::SQLMode mode, Pos initPos,
                   common::Arena& arena);

  // ---- for the grammar actions ----
  hintScanner& Lexer() { return lexer_; }
  common::Arena& GetArena() { return *arena_; }
  void SetResult(common::ast::List<ast::TableOptimizerHint*> hints) { result_ = hints; }
  // A hint the grammar knows and does not support: warning 8061 naming it.
  void warnUnsupportedHint(std::string_view name);

 private:
  hintScanner lexer_;
  common::Arena* arena_ = nullptr;
  common::ast::List<ast::TableOptimizerHint*> result_;
  std::unique_ptr<hint::HintGrammar> grammar_;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
