#include "common/lexer/keyword_table.h"

#include <gtest/gtest.h>

#include <string>

namespace quorin::common::lexer {
namespace {

constexpr KeywordEntry kEntries[] = {{"SELECT", 1}, {"FROM", 2}, {"ROW_NUMBER", 3}, {"A$B", 4}};
const KeywordTable<std::size(kEntries), 16> table(kEntries);

TEST(KeywordTable, FoldsAsciiLettersOnly) {
  struct Case {
    std::string word;
    int token;
  } cases[] = {
      {"select", 1}, {"SeLeCt", 1},  {"FROM", 2}, {"row_number", 3}, {"a$b", 4},
      {"selec", 0},  {"selects", 0}, {"", 0},     {"ſelect", 0},     {std::string(40, 'A'), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Find(c.word), c.token) << c.word;
}

}  // namespace
}  // namespace quorin::common::lexer
