// The analyses of one statement through the C interface.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_api.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-analysis"));

constexpr int kMySQL = 5;
constexpr int kDM = 4;
constexpr int kOceanBaseMySQL = 8;
constexpr int kOracle = 11;
constexpr int kGauss = 16;
constexpr int kOracle19c = 22;

// The names of a comma list, sorted.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string s; std::getline(in, s, ',');) out.push_back(s);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(IdentifySQLType, Answers) {
  struct Case {
    int source, target;
    std::string sql, state, sqlType, messagePart;
  } cases[] = {
      {kOracle, kGauss, "select a from t where b = 1", "00000", "SELECT", "SUCCESS"},
      {kOracle, kGauss, "insert into t values (1)", "00000", "INSERT", "SUCCESS"},
      {kOracle, kGauss, "update t set a = 1", "00000", "UPDATE", "SUCCESS"},
      {kOracle, kDM, "delete from t where a = 1", "00000", "DELETE", "SUCCESS"},
      {kOracle, kGauss, "select 1 from dual union select 2 from dual", "00000", "", "SUCCESS"},
      {kOracle, kGauss, "create table t (a int)", "00000", "", "SUCCESS"},
      {kOracle19c, kGauss, "select 1 from dual", "00000", "SELECT", "SUCCESS"},
      // MYSQL to GAUSSDB_ORACLE reads the text as Oracle.
      {kMySQL, kGauss, "select 1 from dual", "00000", "SELECT", "SUCCESS"},
      {kOracle, kGauss, "", "BVQ00006", "", "非预期错误 [dml2dql only support one sql]"},
      {kOracle, kGauss, "select 1 from dual; select 2 from dual", "BVQ00006", "",
       "非预期错误 [dml2dql only support one sql]"},
      {kOracle, kGauss, "select from where", "BVQ00006", "", "非预期错误 ["},
      // MySQL text through the legacy MySQL parser.
      {kMySQL, kOceanBaseMySQL, "select * from t", "00000", "SELECT", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "insert into t values (1)", "00000", "INSERT", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "update t set a = 1", "00000", "UPDATE", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "delete from t where a = 1", "00000", "DELETE", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "select 1 union select 2", "00000", "", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "commit", "00000", "", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "create table t (a int)", "00000", "", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "grant select on db.* to u", "00000", "", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "alter table t add column b int", "00000", "", "SUCCESS"},
      {kMySQL, kOceanBaseMySQL, "select 1; select 2", "BVQ00006", "",
       "非预期错误 [dml2dql only support one sql]"},
      {kMySQL, kDM, "select 1", "00000", "SELECT", "SUCCESS"},
      {2, kGauss, "select 1 from dual", "BVQ00005", "",
       "输入参数错误 [不支持的转换，源端[BREVANE_ORACLE] 目标端[GAUSSDB_ORACLE]]"},
  };
  for (const Case& c : cases) {
    std::string req = TextRequest(c.source, c.target, c.sql);
    std::string raw = Take(api, api.QuorinIdentifySQLType(req.data()));
    TextAnswer a = ParseTextAnswer(raw);
    EXPECT_EQ(a.state, c.state) << c.sql;
    EXPECT_NE(a.message.find(c.messagePart), std::string::npos) << c.sql << ": " << a.message;
    EXPECT_EQ(SqlTypeOf(raw), c.sqlType) << c.sql;
  }
}

TEST(IdentifySQLType, MalformedRequestIsBVQ00005) {
  char bad[] = "11";
  TextAnswer a = ParseTextAnswer(Take(api, api.QuorinIdentifySQLType(bad)));
  EXPECT_EQ(a.state, "BVQ00005");
  EXPECT_EQ(a.message.rfind("输入参数错误 [", 0), 0u) << a.message;
  a = ParseTextAnswer(Take(api, api.QuorinIdentifySQLType(nullptr)));
  EXPECT_EQ(a.state, "BVQ00005");
}

TEST(GetTableName, Answers) {
  struct Case {
    int source, target;
    std::string sql;
    std::vector<std::string> want;
  } cases[] = {
      {kOracle,
       kGauss,
       "select * from a join b on a.x = b.x where a.y in (select y from a)",
       {"a", "b"}},
      {kOracle, kGauss, "with w as (select 1 x from dual) select * from w, t", {"dual", "t"}},
      // An upper-case WITH name does not match the lower-case real form.
      {kOracle, kGauss, "with W as (select 1 x from dual) select * from w", {"dual", "w"}},
      {kOracle, kGauss, "select * from \"Sales\", SALES", {"Sales", "sales"}},
      {kOracle, kGauss, "select * from s.t1 x, (select 1 from t2)", {"t1", "t2"}},
      {kOracle, kGauss, "update t set a = (select b from u) where c = 1", {"t", "u"}},
      // A table function reads a collection, not a table named table.
      {kOracle, kGauss, "select * from TABLE(f(x))", {}},
      {kOracle, kGauss, "select t.a, x.column_value from t, table(f(t.a)) x", {"t"}},
      {kMySQL, kGauss, "select * from a, b", {"a", "b"}},
      {kOracle, kGauss, "", {}},
      {kOracle, kGauss, "select from where", {}},
      {kMySQL, kDM, "select * from a", {"a"}},
      {kMySQL, kMySQL, "with w as (select 1 from t1) select * from w, T2", {"t1", "t2"}},
      {kMySQL, kMySQL, "with W as (select 1 from t1) select * from W, w", {"t1", "w"}},
      {kMySQL, kOracle19c, "select * from t1, t2", {"t1", "t2"}},
  };
  for (const Case& c : cases) {
    std::string req = TextRequest(c.source, c.target, c.sql);
    EXPECT_EQ(Names(Take(api, api.QuorinGetTableName(req.data()))), c.want) << c.sql;
  }
  std::string req = TextRequest(kOracle19c, kGauss, "select * from t");
  EXPECT_EQ(Take(api, api.GetTableName(req.data())),
            "不支持的转换，源端[ORACLE_19C] 目标端[GAUSSDB_ORACLE]");
  char bad[] = "11";
  EXPECT_EQ(Take(api, api.QuorinGetTableName(bad)), "");
}

TEST(CheckCompatibleScanSql, Answers) {
  const std::string bitand2 = "select bitand(1,2),BITAND(3,4) from dual";
  struct Case {
    int source, target;
    std::string sql, want;
  } cases[] = {
      {kOracle, kOceanBaseMySQL, bitand2, R"({"bitAnd":2,"state":"00000","message":"SUCCESS"})"},
      {kOracle, kDM, bitand2, R"({"bitAnd":0,"state":"00000","message":"SUCCESS"})"},
      {kOracle, kOceanBaseMySQL, "select nvl(bitand(a, (select bitand(1,1) from dual)), 0) from t",
       R"({"bitAnd":2,"state":"00000","message":"SUCCESS"})"},
      {kOracle, kOceanBaseMySQL, "",
       R"({"bitAnd":0,"state":"BVQ00006","message":"非预期错误 [dml2dql only support one sql]"})"},
  };
  for (const Case& c : cases) {
    std::string req = TextRequest(c.source, c.target, c.sql);
    EXPECT_EQ(Take(api, api.QuorinCheckCompatibleScanSql(req.data())), c.want) << c.sql;
    EXPECT_EQ(Take(api, api.CheckCompatibleScanSql(req.data())), c.want) << c.sql;
  }
  char bad[] = "11";
  std::string a = Take(api, api.QuorinCheckCompatibleScanSql(bad));
  EXPECT_EQ(a.rfind(R"({"bitAnd":0,"state":"BVQ00005","message":"输入参数错误 [)", 0), 0u) << a;
}

TEST(CheckIterationVersion, Answers) {
  struct Case {
    const char* version;
    std::string want;
  } cases[] = {
      {nullptr, "00000"},
      {"", "00000"},
      {"25.3.1", "00000"},
      {"25.3.0", "版本号不匹配：ostrel版本号[25.3.0] Dravik链接库版本号[25.3.1]"},
      {"25.3.1 ", "版本号不匹配：ostrel版本号[25.3.1 ] Dravik链接库版本号[25.3.1]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Take(api, api.QuorinCheckIterationVersion(const_cast<char*>(c.version))), c.want);
    EXPECT_EQ(Take(api, api.CheckIterationVersion(const_cast<char*>(c.version))), c.want);
  }
}

std::string Vesk(const std::string& sql, const std::string& keys) {
  return Take(api,
              api.QuorinVeskParse(const_cast<char*>(sql.c_str()), const_cast<char*>(keys.c_str())));
}

std::string VeskJson(const std::string& state, const std::string& message, const std::string& table,
                     const std::string& scene, const std::string& where) {
  return R"({"state":")" + state + R"(","message":")" + message + R"(","tableName":")" + table +
         R"(","scene":")" + scene + R"(","whereCondition":")" + where + R"("})";
}

TEST(VeskParse, Answers) {
  const std::string insert = "insert into t (id, name) values (1,'a')";
  const std::string ok = "00000", refused = "BVQ00004", success = "SUCCESS";
  struct Case {
    std::string sql, keys, want;
  } cases[] = {
      {insert, "id", VeskJson(ok, success, "t", "insert", "id=1")},
      {insert, " id , name ",
       VeskJson(refused, "插入的values中没有包含全部唯一键的列", "t", "insert", "")},
      {insert, "id,name", VeskJson(ok, success, "t", "insert", "id=1 AND name='a'")},
      {"insert into s.t (a, b, c) values (1, 2, 3)", "c,a,b",
       VeskJson(ok, success, "t", "insert", "a=1 AND b=2 AND c=3")},
      {insert, "ID, NAME",
       VeskJson(refused, "插入的values中没有包含全部唯一键的列", "t", "insert", "")},
      {"insert into t (ID) values (1)", "id",
       VeskJson(refused, "插入的values中没有包含全部唯一键的列", "t", "insert", "")},
      {"insert into t values (1)", "id",
       VeskJson(refused, "插入的values中没有包含全部唯一键的列", "t", "insert", "")},
      {insert, "  ", VeskJson(refused, "传入的唯一索引为空", "t", "insert", "")},
      {"insert into t (id) values ((select max(id) from u))", "id",
       VeskJson(refused, "插入的列属于唯一索引,而且是无法确定的值", "t", "insert", "")},
      {"insert into t (id) values (sysdate)", "id",
       VeskJson(refused, "插入的列属于唯一索引,而且是无法确定的值", "t", "insert", "")},
      {"insert into t (id) values (max(1))", "id",
       VeskJson(refused, "插入的列属于唯一索引,而且是无法确定的值", "t", "insert", "")},
      {"insert into t (id) values (MIN(1))", "id",
       VeskJson(refused, "插入的列属于唯一索引,而且是无法确定的值", "t", "insert", "")},
      {"insert into t (id) values (listagg('a', ',') within group (order by 1))", "id",
       VeskJson(refused, "插入的列属于唯一索引,而且是无法确定的值", "t", "insert", "")},
      {"insert into t (id) values (abs(1))", "id",
       VeskJson(ok, success, "t", "insert", "id=abs(1)")},
      {"update t set a = max(1) where a = 1", "",
       VeskJson(refused, "Update的where中有值不确定的条件或者set了不确定的值", "t", "update", "")},
      {"insert into t (id) select a from u", "id",
       VeskJson(refused, "不支持insert into ... select ...", "t", "insert", "")},
      {"update t set b = 2 where a = 1", "", VeskJson(ok, success, "t", "update", "a=1")},
      {"update t set a = 2 where a = 1", "", VeskJson(ok, success, "t", "update", "a=1 OR a=2")},
      {"update t set t.a = 2 where a = 1", "", VeskJson(ok, success, "t", "update", "a=1")},
      {"update t set a = a + 1 where a = 1", "",
       VeskJson(refused, "Update的where中有值不确定的条件或者set了不确定的值", "t", "update", "")},
      {"update t set b = 1 where rownum < 2", "",
       VeskJson(refused, "Update的where中有值不确定的条件或者set了不确定的值", "t", "update", "")},
      {"update t set b = 1 where a in (select a from u)", "",
       VeskJson(refused, "Update的where中有值不确定的条件或者set了不确定的值", "t", "update", "")},
      {"update t set b = 1", "", VeskJson(refused, "Update语句没有where条件", "t", "update", "")},
      // One equality per appearance of an assigned column.
      {"update t set a = 2 where a = 1 and (b = 2 or a = 3)", "",
       VeskJson(ok, success, "t", "update", "a=1 AND (b=2 OR a=3) OR a=2 OR a=2")},
      {"update t set b = 1 where a = 1 and (c = 2 or d in (select d from u))", "",
       VeskJson(refused, "Update的where中有值不确定的条件或者set了不确定的值", "t", "update", "")},
      {"delete from t where a > 1 and b < '&'", "",
       VeskJson(ok, success, "t", "delete", R"(a\u003e1 AND b\u003c'\u0026')")},
      {"truncate table s.t", "", VeskJson(ok, success, "s.t", "truncate", "")},
      // Quoted names print in their quotes.
      {R"(delete from t where "A" = 1 and "b c" = 'x')", "",
       VeskJson(ok, success, "t", "delete", R"(\"A\"=1 AND \"b c\"='x')")},
      {R"(insert into t ("id", name) values (1, 'a'))", "id",
       VeskJson(ok, success, "t", "insert", R"(\"id\"=1)")},
      {R"(truncate table "S"."T")", "", VeskJson(ok, success, R"(\"S\".\"T\")", "truncate", "")},
      {"select 1 from dual", "id", VeskJson(refused, "无法解析的DML", "", "", "")},
      {"merge into t using u on (t.a = u.a) when matched then update set b = 1", "",
       VeskJson(refused, "无法解析的DML", "", "", "")},
      {"not sql at all", "", VeskJson(refused, "无法解析的DML", "", "", "")},
  };
  for (const Case& c : cases) EXPECT_EQ(Vesk(c.sql, c.keys), c.want) << c.sql;
  EXPECT_EQ(Take(api, api.VeskParse(nullptr, nullptr)),
            VeskJson(refused, "无法解析的DML", "", "", ""));
}

// Statements outside the handled shape take the recovery's form.
TEST(VeskParse, OutOfShapeIsBVQ00002) {
  struct Case {
    std::string sql, keys, scene;
  } cases[] = {
      {"delete from t", "", "delete"},
      {"update (select * from t) set a = 1 where b = 1", "", "update"},
      {"insert into t (a, id) values (1)", "id", "insert"},
      {"update t set (a, b) = (select 1, 2 from dual) where c = 1", "", "update"},
  };
  for (const Case& c : cases) {
    std::string a = Vesk(c.sql, c.keys);
    EXPECT_EQ(a.rfind(R"({"state":"BVQ00002","message":"(转换失败)\n[  )", 0), 0u) << c.sql << a;
    EXPECT_NE(a.find(R"("scene":")" + c.scene + R"(","whereCondition":""})"), std::string::npos)
        << c.sql << a;
  }
}

struct SimpleCase {
  std::string sql, want, out;  // out: what standard output gets
};

void RunSimple(char* (*fn)(const char*), const std::vector<SimpleCase>& cases) {
  for (const SimpleCase& c : cases) {
    ::testing::internal::CaptureStdout();
    std::string got = Take(api, fn(const_cast<char*>(c.sql.c_str())));
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, c.want) << c.sql;
    EXPECT_EQ(out, c.out) << c.sql;
  }
}

const std::string kRefused =
    "parseStatus: -1, sourceType: 0, tableName: , existsWhere: false, setClause: [], "
    "whereClause: []";

TEST(ParseSimpleStatement, Answers) {
  RunSimple(
      api.QuorinParseSimpleStatement,
      {
          {"insert into t (a, b) values (1, 'x')",
           R"(parseStatus: 0, sourceType: 1, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"a" "1"} {"b" "x"}])",
           ""},
          {"insert into t values (:1, null)",
           R"(parseStatus: 0, sourceType: 1, tableName: "t", existsWhere: false, setClause: [], whereClause: [{"" "§?§"} {"" "§nil§"}])",
           ""},
          {"insert into t (a) values (1.5e0)",
           R"(parseStatus: 0, sourceType: 1, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"a" "1.500000"}])",
           ""},
          // Six digits lose these values: the shortest text that keeps them.
          {"insert into t (a) values (1.5e-7)",
           R"(parseStatus: 0, sourceType: 1, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"a" "0.00000015"}])",
           ""},
          {"delete from t where a = 1.0000001e0",
           R"(parseStatus: 0, sourceType: 3, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"a" "1.0000001"}])",
           ""},
          {"update t set a = 2 where c = 1 and d > 'y'",
           R"(parseStatus: 0, sourceType: 2, tableName: "t", existsWhere: true, setClause: [{"a" "2"}], whereClause: [{"c" "1"} {"d" "y"}])",
           ""},
          {"select a from t where b in (1, 2)",
           R"(parseStatus: 0, sourceType: 4, tableName: "t", existsWhere: true, setClause: [], whereClause: [])",
           ""},
          {"create table t (a int)",
           R"(parseStatus: 0, sourceType: 0, tableName: "", existsWhere: false, setClause: [], whereClause: [])",
           ""},
          {"update t set a = b where c = 1", kRefused,
           "err: number of column name and column value in set clause not equal\n"},
          {"insert into t values (1), (2)", kRefused, "err: only support insert one line\n"},
          {"select * from t where a = b", kRefused,
           "err: number of column name and column value not equal\n"},
          {"select * from a, b", kRefused, "err: not support handle multi table\n"},
          {"select a from t, table(f(1)) where b = 1",
           R"(parseStatus: 0, sourceType: 4, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"b" "1"}])",
           ""},
          {"select 1 from dual; select 2 from dual", kRefused,
           "err: dml2dql only support one sql\n"},
      });
}

TEST(ParseSimpleStatementInfo, Answers) {
  const std::string pre = R"(parseStatus: 0, multiTable: false, sourceType: )";
  RunSimple(
      api.QuorinParseSimpleStatementInfo,
      {
          {"update t set a = :1 where b = :2",
           pre +
               R"(2, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "b=:2", whereBindParamPos: 2)",
           ""},
          {"update t set a = 1 where b = :1",
           pre +
               R"(2, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "b=:1", whereBindParamPos: 1)",
           ""},
          {"update t set a = b where c = 1",
           pre +
               R"(2, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "c=1", whereBindParamPos: 0)",
           ""},
          {"insert into t (a, b) values (1, 'x')",
           pre +
               R"(1, tableName: "t", existsWhere: true, insertKV: [{"a" "1"} {"b" "x"}], whereCondition: , whereBindParamPos: 0)",
           ""},
          {"insert into t (a, b) values (1.5e-7, 2.5e0)",
           pre +
               R"(1, tableName: "t", existsWhere: true, insertKV: [{"a" "0.00000015"} {"b" "2.500000"}], whereCondition: , whereBindParamPos: 0)",
           ""},
          {"select * from t x where a = 1",
           R"(parseStatus: -1, multiTable: false, sourceType: 0, tableName: "t", existsWhere: false, insertKV: [], whereCondition: , whereBindParamPos: 0)",
           "err: select statement not support table alias\n"},
          {"select * from t where a = b",
           pre +
               R"(4, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "a=b", whereBindParamPos: 0)",
           ""},
          {"update t set c = 1 where a = b",
           R"(parseStatus: -1, multiTable: false, sourceType: 2, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "a=b", whereBindParamPos: 0)",
           "err: number of column name and column value not equal\n"},
          {"select * from a join b on a.x = b.x",
           R"(parseStatus: -1, multiTable: true, sourceType: 0, tableName: , existsWhere: false, insertKV: [], whereCondition: , whereBindParamPos: 0)",
           "err: not support handle multi table\n"},
      });
}

// A double quote or backslash inside a word is written after a backslash.
TEST(ParseSimpleStatement, WordsEscapeQuotesAndBackslashes) {
  RunSimple(
      api.QuorinParseSimpleStatement,
      {
          {R"(delete from t where a = 'x" "y' and b = 1)",
           R"(parseStatus: 0, sourceType: 3, tableName: "t", existsWhere: true, setClause: [], whereClause: [{"a" "x\" \"y"} {"b" "1"}])",
           ""},
          {R"(update "T""u" set "c""d" = 'p\q' where "A\" = 1)",
           R"(parseStatus: 0, sourceType: 2, tableName: "T\"u", existsWhere: true, setClause: [{"c\"d" "p\\q"}], whereClause: [{"A\\" "1"}])",
           ""},
      });
  const std::string pre = R"(parseStatus: 0, multiTable: false, sourceType: )";
  RunSimple(
      api.QuorinParseSimpleStatementInfo,
      {
          {R"(insert into t (a, b) values ('x" "y', 'z\'))",
           pre +
               R"(1, tableName: "t", existsWhere: true, insertKV: [{"a" "x\" \"y"} {"b" "z\\"}], whereCondition: , whereBindParamPos: 0)",
           ""},
          // Quoted columns print in their quotes.
          {R"(delete from t where "A" = 'x" "y')",
           pre +
               R"(3, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "\"A\"='x\" \"y'", whereBindParamPos: 0)",
           ""},
          {R"(update t set a = 1 where "b c" = :1)",
           pre +
               R"(2, tableName: "t", existsWhere: true, insertKV: [], whereCondition: "\"b c\"=:1", whereBindParamPos: 1)",
           ""},
      });
}

// Runs fn on a thread with a stack of kb kilobytes. Sanitizer and
// unoptimised builds have much larger frames: they get 16 times as much.
template <class F>
void OnStack(size_t kb, F fn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  kb *= 16;
#endif
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kb * 1024), 0);
  pthread_t th;
  auto body = [](void* p) -> void* {
    (*static_cast<F*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&th, &attr, body, &fn), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
}

// A flat AND or OR chain takes no stack per term: 10,000 terms on a host
// thread of 256 KB, 300,000 on one of 8 MB.
TEST(ParseSimpleStatement, FlatChainsOnSmallStacks) {
  struct Case {
    size_t terms, kb;
    const char* op;
  } cases[] = {{10000, 256, " or "}, {10000, 256, " and "}, {300000, 8192, " or "}};
  for (const Case& c : cases) {
    std::string sql = "select 1 from t where a = 0";
    for (size_t i = 1; i < c.terms; ++i) sql.append(c.op).append("a = ").append(std::to_string(i));
    std::string simple, info;
    OnStack(c.kb, [&] {
      simple = Take(api, api.QuorinParseSimpleStatement(sql.data()));
      info = Take(api, api.QuorinParseSimpleStatementInfo(sql.data()));
    });
    const std::string last = std::to_string(c.terms - 1);
    EXPECT_TRUE(simple.starts_with("parseStatus: 0, sourceType: 4,")) << simple.substr(0, 200);
    EXPECT_TRUE(simple.ends_with("{\"a\" \"" + last + "\"}]")) << c.terms;
    size_t pairs = 0;
    for (size_t at = simple.find("{\"a\" "); at != std::string::npos;
         at = simple.find("{\"a\" ", at + 1))
      ++pairs;
    EXPECT_EQ(pairs, c.terms);
    EXPECT_TRUE(info.starts_with("parseStatus: 0, multiTable: false, sourceType: 4,"))
        << info.substr(0, 200);
    EXPECT_NE(info.find("a=" + last + "\", whereBindParamPos: 0"), std::string::npos) << c.terms;
  }
}

QuorinStringList List(std::vector<char*>& v, int64_t len) {
  return QuorinStringList{v.data(), len, static_cast<int64_t>(v.size())};
}

// Runs first among the name-set tests: the handles start at 1.
TEST(NameSets, HandlesCountUpAndAreNeverReused) {
  char f[] = "f", g[] = "g";
  std::vector<char*> names = {f, g, f};
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(List(names, 3)), 1);
  EXPECT_EQ(api.CreateUserDefinedFunctionNameSetMap(List(names, 1)), 2);
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(List(names, 0)), 0);
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(List(names, -1)), 0);
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(QuorinStringList{nullptr, 0, 0}), 0);
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(List(names, 2)), 3);
}

}  // namespace
