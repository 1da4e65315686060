// The MySQL grammar's row of a target: whether it reads the `::` cast, marks
// UNSIGNED integer types unsigned, keeps ADD COLUMN's position and drops the
// ORDER BY of a parenthesised set operand. The request's target picks the
// row; a parser reads it for its whole life.
#pragma once

#include <cstdint>

#include "common/lexer/mysql_parser_row.h"

namespace quorin::mysql_parser::oracle_parser {

using ParseRow = common::lexer::MysqlParserRow;

// The row of a target dialect code (the unknown row for any other code).
inline const ParseRow& ParseRowOf(int32_t targetCode) {
  return common::lexer::MysqlParserRowOf(targetCode);
}

}  // namespace quorin::mysql_parser::oracle_parser
