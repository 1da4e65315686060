#include "oracle_parser/convert2oracle/plconvert/plconvert.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/stack_depth.h"
#include "oracle_parser/plsql/parser/parser.h"

namespace quorin::oracle_parser::convert2oracle::plconvert {
namespace {

namespace constant = common::constant;

ConvertorContext contextOf(int32_t source, int32_t target) {
  ConvertorContext c;
  c.SourceDialectCode = source;
  c.TargetDialectCode = target;
  return c;
}

class PlConvertTest : public ::testing::Test {
 protected:
  tree::PLpgStatement parse(std::string_view text) {
    plsql::parser::Parser p(arena);
    auto r = p.Parse(arena.CopyText(text));
    EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().Text());
    return r ? *r : tree::PLpgStatement{};
  }
  Result<std::string> run(int32_t target, std::string_view text) {
    ConvertorContext ctx = contextOf(constant::ORACLE, target);
    return ConvertAndFormat(arena, ctx, parse(text));
  }

  common::Arena arena;
};

TEST_F(PlConvertTest, StatementWithoutTreeComesBackAsItIs) {
  ConvertorContext ctx = contextOf(constant::ORACLE, constant::GAUSSDB_ORACLE);
  PlSqlConvertor c(arena, &ctx);
  tree::PLpgStatement in;
  in.SQL = "begin null; end;";
  in.NumPlaceholders = 3;
  auto out = c.Convert(in);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->AST, nullptr);
  EXPECT_EQ(out->SQL.data(), in.SQL.data());
  EXPECT_EQ(out->NumPlaceholders, 3);
  EXPECT_FALSE(c.funcVis.has_value());
}

TEST_F(PlConvertTest, UnknownCodesAndMissingContextFail) {
  tree::PLpgStatement stmt = parse("BEGIN NULL; END;");
  struct Case {
    int32_t source, target;
    std::string_view want;
  } cases[] = {
      {constant::ORACLE, 25,
       "函数PL/SQL Convert执行错误，找不到DbName，入参是[targetDialectCode:25;\n "
       "ast:{AST:stmt_block"},
      {constant::ORACLE, 0, "找不到DbName，入参是[targetDialectCode:0;"},
      {-1, constant::GAUSSDB_ORACLE, "找不到DbName，入参是[SourceDialectCode:-1;"},
  };
  for (const Case& k : cases) {
    ConvertorContext ctx = contextOf(k.source, k.target);
    PlSqlConvertor c(arena, &ctx);
    auto out = c.Convert(stmt);
    ASSERT_FALSE(out.has_value()) << k.target;
    EXPECT_NE(out.error().Text().find(k.want), std::string::npos) << out.error().Text();
  }
  PlSqlConvertor none(arena, nullptr);
  auto out = none.Convert(stmt);
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error().Text(), "PL/SQL Convert失败，未初始化转换Context");
}

TEST_F(PlConvertTest, PackageBodyItemsAreConverted) {
  const std::string_view text =
      "CREATE OR REPLACE PACKAGE BODY pk IS PROCEDURE p IS BEGIN select 1 into g from dual; END; "
      "END pk;";
  tree::PLpgStatement stmt = parse(text);
  auto* in = tree::dyn_cast<tree::CreatePackageBodyStmt>(stmt.AST);
  ASSERT_NE(in, nullptr);
  for (int32_t target :
       {constant::OCEAN_BASE_ORACLE, constant::GAUSSDB_ORACLE, constant::TDSQL_PG_ORACLE}) {
    ConvertorContext ctx = contextOf(constant::ORACLE, target);
    PlSqlConvertor c(arena, &ctx);
    auto out = c.Convert(stmt);
    ASSERT_TRUE(out.has_value());
    auto* body = tree::dyn_cast<tree::CreatePackageBodyStmt>(out->AST);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, in);
    EXPECT_EQ(body->OrReplace, in->OrReplace);
    ASSERT_NE(body->PlsqlPackageBodySource, nullptr);
    EXPECT_EQ(body->PlsqlPackageBodySource->PackageName, "pk");
    EXPECT_EQ(body->PlsqlPackageBodySource->PackageItemList.size(), 1u);
    // OceanBase takes the body as parsed.
    EXPECT_EQ(body->PlsqlPackageBodySource == in->PlsqlPackageBodySource,
              target == constant::OCEAN_BASE_ORACLE)
        << target;
    EXPECT_EQ(ctx.TargetDialect, constant::GetDbTypeName(static_cast<constant::DbType>(target)));
  }
  auto gauss = run(constant::GAUSSDB_ORACLE, text);
  ASSERT_TRUE(gauss.has_value()) << gauss.error().Text();
  EXPECT_NE(gauss->find("SELECT 1 INTO g FROM sys_dummy;"), std::string::npos) << *gauss;
}

TEST_F(PlConvertTest, ProcedureGoesOutConverted) {
  const std::string_view text =
      "CREATE PROCEDURE p IS v number; BEGIN select 'x' into v from dual; END;";
  tree::PLpgStatement good = parse(text);
  for (int32_t target : {constant::GAUSSDB_ORACLE, constant::OCEAN_BASE_ORACLE}) {
    ConvertorContext ctx = contextOf(constant::ORACLE, target);
    PlSqlConvertor c(arena, &ctx);
    auto out = c.Convert(good);
    ASSERT_TRUE(out.has_value());
    // OceanBase takes the unit as parsed, its body checked.
    EXPECT_EQ(out->AST == good.AST, target == constant::OCEAN_BASE_ORACLE) << target;
  }
  auto converted = run(constant::GAUSSDB_ORACLE, text);
  ASSERT_TRUE(converted.has_value()) << converted.error().Text();
  // As in a trigger's body; the routine's declarations take no DECLARE.
  EXPECT_EQ(*converted,
            "CREATE PROCEDURE p\nIS\nv number;\nBEGIN\nSELECT 'x' INTO v FROM sys_dummy;\nEND;\n");

  auto bad = run(constant::GAUSSDB_ORACLE,
                 "CREATE PROCEDURE p IS BEGIN EXECUTE IMMEDIATE 'selec x'; END;");
  ASSERT_FALSE(bad.has_value());
  EXPECT_TRUE(bad.error().Text().starts_with("解析错误[")) << bad.error().Text();
}

// A labelled block is no PL/SQL text to the request driver (it starts with
// "<<"), so its conversion is checked here.
TEST_F(PlConvertTest, LabelledBlockKeepsItsLabels) {
  auto out = run(constant::OCEAN_BASE_ORACLE, "<<blk>> BEGIN COMMIT; END blk;");
  ASSERT_TRUE(out.has_value()) << out.error().Text();
  EXPECT_EQ(*out, "<<blk>>\nBEGIN\nCOMMIT;\nEND blk;\n");
}

TEST_F(PlConvertTest, ParseErrorMessageKeepsPercentSigns) {
  auto bad = run(constant::GAUSSDB_ORACLE, "BEGIN EXECUTE IMMEDIATE 'selec 100% x'; END;");
  ASSERT_FALSE(bad.has_value());
  EXPECT_NE(bad.error().Text().find("源SQL[selec 100% x] "), std::string::npos)
      << bad.error().Text();
}

// A block whose dynamic SQL holds a block, n levels deep.
std::string nestedDynamic(int n) {
  std::string inner = "BEGIN NULL; END;";
  for (int i = 0; i < n; ++i) {
    std::string quoted = "'";
    for (char ch : inner) {
      quoted.push_back(ch);
      if (ch == '\'') quoted.push_back('\'');
    }
    quoted.push_back('\'');
    inner = std::string("BEGIN EXECUTE IMMEDIATE ").append(quoted).append("; END;");
  }
  return inner;
}

TEST_F(PlConvertTest, DynamicBlocksNestToTheDocumentedDepth) {
  auto ok = run(constant::GAUSSDB_ORACLE, nestedDynamic(kMaxDynamicSqlDepth));
  ASSERT_TRUE(ok.has_value()) << ok.error().Text();
  EXPECT_NE(ok->find("NULL;"), std::string::npos);
  auto deep = run(constant::GAUSSDB_ORACLE, nestedDynamic(kMaxDynamicSqlDepth + 1));
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().Text(), "dynamic PL/SQL nests deeper than 8 levels of EXECUTE IMMEDIATE");
  // The depth is counted per nesting, not per statement: siblings convert.
  std::string siblings = "BEGIN ";
  for (int i = 0; i < kMaxDynamicSqlDepth + 4; ++i)
    siblings += "EXECUTE IMMEDIATE 'BEGIN NULL; END;'; ";
  siblings += "END;";
  EXPECT_TRUE(run(constant::GAUSSDB_ORACLE, siblings).has_value());
}

// Runs fn on a thread with a stack of the given size.
template <class F>
void onStack(size_t bytes, F fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t th;
  auto body = [](void* arg) -> void* {
    (*static_cast<F*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&th, &attr, body, &fn), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
}

std::string nestedBlocks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "BEGIN x := x + 1; ";
  s += "NULL; ";
  for (int i = 0; i < n; ++i) s += "END; ";
  return s;
}

TEST(PlConvertStack, DeepestParsedUnitConvertsOnMebibyteStack) {
  // The deepest nesting the parser takes.
  int lo = 1, hi = 5000;
  onStack(8 << 20, [&] {
    while (lo < hi) {
      int mid = (lo + hi + 1) / 2;
      common::Arena arena;
      plsql::parser::Parser p(arena);
      std::string text = nestedBlocks(mid);
      if (p.Parse(text).has_value()) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
  });
  ASSERT_GT(lo, 100);
  const std::string deepest = nestedBlocks(lo);
  auto convert = [&](std::string& answer) {
    common::Arena arena;
    plsql::parser::Parser p(arena);
    auto parsed = p.Parse(deepest);
    if (!parsed) {
      answer = std::string("parse: ").append(parsed.error().Text().substr(0, 60));
      return;
    }
    ConvertorContext ctx = contextOf(constant::ORACLE, constant::TDSQL_PG_ORACLE);
    auto out = ConvertAndFormat(arena, ctx, *parsed);
    answer = out ? std::string("ok") : out.error().Text();
  };
  // The sanitizers' frames are several times larger (their stack margin says
  // so); they get a larger stack for the same nesting.
  const size_t stack = common::kStackMargin > 64 * 1024 ? 32 << 20 : 1 << 20;
  std::string big;
  onStack(stack, [&] { convert(big); });
  EXPECT_EQ(big, "ok") << lo;
}

TEST(PlConvertStack, SmallThreadGetsTheDepthError) {
  // Deeper than any parse gives: the conversion itself has to stop.
  common::Arena arena;
  auto* top = arena.New<tree::Block>();
  top->IsAnonymousBlockTopBlock = true;
  tree::Block* at = top;
  for (int i = 0; i < 50000; ++i) {
    auto* b = arena.New<tree::Block>();
    at->Body.push_back(arena, b);
    at = b;
  }
  at->Body.push_back(arena, arena.New<tree::Null>());
  tree::PLpgStatement stmt;
  stmt.AST = top;
  std::string answer;
  onStack(256 << 10, [&] {
    ConvertorContext ctx = contextOf(constant::ORACLE, constant::GAUSSDB_ORACLE);
    PlSqlConvertor c(arena, &ctx);
    auto out = c.Convert(stmt);
    answer = out ? std::string("converted") : out.error().Text();
  });
  EXPECT_EQ(answer, "the expression nests deeper than the stack of the calling thread allows");
}

TEST(RemoveTablespaceTest, WholeWordOnly) {
  struct Case {
    std::string_view in, want;
  } cases[] = {
      {"create table t (a int) tablespace users", "create table t (a int)"},
      {"create table t (my_tablespace varchar2(10))",
       "create table t (my_tablespace varchar2(10))"},
      {"create table t (x$tablespace int, y#tablespace int, z9tablespace int)",
       "create table t (x$tablespace int, y#tablespace int, z9tablespace int)"},
      {"create table t (my_tablespace varchar2(10)) TABLESPACE \"Ts 1\" &",
       "create table t (my_tablespace varchar2(10))"},
      {"tablespace ts create", " create"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveTablespace(c.in), c.want) << c.in;
}

TEST(Conv2DBStringTest, DoublesQuotesOnly) {
  EXPECT_EQ(conv2DBString("select 'x' from dual"), "'select ''x'' from dual'");
  EXPECT_EQ(conv2DBString("a\\b"), "'a\\b'");
  EXPECT_EQ(conv2DBString(""), "''");
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::plconvert
