/*
 * Binds the shared scanner core to the Oracle word table, hinted tokens and depth error, and
 * instantiates it once.
 */
#include "oracle_parser/scanner.h"

#include "common/lexer/scanner_impl.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/keywords.h"

namespace quorin::oracle_parser {

// The qualified name reaches the namespace's function; an unqualified call would find this member
// itself and recurse.
const common::lexer::WordTable& OracleLexTable::Words() { return oracle_parser::Words(); }
bool OracleLexTable::IsHintedToken(int token) { return oracle_parser::IsHintedToken(token); }
quorin::Error OracleLexTable::DepthError(int limit) {
  return ErrSyntax.GenWithStack("the text nests parentheses deeper than %d levels", {limit});
}

}  // namespace quorin::oracle_parser

template class quorin::common::lexer::Scanner<quorin::oracle_parser::OracleLexTable>;
