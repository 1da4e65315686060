/*
 * Pins down the exact text the PL/SQL printing context produces and the errors it answers. Some
 * tests build an FmtCtx on the stack and compare its Buffer directly. Others borrow one from the
 * pool with NewFmtCtx, and those end with Close or CloseAndGetString, after which the pointer is
 * dead. Failures are checked both where they are returned at once and where they are recorded
 * during printing and surface at the end.
 */
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

#include <gtest/gtest.h>

#include <string>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::plsql::sql::sem::tree {
namespace {

// Prints the text as is; used to hand formatLimitLength a fixed rendering.
struct Text {
  std::string_view S;
  void Format(FmtCtx& ctx) const { ctx.WriteString(S); }
};

// Goes through a context because Name::String takes no flags. The buffer is copied out, since the
// context dies on return.
std::string nameWith(std::string_view name, FmtFlags flags) {
  FmtCtx ctx(common::convert::TargetRowOf(0), flags);
  ctx.FormatName(name);
  return ctx.Buffer;
}

TEST(Name, QuotingRule) {
  struct Row {
    std::string_view name;
    FmtFlags flags;
    std::string_view want;
  };
  // FmtAnonymize turns a name into "_", but the "__more" rows show an exception: such a name falls
  // through to the usual quoting, so "__more1" stays bare and the capital in "__moreX" brings
  // quotes.
  const Row rows[] = {
      {"v_total", FmtSimple, "v_total"},
      {"a$b", FmtSimple, "a$b"},
      {"MyVar", FmtSimple, "\"MyVar\""},
      {"a\"b", FmtSimple, "\"a\"\"b\""},
      {"", FmtSimple, "\"\""},
      {"1x", FmtSimple, "\"1x\""},
      {"a b", FmtSimple, "\"a b\""},
      {"a-b", FmtSimple, "\"a-b\""},
      {"MyVar", FmtBareIdentifiers, "MyVar"},
      {"MyVar", FmtBareStrings, "\"MyVar\""},
      {"v_total", FmtAnonymize, "_"},
      {"MyVar", FmtAnonymize, "_"},
      {"__more1", FmtAnonymize, "__more1"},
      {"__moreX", FmtAnonymize, "\"__moreX\""},
      {"__mor", FmtAnonymize, "_"},
  };
  for (const Row& r : rows) EXPECT_EQ(nameWith(r.name, r.flags), r.want) << r.name;
  EXPECT_EQ(Name{"MyVar"}.String(), "\"MyVar\"");
  // The literal is split because a hex escape swallows the hex digits after it: "\x84BC" would be
  // read as one escape. Normalizing must also lower the two-byte letter.
  EXPECT_EQ(Name{"\xC3\x84"
                 "BC"}
                .Normalize(),
            "\xC3\xA4"
            "bc");
}

TEST(FmtCtx, StringConstantDoublesInnerQuotes) {
  FmtCtx plain;
  plain.FormatStringConstant("a'b");
  EXPECT_EQ(plain.Buffer, "'a''b'");
  FmtCtx hidden(common::convert::TargetRowOf(0), FmtHideConstants);
  hidden.FormatStringConstant("a'b");
  EXPECT_EQ(hidden.Buffer, "'_'");
}

TEST(FmtCtx, FormatLimitLength) {
  struct Row {
    size_t max;
    std::string_view text, want;
  };
  // The limit is inclusive and counts kept bytes, not the closing text: with 5, "f(a, " is kept,
  // then "..." and one ")" are added, 9 bytes in all. With 3, "a(b" is closed the same way and a
  // second "..." stands for text after the parenthesis.
  const Row rows[] = {
      {5, "f(a, b(c))", "f(a, ...)"},
      {3, "a(b(c)d)e", "a(b...)..."},
      {20, "f(a)", "f(a)"},
      {4, "f(a)", "f(a)"},
      {2, "abcdef", "ab..."},
      // Too few ")" in the rest: what there is.
      {2, "((((a)", "((...)"},
  };
  for (const Row& r : rows) {
    FmtCtx ctx;
    ctx.formatLimitLength(Text{r.text}, r.max);
    EXPECT_EQ(ctx.Buffer, r.want) << r.text << " " << r.max;
  }
}

TEST(CursorScrollOption, String) {
  EXPECT_EQ(String(CursorScrollOption::UnspecifiedScroll), "");
  EXPECT_EQ(String(CursorScrollOption::Scroll), "SCROLL");
  EXPECT_EQ(String(CursorScrollOption::NoScroll), "NO SCROLL");
}

TEST(Annotations, IndexesOutOfRangeAreErrors) {
  Annotations ann(2);
  EXPECT_TRUE(ann.Set(1, std::any(5)).ok());
  EXPECT_TRUE(ann.Set(2, std::any(6)).ok());
  Result<const std::any*> got = ann.Get(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(std::any_cast<int>(**got), 5);
  // Zero, a negative index and one past the two slots.
  for (AnnotationIdx bad : {NoAnnotation, AnnotationIdx{-1}, AnnotationIdx{3}}) {
    EXPECT_FALSE(ann.Set(bad, std::any(1)).ok()) << bad;
    EXPECT_FALSE(ann.Get(bad)) << bad;
  }
}

TEST(UnsupportedError, WrapsThePositionedError) {
  quorin::Error cause = common::errors::New("syntax error at line 3");
  quorin::Error err = NewUnsupportedError(cause, "PIPE ROW");
  EXPECT_EQ(err.Text(), "syntax error at line 3");
  EXPECT_EQ(Unwrap(err), cause);
  EXPECT_TRUE(Is(err, cause));
  const auto* u = As<UnsupportedError>(err);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->FeatureName, "PIPE ROW");
  EXPECT_EQ(u->Cause(), cause);
}

TEST(FmtCtx, QualifiedNamesNeedAnnotations) {
  Result<FmtCtx*> bad = NewFmtCtx(FmtAlwaysQualifyTableNames);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "no Annotations provided");

  Annotations ann(1);
  // Options run before the annotation check, so this one satisfies it. The context stores only the
  // pointer, so ann must outlive its use.
  const FmtCtxOption withAnn[] = {[&ann](FmtCtx& c) { c.SetAnnotations(&ann); }};
  Result<FmtCtx*> good = NewFmtCtx(FmtAlwaysQualifyTableNames, withAnn);
  ASSERT_TRUE(good);
  (*good)->Close();

  Result<FmtCtx*> ctx = NewFmtCtx(FmtSimple);
  ASSERT_TRUE(ctx);
  // The function itself answers OK, so the error can only come from WithFlags checking the new
  // flags.
  Status st = (*ctx)->WithFlags(FmtAlwaysQualifyTableNames, [] { return Status::OK(); });
  EXPECT_EQ(st.Text(), "no Annotations provided");
  // WithFlags restores the flags, also after a failing function.
  FmtFlags inside = 0;
  st = (*ctx)->WithFlags(FmtAnonymize, [&] {
    inside = (*ctx)->Flags();
    return Status(common::errors::New("stop"));
  });
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(inside, FmtAnonymize);
  EXPECT_EQ((*ctx)->Flags(), FmtSimple);
  (*ctx)->Close();
}

TEST(FmtCtx, PooledContextsComeBackEmpty) {
  Result<FmtCtx*> a = NewFmtCtx(FmtAnonymize);
  ASSERT_TRUE(a);
  (*a)->FormatName("x");
  (*a)->RecordFailure(Status(common::errors::New("boom")));
  // "_" was already printed, yet the recorded failure wins over the text.
  Result<std::string> text = (*a)->CloseAndGetString();
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().Text(), "boom");
  // The pool may hand back the same object, so leftovers of the first use would show here.
  Result<FmtCtx*> b = NewFmtCtx(FmtSimple);
  ASSERT_TRUE(b);
  EXPECT_EQ((*b)->Buffer, "");
  EXPECT_TRUE((*b)->Err().ok());
  EXPECT_EQ((*b)->Flags(), FmtSimple);
  (*b)->FormatName("x");
  EXPECT_EQ((*b)->CloseAndGetString().value(), "x");
}

TEST(FmtCtx, OracleNodesPrintWithThePlsqlFlags) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseExprResult r = parser.ParseExpr("'it''s' || x", "", "");
  ASSERT_FALSE(r.err) << r.err.Text();
  FmtCtx ctx(common::convert::TargetRowOf(common::constant::OCEAN_BASE_ORACLE));
  ctx.FormatOracleNode(r.expr);
  EXPECT_TRUE(ctx.Err().ok());
  EXPECT_NE(ctx.Buffer.find("'it''s'"), std::string::npos) << ctx.Buffer;

  FmtCtx absent;
  absent.WriteString("a");
  // A missing node prints nothing and records a failure, and later writes still land.
  absent.FormatOracleNode(nullptr);
  absent.WriteString("b");
  EXPECT_EQ(absent.Buffer, "ab");
  EXPECT_FALSE(absent.Err().ok());
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::sql::sem::tree

namespace quorin::oracle_parser::plsql::sql::sem::tree {
namespace {

TEST(FmtCtx, TokensNeverFuseIntoACommentOpener) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseExprResult neg = parser.ParseExpr("-1", "", "");
  ASSERT_FALSE(neg.err) << neg.err.Text();
  FmtCtx ctx(common::convert::TargetRowOf(0), FmtBareIdentifiers);
  ctx.WriteString("a-");
  ctx.FormatOracleNode(neg.expr);
  ctx.WriteByte('/');
  ctx.FormatName("*x");
  ctx.WriteByte('-');
  ctx.Printf("%s", "-y");
  EXPECT_EQ(ctx.Buffer, "a- -1/ *x- -y");
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::sql::sem::tree
