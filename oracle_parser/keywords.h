// The scanner's vocabulary: keywords, built-in function names that become
// special tokens before "(", window-function words, and the keywords after
// which "/*+" opens an optimizer hint. Built once at load, read-only after.
#pragma once

#include <string_view>

#include "common/lexer/keyword_table.h"

namespace quorin::oracle_parser {

using common::lexer::kMaxKeywordLen;

// The keywords, built-in function names and window-function words in one
// table; a lookup folds ASCII a-z to upper case and allocates nothing.
const common::lexer::WordTable& Words();

// The keyword token of word, or 0.
int LookupKeyword(std::string_view word);

// Whether "/*+" after this keyword token opens an optimizer hint.
bool IsHintedToken(int token);

}  // namespace quorin::oracle_parser
