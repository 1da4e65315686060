// The legacy scanner's vocabularies: keywords, built-in function names (a
// token only before "("), window-function words (a token while window
// functions are on) and the keywords after which "/*+" opens hints.
#pragma once

#include "common/lexer/keyword_table.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

// The three vocabularies in one table, built once.
const common::lexer::WordTable& Words();

// SELECT, INSERT, REPLACE, UPDATE, DELETE, CREATE and PARTITION.
bool IsHintedToken(int token);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
