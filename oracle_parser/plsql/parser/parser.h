// The PL/SQL parser entry: one PL/SQL text (a block or a unit) to a
// PLpgStatement, or one error whose text locates the fault in the source.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/errors/error.h"
#include "oracle_parser/plsql/parser/lexer.h"
#include "oracle_parser/plsql/plpgsqltree/plpgstatement.h"
#include "oracle_parser/plsql/scanner/scanner.h"

namespace quorin::oracle_parser::plsql::parser {

class Parser {
 public:
  // Nodes of the tree, of its embedded SQL and the fragment texts the Oracle
  // parser needs live in arena; the parsed text must outlive the tree.
  explicit Parser(common::Arena& arena) : arena_(&arena) {}

  uint64_t DbTxHandler = 0;
  // The embedded SQL reads q'[...]' strings.
  bool QQuoteStrings = false;

  Result<tree::PLpgStatement> Parse(std::string_view text) { return parseWithDepth(1, text); }
  Result<tree::PLpgStatement> parseWithDepth(int depth, std::string_view text);

 private:
  Result<tree::PLpgStatement> parse(int depth);

  common::Arena* arena_;
  scanner::PLpgSQLScanner scanner_;
  lexer lexer_;
};

}  // namespace quorin::oracle_parser::plsql::parser
