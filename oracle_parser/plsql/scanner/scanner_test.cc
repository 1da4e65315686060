#include "oracle_parser/plsql/scanner/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_parser/plsql/parser/lexbase/tokens.h"

namespace quorin::oracle_parser::plsql::scanner {
namespace {

namespace lb = parser::lexbase;

struct Tok {
  int32_t id;
  std::string str;
  bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
  std::string_view name = lb::TokenName(t.id);
  if (name.empty()) return os << t.id << " \"" << t.str << "\"";
  return os << name << " \"" << t.str << "\"";
}

// Scans the whole text, stopping after the first lexical error.
std::vector<ScanToken> scanAll(std::string_view in, PLpgSQLScanner& s) {
  s.Init(in);
  std::vector<ScanToken> out;
  for (;;) {
    ScanToken t;
    s.Scan(t);
    if (t.id == 0) break;
    out.push_back(t);
    if (t.lexErr) break;
  }
  return out;
}

std::vector<Tok> tokens(std::string_view in) {
  PLpgSQLScanner s;
  std::vector<Tok> out;
  for (const ScanToken& t : scanAll(in, s)) out.push_back({t.id, std::string(t.str)});
  return out;
}

TEST(PLpgSQLScanner, Tokens) {
  struct Case {
    std::string_view in;
    std::vector<Tok> want;
  };
  const Case cases[] = {
      // Strings.
      {"'ab'\n'cd'", {{lb::SCONST, "abcd"}}},
      {"'ab' 'cd'", {{lb::SCONST, "ab"}, {lb::SCONST, "cd"}}},
      {"'ab'\n-- c\n'cd'", {{lb::SCONST, "ab"}, {lb::SCONST, "cd"}}},
      {"'it''s'", {{lb::SCONST, "it's"}}},
      {"'a\\tb'", {{lb::SCONST, "a\\tb"}}},
      {"E'a\\tb'", {{lb::SCONST, "a\tb"}}},
      {"e'\\q'", {{lb::SCONST, "q"}}},
      {"E'\\'x'", {{lb::SCONST, "'x"}}},
      {"E'\\x41\\101\\u00e9\\U0001F600'", {{lb::SCONST, "AA\xC3\xA9\xF0\x9F\x98\x80"}}},
      {"E'\\X'", {{lb::SCONST, "X"}}},
      {"b'\\xff'", {{lb::BCONST, "\xff"}}},
      {"B'01'", {{lb::IDENT, "b"}, {lb::SCONST, "01"}}},
      {"x'1f'", {{lb::IDENT, "x"}, {lb::SCONST, "1f"}}},
      {"$tag$a $tag b$tag$ c", {{lb::SCONST, "a $tag b"}, {lb::IDENT, "c"}}},
      {"$$x$$", {{lb::SCONST, "x"}}},
      {"$ 1", {{'$', "$"}, {lb::ICONST, "1"}}},
      {"$a b$", {{'$', "$"}, {lb::IDENT, "a"}, {lb::IDENT, "b$"}}},
      // Numbers.
      {"1..10", {{lb::ICONST, "1"}, {lb::DOT_DOT, "."}, {lb::ICONST, "10"}}},
      {"1.5e+3", {{lb::FCONST, "1.5e+3"}}},
      {".5 1.", {{lb::FCONST, ".5"}, {lb::FCONST, "1."}}},
      {"0x1F", {{lb::ICONST, "0x1F"}}},
      {"0009 00", {{lb::ICONST, "9"}, {lb::ICONST, "0"}}},
      {"12abc", {{lb::ICONST, "12"}, {lb::IDENT, "abc"}}},
      {"1e5e", {{lb::FCONST, "1e5"}, {lb::IDENT, "e"}}},
      // Words.
      {"MyVar", {{lb::IDENT, "myvar"}}},
      {"\"MyVar\"", {{lb::IDENT, "MyVar"}}},
      {"\"begin\" BEGIN", {{lb::IDENT, "begin"}, {lb::BEGIN, "begin"}}},
      {"v$name", {{lb::IDENT, "v$name"}}},
      {"\xC3\x84X", {{lb::IDENT, "\xC3\xA4x"}}},
      {"END_IF error", {{lb::END_IF, "end_if"}, {lb::ERROR, "error"}}},
      // Operators and single characters.
      {":= :: : <= << < >= >> > != !",
       {{lb::COLON_EQUALS, ":"},
        {lb::TYPECAST, ":"},
        {':', ":"},
        {lb::LESS_EQUALS, "<"},
        {lb::LESS_LESS, "<"},
        {'<', "<"},
        {lb::GREATER_EQUALS, ">"},
        {lb::GREATER_GREATER, ">"},
        {'>', ">"},
        {lb::NOT_EQUALS, "!"},
        {'!', "!"}}},
      {"=>", {{'=', "="}, {'>', ">"}}},
      {"a\vb", {{lb::IDENT, "a"}, {'\v', "\v"}, {lb::IDENT, "b"}}},
      {"a/*x*/b--y\nc--z", {{lb::IDENT, "a"}, {lb::IDENT, "b"}, {lb::IDENT, "c"}}},
      // Lexical errors stop the scan.
      {"12x y", {{lb::ERROR, "invalid hexadecimal numeric literal"}}},
      {"0x", {{lb::ERROR, "invalid hexadecimal numeric literal"}}},
      {"1.5x", {{lb::ERROR, "invalid hexadecimal numeric literal"}}},
      {"1e+", {{lb::ERROR, "invalid floating point literal"}}},
      {"1e99999999999",
       {{lb::ERROR, "could not make constant float from literal \"1e99999999999\""}}},
      {"a 'abc", {{lb::IDENT, "a"}, {lb::ERROR, "unterminated string"}}},
      {"E'ab\\", {{lb::ERROR, "unterminated string"}}},
      {"$q$abc$q", {{lb::ERROR, "unterminated string"}}},
      {"\"ab", {{lb::ERROR, "unterminated string"}}},
      {"a /* b", {{lb::IDENT, "a"}, {lb::ERROR, "unterminated comment"}}},
      {"'\xff'", {{lb::ERROR, "invalid UTF-8 byte sequence"}}},
      {"$$\xff$$", {{lb::ERROR, "invalid UTF-8 byte sequence"}}},
      {"E'\\xff'", {{lb::ERROR, "invalid UTF-8 byte sequence"}}},
      {"E'\\xZZ'", {{lb::ERROR, "invalid syntax"}}},
      {"E'\\uD800'", {{lb::ERROR, "invalid syntax"}}},
      {"E'\\U00110000'", {{lb::ERROR, "invalid syntax"}}},
      {"E'\\400'", {{lb::ERROR, "invalid syntax"}}},
      {"E'\\12'", {{lb::ERROR, "invalid syntax"}}},
      {std::string_view("a\0b", 3), {{lb::IDENT, "a"}, {lb::ERROR, "unexpected NUL byte"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.in), c.want) << c.in;
}

TEST(PLpgSQLScanner, OffsetsAndMarks) {
  struct Case {
    std::string_view in;
    std::vector<int32_t> pos;
  };
  const Case cases[] = {
      {"  E'x' b'1' $a$z$a$ \"q\" 12", {2, 7, 12, 20, 24}},
      {"x  /* open", {0, 3}},
      {"a 12x", {0, 2}},
      {std::string_view("ab \0", 4), {0, 3}},
  };
  for (const Case& c : cases) {
    PLpgSQLScanner s;
    std::vector<int32_t> got;
    for (const ScanToken& t : scanAll(c.in, s)) got.push_back(t.pos);
    EXPECT_EQ(got, c.pos) << c.in;
  }
  // The end token sits at the end of the text; only scanner failures are marked.
  PLpgSQLScanner s;
  s.Init("error  ");
  ScanToken t;
  s.Scan(t);
  EXPECT_EQ(t.id, lb::ERROR);
  EXPECT_FALSE(t.lexErr);
  s.Scan(t);
  EXPECT_EQ(t.id, 0);
  EXPECT_EQ(t.pos, 7);
  EXPECT_EQ(t.str, "EOF");
  EXPECT_EQ(s.Pos(), 7);
  s.Init("'a");
  s.Scan(t);
  EXPECT_TRUE(t.lexErr);
}

TEST(PLpgSQLScanner, TextsOutliveLongScans) {
  // Texts that grow past the preallocated buffer stay valid.
  std::string in;
  for (int i = 0; i < 200; ++i) in += "\"\xC8\xBA\" \xC8\xBA ";
  PLpgSQLScanner s;
  std::vector<ScanToken> toks = scanAll(in, s);
  ASSERT_EQ(toks.size(), 400u);
  EXPECT_EQ(toks.front().str, "\xC8\xBA");
  EXPECT_EQ(toks[1].str, "\xE2\xB1\xA5");
  EXPECT_EQ(toks.back().str, "\xE2\xB1\xA5");
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::scanner
