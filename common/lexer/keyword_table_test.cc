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

constexpr KeywordEntry kWords[] = {
    {"A", 1},
    {"ABCDEFGH", 2},
    {"ABCDEFGHI", 3},
    {"ABCDEFGHIJKLMNOP", 4},
    {"ABCDEFGHIJKLMNOPQ", 5},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ_12345", 6},
    {"COUNT", 7},
    {"COUNT", 8},
    {"@", 9},
    {"[", 10},
};
constexpr KeywordEntry kBuiltins[] = {{"COUNT", 20}, {"MAX", 21}};
constexpr KeywordEntry kWindows[] = {{"RANK", 30}, {"COUNT", 31}};
const WordTable words(kWords, kBuiltins, kWindows);

TEST(WordTable, OneLookupAnswersEveryVocabulary) {
  struct Case {
    std::string word;
    WordTokens want;
  } cases[] = {
      // The first entry of a word in a vocabulary counts.
      {"count", {7, 20, 31}},
      {"Max", {0, 21, 0}},
      {"rAnK", {0, 0, 30}},
      {"a", {1, 0, 0}},
      // Words ending at and just past the eight-byte steps of the fold.
      {"abcdefg", {}},
      {"abcdefgh", {2, 0, 0}},
      {"abcdefghi", {3, 0, 0}},
      {"abcdefghijklmnop", {4, 0, 0}},
      {"abcdefghijklmnopq", {5, 0, 0}},
      {"abcdefghijklmnopqrstuvwxyz_12345", {6, 0, 0}},
      {"abcdefghijklmnopqrstuvwxyz_12346", {}},
      {"abcdefghijklmnopqrstuvwxyz_123456", {}},
      // The length counts, not only the padded bytes.
      {std::string("A\0", 2), {}},
      // Only a-z fold: '`' and '{' sit next to them.
      {"`", {}},
      {"{", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(words.Find(c.word), c.want) << c.word;
}

TEST(WordTable, EveryByteInEveryPlaceFoldsAsOnItsOwn) {
  constexpr KeywordEntry kNine[] = {{"AAAAAAAAA", 1}};
  const WordTable nine(kNine, {}, {});
  for (int b = 0; b < 256; b++) {
    for (std::size_t at = 0; at < 9; at++) {
      std::string word(9, 'a');
      word[at] = static_cast<char>(b);
      int want = b == 'a' || b == 'A' ? 1 : 0;
      EXPECT_EQ(nine.Find(word).keyword, want) << b << " at " << at;
      // The same word read in place, with more text after it.
      std::string text = word + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
      EXPECT_EQ(nine.Find(FoldedWord(std::string_view(text).substr(0, 9), text.size())).keyword,
                want)
          << b << " at " << at;
    }
  }
}

TEST(WordTable, WordsReadPastTheirEndAreCutThere) {
  const std::string text = "abcdefghiCOUNTx rank";
  struct Case {
    std::size_t at, size;
    WordTokens want;
  } cases[] = {
      {0, 8, {2, 0, 0}}, {0, 9, {3, 0, 0}},   {9, 5, {7, 20, 31}},
      {9, 6, {}},        {16, 4, {0, 0, 30}},  // too near the end for whole words
  };
  for (const Case& c : cases) {
    FoldedWord word(std::string_view(text).substr(c.at, c.size), text.size() - c.at);
    EXPECT_EQ(words.Find(word), c.want) << c.at << " " << c.size;
  }
}

}  // namespace
}  // namespace quorin::common::lexer
