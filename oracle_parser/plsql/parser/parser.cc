#include "oracle_parser/plsql/parser/parser.h"

#include <limits>

#include "common/errors/errors.h"
#include "oracle_parser/plsql/parser/plsql_grammar.hh"

namespace quorin::oracle_parser::plsql::parser {

Result<tree::PLpgStatement> Parser::parseWithDepth(int depth, std::string_view text) {
  if (text.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return Unexpected(common::errors::New("the PL/SQL text is 2 GiB or longer"));
  }
  // Token texts live in the arena: the tree keeps views into them.
  scanner_.Init(text, arena_);
  auto r = parse(depth + 1);
  scanner_.Cleanup();
  return r;
}

// The text from its first token to its last, its tokens scanned as the
// grammar reads them.
Result<tree::PLpgStatement> Parser::parse(int /*depth*/) {
  BisonLookahead la;
  lexer_.initScanning(scanner_, &la, *arena_, DbTxHandler, QQuoteStrings);
  plpgsqlGrammar grammar(lexer_, la);
  int rc = grammar.parse();
  la.sym = nullptr;
  Result<tree::PLpgStatement> out;
  if (rc != 0) {
    if (!lexer_.LastError()) lexer_.Error("syntax error");
    out = Unexpected(lexer_.LastError());
  } else {
    tree::PLpgStatement st;
    st.AST = lexer_.Stmt();
    st.SQL = lexer_.In();
    st.NumPlaceholders = lexer_.NumPlaceholders();
    st.NumAnnotations = lexer_.NumAnnotations();
    out = st;
  }
  lexer_.cleanup();
  return out;
}

}  // namespace quorin::oracle_parser::plsql::parser
