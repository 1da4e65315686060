// The MySQL parsers' row of one target: what the MySQL grammar reads
// differently by target, one field each, one row per dialect code, built
// once. Every MySQL parser takes its row from the request.
#pragma once

#include <cstdint>

namespace quorin::common::lexer {

struct MysqlParserRow {
  // ALTER TABLE ADD [COLUMN] keeps its FIRST or AFTER position.
  bool MysqlAddColumnKeepsPosition = false;
  // The `::` cast is read.
  bool MysqlDoubleColonCast = false;
  // An UNSIGNED or ZEROFILL integer type is marked unsigned.
  bool MysqlUnsignedIntegerFlag = false;
  // The ORDER BY of a parenthesised SELECT operand of a set operation is
  // dropped when the operand has no row limit.
  bool MysqlParenOperandDropsOrderBy = false;
};

// The row of a target code; an unknown code has a row of defaults.
const MysqlParserRow& MysqlParserRowOf(int64_t code);

}  // namespace quorin::common::lexer
