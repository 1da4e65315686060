/*
 * Pins the dialect tables, the state messages and the system view lists to fixed values. The
 * dialect tests walk every code, so a name or flag list that slips out of step with the enum shows
 * up here. The message tests compare whole texts, including details that themselves look like
 * format strings.
 */
#include <gtest/gtest.h>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/constant/sys_object.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"

namespace quorin::common::constant {
namespace {

TEST(DbType, NamesAndCodes) {
  EXPECT_EQ(DbTypeCodeOf("ORACLE"), 11);
  EXPECT_EQ(GetDbTypeName(ORACLE), "ORACLE");
  EXPECT_EQ(DbTypeCodeOf("oracle"), 0);
  EXPECT_FALSE(LookupDbType("DB2").has_value());
  // Equal names would collapse into one map entry, so the size also shows that the names are
  // distinct.
  EXPECT_EQ(DbTypeNameMap().size(), 24u);
  // Round trip from code to name and back, which also covers the by-length table behind
  // DbTypeCodeOf.
  for (int c = 1; c <= kDbTypeCount; ++c) {
    EXPECT_EQ(DbTypeCodeOf(GetDbTypeName(static_cast<DbType>(c))), c);
  }
  EXPECT_EQ(GetDbTypeName(TDSQL_PG), "TDSQL_PG");
  EXPECT_EQ(BvPg, BREVANE_POSTGRESQL);
}

TEST(DbType, SeriesAreDisjoint) {
  EXPECT_TRUE(IsPostgresqlSeries(TDSQL_PG_ORACLE));
  EXPECT_FALSE(IsOracleSeries(TDSQL_PG_ORACLE));
  EXPECT_TRUE(IsOracleSeries(DM));
  for (DbType c : {SQLSVR, SQLITE, BVMEMDB}) {
    EXPECT_FALSE(IsMysqlSeries(c) || IsOracleSeries(c) || IsPostgresqlSeries(c));
  }
  int members = 0;
  for (int c = 1; c <= kDbTypeCount; ++c) {
    auto d = static_cast<DbType>(c);
    // The bools add up as 0 or 1, so n counts the series that hold this code.
    int n = IsMysqlSeries(d) + IsOracleSeries(d) + IsPostgresqlSeries(d);
    EXPECT_LE(n, 1);
    members += n;
  }
  // 24 codes less SQLSVR, SQLITE and BVMEMDB, which belong to no series; the others are in exactly
  // one.
  EXPECT_EQ(members, 21);
}

TEST(DbType, OutOfRangeNeverReadsOutsideTables) {
  // 0 and 25 are the nearest codes outside the range. The enum has a fixed int32_t base, so
  // casting these values is well defined.
  for (int c : {0, -1, 25, 1 << 30}) {
    EXPECT_THROW(GetDbTypeName(static_cast<DbType>(c)), std::out_of_range);
    EXPECT_THROW(IsOracleSeries(static_cast<DbType>(c)), std::out_of_range);
  }
}

TEST(SqlState, MessagesWithDetail) {
  EXPECT_EQ(SourceDialectNotSupported("DB2"), "输入参数错误 [不支持的转换，源端不支持[DB2]]");
  EXPECT_EQ(FormatStateMessage(ConvertError, "x"), "转换失败 [x]");
  // A "%s" inside the detail must come out as it is, not be filled again.
  EXPECT_EQ(FormatStateMessage(UnexpectedError, "100%s"), "非预期错误 [100%s]");
  EXPECT_EQ(NewInvalidParameterError("a %d b").Text(), "输入参数错误 [a %d b]");
}

TEST(SqlState, BusinessError) {
  quorin::Error e = NewQuorinError(NotSupportError, "x");
  EXPECT_EQ(e.Text(), "[BVQ00004]当前不支持此特性: x");
  const auto* q = As<errors::QuorinError>(e);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Code, "BVQ00004");
  EXPECT_EQ(q->Msg, "当前不支持此特性");
  EXPECT_EQ(Unwrap(e).Text(), "x");
  // A detail is always present.
  EXPECT_EQ(NewQuorinError(InitError, quorin::Error()).Text(), "[BVQ00007]初始化错误: ");
  // The two messages with a placeholder carry the detail in it; the stored
  // message stays as it is.
  quorin::Error u = NewQuorinError(UnexpectedError, "初始化映射不存在 100%s");
  EXPECT_EQ(u.Text(), "[BVQ00006]非预期错误 [初始化映射不存在 100%s]");
  EXPECT_EQ(As<errors::QuorinError>(u)->Msg, "非预期错误 [%s]");
  EXPECT_EQ(NewQuorinError(InvalidParameterError, "p").Text(), "[BVQ00005]输入参数错误 [p]");
}

TEST(SysObject, Lookup) {
  bool found = false;
  EXPECT_EQ(enumSysObject("DBA_TABLES", &found).size(), 3u);
  EXPECT_TRUE(found);
  // View names match only in upper case, and a miss must reset found to false.
  EXPECT_TRUE(enumSysObject("dba_tables", &found).empty());
  EXPECT_FALSE(found);
  EXPECT_EQ(enumSysObject("USER_TAB_COMMENTS")[1], "TABLE_TYPE");
}

}  // namespace
}  // namespace quorin::common::constant
