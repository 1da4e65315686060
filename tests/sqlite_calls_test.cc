// Every SQLITE answer of the converters' cases that succeeds calls only
// functions of the SQLite library's own list (PRAGMA function_list) and holds
// none of the MySQL forms SQLite rejects. The texts are the cases' expected
// ones, which the cases test checks against the library.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/casefile.h"

namespace {

// The functions the linked SQLite library has, in lower case.
std::set<std::string> sqliteFunctions() {
  std::set<std::string> out;
  sqlite3* raw = nullptr;
  if (sqlite3_open(":memory:", &raw) != SQLITE_OK) return out;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT name FROM pragma_function_list", -1, &st, nullptr) !=
      SQLITE_OK) {
    return out;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    out.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  // Keywords in SQLite's grammar: written with parentheses they do not parse.
  for (const char* k : {"current_date", "current_time", "current_timestamp"}) out.erase(k);
  return out;
}

// Words a name directly followed by "(" may be without calling a function:
// CAST, a key or index's column list, and the column types of DDL.
const std::set<std::string> kNotCalls = {
    "cast",      "key",   "unique", "check",  "decimal", "numeric",  "varchar",
    "nvarchar",  "nchar", "float",  "double", "int",     "integer",  "bigint",
    "varbinary", "text",  "blob",   "real",   "exists",  "in",       "values",
    "over",      "using", "as",     "on",     "filter",  "datetime2"};

// The words of text outside its quoted literals and names: lower-case words,
// each with the character that follows it and whether a "." or a quoted name
// comes right before it.
struct Word {
  std::string text;
  char next = 0;
  bool qualified = false;
};

std::vector<Word> wordsOf(std::string_view s) {
  std::vector<Word> out;
  bool afterDot = false;
  for (std::size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`') {
      std::size_t j = i + 1;
      while (j < s.size()) {
        if (s[j] == c && j + 1 < s.size() && s[j + 1] == c) {
          j += 2;
          continue;
        }
        if (s[j] == c) break;
        ++j;
      }
      i = j + 1;
      // A quoted name followed by "(" is a table or a column, never a call.
      if (c != '\'' && i < s.size() && s[i] == '(') out.push_back({"", '(', true});
      afterDot = false;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t j = i;
      std::string w;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) {
        w.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[j]))));
        ++j;
      }
      out.push_back({w, j < s.size() ? s[j] : '\0', afterDot});
      afterDot = false;
      i = j;
      continue;
    }
    afterDot = c == '.';
    ++i;
  }
  return out;
}

TEST(SqliteCalls, SucceedingAnswersCallOnlySqlitesFunctions) {
  const std::set<std::string> functions = sqliteFunctions();
  ASSERT_GT(functions.size(), 50u);
  std::vector<std::string> errors;
  std::vector<casefile::Case> cases =
      casefile::LoadDir(QUORIN_SOURCE_DIR "/oracle_parser/convert2mysql/convert/testdata", &errors);
  ASSERT_EQ(errors, std::vector<std::string>());
  int checked = 0;
  for (const casefile::Case& c : cases) {
    for (const casefile::Expect& e : c.targets) {
      if (e.target != "SQLITE" || e.state != "00000") continue;
      ++checked;
      std::vector<Word> words = wordsOf(e.text);
      for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        bool references = i > 0 && words[i - 1].text == "references";
        if (w.next == '(' && !w.text.empty() && !references && !kNotCalls.contains(w.text)) {
          EXPECT_FALSE(w.qualified)
              << c.file << ":" << e.line << " a stored function " << w.text << " in\n"
              << e.text;
          EXPECT_TRUE(functions.contains(w.text))
              << c.file << ":" << e.line << " SQLite has no " << w.text << "() in\n"
              << e.text;
        }
        for (const char* form : {"regexp", "interval", "separator", "div", "binary"}) {
          EXPECT_NE(w.text, form) << c.file << ":" << e.line << " " << form << " in\n" << e.text;
        }
      }
      EXPECT_EQ(e.text.find("<=>"), std::string::npos) << c.file << ":" << e.line;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
