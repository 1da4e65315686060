#include "mysql_parser/oracle_parser/lexer.h"

#include "common/lexer/scanner_impl.h"
#include "mysql_parser/oracle_parser/misc.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

const common::lexer::WordTable& MysqlLexTable::Words() { return oracle_parser::Words(); }
bool MysqlLexTable::IsHintedToken(int token) { return oracle_parser::IsHintedToken(token); }
bool MysqlLexTable::IsTimeUnitToken(int token) {
  switch (token) {
    case T::microsecond:
    case T::second:
    case T::minute:
    case T::hour:
    case T::day:
    case T::week:
    case T::month:
    case T::quarter:
    case T::yearType:
    case T::secondMicrosecond:
    case T::minuteMicrosecond:
    case T::minuteSecond:
    case T::hourMicrosecond:
    case T::hourSecond:
    case T::hourMinute:
    case T::dayMicrosecond:
    case T::daySecond:
    case T::dayMinute:
    case T::dayHour:
    case T::yearMonth:
    case T::epoch:
      return true;
    default:
      return false;
  }
}
quorin::Error MysqlLexTable::DepthError(int limit) {
  return ErrSyntax.GenWithStack("the text nests parentheses deeper than %d levels", {limit});
}

}  // namespace quorin::mysql_parser::oracle_parser

template class quorin::common::lexer::Scanner<quorin::mysql_parser::oracle_parser::MysqlLexTable>;
