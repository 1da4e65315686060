// The scanner's vocabulary: keywords, built-in function names that become
// special tokens before "(", window-function words, and the keywords after
// which "/*+" opens an optimizer hint. Built once at load, read-only after.
#pragma once

#include <string_view>

#include "common/lexer/keyword_table.h"

namespace quorin::oracle_parser {

using common::lexer::kMaxKeywordLen;

// Each lookup folds ASCII a-z to upper case on the fly and allocates nothing;
// the answer is the token code, or 0 when the word is not in the table.
int LookupKeyword(std::string_view word);
int LookupBuiltinFunc(std::string_view word);
int LookupWindowFunc(std::string_view word);

// Whether "/*+" after this keyword token opens an optimizer hint.
bool IsHintedToken(int token);

}  // namespace quorin::oracle_parser
