/*
 * Hands PL/SQL tokens to the grammar and cuts out the embedded SQL for the SQL parser. init or
 * initScanning must run first; they fill the token window and reset the state. Lex and the Read
 * methods share one cursor, lastPos_, the index of the last token consumed. Read methods stop in
 * front of their terminator, so the callers step over it. The text between two tokens goes to the
 * Parse methods, which share one reusable SQL parser, and grammar errors end up in lastError_ with
 * their place in the text.
 */
#include "oracle_parser/plsql/parser/lexer.h"

#include <algorithm>
#include <string>

#include "common/dbbase/errname.h"
#include "common/errors/errors.h"
#include "common/terror/terror.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::parser {

using namespace lexbase;  // token ids

namespace {

// The coded parser error 1149 with a message of the grammar or the scanner.
const common::errors::Error& errPlsqlSyntax() {
  // A function-local static is built on first use, which avoids depending on the initialization
  // order of ClassParser in another translation unit.
  static const common::errors::Error e = common::terror::ClassParser.NewStdErr(
      common::dbbase::ErrSyntax, common::dbbase::Message("%s"));
  return e;
}

const common::errors::Error& errPlsqlLexical() {
  static const common::errors::Error e = common::terror::ClassParser.NewStdErr(
      common::dbbase::ErrSyntax, common::dbbase::Message("lexical error: %s"));
  return e;
}

// Makes an error from the message alone, without the code that errPlsqlSyntax carries.
quorin::Error fail(std::string_view msg) { return common::errors::New(std::string(msg)); }

bool isOneOf(int32_t id, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), id) != set.end();
}

std::string_view trimSpace(std::string_view s) {
  auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && sp(s.front())) s.remove_prefix(1);
  while (!s.empty() && sp(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

lexer::lexer() = default;
// Defined where the full Parser type is included, because destroying sqlParser_ needs it.
lexer::~lexer() = default;

// ---- the token window ----

void TokenWindow::Start(scanner::PLpgSQLScanner& scanner) {
  Clear();
  scanner_ = &scanner;
  ScanToken t;
  scanner.Scan(t);
  // Clear has already marked the window as done, so an input without tokens leaves it empty and
  // finished.
  if (t.id == 0) return;
  std::string_view in = scanner.In();
  // The text begins at the first token and token positions count from there. With two leading
  // blanks before begin, start_ is 2 and begin gets position 0.
  start_ = static_cast<std::size_t>(t.pos);
  text_ = in.substr(start_);
  done_ = false;
  t.pos = 0;
  push(t);
  if (t.lexErr) done_ = true;
}

void TokenWindow::Start(std::string_view in, const TokenRun& run) {
  Clear();
  text_ = in;
  // These tokens are all known in advance, so done_ stays true from Clear and scanner_ stays null.
  // Their positions must already be relative to in.
  for (std::size_t i = 0; i < run.size(); ++i) push(run[i]);
}

// The ring keeps its slots for the next text; only the indexes go back to zero.
void TokenWindow::Clear() {
  scanner_ = nullptr;
  text_ = {};
  start_ = 0;
  lo_ = 0;
  hi_ = 0;
  done_ = true;
}

void TokenWindow::scanOne() {
  // Taken before the scan, because at the end of the input the text is cut here, leaving out what
  // the scanner skipped while looking for another token. With a position of 5 and start_ at 2,
  // three characters remain.
  const std::size_t before = static_cast<std::size_t>(scanner_->Pos());
  ScanToken t;
  scanner_->Scan(t);
  if (t.id == 0) {
    text_ = text_.substr(0, before - start_);
    done_ = true;
    return;
  }
  t.pos -= static_cast<int32_t>(start_);
  push(t);
  // The text of a lexical error runs to the end of the input.
  if (t.lexErr) done_ = true;
}

void TokenWindow::push(const ScanToken& t) {
  // Also true for the very first push, when both sides are 0, so the ring gets its 64 slots then.
  if (static_cast<std::size_t>(hi_ - lo_) == ring_.size()) {
    // Twice the slots, each held token at its index's slot of the new size.
    std::vector<ScanToken> grown(ring_.empty() ? 64 : ring_.size() * 2);
    // The slot depends on the ring size, so tokens are placed anew: index 70 sits in slot 6 of 64
    // but in slot 70 of 128.
    for (int i = lo_; i < hi_; ++i) grown[static_cast<std::size_t>(i) & (grown.size() - 1)] = At(i);
    ring_.swap(grown);
  }
  // The mask replaces a modulo and works only while the size is a power of two, which starting at
  // 64 and doubling ensures.
  ring_[static_cast<std::size_t>(hi_) & (ring_.size() - 1)] = t;
  ++hi_;
}

// ---- the lexer ----

void lexer::init(std::string_view in, const TokenRun& tokens, Lookahead* automaton,
                 common::Arena& arena, uint64_t dbTxHandler, bool qQuote) {
  tokens_.Start(in, tokens);
  start(automaton, arena, dbTxHandler, qQuote);
}

void lexer::initScanning(scanner::PLpgSQLScanner& scanner, Lookahead* automaton,
                         common::Arena& arena, uint64_t dbTxHandler, bool qQuote) {
  tokens_.Start(scanner);
  start(automaton, arena, dbTxHandler, qQuote);
}

void lexer::start(Lookahead* automaton, common::Arena& arena, uint64_t dbTxHandler, bool qQuote) {
  // One before the first token, so that the increment in Lex lands on index 0.
  lastPos_ = -1;
  stmt_ = nullptr;
  numPlaceholders_ = 0;
  numAnnotations_ = 0;
  lastError_ = nullptr;
  parser_ = automaton;
  arena_ = &arena;
  dbTxHandler_ = dbTxHandler;
  qQuote_ = qQuote;
  // A SQL parser left from an earlier text is pointed at the new arena; otherwise sqlParser()
  // creates one when it is first needed.
  if (sqlParser_) {
    sqlParser_->Reset(arena, dbTxHandler);
    sqlParser_->EnableQQuote(qQuote);
  }
}

void lexer::cleanup() {
  tokens_.Clear();
  // The statement pointer is dropped here, so the caller has to fetch it before cleanup.
  stmt_ = nullptr;
  lastError_ = nullptr;
  if (sqlParser_) sqlParser_->Release();
}

oracle_parser::Parser& lexer::sqlParser() {
  if (!sqlParser_) {
    sqlParser_ = std::make_unique<oracle_parser::Parser>(*arena_, dbTxHandler_);
    sqlParser_->EnableQQuote(qQuote_);
  }
  return *sqlParser_;
}

int32_t lexer::Lex(ScanToken& tok) {
  ++lastPos_;
  // No read goes back more than a token or two before the last one handed out.
  tokens_.DropBelow(lastPos_ - 8);
  if (!tokens_.Has(lastPos_)) {
    // Stops the cursor at the token count, so repeated calls at the end do not move it further.
    lastPos_ = std::min(lastPos_, tokens_.Count());
    tok = ScanToken{.pos = static_cast<int32_t>(tokens_.Text().size()), .str = "EOF"};
    return 0;
  }
  tok = tokens_.At(lastPos_);
  // Two-word tokens are recognized by looking one token ahead; 0 stands for no further token.
  int32_t next = tokens_.Has(lastPos_ + 1) ? tokens_.At(lastPos_ + 1).id : 0;
  switch (tok.id) {
    case END:
      // Only the copy in tok is relabelled, and the second word is not consumed: END CASE arrives
      // as END_CASE and then CASE. The window still holds END, so lexing it again after PushBack
      // gives the same result.
      if (next == CASE) tok.id = END_CASE;
      if (next == IF) tok.id = END_IF;
      break;
    case NO:
      if (next == SCROLL) tok.id = NO_SCROLL;
      break;
    case RETURN:
      if (next == NEXT) tok.id = RETURN_NEXT;
      if (next == QUERY) tok.id = RETURN_QUERY;
      break;
    default:
      break;
  }
  return tok.id;
}

// Returns the token as scanned, without the merging Lex does: before END IF it shows END, not
// END_IF.
ScanToken lexer::Peek() const {
  if (tokens_.Has(lastPos_ + 1)) return tokens_.At(lastPos_ + 1);
  return ScanToken{};
}

ScanToken lexer::lastToken() const {
  if (lastPos_ < 0) return ScanToken{.str = ""};
  if (!tokens_.Has(lastPos_)) {
    return ScanToken{.pos = static_cast<int32_t>(tokens_.Text().size()), .str = "EOF"};
  }
  return tokens_.At(lastPos_);
}

void lexer::PushBack(int n) {
  if (n <= 0) return;
  // Never goes below -1, the position before the first token.
  lastPos_ = std::max(-1, lastPos_ - n);
  // The automaton may hold a token that is about to be read again; if it kept it, the grammar
  // would see that token twice.
  if (parser_ != nullptr) parser_->ClearLookahead();
}

void lexer::stepBackOverLookahead() {
  // With a lookahead, the automaton has already taken one token that belongs to the text to be
  // read. Stepping back makes lastPos_ + 1 point at it again.
  if (parser_ != nullptr && parser_->HasLookahead()) PushBack(1);
}

// Covers the tokens from start up to but not including end, along with the blanks before end. For
// "a + 1 ;" the range 0 to 3 gives "a + 1 " with its trailing blank. An empty or unavailable range
// gives an empty view.
std::string_view lexer::getStr(int start, int end) const {
  if (start < 0 || start >= end || !tokens_.Has(start)) return {};
  size_t from = static_cast<size_t>(tokens_.At(start).pos);
  // Past the last token the text is known to its end.
  size_t to = tokens_.Has(end) ? static_cast<size_t>(tokens_.At(end).pos) : tokens_.Text().size();
  return tokens_.Text().substr(from, to - from);
}

Result<ConstructRange> lexer::readSQLConstruct(bool isExpr, bool allowEmpty,
                                               std::initializer_list<int32_t> terminators) {
  stepBackOverLookahead();
  ConstructRange r;
  r.start = lastPos_ + 1;
  const int32_t main = terminators.size() ? *terminators.begin() : 0;
  int level = 0;
  bool stopped = false;
  while (tokens_.Has(lastPos_ + 1)) {
    const ScanToken& t = tokens_.At(lastPos_ + 1);
    // A lexical error ends the read with the scanner's own message.
    if (t.lexErr) return Unexpected(fail(t.str));
    // Terminators count only outside brackets: in "f(a, b), c" a comma terminator matches the
    // second comma, not the one between the arguments.
    if (level == 0 && isOneOf(t.id, terminators)) {
      r.terminator = t.id == main ? main : t.id;
      stopped = true;
      break;
    }
    if (t.id == '(' || t.id == '[') {
      ++level;
    } else if (t.id == ')' || t.id == ']') {
      if (--level < 0) return Unexpected(fail("mismatched parentheses"));
    }
    // The cursor advances only over tokens that belong to the construct, so the terminator is
    // still the next token on return.
    ++lastPos_;
  }
  // The tokens ran out inside an open bracket. Running out at level 0 is no error here; the
  // callers test the terminator when they require one.
  if (!stopped && level != 0) return Unexpected(fail("mismatched parentheses"));
  r.end = stopped ? lastPos_ + 1 : std::min(lastPos_ + 1, tokens_.Count());
  if (r.end <= r.start && !allowEmpty) {
    return Unexpected(fail(isExpr ? "missing expression" : "missing SQL statement"));
  }
  return r;
}

Result<TextAndTerminator> lexer::ReadSqlExpr(std::initializer_list<int32_t> terminators) {
  auto r = readSQLConstruct(true, false, terminators);
  if (!r) return Unexpected(r.error());
  return TextAndTerminator{getStr(r->start, r->end), r->terminator};
}

Result<TextAndTerminator> lexer::ReadSqlStatement(std::initializer_list<int32_t> terminators) {
  auto r = readSQLConstruct(false, false, terminators);
  if (!r) return Unexpected(r.error());
  return TextAndTerminator{getStr(r->start, r->end), r->terminator};
}

Result<std::string_view> lexer::ReadReturnExpr() {
  // An empty text is allowed, as in a RETURN directly followed by a semicolon, which stays unread.
  auto r = readSQLConstruct(true, true, {';'});
  if (!r) return Unexpected(r.error());
  return getStr(r->start, r->end);
}

Result<int32_t> lexer::findFirstOccurrence(std::initializer_list<int32_t> terminators) {
  stepBackOverLookahead();
  // Saved after the step back, so the former lookahead is also read again later. The scan ahead
  // drops no tokens, as DropBelow runs only in Lex, so the cursor can be restored.
  int saved = lastPos_;
  auto r = readSQLConstruct(true, true, terminators);
  lastPos_ = saved;
  if (!r) return Unexpected(r.error());
  return r->terminator;
}

Result<common::ast::StmtNode*> lexer::ParseStatement(std::string_view text) {
  ParseResult r = sqlParser().Parse(text, "", "");
  if (r.err) return Unexpected(r.err);
  if (r.stmts.empty()) return Unexpected(ErrSyntax.GenWithStackByArgs());
  return r.stmts.front();
}

Result<std::vector<common::ast::StmtNode*>> lexer::ParseSQLList(std::string_view text) {
  // Unlike ParseStatement, this accepts a text that yields no statements.
  ParseResult r = sqlParser().Parse(text, "", "");
  if (r.err) return Unexpected(r.err);
  return std::move(r.stmts);
}

Result<common::ast::StmtNode*> lexer::ParseQuery(std::string_view text) {
  ParseOneResult r = sqlParser().ParseOneStmt(text, "", "");
  if (r.err) return Unexpected(r.err);
  return r.stmt;
}

Result<tree::Execute*> lexer::MakeExecSqlStmt() {
  stepBackOverLookahead();
  // Goes back over the statement's first token, which the grammar has consumed, so that the SQL
  // text includes it. It must follow the lookahead step, which covers a different token.
  PushBack(1);
  auto text = ReadSqlStatement({';'});
  if (!text) return Unexpected(text.error());
  if (text->terminator == ';') ++lastPos_;
  auto stmt = ParseStatement(text->text);
  if (!stmt) return Unexpected(stmt.error());
  auto* e = arena_->New<tree::Execute>();
  e->SqlStr = text->text;
  e->SqlStmt = *stmt;
  return e;
}

Result<tree::DynamicExecute*> lexer::MakeDynamicExecuteStmt() {
  // Example: for "q INTO x USING a, b;" the query is q, then the loop takes INTO with target x,
  // USING with two parameters, and returns at the semicolon.
  auto query = ReadSqlStatement({';', INTO, USING, RETURNING});
  if (!query) return Unexpected(query.error());
  auto* d = arena_->New<tree::DynamicExecute>();
  d->Query = query->text;
  ScanToken tok;
  // From here on, id is the clause word or semicolon just consumed, and each branch leaves the
  // next one in it.
  int32_t id = Lex(tok);
  for (;;) {
    if (id == ';') return d;
    if (id == INTO) {
      if (d->Into) return Unexpected(fail("INTO specified more than once"));
      d->Into = true;
      if (Peek().id == STRICT) {
        ++lastPos_;
        d->Strict = true;
      }
      auto into = ReadSqlExpr({';', USING});
      if (!into) return Unexpected(into.error());
      d->IntoStr = into->text;
      id = Lex(tok);
      continue;
    }
    if (id == RETURNING) {
      if (d->Into) return Unexpected(fail("RETURNING after INTO"));
      if (Peek().id != INTO) return Unexpected(fail("RETURNING without INTO"));
      ++lastPos_;
      // RETURNING INTO implies Strict but leaves Into false, as its targets go to
      // ReturningIntoStr. Its text runs to the semicolon, so no clause can follow it.
      d->Strict = true;
      d->ReturningInto = true;
      auto ret = ReadSqlExpr({';'});
      if (!ret) return Unexpected(ret.error());
      d->ReturningIntoStr = ret->text;
      id = Lex(tok);
      continue;
    }
    if (id == USING) {
      if (d->Params.Present) return Unexpected(fail("USING specified more than once"));
      d->Params.Present = true;
      for (;;) {
        auto param = ReadSqlExpr({';', ',', RETURNING, INTO});
        if (!param) return Unexpected(param.error());
        auto expr = ParseExpr(param->text);
        if (!expr) return Unexpected(expr.error());
        d->Params.Items.push_back(*arena_, *expr);
        // After a comma the loop reads the next parameter. At the end of the text id is 0, and the
        // next ReadSqlExpr then fails with "missing expression".
        id = Lex(tok);
        // INTO after the list names the targets, as INTO before USING does.
        if (id == ';' || id == RETURNING || id == INTO) break;
      }
      continue;
    }
    // Reached when the text ends before a semicolon, since the reads stop only at words handled
    // above.
    return Unexpected(fail("syntax error in EXECUTE IMMEDIATE"));
  }
}

Result<TargetNames> lexer::readTarget(int start, int end) {
  TargetNames out;
  int i = start;
  for (;;) {
    if (i >= end || !tokens_.Has(i) || tokens_.At(i).id != IDENT) {
      return Unexpected(fail("invalid target"));
    }
    // The name is cut from the source text, so it keeps its written spelling, and it is trimmed
    // because getStr runs up to the next token.
    out.names.push_back(*arena_, tree::Name{trimSpace(getStr(i, i + 1))});
    ++i;
    if (i >= end || !tokens_.Has(i) || tokens_.At(i).id != ',') break;
    // A comma must be followed by another name; the check at the top of the loop rejects a
    // trailing one.
    ++i;
  }
  out.next = i;
  return out;
}

Result<tree::Statement*> lexer::MakeFetchOrMoveStmt(bool isMove) {
  stepBackOverLookahead();
  auto before = ReadSqlStatement({';', INTO});
  if (!before) return Unexpected(before.error());
  auto* f = arena_->New<tree::Fetch>();
  f->BeforeInto = before->text;
  if (isMove) {
    if (before->terminator != 0) ++lastPos_;
    f->IsMove = true;
    return f;
  }
  if (before->terminator != INTO) return Unexpected(fail("expected INTO"));
  ++lastPos_;
  // The token range is used instead of its text because readTarget works on token indexes.
  auto range = readSQLConstruct(true, false, {';'});
  if (!range) return Unexpected(range.error());
  auto targets = readTarget(range->start, range->end);
  if (!targets) return Unexpected(targets.error());
  // Catches leftovers after the names: "a b" is two tokens, but readTarget stops after the first.
  if (targets->next != range->end) return Unexpected(fail("invalid target list"));
  if (range->terminator == ';') ++lastPos_;
  f->Target = tree::OptList<tree::Name>::Of(targets->names);
  return f;
}

Result<tree::IntForLoopControl*> lexer::ReadIntegerForLoopControl() {
  stepBackOverLookahead();
  auto* c = arena_->New<tree::IntForLoopControl>();
  if (Peek().id == REVERSE) {
    ++lastPos_;
    c->Reverse = true;
  }
  // Example: "REVERSE 1 .. 10 BY 2 LOOP" gives lower 1, upper 10 and step 2, with each terminator
  // stepped over before the next read.
  auto lower = ReadSqlExpr({DOT_DOT});
  if (!lower) return Unexpected(lower.error());
  if (lower->terminator != DOT_DOT) return Unexpected(fail("missing \"..\""));
  ++lastPos_;
  auto upper = ReadSqlExpr({LOOP, BY});
  if (!upper) return Unexpected(upper.error());
  std::string_view step;
  int32_t term = upper->terminator;
  if (term != 0) ++lastPos_;
  if (term == BY) {
    auto s = ReadSqlExpr({LOOP});
    if (!s) return Unexpected(s.error());
    step = s->text;
    term = s->terminator;
    if (term != 0) ++lastPos_;
  }
  if (term != LOOP) return Unexpected(fail("missing LOOP"));
  // Parsing waits until the whole header has been read, so a missing LOOP is reported ahead of an
  // error inside a bound.
  auto lo = ParseExpr(lower->text);
  if (!lo) return Unexpected(lo.error());
  auto up = ParseExpr(upper->text);
  if (!up) return Unexpected(up.error());
  c->Lower = *lo;
  c->Upper = *up;
  // Empty only when there was no BY, since ReadSqlExpr rejects an empty step; Step then keeps its
  // initial value.
  if (!step.empty()) {
    auto st = ParseExpr(step);
    if (!st) return Unexpected(st.error());
    c->Step = *st;
  }
  return c;
}

Result<common::ast::ExprNode*> lexer::ParseExpr(std::string_view text) {
  ParseExprResult r = sqlParser().ParseExpr(text, "", "");
  if (r.err) return Unexpected(r.err);
  if (r.expr == nullptr) return Unexpected(ErrSyntax.GenWithStackByArgs());
  return r.expr;
}

Result<common::types::FieldType*> lexer::ParseTypeName(std::string_view text) {
  // The leading word makes the SQL parser accept a bare type name. The answer comes back as a
  // SELECT whose Where is a cast, and the type is read from that cast.
  std::string wrapped = "mode_plsql_type_name ";
  wrapped.append(text);
  // Copied into the arena because wrapped dies on return, while the resulting nodes may still
  // refer to the text.
  ParseOneResult r = sqlParser().ParseOneStmt(arena_->CopyText(wrapped), "", "");
  if (r.err) return Unexpected(r.err);
  auto* sel = common::ast::dyn_cast<ast::SelectStmt>(r.stmt);
  auto* cast = sel != nullptr ? common::ast::dyn_cast<ast::FuncCastExpr>(sel->Where) : nullptr;
  if (cast == nullptr || cast->Tp == nullptr) return Unexpected(ErrSyntax.GenWithStackByArgs());
  return cast->Tp;
}

Status lexer::checkLoopLabels(std::string_view start, std::string_view end) const {
  // An end label is optional, but when present it must equal the start label exactly, including
  // case.
  if (start.empty() && !end.empty()) return fail("end label without a start label");
  if (!start.empty() && !end.empty() && start != end) return fail("end label differs");
  return Status::OK();
}

quorin::Error lexer::PopulateErrorDetails(const ScanToken& tok, const quorin::Error& cause,
                                          std::string_view text) {
  quorin::Error c = cause;
  // The plain keyword error has the id ERROR too, so lexErr is needed to recognize a failure of
  // the scanner.
  if (tok.id == ERROR && tok.lexErr)
    c = errPlsqlLexical().GenWithStackByArgs({std::string(tok.str)});
  size_t off = std::min(static_cast<size_t>(std::max(tok.pos, 0)), text.size());
  size_t lineEnd = text.find('\n', off);
  if (lineEnd == std::string_view::npos) lineEnd = text.size();
  // At offset 0 there is nothing to search, and off - 1 would wrap round to the largest value and
  // search the whole text.
  size_t lineStart = off == 0 ? std::string_view::npos : text.rfind('\n', off - 1);
  // Bytes from the line's start: in "a\nbc d" the d is at offset 5 and the newline at 1, so the
  // column is 3 and the caret falls under the d.
  size_t column = lineStart == std::string_view::npos ? off : off - lineStart - 1;
  std::string msg = c.Text();
  msg.append(":source SQL:\n");
  msg.append(text.substr(0, lineEnd));
  msg.push_back('\n');
  msg.append(column, ' ');
  msg.push_back('^');
  return common::errors::New(std::move(msg));
}

void lexer::record(const quorin::Error& cause) {
  // The message shows the text to its end.
  tokens_.Finish();
  // Replaces an earlier error; the place shown is the last token consumed, not the next one.
  lastError_ = PopulateErrorDetails(lastToken(), cause, tokens_.Text());
}

void lexer::Error(std::string_view message) {
  constexpr std::string_view kPrefix = "syntax error: ";
  // Removes the parser's own prefix, so that only the rest of the message goes into the coded
  // error.
  if (message.starts_with(kPrefix)) message.remove_prefix(kPrefix.size());
  record(errPlsqlSyntax().GenWithStackByArgs({std::string(message)}));
}

void lexer::DepthError(size_t limit) {
  record(
      errPlsqlSyntax().GenWithStackByArgs({"the text nests deeper than the parse stack allows (" +
                                           std::to_string(limit) + " entries)"}));
}

void lexer::setErr(const quorin::Error& /*err*/) { record(ErrSyntax.GenWithStackByArgs()); }

quorin::Error lexer::Unimplemented(std::string_view feature) {
  record(fail("Unimplemented this syntax"));
  // record comes first because the unsupported-feature error wraps the positioned message it
  // leaves in lastError_.
  lastError_ = sql::sem::tree::NewUnsupportedError(lastError_, std::string(feature));
  return lastError_;
}

}  // namespace quorin::oracle_parser::plsql::parser
