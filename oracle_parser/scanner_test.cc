/*
 * Feeds short Oracle texts to the scanner and compares token numbers, texts, literal values,
 * offsets, errors and warnings with the expected ones. The tests go through one fixture helper,
 * which sets the switches, resets the scanner, then pulls tokens until the end or an invalid one.
 * It returns pairs of number and text and keeps the full token values in a member list. That list
 * grows from call to call, so a test that indexes it after a second scan must clear it first.
 * Errors are read from the scanner and belong to the latest text.
 */
#include "oracle_parser/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/constant/db_type.h"
#include "common/valueop/my_decimal.h"
#include "oracle_parser/oracle_grammar.hh"

namespace quorin::oracle_parser {
namespace {

using T = Grammar::token;
using common::dbbase::SQLMode;

// The mode a new Parser gives its scanner.
constexpr SQLMode kParserMode{8589934606};

// The part of a scanned token the tables compare. The defaulted equality lets EXPECT_EQ check
// whole vectors at once.
struct Tok {
  int tok;
  std::string ident;
  bool operator==(const Tok&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints tokens as {number 'text'} when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.tok << " '" << t.ident << "'}";
}

// GoogleTest builds a new fixture for each test, so scanner switches and collected tokens carry
// over between lex() calls of one test but not into the next test.
class ScannerTest : public ::testing::Test {
 protected:
  // qQuote: the scanner reads q'[...]' strings (a target that has them).
  std::vector<Tok> lex(std::string_view text, SQLMode mode = kParserMode, bool qQuote = false) {
    // Both switches are set again on each call, so a case that turns q-quotes on does not affect
    // the next one.
    sc.EnableQQuote(qQuote);
    sc.SetSQLMode(mode);
    sc.reset(text, &arena);
    std::vector<Tok> out;
    // The bound ends a scan that never reaches the end. It must stay above the longest expected
    // output, the 4000 tokens of the parenthesis test; a lower bound would cut that result short.
    for (int i = 0; i < 5000; i++) {
      yySymType v;
      int tok = sc.Lex(v);
      // Zero ends the text and is not recorded. An unclosed comment also ends this way, so its
      // error shows up in Errs() and not as a token.
      if (tok == 0) break;
      out.push_back({tok, std::string(v.ident)});
      last.push_back(v);
      // The grammar stops at an invalid token, which may consume nothing.
      if (tok == T::invalid) break;
    }
    return out;
  }

  // Declared before the scanner, so it is destroyed after it: the scanner holds on to the arena
  // given to reset().
  common::Arena arena;
  Scanner sc;
  // Full values of the scanned tokens, for checks of offset, item and doubleQuoted. lex() appends
  // here and never clears it.
  std::vector<yySymType> last;
};

TEST_F(ScannerTest, Tokens) {
  struct Case {
    // A view with an explicit length lets one case hold a NUL byte; a plain literal would end at
    // that byte.
    std::string_view text;
    std::vector<Tok> want;
    // The text q'[it's]' is listed with both settings. With q-quotes on it is one string, it's.
    // With them off it is the name q, the string '[it', the name s, a "]" and an invalid token for
    // the quote left open.
    bool qQuote = false;
  } cases[] = {
      {"t.select", {{T::identifier, "t"}, {'.', "."}, {T::identifier, "select"}}},
      {"select.t", {{T::identifier, "select"}, {'.', "."}, {T::identifier, "t"}}},
      {"COUNT (x)", {{T::builtinCount, "COUNT"}, {'(', "("}, {T::identifier, "x"}, {')', ")"}}},
      {"COUNT x", {{T::identifier, "COUNT"}, {T::identifier, "x"}}},
      {"SUM x", {{T::sum, "SUM"}, {T::identifier, "x"}}},
      {"CAST(", {{T::builtinCast, "CAST"}, {'(', "("}}},
      {"CAST", {{T::cast, "CAST"}}},
      {"select Select SELECT",
       {{T::selectKwd, "select"}, {T::selectKwd, "Select"}, {T::selectKwd, "SELECT"}}},
      {"s\xC3\xA9lect", {{T::identifier, "s\xC3\xA9lect"}}},
      {"RANK MEDIAN", {{T::rank, "RANK"}, {T::median, "MEDIAN"}}},
      {"AS \n OF", {{T::asof, "AS OF"}}},
      {"member of x", {{T::memberof, "member of"}, {T::identifier, "x"}}},
      {"AS x", {{T::as, "AS"}, {T::identifier, "x"}}},
      {"TO TIMESTAMP '1'", {{T::toTimestamp, "TO TIMESTAMP"}, {T::stringLit, "1"}}},
      {"TO TIMESTAMP x", {{T::to, "TO"}, {T::timestampType, "TIMESTAMP"}, {T::identifier, "x"}}},
      {"q'[it's]'", {{T::stringLit, "it's"}}, true},
      {"Q'<a>b>'", {{T::stringLit, "a>b"}}, true},
      {"q'[it's]'",
       {{T::identifier, "q"},
        {T::stringLit, "[it"},
        {T::identifier, "s"},
        {']', "]"},
        {T::invalid, ""}}},
      {"\"select\"", {{T::identifier, "select"}}},
      {"'a''b' 'c\\nd' 'e\\%f'",
       {{T::stringLit, "a'b"}, {T::stringLit, "c\\nd"}, {T::stringLit, "e\\%f"}}},
      // A backslash is an ordinary character.
      {"'a\\' 'b\\0'", {{T::stringLit, "a\\"}, {T::stringLit, "b\\0"}}},
      // '#' goes on in a name; one that starts a token opens a line comment
      // only as the first non-blank of its line, else it is no token.
      {"emp# c#d\n \t#x\n y",
       {{T::identifier, "emp#"}, {T::identifier, "c#d"}, {T::identifier, "y"}}},
      {"#x\ny", {{T::identifier, "y"}}},
      {"a = 1 # and b = 2",
       {{T::identifier, "a"}, {T::eq, "="}, {T::intLit, "1"}, {T::invalid, ""}}},
      {"a /* c */ #x\ny", {{T::identifier, "a"}, {T::invalid, ""}}},
      {"1.5f 2D .5d 1e3F 1.5 f 1.5fx",
       {{T::binaryNumLit, "1.5f"},
        {T::binaryNumLit, "2D"},
        {T::binaryNumLit, ".5d"},
        {T::binaryNumLit, "1e3F"},
        {T::decLit, "1.5"},
        {T::identifier, "f"},
        {T::decLit, "1.5"},
        {T::identifier, "fx"}}},
      {"`a``b`", {{T::identifier, "a`b"}}},
      {"N'abc'", {{T::underscoreCS, "utf8"}, {T::stringLit, "abc"}}},
      {"_utf8mb4'x' _nosuch",
       {{T::underscoreCS, "utf8mb4"}, {T::stringLit, "x"}, {T::identifier, "_nosuch"}}},
      {"0x1F 0x 0xZZ 0b102 0b1",
       {{T::hexLit, "0x1F"},
        {T::identifier, "0x"},
        {T::identifier, "0xZZ"},
        {T::identifier, "0b102"},
        {T::bitLit, "0b1"}}},
      {"X'1F' b'01'", {{T::hexLit, "X'1F'"}, {T::bitLit, "b'01'"}}},
      {".5 1e5 1.5 1e 1abc 0777",
       {{T::decLit, ".5"},
        {T::floatLit, "1e5"},
        {T::decLit, "1.5"},
        {T::identifier, "1e"},
        {T::identifier, "1abc"},
        {T::intLit, "0777"}}},
      {"t.1c", {{T::identifier, "t"}, {'.', "."}, {T::identifier, "1c"}}},
      {"--c\n1\n # d\n2", {{T::intLit, "1"}, {T::intLit, "2"}}},
      {"-> ->> -", {{T::jss, ""}, {T::juss, ""}, {'-', "-"}}},
      {"@x @'x' @@session.x @@SESSION.'x' @@GLOBAL.y",
       {{T::singleAtIdentifier, "x"},
        {T::singleAtIdentifier, "x"},
        {T::doubleAtIdentifier, "@@session.x"},
        {T::doubleAtIdentifier, "@@session.x"},
        {T::doubleAtIdentifier, "@@GLOBAL.y"}}},
      // No scope, quoted names, one of them empty.
      {"@@'abc' @@''", {{T::doubleAtIdentifier, "@@abc"}, {T::doubleAtIdentifier, "@@"}}},
      // Invalid UTF-8 in a name reads as U+FFFD, never as "?".
      {"a\377b", {{T::identifier, "a\357\277\275b"}}},
      {":1 :name := ::b",
       {{T::singleColonIdentifier, "1"},
        {T::singleColonIdentifier, "name"},
        {T::assignmentEq, ""},
        {T::identifier, "b"}}},
      {"|| && &^ >= <= != <> << >> = ? .. \\N",
       {{T::pipes, "||"},
        {T::andand, "&&"},
        {T::andnot, "&^"},
        {T::ge, ">="},
        {T::le, "<="},
        {T::neq, "!="},
        {T::neqSynonym, "<>"},
        {T::lsh, "<<"},
        {T::rsh, ">>"},
        {T::eq, "="},
        {T::paramMarker, "?"},
        {T::dotDot, ""},
        {T::null, "\\N"}}},
      {std::string_view("a\0b", 3), {{T::identifier, "a"}, {T::invalid, ""}}},
      {"'open", {{T::invalid, ""}}},
      {"SELECT /*+ x */ a",
       {{T::selectKwd, "SELECT"}, {T::hintComment, "/*+ x */"}, {T::identifier, "a"}}},
      {"a /*+ x */ b", {{T::identifier, "a"}, {T::identifier, "b"}}},
      {"/**/1", {{T::intLit, "1"}}},
  };
  for (const Case& c : cases) {
    std::vector<Tok> got = lex(c.text, kParserMode, c.qQuote);
    // Tokens after the first invalid one do not matter.
    for (std::size_t i = 0; i < got.size(); i++) {
      if (got[i].tok == T::invalid) got.resize(i + 1);
    }
    EXPECT_EQ(got, c.want) << c.text;
  }
}

// Checks where words end. A high byte glued to "select" makes the whole run a name, and since that
// byte alone is not valid UTF-8 it comes back as the three bytes of U+FFFD.
TEST_F(ScannerTest, WordsAndBlanksAtTheByteTableEdges) {
  struct Case {
    // An owning string, since some texts are built by concatenation and a view of such a temporary
    // would dangle.
    std::string text;
    std::vector<Tok> want;
  } cases[] = {
      // 0x85 and 0xA0 are blanks before a token and name bytes inside one.
      {"a \x85\xA0"
       "b",
       {{T::identifier, "a"}, {T::identifier, "b"}}},
      {"\x85select", {{T::selectKwd, "select"}}},
      {"select\xA0", {{T::identifier, "select\xEF\xBF\xBD"}}},
      // The longest keyword, as a keyword, before "(" and one byte longer.
      {"approx_count_distinct a",
       {{T::approxCountDistinct, "approx_count_distinct"}, {T::identifier, "a"}}},
      {"Approx_Count_Distinct(",
       {{T::builtinApproxCountDistinct, "Approx_Count_Distinct"}, {'(', "("}}},
      {"approx_count_distincts", {{T::identifier, "approx_count_distincts"}}},
      // Names longer than any keyword, one of them led by one.
      {"select" + std::string(40, 'x'), {{T::identifier, "select" + std::string(40, 'x')}}},
      {std::string(33, 'A') + "#$_9", {{T::identifier, std::string(33, 'A') + "#$_9"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lex(c.text), c.want) << c.text;
}

TEST_F(ScannerTest, PositionsAfterBlanksAndNames) {
  // 90 nines, a point and a 5: 92 bytes, too many digits for a decimal, which forces an error that
  // carries a position.
  std::string lit = std::string(90, '9') + ".5";
  lex("a\r\n\t bb#c\n \x85 " + lit);
  // The refused literal still counts as a token, hence three entries.
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0].offset, 0);
  // Offsets count bytes from the start of the text: "a", CR, LF, tab and blank fill 0 to 4, so the
  // name starts at 5. It ends at 8, and LF, blank, 0x85 and blank put the literal at 13.
  EXPECT_EQ(last[1].offset, 5);
  EXPECT_EQ(last[2].offset, 13);
  ASSERT_EQ(sc.Errs().size(), 1u);
  std::string want = "在第 3 行，第 96 列附近 \"" + lit + "\"十进制字面量： ";
  EXPECT_EQ(sc.Errs()[0].Text().substr(0, want.size()), want);
}

// Shows which tokens depend on the mode. The same "COUNT (x)" and "||" give builtinCount and pipes
// under kParserMode, but a plain name and pipesAsOr when no mode bit is set.
TEST_F(ScannerTest, ModeSwitches) {
  constexpr SQLMode none{0};
  EXPECT_EQ(lex("COUNT (x)", none)[0].tok, T::identifier);
  EXPECT_EQ(lex("||", none)[0].tok, T::pipesAsOr);
  EXPECT_EQ(lex("\"a\"", none)[0].tok, T::doubleQuotesStringLit);
  EXPECT_EQ(lex("NOT", SQLMode(0x20000000))[0].tok, T::not2);
  // Same text as without this bit: the backslash is kept either way.
  EXPECT_EQ(lex("'a\\nb'", kParserMode | common::dbbase::ModeNoBackslashEscapes)[0].ident, "a\\nb");
  // This switch is not touched by lex() and survives reset(). With it off RANK becomes a name,
  // while MEDIAN stays a keyword.
  sc.EnableWindowFunc(false);
  EXPECT_EQ(lex("RANK MEDIAN")[0].tok, T::identifier);
  EXPECT_EQ(lex("RANK MEDIAN")[1].tok, T::median);
  sc.EnableWindowFunc(true);
}

// A quoted name has the same token number as a plain one, so the flag is what tells them apart.
// Its offset is that of the opening quote.
TEST_F(ScannerTest, DoubleQuotedNameKeepsFlagAndOffsets) {
  lex("x \"Select\"");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_FALSE(last[0].doubleQuoted);
  EXPECT_TRUE(last[1].doubleQuoted);
  EXPECT_EQ(last[1].offset, 2);
  // Without this the list would hold three entries, the two from the first text included.
  last.clear();
  lex("AS \n OF");
  ASSERT_EQ(last.size(), 1u);
  // A token joined from two words takes the offset of the second: "AS", blank, LF and blank fill 0
  // to 4, so OF is at 5.
  EXPECT_EQ(last[0].offset, 5);
}

TEST_F(ScannerTest, Comments) {
  EXPECT_TRUE(lex("/* x").empty());
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_EQ(sc.Errs()[0].Text(), "near '/* x' at line 1");
  // An unclosed comment quotes at most its first 80 bytes.
  std::string longer = "\n/*" + std::string(100, 'c');
  lex(longer);
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_EQ(sc.Errs()[0].Text(), "near '/*" + std::string(78, 'c') + "' at line 2");
  // After FOR, "/*+" is a plain comment, with a warning.
  std::vector<Tok> got = lex("FOR UPDATE /*+ x */ a");
  // FOR, UPDATE and a: the comment yields no token.
  EXPECT_EQ(got.size(), 3u);
  ASSERT_EQ(sc.Warns().size(), 1u);
  EXPECT_EQ(sc.Warns()[0].Text(), "near '/*+' at line 1");
}

TEST_F(ScannerTest, Literals) {
  lex("9223372036854775807 9223372036854775808 18446744073709551616 1.5 1e3");
  ASSERT_EQ(last.size(), 5u);
  // std::get throws when another type is held, so these lines check the chosen type as well as the
  // value. The type widens with size: 2^63 - 1 fits int64_t, 2^63 needs uint64_t, and 2^64 becomes
  // a decimal.
  EXPECT_EQ(std::get<int64_t>(last[0].item.v), 9223372036854775807);
  EXPECT_EQ(std::get<uint64_t>(last[1].item.v), 9223372036854775808u);
  EXPECT_EQ(std::get<common::valueop::MyDecimal*>(last[2].item.v)->ToString(),
            "18446744073709551616");
  EXPECT_EQ(std::get<common::valueop::MyDecimal*>(last[3].item.v)->ToString(), "1.5");
  EXPECT_EQ(std::get<double>(last[4].item.v), 1000.0);
  std::vector<Tok> toks = lex("18446744073709551616");
  // An integer too large for 64 bits is reported as a decimal literal although it has no point.
  EXPECT_EQ(toks[0].tok, T::decLit);

  // Overflow and underflow differ: an exponent too large for a double is an error and an invalid
  // token, one too small is accepted as a float without an error.
  EXPECT_EQ(lex("1e400")[0].tok, T::invalid);
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_NE(sc.Errs()[0].Text().find("Illegal double '1e400' value found during parsing"),
            std::string::npos);
  last.clear();
  EXPECT_EQ(lex("1e-400")[0].tok, T::floatLit);
  EXPECT_TRUE(sc.Errs().empty());

  // More digits than a decimal holds: refused, never clamped to another value.
  for (std::string lit : {std::string(90, '9') + ".5", "0." + std::string(80, '0') + "1"}) {
    last.clear();
    (void)lex(lit);
    ASSERT_EQ(sc.Errs().size(), 1u) << lit;
    EXPECT_NE(sc.Errs()[0].Text().find("DECIMAL value is out of range in"), std::string::npos)
        << sc.Errs()[0].Text();
  }
}

TEST_F(ScannerTest, DecimalIntegers) {
  struct Case {
    std::string_view text;
    std::vector<Tok> want;
    // Value of the first token; read only where that token is an integer, so 0 is a filler in the
    // other cases.
    int64_t first;
  } cases[] = {
      {"0", {{T::intLit, "0"}}, 0},
      {"007)", {{T::intLit, "007"}, {')', ")"}}, 7},
      {"999999999999999999,", {{T::intLit, "999999999999999999"}, {',', ","}}, 999999999999999999},
      {"1000000000000000000", {{T::intLit, "1000000000000000000"}}, 1000000000000000000},
      // '#' goes on in a name but not in a number, where it is no token.
      {"5#c\n6", {{T::intLit, "5"}, {T::invalid, ""}}, 5},
      {"12e", {{T::identifier, "12e"}}, 0},
      {"t.12 1", {{T::identifier, "t"}, {'.', "."}, {T::identifier, "12"}, {T::intLit, "1"}}, 0},
  };
  for (const Case& c : cases) {
    // Makes last[0] below the first token of this text rather than of the first case.
    last.clear();
    EXPECT_EQ(lex(c.text), c.want) << c.text;
    if (c.want[0].tok == T::intLit) {
      EXPECT_EQ(std::get<int64_t>(last[0].item.v), c.first) << c.text;
    }
  }
  // The reader's line and column go on after integers.
  std::string lit = std::string(90, '9') + ".5";
  lex("12 345\n6789 " + lit);
  ASSERT_EQ(sc.Errs().size(), 1u);
  std::string want = "在第 2 行，第 98 列附近 \"" + lit + "\"";
  EXPECT_EQ(sc.Errs()[0].Text().substr(0, want.size()), want);
}

TEST_F(ScannerTest, ResetClearsEveryScanState) {
  // An identifier followed by a dot makes a number scan as a name part; the
  // next text starts clean.
  EXPECT_EQ(lex("a.")[0].tok, T::identifier);
  EXPECT_EQ(lex("1")[0].tok, T::intLit);
  EXPECT_EQ(lex("select")[0].tok, T::selectKwd);
  // If the SELECT of the previous text were remembered, this comment would come back as a hint
  // token before the 1.
  EXPECT_EQ(lex("/*+ x */ 1")[0].tok, T::intLit);
}

TEST_F(ScannerTest, ParenthesisNestingLimit) {
  // One parenthesis more than the limit: 1001 are given, 1000 come back as tokens, and the last
  // one ends the scan with an error.
  std::string deep(kMaxParenDepth + 1, '(');
  std::vector<Tok> got = lex(deep);
  EXPECT_EQ(got.size(), static_cast<std::size_t>(kMaxParenDepth));
  ASSERT_EQ(sc.Errs().size(), 1u);
  EXPECT_NE(sc.Errs()[0].Text().find("deeper than 1000"), std::string::npos);
  // Closed parentheses do not count.
  std::string flat;
  // 2000 pairs open twice as many parentheses as the limit but never nest deeper than one.
  for (int i = 0; i < 2 * kMaxParenDepth; i++) flat += "()";
  EXPECT_EQ(lex(flat).size(), flat.size());
  EXPECT_TRUE(sc.Errs().empty());
}

TEST_F(ScannerTest, StatementTextAfterReset) {
  lex("COMMIT;\n");
  // The line feed after the semicolon is not part of the statement text.
  EXPECT_EQ(sc.stmtText(), "COMMIT;");
}

}  // namespace
}  // namespace quorin::oracle_parser
