/*
 * Checks keyword lookup with chosen words, then with the whole table, and pins the token numbers
 * that both rest on.
 */
#include "oracle_parser/plsql/parser/lexbase/keywords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quorin::oracle_parser::plsql::parser::lexbase {
namespace {

TEST(GetKeywordID, LooksUpLowerCaseWordsOnly) {
  struct Case {
    std::string_view in;
    int32_t want;
  };
  // Includes a 20-character keyword and the same word with one more letter, which sit on either
  // side of the length limit.
  const Case cases[] = {
      {"begin", BEGIN},
      {"BEGIN", IDENT},
      {"begins", IDENT},
      {"end_if", END_IF},
      {"constant", CONSTANT},
      {"error", ERROR},
      {"with", WITH},
      {"absolute", ABSOLUTE},
      {"print_strict_params", PRINT_STRICT_PARAMS},
      {"pg_exception_context", PG_EXCEPTION_CONTEXT},
      {"", IDENT},
      {"a", IDENT},
      {"x", IDENT},
      {"pg_exception_contexts", IDENT},
  };
  for (const Case& c : cases) EXPECT_EQ(GetKeywordID(c.in), c.want) << c.in;
}

TEST(GetKeywordID, EveryKeywordMapsToItsUpperCaseToken) {
  ASSERT_EQ(Keywords().size(), 144u);
  // Looking up each word also exposes a table that is not sorted, since bisection would miss some
  // entries.
  for (std::string_view w : Keywords()) {
    std::string upper(w);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // This also requires NULL_P to be named NULL.
    EXPECT_EQ(TokenName(GetKeywordID(w)), upper) << w;
  }
}

TEST(Tokens, NumberingAnchors) {
  EXPECT_EQ(IDENT, 57346);
  EXPECT_EQ(GREATER_GREATER, 57364);
  EXPECT_EQ(DOT_DOT, 57357);
  EXPECT_EQ(COLON_EQUALS, 57358);
  // The keyword tokens run without gaps in table order: 57365 to 57508 is 144 numbers, and error,
  // at index 44, gets 57409.
  EXPECT_EQ(ABSOLUTE, 57365);
  EXPECT_EQ(ERROR, 57409);
  EXPECT_EQ(WITH, 57508);
  EXPECT_EQ(TokenName(Op), "Op");
  EXPECT_EQ(TokenName(';'), "");
  EXPECT_EQ(TokenName(WITH + 1), "");
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser::lexbase
