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
  ScannedBlock sb = scanFnBlock();
  auto r = parse(depth + 1, sb.text, sb.tokens);
  scanner_.Cleanup();
  tokenArena_.Release();
  return r;
}

ScannedBlock Parser::scanFnBlock() {
  std::string_view in = scanner_.In();
  TokenRun toks(tokBuf_.data(), tokBuf_.size());
  auto append = [&](const ScanToken& t) { toks.push_back(tokenArena_, t); };
  ScanToken t;
  scanner_.Scan(t);
  if (t.id == 0) return {};
  const size_t start = static_cast<size_t>(t.pos);
  size_t end = in.size();
  t.pos = 0;
  append(t);
  for (;;) {
    if (t.lexErr) {
      end = in.size();
      break;
    }
    size_t before = static_cast<size_t>(scanner_.Pos());
    scanner_.Scan(t);
    if (t.id == 0) {
      end = before;
      break;
    }
    t.pos -= static_cast<int32_t>(start);
    append(t);
  }
  return {in.substr(start, end - start), toks};
}

Result<tree::PLpgStatement> Parser::parse(int /*depth*/, std::string_view text,
                                          const TokenRun& tokens) {
  BisonLookahead la;
  lexer_.init(text, tokens, &la, *arena_, DbTxHandler, QQuoteStrings);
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
    st.SQL = text;
    st.NumPlaceholders = lexer_.NumPlaceholders();
    st.NumAnnotations = lexer_.NumAnnotations();
    out = st;
  }
  lexer_.cleanup();
  return out;
}

}  // namespace quorin::oracle_parser::plsql::parser
