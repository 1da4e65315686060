#include "mysql_parser/convert2mysql/convert/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/small_stack_test_util.h"
#include "common/dbbase/type.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/convert2mysql/convert/singleton.h"
#include "mysql_parser/convert2mysql/convert/target_row.h"
#include "mysql_parser/oracle_parser/lexer.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2mysql::convert {
namespace {

using common::errors::QuorinError;

struct Out {
  std::string text;  // the printed tree, or "ERR <code>: <text>"
  common::format::ConvertCtx ctx;
};

// target: the name the registry is asked for; row: the code of the row.
Out Convert(std::string_view target, std::string_view sql, int32_t row) {
  common::Arena arena;
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(row));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return {"PARSE", {}};
  common::convert::ConvertRequest req = common::convert::ConvertRequestFor(
      common::constant::GetDbTypeName(static_cast<common::constant::DbType>(row)));
  req.TargetDialect = target;
  req.SourceCode = common::constant::MYSQL;
  common::convert::ConvertOutput r = StmtNodeOra2Mysql(arena, req, parsed.stmts[0]);
  Out out{"", r.Ctx};
  if (r.Err) {
    const auto* q = As<QuorinError>(r.Err);
    out.text =
        std::string("ERR ").append(q != nullptr ? q->Code : "?").append(": ").append(r.Err.Text());
    return out;
  }
  if (r.Node == nullptr) return {"NONE", r.Ctx};
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out.text,
                                 common::format::DialectRowOf(row), common::constant::MYSQL);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << sql << ": " << st.Text();
  return out;
}

Out Convert(std::string_view target, std::string_view sql) {
  return Convert(target, sql, common::constant::DbTypeCodeOf(target));
}

TEST(MySql2MySql, RegistryMatchesNamesExactly) {
  for (std::string_view name : {"MYSQL", "OCEAN_BASE_MYSQL", "TDSQL_MYSQL", "BREVANE_MYSQL",
                                "GAUSSDB_MYSQL", "GAUSSDB_MYSQL_B", "GOLDENDB_MYSQL"}) {
    EXPECT_NE(GetInstance().Find(name), nullptr) << name;
  }
  EXPECT_EQ(GetInstance().Find("gaussdb_mysql"), nullptr);
  EXPECT_EQ(GetInstance().Find("ORACLE"), nullptr);
  EXPECT_NE(GetInstance().Find("GOLDENDB_MYSQL"), GetInstance().Find("GAUSSDB_MYSQL"));
  Out o = Convert("gaussdb_mysql", "SELECT 1", common::constant::GAUSSDB_MYSQL);
  EXPECT_EQ(o.text.rfind("ERR BVQ00004: ", 0), 0u) << o.text;
  EXPECT_NE(o.text.find("初始化映射不存在, 建议检查配置是否正确"), std::string::npos) << o.text;
}

TEST(MySql2MySql, ConvertsForEachTargetWithBothSwitchesOff) {
  for (std::string_view target : {"GAUSSDB_MYSQL", "GAUSSDB_MYSQL_B", "GOLDENDB_MYSQL"}) {
    Out o = Convert(target, "SELECT a FROM t WHERE b = 1");
    EXPECT_EQ(o.text, "SELECT a FROM t WHERE b=1") << target;
    EXPECT_FALSE(o.ctx.ReturnSourceSql) << target;
    EXPECT_FALSE(o.ctx.UseGlobalReplaceSql) << target;
  }
  EXPECT_TRUE(Convert("GAUSSDB_MYSQL_B", "FLUSH PRIVILEGES").ctx.UseGlobalReplaceSql);
  EXPECT_FALSE(Convert("GAUSSDB_MYSQL", "FLUSH PRIVILEGES").ctx.UseGlobalReplaceSql);
}

TEST(MySql2MySql, CommonTableExpressionsBecomeDerivedTables) {
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "WITH c AS (SELECT 1 AS a) SELECT * FROM c").text,
            "SELECT * FROM (SELECT 1 AS a) AS c");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "WITH c AS (SELECT 1 AS a) SELECT * FROM c AS x").text,
            "SELECT * FROM (SELECT 1 AS a) AS x");
  // A reference the inlining does not reach would read a table named c.
  Out o = Convert("GAUSSDB_MYSQL",
                  "WITH c AS (SELECT 1 AS a) SELECT * FROM t WHERE t.a IN "
                  "(SELECT a FROM c)");
  EXPECT_NE(o.text.find("不支持在子查询中引用公用表表达式"), std::string::npos) << o.text;
  o = Convert("GAUSSDB_MYSQL", "WITH c AS (SELECT 1 UNION ALL SELECT 2) SELECT * FROM c");
  EXPECT_NE(o.text.find("don't support with recursive clause"), std::string::npos) << o.text;
}

TEST(MySql2MySql, DistinctWithOrderByGroupsOnlyPlainColumns) {
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT DISTINCT a, b FROM t ORDER BY a").text,
            "SELECT a,b FROM t GROUP BY a,b ORDER BY a");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT DISTINCT a, b + 1 FROM t ORDER BY a").text,
            "SELECT DISTINCT a,b+1 FROM t ORDER BY a");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "SELECT DISTINCT a FROM t ORDER BY a").text,
            "SELECT DISTINCT a FROM t ORDER BY a");
}

TEST(MySql2MySql, PartitionsViewInTheConfiguredSchema) {
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT * FROM INFORMATION_SCHEMA.PARTITIONS").text,
            "SELECT * FROM quorin.partitions");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "SELECT * FROM INFORMATION_SCHEMA.PARTITIONS").text,
            "SELECT * FROM INFORMATION_SCHEMA.PARTITIONS");
}

TEST(MySql2MySql, NonGroupedColumnsReadThroughAnyValue) {
  EXPECT_EQ(
      Convert("GAUSSDB_MYSQL_B", "SELECT a, b FROM t GROUP BY a ORDER BY a").text,
      "SELECT a AS a,quorin.any_value(b) AS b FROM t GROUP BY a ORDER BY quorin.any_value(a)");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT a, COUNT(*) AS n FROM t GROUP BY a ORDER BY a").text,
            "SELECT a,COUNT(1) AS n FROM t GROUP BY a ORDER BY a");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "SELECT a, b FROM t GROUP BY a").text,
            "SELECT a,b FROM t GROUP BY a");
}

TEST(MySql2MySql, BindIntervalsAsCasts) {
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT DATE_SUB(d, INTERVAL ? MONTH) FROM t").text,
            "SELECT (CAST(d AS timestamp)-CAST(?|| 'MONTH' AS INTERVAL)) FROM t");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", "SELECT DATE_ADD(d, INTERVAL 1 DAY) FROM t").text,
            "SELECT DATE_ADD(d, INTERVAL 1 DAY) FROM t");
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "SELECT DATE_ADD(d, INTERVAL ? DAY) FROM t").text,
            "SELECT DATE_ADD(d, INTERVAL ? DAY) FROM t");
}

TEST(MySql2MySql, RefusalsOfTheClauses) {
  struct Case {
    std::string_view sql;
    std::string_view detail;
  } cases[] = {
      {"SELECT a FROM t FOR UPDATE OF t", "不支持对于 column1, column2… 的更新"},
      {"SELECT a FROM t LOCK IN SHARE MODE", "for share"},
      {"SELECT rownum FROM t", "在目标转换语句[GAUSSDB_MYSQL]中不支持 ROWNUM！"},
      {"SELECT a FROM t ORDER BY a NULLS LAST", "不支持将空值按子句顺序排列在前进行转换"},
      {"SELECT NVL(a) FROM t", "函数 nvl 的参数数量应该是 2，建议检查函数参数个数"},
      {"SELECT ABS(a, b) FROM t", "函数 abs 的参数数量应该是 1, 建议检查函数参数个数"},
      {"SELECT EMPTY_CLOB() FROM t", "empty_clob 函数转换不支持，建议使用其他语法实现"},
      {"DROP INDEX i ON t", "不支持 DROP INDEX 语句，建议使用其他语法实现"},
  };
  for (const Case& c : cases) {
    Out o = Convert("GAUSSDB_MYSQL", c.sql);
    EXPECT_NE(o.text.find(c.detail), std::string::npos) << c.sql << ": " << o.text;
  }
  EXPECT_EQ(Convert("GAUSSDB_MYSQL", "SELECT a FROM t FOR UPDATE").text,
            "SELECT a FROM t for update");
}

// Formats and patterns of any bytes translate or are refused, read only
// within their text.
TEST(MySql2MySql, FormatsAndPatternsOfAnyBytes) {
  const std::string big(1 << 20, 'x');
  std::string got =
      Convert("GOLDENDB_MYSQL", "SELECT REGEXP_SUBSTR(a, '" + big + "\\\\') FROM t").text;
  EXPECT_TRUE(got == "SELECT quorin.quorin_regexp_substr(a, '" + big + "\\\\', 1, 1) FROM t")
      << got.substr(0, 200);
  const std::string dashes(1 << 20, '-');
  got = Convert("GAUSSDB_MYSQL", "SELECT TO_DATE(s, '" + dashes + "') FROM t").text;
  EXPECT_TRUE(got == "SELECT quorin.quorin_to_date(s, '" + dashes + "', 'YMD') FROM t")
      << got.substr(0, 200);
  got = Convert("GAUSSDB_MYSQL", "SELECT TO_CHAR(d, 'YYYY\"" + big + "') FROM t").text;
  EXPECT_NE(got.find("不支持'\"'"), std::string::npos) << got.substr(0, 200);
  // Bytes that are not UTF-8: a lead byte at the end, a stray continuation.
  struct Case {
    std::string sql;
    std::string want;
  } cases[] = {
      {"SELECT TO_CHAR(d, 'MM\xE4') FROM t",
       "ERR BVQ00008: [BVQ00008]函数参数错误: 函数 to_char不支持'\xE4'"},
      {"SELECT TO_CHAR(d, 'DD\"\xC3\x80%\"') FROM t",
       "SELECT date_format(d, '%d\xC3\x80%%') FROM t"},
      {"SELECT REGEXP_LIKE(a, '\x80\\\\d\xE4') FROM t",
       "SELECT a REGEXP '\x80[[:digit:]]\xE4' FROM t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert("GAUSSDB_MYSQL_B", c.sql).text, c.want);
  }
}

// The column types of CAST and CONVERT that the parser's CAST forms do not
// reach, converted for a target directly: the type that results, or the
// refusal.
TEST(MySql2MySql, ColumnTypesByTarget) {
  namespace db = common::dbbase;
  namespace constant = common::constant;
  struct Case {
    std::string_view target;
    uint8_t code;
    int64_t flen, decimal;
    uint64_t flag;
    uint8_t wantCode;  // 0: refused
    int64_t wantFlen, wantDecimal;
    std::string_view refusal;
  } cases[] = {
      {"GAUSSDB_MYSQL", db::TypeTimestamp, -1, 9, 0, db::TypeTimestamp, -1, 9, ""},
      {"GOLDENDB_MYSQL", db::TypeTimestamp, -1, 9, 0, db::TypeTimestamp, -1, 6, ""},
      {"GOLDENDB_MYSQL", db::TypeTimestamp, -1, -1, 0, db::TypeTimestamp, -1, 6, ""},
      {"GAUSSDB_MYSQL", db::TypeBlob, 10, -1, 0, db::TypeLongBlob, 10, -1, ""},
      {"GAUSSDB_MYSQL_B", db::TypeBlob, 10, -1, 0, db::TypeBlob, -1, -1, ""},
      {"GAUSSDB_MYSQL_B", db::TypeText, 10, -1, 0, db::TypeText, -1, -1, ""},
      {"GAUSSDB_MYSQL", db::TypeMediumBlob, -1, -1, 0, db::TypeMediumBlob, -1, -1, ""},
      {"GAUSSDB_MYSQL_B", db::TypeInt, -1, -1, db::UnsignedFlag, db::TypeLonglong, -1, -1, ""},
      {"GAUSSDB_MYSQL", db::TypeRAW, 16, -1, 0, db::TypeVarbinary, 16, -1, ""},
      {"GAUSSDB_MYSQL", db::TypeRAW, 2001, -1, 0, 0, 0, 0, " RAW TYPE SCALE IS [1,2000]"},
      {"GAUSSDB_MYSQL", db::TypeNVarchar2, 20, 3, 0, db::TypeNvarchar, 20, -1, ""},
      {"GAUSSDB_MYSQL", db::TypeROWID, -1, -1, 0, 0, 0, 0,
       "不支持转换数据类型： rowid, 建议使用其他数据类型"},
      {"GAUSSDB_MYSQL", db::TypeShort, 5, -1, 0, 0, 0, 0,
       "不支持带小数位的小整数（SMALLINT），建议使用正确的精度"},
      {"GAUSSDB_MYSQL", db::TypeNumber, 0, -1, 0, 0, 0, 0,
       "不支持这种小数位（scale）或精度（precision），建议使用正确的精度"},
  };
  for (const Case& c : cases) {
    common::Arena arena;
    FuncConverterVisitor v(arena, Mysql2MysqlRowOf(constant::DbTypeCodeOf(c.target)),
                           constant::MYSQL, 0);
    ASSERT_TRUE(v.InitHandle(c.target).ok());
    v.TargetDialect = c.target;
    FieldType in;
    in.SetType(c.code);
    in.SetFlen(c.flen);
    in.SetDecimal(c.decimal);
    in.SetFlag(c.flag);
    Result<FieldType*> out = ConvCastType(v, &in);
    const std::string what = std::string(c.target) + " " + std::to_string(c.code);
    if (c.wantCode == 0) {
      ASSERT_FALSE(out) << what;
      EXPECT_NE(out.error().Text().find(c.refusal), std::string::npos)
          << what << ": " << out.error().Text();
      continue;
    }
    ASSERT_TRUE(out) << what << ": " << out.error().Text();
    EXPECT_EQ((*out)->GetType(), c.wantCode) << what;
    EXPECT_EQ((*out)->GetFlen(), c.wantFlen) << what;
    EXPECT_EQ((*out)->GetDecimal(), c.wantDecimal) << what;
    EXPECT_EQ((*out)->GetFlag(), c.flag) << what;
  }
}

TEST(MySql2MySql, DeepestNestingConvertsOnASmallStack) {
  const int depth = oracle_parser::kMaxParenDepth - 1;
  std::string sql = "SELECT ";
  for (int i = 0; i < depth; ++i) sql.append("(");
  sql.append("a || b");
  for (int i = 0; i < depth; ++i) sql.append(")");
  sql.append(" FROM t");
  Out o;
  common::convert::testing::RunOnSmallStack([&] { o = Convert("GAUSSDB_MYSQL", sql); });
  EXPECT_NE(o.text.find("concat(ifnull(a, ''), ifnull(b, ''))"), std::string::npos)
      << o.text.substr(0, 80);
  EXPECT_EQ(o.text.rfind("SELECT ((((", 0), 0u) << o.text.substr(0, 40);
  // The (+) rewrite walks WHERE as deep as the parser reads it.
  std::string where = "SELECT a.k FROM a, b WHERE a.x = b.y(+) AND ";
  for (int i = 0; i < depth - 1; ++i) where.append("(");
  where.append("a.k = 1");
  for (int i = 0; i < depth - 1; ++i) where.append(")");
  common::convert::testing::RunOnSmallStack([&] { o = Convert("GAUSSDB_MYSQL", where); });
  EXPECT_EQ(o.text.rfind("SELECT a.k FROM a LEFT JOIN b ON a.x=b.y WHERE 1=1 AND ((((", 0), 0u)
      << o.text.substr(0, 80);
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2mysql::convert
