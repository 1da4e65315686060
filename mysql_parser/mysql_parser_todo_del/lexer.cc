#include "mysql_parser/mysql_parser_todo_del/lexer.h"

#include "common/lexer/errors.h"
#include "common/lexer/scanner_impl.h"
#include "mysql_parser/mysql_parser_todo_del/misc.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

const common::lexer::WordTable& LegacyLexTable::Words() { return mysql_parser_todo_del::Words(); }
bool LegacyLexTable::IsHintedToken(int token) {
  return mysql_parser_todo_del::IsHintedToken(token);
}
bool LegacyLexTable::IsTimeUnitToken(int token) {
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
      return true;
    default:
      return false;
  }
}
quorin::Error LegacyLexTable::DepthError(int limit) {
  return common::lexer::parse_errors::ErrSyntax.GenWithStack(
      "the text nests parentheses deeper than %d levels", {limit});
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del

template class quorin::common::lexer::Scanner<
    quorin::mysql_parser::mysql_parser_todo_del::LegacyLexTable>;
