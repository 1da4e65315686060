#include "common/format/format.h"

#include <gtest/gtest.h>

#include "common/constant/db_type.h"
#include "common/errors/errors.h"
#include "common/format/restore_lease.h"
#include "common/format/source_row.h"

namespace quorin::common::format {
namespace {

class FormatTest : public ::testing::Test {
 protected:
  void TearDown() override { KeywordDoubleQuotesMap.Install(nullptr); }
  // Printed for the row of target_.
  std::string Print(RestoreFlags flags, const std::function<void(RestoreCtx&)>& f) {
    std::string out;
    RestoreCtx ctx(flags, &out, DialectRowOf(target_));
    f(ctx);
    return out;
  }
  Arena arena;
  int32_t target_ = 0;
};

TEST_F(FormatTest, WriteString) {
  struct Case {
    uint64_t flags;
    const char* in;
    const char* want;
  } cases[] = {
      {2049, "it's", "'it''s'"}, {0x2, "it's", "\"it's\""}, {0x2, "a\"b", "\"a\"\"b\""},
      {0, "it's", "it's"},       {0x5, "a\\b", "'a\\\\b'"}, {2049, "", "''"},
      {0x3, "'\"", "'''\"'"},    // single quotes win
      {2049, "a\\b", "'a\\b'"},  // no target: backslash is plain
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteString(c.in); }), c.want)
        << c.flags << " " << c.in;
  }
}

TEST_F(FormatTest, WriteStringEscapesBackslashForMysqlTargets) {
  // For a target that reads backslash escapes, a literal ending in a
  // backslash must not swallow its closing quote.
  const char* evil = "x\\' OR 1=1 -- ";
  struct Case {
    int32_t target;
    uint64_t flags;
    const char* want;
  } cases[] = {
      {constant::MYSQL, 2049, "'x\\\\'' OR 1=1 -- '"},
      {constant::GOLDENDB_MYSQL, 2049, "'x\\\\'' OR 1=1 -- '"},
      {constant::MYSQL, 0x5, "'x\\\\'' OR 1=1 -- '"},  // escaped once, not twice
      {constant::MYSQL, 0x2, "\"x\\\\' OR 1=1 -- \""},
      {constant::MYSQL, 0, "x\\' OR 1=1 -- "},  // bare text is not a literal
      {constant::ORACLE, 2049, "'x\\'' OR 1=1 -- '"},
      {constant::POSTGRESQL, 2049, "'x\\'' OR 1=1 -- '"},
      {constant::SQLITE, 2049, "'x\\'' OR 1=1 -- '"},
  };
  for (const Case& c : cases) {
    target_ = c.target;
    EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteString(evil); }), c.want)
        << c.target << " " << c.flags;
  }
  EXPECT_TRUE(TargetEscapesBackslash(constant::MYSQL_80));
  EXPECT_FALSE(TargetEscapesBackslash(constant::DM));
  EXPECT_FALSE(TargetEscapesBackslash(0));
  EXPECT_FALSE(TargetEscapesBackslash(99));
}

TEST_F(FormatTest, WriteKeyWord) {
  EXPECT_EQ(Print(0x18, [](RestoreCtx& x) { x.WriteKeyWord(" as Of "); }), " AS OF ");
  EXPECT_EQ(Print(0x10, [](RestoreCtx& x) { x.WriteKeyWord("SELECT"); }), "select");
  EXPECT_EQ(Print(0, [](RestoreCtx& x) { x.WriteKeyWord("SeLect"); }), "SeLect");
  EXPECT_EQ(Print(0x8, [](RestoreCtx& x) { x.WriteKeyWord("straße ä"); }), "STRAßE Ä");
}

TEST_F(FormatTest, WriteName) {
  struct Case {
    uint64_t flags;
    const char* in;
    const char* want;
  } cases[] = {
      {0x80, "a\"b", "\"a\"\"b\""}, {0x180, "a`b", "\"a`b\""},    {0x100, "a`b", "`a``b`"},
      {0, "MixEd", "MixEd"},        {0x20, "abc", "ABC"},         {0x60, "aBc", "ABC"},
      {0x40, "aBc", "abc"},         {0xA0, "a\"b", "\"A\"\"B\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteName(c.in); }), c.want) << c.flags;
  }
  EXPECT_EQ(Print(0x100, [](RestoreCtx& x) { x.WriteNameWild("t", true); }), "`t`.*");
}

// A bare name that is not a plain identifier of the target is quoted: on
// POSTGRESQL and TDSQL_PG in lower case, the case the target folds a bare
// name to ("#" is XOR there); elsewhere as written, between the target's
// identifier quotes. Oracle's engine reads "#" and "$" in a name, the others
// PostgreSQL's characters only.
TEST_F(FormatTest, NonPlainNamesAreQuotedForEveryTarget) {
  struct Case {
    uint64_t flags;
    const char* in;
    const char* pg;      // POSTGRESQL, TDSQL_PG
    const char* oracle;  // ORACLE
    const char* other;   // BREVANE_POSTGRESQL
    const char* mysql;   // MYSQL
  } cases[] = {
      {2049, "c#d", "\"c#d\"", "c#d", "\"c#d\"", "`c#d`"},
      {2049, "C#D", "\"c#d\"", "C#D", "\"C#D\"", "`C#D`"},
      {2049, "a b", "\"a b\"", "\"a b\"", "\"a b\"", "`a b`"},
      {2049, "1a", "\"1a\"", "\"1a\"", "\"1a\"", "`1a`"},
      {2049, "$a", "\"$a\"", "\"$a\"", "\"$a\"", "`$a`"},
      {2049, "a\"b", "\"a\"\"b\"", "\"a\"\"b\"", "\"a\"\"b\"", "`a\"b`"},
      {2049, "a`b", "\"a`b\"", "\"a`b\"", "\"a`b\"", "`a``b`"},
      {2049, "x;--", "\"x;--\"", "\"x;--\"", "\"x;--\"", "`x;--`"},
      {2049, "Ä-B", "\"Ä-b\"", "\"Ä-B\"", "\"Ä-B\"", "`Ä-B`"},
      {2049, "EMP", "EMP", "EMP", "EMP", "EMP"},
      {2049, "v$x9", "v$x9", "v$x9", "v$x9", "v$x9"},
      {2049, "_a", "_a", "_a", "_a", "_a"},
      {2049, "名字", "名字", "名字", "名字", "名字"},
      {2049, "", "", "", "", ""},
      {0x20, "c#d", "\"c#d\"", "C#D", "\"C#D\"", "`C#D`"},
      {0x20, "emp", "EMP", "EMP", "EMP", "EMP"},
      // Quoting flags keep their own form.
      {0x80, "C#D", "\"C#D\"", "\"C#D\"", "\"C#D\"", "\"C#D\""},
      {0x100, "c#d", "`c#d`", "`c#d`", "`c#d`", "`c#d`"},
  };
  for (int32_t target : {constant::POSTGRESQL, constant::TDSQL_PG, constant::ORACLE,
                         constant::BREVANE_POSTGRESQL, constant::MYSQL}) {
    target_ = target;
    for (const Case& c : cases) {
      std::string want = target == constant::ORACLE               ? c.oracle
                         : target == constant::BREVANE_POSTGRESQL ? c.other
                         : target == constant::MYSQL              ? c.mysql
                                                                  : c.pg;
      EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteName(c.in); }), want)
          << target << " " << c.flags << " " << c.in;
      if (c.flags != 2049) continue;
      EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteCiStrText(c.in); }), want) << c.in;
      CIStrPro id = NewCIStrPro(arena, c.in, false);
      id.WithWild = true;
      EXPECT_EQ(Print(c.flags, [&](RestoreCtx& x) { x.WriteCiStr(id); }), want + ".*") << c.in;
    }
  }
  // A quoted name keeps its letters.
  target_ = constant::POSTGRESQL;
  CIStrPro quoted = NewCIStrPro(arena, "C#D", true);
  EXPECT_EQ(Print(2049, [&](RestoreCtx& x) { x.WriteCiStr(quoted); }), "\"C#D\"");
  // A bind marker's name is the host's, not the target's: only the flags act.
  EXPECT_EQ(Print(2049, [&](RestoreCtx& x) { x.WriteMarkerName("1"); }), "1");
  EXPECT_EQ(Print(0x20, [&](RestoreCtx& x) { x.WriteMarkerName("v1"); }), "V1");
  EXPECT_EQ(Print(0x80, [&](RestoreCtx& x) { x.WriteMarkerName("1"); }), "\"1\"");
}

TEST_F(FormatTest, WriteCiStrQuotesByTarget) {
  CIStrPro id = NewCIStrPro(arena, "Ab", true);
  struct Case {
    int32_t target;
    const char* want;
  } cases[] = {
      {constant::MYSQL, "`Ab`"},
      {constant::BREVANE_MYSQL, "\"Ab\""},
      {constant::GAUSSDB_MYSQL, "`Ab`"},
      {constant::GAUSSDB_MYSQL_B, "\"Ab\""},
      {constant::ORACLE, "\"Ab\""},
      {constant::POSTGRESQL, "\"Ab\""},
      {constant::OCEAN_BASE_MYSQL, "`Ab`"},
  };
  for (const Case& c : cases) {
    target_ = c.target;
    // The name case flags play no part on the quoted path.
    EXPECT_EQ(Print(0x21, [&](RestoreCtx& x) { x.WriteCiStr(id); }), c.want) << c.target;
  }
  // A name quote flag quotes every name of the text alike, a quoted one too.
  target_ = constant::BREVANE_MYSQL;
  EXPECT_EQ(Print(0x121, [&](RestoreCtx& x) { x.WriteCiStr(id); }), "`Ab`");
  target_ = constant::MYSQL;
  EXPECT_EQ(Print(0x1A1, [&](RestoreCtx& x) { x.WriteCiStr(id); }), "\"Ab\"");
  CIStrPro single = id;
  single.DoubleConvertSingle = true;
  EXPECT_EQ(Print(2049, [&](RestoreCtx& x) { x.WriteCiStr(single); }), "'Ab'");
}

TEST_F(FormatTest, DialectRowIsReadWhenTheContextIsMade) {
  struct Case {
    int32_t target;
    char quote;
    bool escapes, dual;
    uint64_t flags;
  } cases[] = {
      {constant::MYSQL, '`', true, true, 2049},
      {constant::BREVANE_MYSQL, '"', true, true, 2049},
      {constant::ORACLE, '"', false, false, 2049},
      {constant::OCEAN_BASE_ORACLE, '"', false, false, 2049},
      {constant::SQLITE, '"', false, true, 2049},
      {constant::POSTGRESQL, '"', false, false, 2049},
  };
  for (const Case& c : cases) {
    DialectRow row = DialectRowOf(c.target);
    EXPECT_TRUE(row.Known);
    EXPECT_EQ(row.IdentQuote, c.quote) << c.target;
    EXPECT_EQ(row.EscapesBackslash, c.escapes) << c.target;
    EXPECT_EQ(row.DualIsKeyword, c.dual) << c.target;
    EXPECT_EQ(row.DefaultFlags.bits(), c.flags) << c.target;
  }
  EXPECT_FALSE(DialectRowOf(99).Known);
  EXPECT_EQ(DialectRowOf(99).Code, 99);
  // A context prints by the row it is made with.
  std::string out;
  RestoreCtx ctx(DefaultRestoreFlags, &out, DialectRowOf(constant::MYSQL));
  ctx.WriteCiStr(NewCIStrPro(arena, "Ab", true));
  ctx.WriteString("a\\b");
  EXPECT_EQ(out, "`Ab`'a\\\\b'");
  // An unknown target fails on the quoted path, as the series test does.
  RestoreCtx bad(DefaultRestoreFlags, &out, DialectRowOf(99));
  EXPECT_THROW(bad.WriteCiStr(NewCIStrPro(arena, "Ab", true)), std::out_of_range);
}

TEST_F(FormatTest, WriteCiStrDoublesEmbeddedQuotes) {
  // A quoted name cannot close its own quotes in any style.
  CIStrPro id = NewCIStrPro(arena, "a\"b`c'd\\", true);
  struct Case {
    int32_t target;
    bool single;
    const char* want;
  } cases[] = {
      {constant::ORACLE, false, "\"a\"\"b`c'd\\\""},
      {constant::MYSQL, false, "`a\"b``c'd\\`"},
      {constant::ORACLE, true, "'a\"b`c''d\\'"},
      {constant::MYSQL, true, "'a\"b`c''d\\\\'"},  // a literal to MySQL: backslash escaped
  };
  for (const Case& c : cases) {
    target_ = c.target;
    CIStrPro x = id;
    x.DoubleConvertSingle = c.single;
    EXPECT_EQ(Print(2049, [&](RestoreCtx& ctx) { ctx.WriteCiStr(x); }), c.want) << c.target;
  }
}

// A short name is scanned for quotes in place, a longer one by the library:
// both double every quote, at either end and inside, on both sides of the
// length where the scan changes.
TEST_F(FormatTest, QuotedNamesDoubleQuotesAtEveryLength) {
  for (std::size_t n = 1; n <= 20; n++) {
    for (std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
      std::string name(n, 'x');
      name[at] = '`';
      std::string want = "`";
      for (char c : name) want.append(c == '`' ? "``" : std::string(1, c));
      want.push_back('`');
      EXPECT_EQ(Print(2049 | 0x100, [&](RestoreCtx& ctx) { ctx.WriteName(name); }), want) << name;
      EXPECT_EQ(Print(2049 | 0x100, [&](RestoreCtx& ctx) { ctx.WriteName(std::string(n, 'y')); }),
                "`" + std::string(n, 'y') + "`");
    }
  }
}

TEST_F(FormatTest, WriteCiStrKeywordListAndWild) {
  target_ = constant::ORACLE;
  CIStrPro level = NewCIStrPro(arena, "Level", false);
  EXPECT_EQ(Print(0x20, [&](RestoreCtx& x) { x.WriteCiStr(level); }), "LEVEL");
  KeywordSet set{"level"};
  KeywordDoubleQuotesMap.Install(std::move(set));
  // The snapshot is taken when the context is made.
  EXPECT_EQ(Print(0x20, [&](RestoreCtx& x) { x.WriteCiStr(level); }), "\"Level\"");
  level.WithWild = true;
  EXPECT_EQ(Print(0, [&](RestoreCtx& x) { x.WriteCiStr(level); }), "\"Level\".*");
  CIStrPro other = NewCIStrProWild(arena, "T1", false, true);
  EXPECT_EQ(Print(0x100, [&](RestoreCtx& x) { x.WriteCiStr(other); }), "`T1`.*");
}

TEST_F(FormatTest, WriteCiStrWithInvalidTargetThrowsOnQuotedPath) {
  target_ = 0;
  CIStrPro id = NewCIStrPro(arena, "Ab", true);
  EXPECT_THROW(Print(0, [&](RestoreCtx& x) { x.WriteCiStr(id); }), std::out_of_range);
  EXPECT_EQ(Print(0, [&](RestoreCtx& x) { x.WriteCiStr(NewCIStrPro(arena, "Ab", false)); }), "Ab");
}

TEST_F(FormatTest, WritePlainAndSpecialComments) {
  std::string out;
  RestoreCtx ctx = NewRestoreCtx(DefaultRestoreFlags, &out);
  ctx.WritePlain("a");
  ctx.WritePlainf("(%d,%s)", 3, "x");
  Status s = ctx.WriteWithSpecialComments("feature", [&] {
    ctx.WritePlain("!");
    return Status(errors::New("boom"));
  });
  EXPECT_EQ(out, "a(3,x)!");
  EXPECT_FALSE(s.ok());
}

// No two writes join into a comment opener; text inside one write and
// quoted text stay as they are.
TEST_F(FormatTest, WritersNeverJoinIntoCommentOpener) {
  target_ = constant::ORACLE;
  struct Case {
    std::function<void(RestoreCtx&)> f;
    std::string want;
  } cases[] = {
      {[](RestoreCtx& c) { c.WritePlain("a-"), c.WritePlain("-1"); }, "a- -1"},
      {[](RestoreCtx& c) { c.WritePlain('-'), c.WritePlain('-'); }, "- -"},
      {[](RestoreCtx& c) { c.WritePlain("a/"), c.WritePlain("*b"); }, "a/ *b"},
      {[](RestoreCtx& c) { c.WritePlain("a-"), c.WritePlainf("%d", -1); }, "a- -1"},
      {[](RestoreCtx& c) { c.WritePlain("a-"), c.WritePlainf("%d", 1); }, "a-1"},
      {[](RestoreCtx& c) { c.WritePlain("-"), c.WriteKeyWord("-x"); }, "- -x"},
      {[](RestoreCtx& c) { c.WritePlain("-"), c.WriteName("x-"); }, "-\"x-\""},
      {[](RestoreCtx& c) { c.WritePlain("-"), c.WriteString("x"); }, "-'x'"},
      {[](RestoreCtx& c) { c.WritePlain("*"), c.WritePlain("-"), c.WritePlain("/"); }, "*-/"},
      {[](RestoreCtx& c) { c.WritePlain("a--b/*c"); }, "a--b/*c"},
      {[](RestoreCtx& c) { c.WriteQuoted("a--b\"/*", '"'); }, "\"a--b\"\"/*\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Print(DefaultRestoreFlags, c.f), c.want);
  // A string literal written without quotes is bare text to the target.
  EXPECT_EQ(Print(0, [](RestoreCtx& c) { c.WritePlain("-"), c.WriteString("-1"); }), "- -1");
}

TEST_F(FormatTest, FlagsTests) {
  RestoreFlags f = DefaultRestoreFlags;
  EXPECT_TRUE(f.HasStringSingleQuotesFlag());
  EXPECT_TRUE(f.HasStringWithoutCharset());
  EXPECT_FALSE(f.HasNameBackQuotesFlag());
  EXPECT_TRUE(RestoreFlags(67585).HasRestoreFromKuoHaoOffFlag());
  EXPECT_TRUE(RestoreFlags(133121).HasRestoreInPLSQL());
  EXPECT_TRUE(RestoreFlags(2305).HasNameBackQuotesFlag());
  EXPECT_TRUE(f.has(RestoreNameBackQuotes | RestoreStringSingleQuotes));
  EXPECT_EQ((f | RestoreWithoutSchemaName).bits(), 0x4801u);
}

TEST_F(FormatTest, CTEScope) {
  std::string out;
  RestoreCtx ctx = NewRestoreCtx(DefaultRestoreFlags, &out);
  CTENameRestore outer = ctx.RestoreCTEFunc();
  ctx.RecordCTEName("a");
  CTENameRestore inner = ctx.RestoreCTEFunc();
  ctx.RecordCTEName("b");
  EXPECT_TRUE(ctx.IsCTETableName("b"));
  EXPECT_FALSE(ctx.IsCTETableName("B"));
  inner();
  EXPECT_FALSE(ctx.IsCTETableName("b"));
  EXPECT_TRUE(ctx.IsCTETableName("a"));
  ctx.RecordCTEName("c");
  outer();
  EXPECT_TRUE(ctx.CTENames.empty());
}

TEST_F(FormatTest, SubCtxWritesOnlyToItsSink) {
  std::string out, sub;
  RestoreCtx ctx = NewRestoreCtxWithQuote(0x108, &out);
  ctx.DefaultDB = "db";
  ctx.IsInCast = true;
  ctx.RecordCTEName("x");
  RestoreCtx child = ctx.NewSubCtx(&sub);
  child.WriteKeyWord("select ");
  child.WriteName("t");
  child.RecordCTEName("y");
  EXPECT_EQ(out, "");
  EXPECT_EQ(sub, "SELECT `t`");
  EXPECT_TRUE(child.RestoreQuote);
  EXPECT_TRUE(child.IsInCast);
  EXPECT_EQ(child.DefaultDB, "db");
  EXPECT_TRUE(child.IsCTETableName("x"));
  EXPECT_FALSE(ctx.IsCTETableName("y"));
}

// A reused context prints as a new one for its request and keeps nothing
// of the last: no buffer, no default schema, no CTE names, no row.
TEST_F(FormatTest, ReusedContextPrintsAsANewOne) {
  CIStrPro id = NewCIStrPro(arena, "Ab", true);
  auto print = [&](RestoreCtx& ctx) {
    ctx.WriteKeyWord("select ");
    ctx.WriteCiStr(id);
    ctx.WriteString(" a\\b");
    ctx.WritePlain(ctx.IsCTETableName("w") ? " cte " : " table ");
    ctx.WritePlain(ctx.DefaultDB);
  };
  std::string first, second, fresh;
  ReusedRestoreCtx reused(0x108, &first, DialectRowOf(constant::MYSQL), constant::MYSQL);
  RestoreCtx& ctx = reused.Ctx();
  ctx.DefaultDB = "db";
  ctx.IsInCast = true;
  ctx.AlterTableIfExists = true;
  ctx.RestoreQuote = true;
  ctx.RecordCTEName("w");
  print(ctx);
  EXPECT_EQ(first, "SELECT `Ab` a\\b cte db");
  reused.Release();
  EXPECT_FALSE(reused.Held());

  reused.Reset(DefaultRestoreFlags, &second, DialectRowOf(constant::ORACLE), constant::ORACLE);
  print(reused.Ctx());
  RestoreCtx made(DefaultRestoreFlags, &fresh, DialectRowOf(constant::ORACLE), constant::ORACLE);
  print(made);
  EXPECT_EQ(second, fresh);
  EXPECT_EQ(second, "select \"Ab\"' a\\b' table ");
  EXPECT_FALSE(reused.Ctx().IsInCast || reused.Ctx().AlterTableIfExists ||
               reused.Ctx().RestoreQuote);
  EXPECT_EQ(reused.Ctx().SourceCode, constant::ORACLE);
}

// A long answer grows by a quarter, not double, and keeps every byte, through
// both the text and the character writers.
TEST_F(FormatTest, LongTextGrowsByAQuarter) {
  std::string out;
  std::string expect;
  std::size_t i = 0;
  while (out.size() < (std::size_t{3} << 20)) {
    const std::size_t before = out.capacity();
    if (i % 3 == 0) {
      detail::AppendChar(out, 'x');
      expect.push_back('x');
    } else {
      const std::string word = "word" + std::to_string(i) + std::string(i % 40, 'y');
      detail::AppendText(out, word);
      expect.append(word);
    }
    if (out.capacity() != before && out.size() >= (std::size_t{1} << 20)) {
      EXPECT_LE(out.capacity(), out.size() + out.size() / 4 + 64) << out.size();
    }
    i++;
  }
  EXPECT_EQ(out, expect);
}

TEST_F(FormatTest, SourceRows) {
  struct Case {
    int32_t source;
    bool targetRules, clob, varchar;
  } cases[] = {
      {constant::ORACLE, true, true, false},
      {constant::MYSQL, false, false, true},
      {constant::ORACLE_19C, false, false, false},
      {constant::POSTGRESQL, false, false, false},
      {0, false, false, false},
      {99, false, false, false},
  };
  for (const Case& c : cases) {
    const SourceRow& row = SourceRowOf(c.source);
    EXPECT_EQ(row.TargetRulesApply, c.targetRules) << c.source;
    EXPECT_EQ(row.LargeTextAsClob, c.clob) << c.source;
    EXPECT_EQ(row.CastKeepsVarchar, c.varchar) << c.source;
    EXPECT_EQ(row.UpperCasesConfiguredColumns, c.varchar) << c.source;
  }
}

TEST_F(FormatTest, OutputFormat) {
  EXPECT_EQ(OutputFormat("a'b\n"), "a''b\\n");
  EXPECT_EQ(OutputFormat(std::string("a\0b\r", 4)), "a\\0b\\r");
  EXPECT_EQ(OutputFormat("表"), "表");
  EXPECT_EQ(OutputFormat(std::string("a\xff\xfe", 3)), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  // Its output uses backslash escapes, so a backslash is escaped too.
  EXPECT_EQ(OutputFormat("x\\"), "x\\\\");
}

TEST_F(FormatTest, ConvertCtx) {
  ConvertCtx c = NewConvertCtx(true);
  EXPECT_TRUE(c.ReturnSourceSql);
  EXPECT_FALSE(c.UseGlobalReplaceSql);
}

}  // namespace
}  // namespace quorin::common::format
