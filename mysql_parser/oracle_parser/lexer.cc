#include "mysql_parser/oracle_parser/lexer.h"

#include "common/lexer/scanner_impl.h"
#include "mysql_parser/oracle_parser/misc.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

const common::lexer::WordTable& MysqlLexTable::Words() { return oracle_parser::Words(); }
bool MysqlLexTable::IsHintedToken(int token) { return oracle_parser::IsHintedToken(token); }
quorin::Error MysqlLexTable::DepthError(int limit) {
  return ErrSyntax.GenWithStack("the text nests parentheses deeper than %d levels", {limit});
}

}  // namespace quorin::mysql_parser::oracle_parser

template class quorin::common::lexer::Scanner<quorin::mysql_parser::oracle_parser::MysqlLexTable>;
