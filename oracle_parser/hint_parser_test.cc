#include "oracle_parser/hint_parser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "oracle_parser/helpers.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::lexer::testing::ErrorTexts;

class HintParseTest : public testing::ParserTest {
 protected:
  std::vector<std::string> printed(const hintParser::Result& r) {
    std::vector<std::string> out;
    for (ast::TableOptimizerHint* h : r.hints) out.push_back(testing::Print(h));
    return out;
  }
};

TEST_F(HintParseTest, HintsPrintBack) {
  struct Case {
    std::string_view comment;
    std::vector<std::string> hints;
  } cases[] = {
      {"/*+ MERGE() */", {"MERGE()"}},
      {"/*+ merge(@qb_a t1, s.t2@qb_b) */", {"merge(@qb_a t1, s.t2@qb_b)"}},
      {"/*+ SKIPTRANSFORM */", {"SKIPTRANSFORM()"}},
      {"/*+ skiptransform, noskiptransform */", {"skiptransform()", "noskiptransform()"}},
      {"/*+ SKIPTRANSFORM NOSKIPTRANSFORM,SKIPTRANSFORM */",
       {"SKIPTRANSFORM()", "NOSKIPTRANSFORM()", "SKIPTRANSFORM()"}},
      {"/*+ QB_NAME(q1) */", {"QB_NAME(q1)"}},
      {"/*+ QB_NAME(qb_m, view_a @qb_x . view_b) */", {"QB_NAME(qb_m , view_a@qb_x. view_b)"}},
      // The index or columns are not kept, and the hint is invalid without them.
      {"/*+ IGNORE_ROW_ON_DUPKEY_INDEX(t1, t1_pk) */", {""}},
      {"/*+ IGNORE_ROW_ON_DUPKEY_INDEX(s.t1 (c1, c2)) */", {""}},
      // Hint names double as identifiers; the transform words do not.
      {"/*+ QB_NAME(merge) MERGE(no_merge, qb_name) */",
       {"QB_NAME(merge)", "MERGE(no_merge, qb_name)"}},
      {"/*+ QB_NAME(0x1F) */", {"QB_NAME(\"0x1F\")"}},
  };
  for (const Case& c : cases) {
    hintParser::Result r = parseHint(parser, c.comment);
    EXPECT_TRUE(r.errs.empty()) << c.comment << ": " << ErrorTexts(r.errs)[0];
    EXPECT_EQ(printed(r), c.hints) << c.comment;
  }
}

// Each hint as name[@qb](table, ...), a table as [db.]name[@qb][(partitions)];
// the name forms are checked against their lower case.
std::string describe(const hintParser::Result& r) {
  auto ci = [](const common::CIStr& n) {
    std::string lower(n.O);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, n.L);
    return std::string(n.O);
  };
  std::string out;
  for (ast::TableOptimizerHint* h : r.hints) {
    if (!out.empty()) out += " ";
    out += ci(h->HintName);
    if (!h->QBName.O.empty()) out.append("@").append(ci(h->QBName));
    out += "(";
    for (std::size_t i = 0; i < h->Tables.size(); i++) {
      const ast::HintTable& t = h->Tables[i];
      if (i > 0) out += ", ";
      if (!t.DBName.O().empty()) out.append(ci(t.DBName)).append(".");
      out += ci(t.TableName);
      if (!t.QBName.O().empty()) out.append("@").append(ci(t.QBName));
      for (std::size_t j = 0; j < t.PartitionList.size(); j++) {
        out.append(j == 0 ? "(" : ",").append(ci(t.PartitionList[j]));
      }
      if (!t.PartitionList.empty()) out += ")";
    }
    out += ")";
  }
  return out;
}

TEST_F(HintParseTest, TablesAndQueryBlocks) {
  struct Case {
    std::string_view comment;
    std::string hints;
  } cases[] = {
      {"/*+ merge(@qb_a t1, s.t2@qb_b) */", "merge@qb_a(t1, s.t2@qb_b)"},
      {"/*+ MERGE() */", "MERGE()"},
      {"/*+ Merge(@Q) */", "Merge@Q()"},
      {"/*+ QB_NAME(QB_M, view_a @qb_x . view_b) */", "QB_NAME@QB_M(view_a@qb_x, view_b)"},
      {"/*+ QB_NAME(q, @x) */", "QB_NAME@q(@x)"},
      {"/*+ QB_NAME(`q b`) */", "QB_NAME@q b()"},
      // Without blanks the dot belongs to the @-name.
      {"/*+ QB_NAME(q, v @qb_x.view_b) */", "QB_NAME@q(v@qb_x.view_b)"},
      // The index name and the column list are accepted and not kept.
      {"/*+ IGNORE_ROW_ON_DUPKEY_INDEX(t1, t1_pk) */", "IGNORE_ROW_ON_DUPKEY_INDEX(t1)"},
      {"/*+ ignore_row_on_dupkey_index(s.t1@q (c1, c2 c3)) */",
       "ignore_row_on_dupkey_index(s.t1@q)"},
      {"/*+ NO_MERGE(t) SKIPTRANSFORM */", "SKIPTRANSFORM()"},
  };
  for (const Case& c : cases) {
    hintParser::Result r = parseHint(parser, c.comment);
    EXPECT_EQ(describe(r), c.hints) << c.comment;
  }
}

TEST_F(HintParseTest, Diagnostics) {
  constexpr std::string_view kSyntax = "Optimizer hint syntax error at ";
  struct Case {
    std::string_view comment;
    std::size_t hints;
    // Substrings of each returned error or warning, in order.
    std::vector<std::string> diags;
  } cases[] = {
      {"/*+ NO_MERGE(t) SKIPTRANSFORM */",
       1,
       {"[parser:8061]Optimizer hint NO_MERGE is not supported by VeZA and is ignored"}},
      {"/*+ skiptransform,, noskiptransform */", 0, {std::string(kSyntax)}},
      {"/*+ 1.5 */",
       0,
       {"[parser:8062]Cannot use decimal number '1.5' (tok = decLit) in an optimizer hint",
        std::string(kSyntax)}},
      {"/*+ 1e5 */",
       0,
       {"Cannot use floating point number '1e5' (tok = floatLit)", std::string(kSyntax)}},
      {"/*+ QB_NAME(X'1F') */",
       0,
       {"Cannot use hexadecimal literal 'X'1F'' (tok = hexLit)", std::string(kSyntax)}},
      {"/*+ QB_NAME(b'01') */",
       0,
       {"Cannot use bit-value literal 'b'01'' (tok = bitLit)", std::string(kSyntax)}},
      {"/*+ QB_NAME(\"q\") */",
       0,
       {"Cannot use unknown token 'q' (tok = doubleQuotesStringLit)", std::string(kSyntax)}},
      {"/*+ QB_NAME(123456789012345678901) */",
       0,
       {"[parser:8065]integer value is out of range in '123456789012345678901'",
        std::string(kSyntax)}},
      {"/*+ QB_NAME(7) */", 0, {std::string(kSyntax)}},
      {"/*+ QB_NAME('q') */", 0, {std::string(kSyntax)}},
      {"/*+ */", 0, {std::string(kSyntax)}},
      {"/*+ INDEX(t i) */",
       0,
       {std::string(kSyntax) + "在第 1 行，第 9 列附近 \"INDEX(t i) */\" "}},
      {"/*+ MERGE */", 0, {std::string(kSyntax)}},
      {"/*+ MERGE(t1) MERGE( */", 0, {std::string(kSyntax)}},
      {"/*+ QB_NAME(skiptransform) */", 0, {std::string(kSyntax)}},
      {"/*+ MERGE(a=b) */", 0, {std::string(kSyntax)}},
      {"/*+ MERGE(t) * SKIPTRANSFORM */", 0, {std::string(kSyntax)}},
      // Hints only MySQL text names are no hints here.
      {"/*+ MAX_EXECUTION_TIME(5) */", 0, {std::string(kSyntax)}},
      {"/*+ SET_VAR(a = 1) */", 0, {std::string(kSyntax)}},
  };
  for (const Case& c : cases) {
    hintParser::Result r = parseHint(parser, c.comment);
    EXPECT_EQ(r.hints.size(), c.hints) << c.comment;
    std::vector<std::string> got = ErrorTexts(r.errs);
    ASSERT_EQ(got.size(), c.diags.size()) << c.comment << ": " << (got.empty() ? "" : got[0]);
    for (std::size_t i = 0; i < got.size(); i++) {
      EXPECT_NE(got[i].find(c.diags[i]), std::string::npos) << c.comment << ": " << got[i];
    }
  }
}

TEST_F(HintParseTest, PositionsCountFromTheComment) {
  hintParser hp;
  struct Case {
    std::string_view comment;
    Pos at;
    std::string err;
  } cases[] = {
      {"/*+ FOO */", {2, 7, 40}, "在第 2 行，第 14 列附近 \"FOO */\" "},
      {"/*+ MERGE()\n  FOO */", {1, 0, 0}, "在第 2 行，第 6 列附近 \"FOO */\" "},
      {"/*+ MERGE(", {1, 7, 7}, "在第 1 行，第 17 列附近 \"\" "},
  };
  for (const Case& c : cases) {
    hintParser::Result r = hp.parse(c.comment, {}, c.at, arena);
    ASSERT_EQ(r.errs.size(), 1u) << c.comment;
    EXPECT_EQ(r.errs[0].Text(), "[parser:1064]Optimizer hint syntax error at " + c.err)
        << c.comment;
  }
}

TEST_F(HintParseTest, PositionsFollowTheStatementScanner) {
  (void)parser.ParseSQL("COMMIT;\n  SELECT /*+ FOO */ 1 FROM dual");
  hintParser::Result r = parseHint(parser, "/*+ FOO */");
  ASSERT_EQ(r.errs.size(), 1u);
  EXPECT_EQ(r.errs[0].Text(),
            "[parser:1064]Optimizer hint syntax error at 在第 2 行，第 17 列附近 \"FOO */\" ");
}

TEST_F(HintParseTest, ParserIsReusedAndEachCommentStartsClean) {
  hintParser* first = &parser.HintParser();
  EXPECT_TRUE(parseHint(parser, "/*+ NO_MERGE() */").errs.size() == 1);
  hintParser::Result r = parseHint(parser, "/*+ QB_NAME(q) */");
  EXPECT_EQ(&parser.HintParser(), first);
  EXPECT_TRUE(r.errs.empty());
  ASSERT_EQ(r.hints.size(), 1u);
  r = parseHint(parser, "/*+ FOO */");
  EXPECT_TRUE(r.hints.empty());
  EXPECT_EQ(r.errs.size(), 1u);
  r = parseHint(parser, "/*+ MERGE() */");
  EXPECT_TRUE(r.errs.empty());
  EXPECT_EQ(r.hints.size(), 1u);
}

TEST_F(HintParseTest, LargeAndMalformedCommentsNeverFail) {
  std::string many = "/*+";
  while (many.size() < 100 * 1024) many.append(" MERGE(@q s.t1, t2) SKIPTRANSFORM,");
  many.append(" SKIPTRANSFORM */");
  hintParser::Result r = parseHint(parser, many);
  EXPECT_TRUE(r.errs.empty());
  EXPECT_GT(r.hints.size(), 5000u);

  std::string stray = "/*+";
  while (stray.size() < 100 * 1024) stray.append(" ((( ,. @ ` 'x 1.5 \" ");
  stray.append("*/");
  r = parseHint(parser, stray);
  EXPECT_TRUE(r.hints.empty());
  ASSERT_FALSE(r.errs.empty());
  EXPECT_NE(r.errs.back().Text().find("(total length "), std::string::npos);

  // Texts without the comment's frame end where they end.
  for (std::string_view text : {"", "/*", "/*+", "/*+ MERGE(", "/*+ 'abc", "/*+ /* x"}) {
    r = parseHint(parser, text);
    EXPECT_TRUE(r.hints.empty()) << text;
    EXPECT_FALSE(r.errs.empty()) << text;
  }
  // A nested ordinary comment is skipped.
  r = parseHint(parser, "/*+ MERGE() /* x */");
  EXPECT_EQ(r.hints.size(), 1u);
}

}  // namespace
}  // namespace quorin::oracle_parser
