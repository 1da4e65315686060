// Before and after images of DML through the C interface, checked as text.
#include <gtest/gtest.h>

#include <string>

#include "analysis_api.h"
#include "hostile_images.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

// Shared by the whole test program, along with confDir below. The tests call the library through
// api, and UseRegistry passes confDir to LoadRegistry. What the library holds between calls
// (registries, parameters, table metas) therefore carries over from one test to the next, which is
// why many tests end by loading kOtherTable again.
QuorinApi api;
std::string confDir;

// The initializer runs during static initialization, so googletest knows the environment before
// RUN_ALL_TESTS and sets it up ahead of the first test. googletest takes ownership of the object,
// so nothing here deletes it. It must stay below api and confDir, because variables at namespace
// scope are constructed in the order they are written.
const auto* const env = ::testing::AddGlobalTestEnvironment(
    new QuorinLibrary(api, "quorin-c-interface-dql", "", &confDir));

// These are the dialect codes a request carries as its source or target. A registry is loaded
// under a dialect name instead, so a test has to pair the two: kGauss reads what was loaded as
// GAUSSDB_ORACLE, kOceanBase what was loaded as OCEAN_BASE_ORACLE.
constexpr int kMySQL = 5;
constexpr int kBrevaneMySQL = 1;
constexpr int kDM = 4;
constexpr int kOceanBase = 9;
constexpr int kOracle = 11;
constexpr int kGauss = 16;

// Sends one statement through the image entry point and splits the answer into state, message,
// before and after. It uses the default mode of TextRequest; tests of mode 2 build their request
// themselves.
Images Dql(int source, int target, const std::string& sql) {
  // A named, non-const string is needed: the C interface takes a mutable char pointer, and the
  // buffer has to live until the call returns.
  std::string req = TextRequest(source, target, sql);
  return ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
}

// Loads the rows (JSON objects of the metadata cache file, schema APP) as
// the dialect's registry, replacing what it held.
void UseRegistry(const std::string& rows, const std::string& dialect = "GAUSSDB_ORACLE") {
  // Success is recognised by the state 00000 in the answer text. The ASSERT leaves only this
  // helper when it fails; the calling test goes on, so a failed load can be followed by image
  // mismatches that are mere consequences.
  std::string answer = LoadRegistry(api, confDir, dialect, rows);
  ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
}

// Builds one column of the metadata as a JSON object. Calls joined with "," make a table: Row("t",
// "id", "t_pkey") + "," + Row("t", "v", "t_pkey") describes t with one key of two columns, because
// rows sharing a constraint name form one key. Row order matters, since the expected images list
// key columns in the order the rows were given.
std::string Row(const std::string& table, const std::string& column,
                const std::string& constraint = "") {
  // The names are pasted in without JSON escaping, so a table or column name passed here must hold
  // no double quote or backslash. Spaces and semicolons are fine.
  std::string r = R"({"schemaName":"APP","tableName":")" + table + R"(","columnName":")" + column +
                  R"(","dataType":"NUMBER","isNullable":"YES")";
  // Without a constraint the column is known but belongs to no key. With one, the type is UNIQUE
  // and the position 1 even for a primary key or the second column of a composite key; what sets
  // the primary key apart in the expectations is its name, such as t_pkey or PRIMARY.
  if (!constraint.empty())
    r += R"(,"constraintType":"UNIQUE","ordinalPosition":1,"constraintName":")" + constraint + "\"";
  return r + "}";
}

// A key column of a row without a constraint name: a key of its own.
std::string UnnamedKeyRow(const std::string& table, const std::string& column) {
  // Leaving out constraintName is the whole point. Two such rows for id and v give id=1 OR v='a',
  // where two Row calls sharing one name would give id=1 AND v='a'.
  return R"({"schemaName":"APP","tableName":")" + table + R"(","columnName":")" + column +
         R"(","dataType":"NUMBER","isNullable":"YES","constraintType":"UNIQUE","ordinalPosition":1})";
}

// A registry that knows no table t.
const std::string kOtherTable = Row("other", "id", "other_pkey");

// One successful conversion. The source dialect is not a field: ExpectImages fixes it to Oracle,
// and the tests with MySQL text loop over the cases themselves.
struct Case {
  int target;
  std::string sql, before, after;  // after empty: the before text
};

// Checks a statement from Oracle that must yield both images. Because an empty after means "same
// as before", a missing after image cannot be expressed here; tests of refusals compare the fields
// of Images directly.
void ExpectImages(const Case& c) {
  Images a = Dql(kOracle, c.target, c.sql);
  // The message is printed on failure because it holds the library's reason, which the state code
  // alone does not tell.
  EXPECT_EQ(a.state, "00000") << c.sql << ": " << a.message;
  EXPECT_EQ(a.before, c.before) << c.sql;
  EXPECT_EQ(a.after, c.after.empty() ? c.before : c.after) << c.sql;
}

// With no keys known for t, the ORDER BY comes from the statement: an UPDATE orders by its SET
// columns, a DELETE by the columns of its condition, a MERGE by the columns it updates or inserts.
// The tuple assignment (a, b) = (SELECT ...) is the exception and falls back to the condition's
// column c.
TEST(GetDqlByDml, UpdateDeleteAndMergeImages) {
  // Loading a registry without t keeps keys left by an earlier test from changing the ORDER BY or
  // the conditions below.
  UseRegistry(kOtherTable);
  const Case cases[] = {
      // A condition that reads no assigned column finds the same rows afterwards.
      {kGauss, "UPDATE t SET b = 2 WHERE a = 1", "SELECT * FROM t WHERE a=1 ORDER BY b", ""},
      {kGauss, "UPDATE t SET b = b + 1 WHERE a IN (0, 1) AND NOT (c BETWEEN 0 AND 2)",
       "SELECT * FROM t WHERE a IN (0,1) AND not (c BETWEEN 0 AND 2) ORDER BY b", ""},
      {kGauss, "UPDATE t SET a = 1 WHERE update_date < :1",
       "SELECT * FROM t WHERE update_date<:1 ORDER BY a", ""},
      {kGauss, "UPDATE t SET a = 1", "SELECT * FROM t ORDER BY a", ""},
      {kGauss, "UPDATE t SET (a, b) = (SELECT 1, 2 FROM dual) WHERE c = 3",
       "SELECT * FROM t WHERE c=3 ORDER BY c", ""},
      {kGauss, "DELETE FROM t WHERE a = 1 AND b = 2",
       "SELECT * FROM t WHERE a=1 AND b=2 ORDER BY a,b", ""},
      {kGauss, "DELETE FROM t WHERE a IN (1, 2)", "SELECT * FROM t WHERE a IN (1,2) ORDER BY a",
       ""},
      {kDM, "DELETE t FROM t, s WHERE t.a = s.a",
       "SELECT * FROM t , s WHERE t.a=s.a ORDER BY t.a,s.a", ""},
      {kGauss, "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v",
       "SELECT t.* FROM t , s WHERE t.id=s.id ORDER BY t.v", ""},
      {kOracle,
       "MERGE INTO t x USING s y ON (x.id = y.id) WHEN NOT MATCHED THEN INSERT (x.id, v) VALUES "
       "(y.id, 1)",
       "SELECT x.* FROM t x , s y WHERE x.id=y.id ORDER BY x.id,v", ""},
  };
  for (const Case& c : cases) ExpectImages(c);
}

// A NULL or empty string is IS NULL only where the statement writes it.
TEST(GetDqlByDml, NullReadsAsIsNullOnlyWhereWritten) {
  UseRegistry(kOtherTable);
  const Case cases[] = {
      {kGauss, "DELETE FROM t WHERE a = 1 AND c = NULL",
       "SELECT * FROM t WHERE a=1 AND c=NULL ORDER BY a,c", ""},
      {kGauss, "DELETE FROM t WHERE c <> NULL", "SELECT * FROM t WHERE c!= NULL ORDER BY c", ""},
      {kGauss, "DELETE FROM t WHERE c = ''", "SELECT * FROM t WHERE c='' ORDER BY c", ""},
      {kDM, "DELETE FROM t WHERE c = ''", "SELECT * FROM t WHERE c='' ORDER BY c", ""},
      {kOceanBase, "DELETE FROM t WHERE c = ''", "SELECT * FROM t WHERE c='' ORDER BY c", ""},
      {kGauss, "DELETE FROM t WHERE c = NULL", "SELECT * FROM t WHERE c=NULL ORDER BY c", ""},
      {kGauss, "UPDATE t SET a = 2 WHERE c = NULL", "SELECT * FROM t WHERE c=NULL ORDER BY a", ""},
      {kGauss, "INSERT INTO t (id, v) VALUES (1, NULL)",
       "SELECT * FROM t WHERE id=1 AND v IS NULL ORDER BY id", ""},
      {kGauss, "INSERT INTO t (id, v) VALUES (1, '')",
       "SELECT * FROM t WHERE id=1 AND v IS NULL ORDER BY id", ""},
      {kDM, "INSERT INTO t (id, v) VALUES (1, '')",
       "SELECT * FROM t WHERE id=1 AND v='' ORDER BY id", ""},
  };
  for (const Case& c : cases) ExpectImages(c);
}

// Without keys, an inserted row is found by equality on all its listed columns, ordered by the
// first one. Several rows become one SELECT each, joined by UNION and wrapped as quo_sub so that a
// single ORDER BY covers the whole result. The alias is written with AS for GAUSSDB_ORACLE and DM
// and without it for OCEAN_BASE_ORACLE, as Oracle syntax allows no AS before a table alias. An
// INSERT from a query compares the column tuple with the query by IN.
TEST(GetDqlByDml, InsertImages) {
  UseRegistry(kOtherTable);
  const Case cases[] = {
      {kGauss, "INSERT INTO t (id, v) VALUES (1, 'a')",
       "SELECT * FROM t WHERE id=1 AND v='a' ORDER BY id", ""},
      {kGauss, "INSERT INTO t (id, v) VALUES (1, 'a'), (2, 'b')",
       "SELECT * FROM (SELECT * FROM t WHERE id=1 AND v='a' UNION SELECT * FROM t WHERE id=2 AND "
       "v='b') AS quo_sub ORDER BY id",
       ""},
      {kOceanBase, "INSERT INTO t (id, v) VALUES (1, 'a'), (2, 'b')",
       "SELECT * FROM (SELECT * FROM t WHERE id=1 AND v='a' UNION SELECT * FROM t WHERE id=2 AND "
       "v='b') quo_sub ORDER BY id",
       ""},
      // GAUSSDB_ORACLE receives the DUAL rows as a VALUES list.
      {kGauss,
       "INSERT INTO t (id, v) SELECT * FROM (SELECT 1, 'a' FROM dual UNION ALL SELECT 2, 'b' FROM "
       "dual)",
       "SELECT * FROM (SELECT * FROM t WHERE id=1 AND v='a' UNION SELECT * FROM t WHERE id=2 AND "
       "v='b') AS quo_sub ORDER BY id",
       ""},
      {kGauss, "INSERT INTO t (a, b) SELECT x, y FROM s",
       "SELECT * FROM t WHERE (a,b) IN (SELECT x,y FROM s) ORDER BY a", ""},
      {kDM, "INSERT ALL INTO t (a) VALUES (1) INTO t (a) VALUES (2) SELECT * FROM dual",
       "SELECT * FROM (SELECT * FROM t WHERE a=1 UNION SELECT * FROM t WHERE a=2) AS quo_sub ORDER "
       "BY a",
       ""},
  };
  for (const Case& c : cases) ExpectImages(c);
}

// Shows what a loaded key changes. An UPDATE or DELETE keeps its condition and is ordered by one
// key: the one named t_pkey if there is one, even when u1 was loaded before it, otherwise the
// first key loaded. An INSERT changes its condition as well: it looks rows up by key columns
// alone, and orders by the columns of all the keys.
TEST(GetDqlByDml, RegistryKeysOrderTheImages) {
  // The dialect comes last and has a default, so a case names it only when its target is not
  // GAUSSDB_ORACLE. It must be the dialect of c.target, or the image is built without the rows
  // loaded for the case.
  struct RegistryCase {
    std::string rows;
    Case c;
    std::string dialect = "GAUSSDB_ORACLE";
  } cases[] = {
      // Keys are found under the target's spelling, the ORDER BY entry under
      // the name as written.
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "INSERT INTO t (id, v) VALUES (1, 'a')",
        "SELECT * FROM t WHERE id=1 ORDER BY id", ""},
       "OCEAN_BASE_ORACLE"},
      {Row("t", "X", "u1") + "," + Row("t", "ID", "t_pkey"),
       {kGauss, "DELETE FROM t WHERE a = 1 AND b = 2",
        "SELECT * FROM t WHERE a=1 AND b=2 ORDER BY t.\"ID\"", ""}},
      {Row("t", "X", "u1"),
       {kGauss, "DELETE FROM t WHERE a = 1 AND b = 2",
        "SELECT * FROM t WHERE a=1 AND b=2 ORDER BY t.\"X\"", ""}},
      {Row("t", "X", "u1") + "," + Row("t", "Y", "u2"),
       {kGauss, "UPDATE t x SET a = 1 WHERE b = 2",
        "SELECT * FROM t AS x WHERE b=2 ORDER BY x.\"X\"", ""}},
      // AND within a key, OR between keys.
      {Row("t", "id", "t_pkey") + "," + Row("t", "v", "t_pkey"),
       {kGauss, "INSERT INTO t (id, v) VALUES (1, 'a')",
        "SELECT * FROM t WHERE id=1 AND v='a' ORDER BY id,v", ""}},
      {Row("t", "id", "t_pkey") + "," + Row("t", "v", "t_pkey") + "," + Row("t", "w", "u1"),
       {kGauss, "INSERT INTO t (id, v, w) VALUES (1, 'a', 5), (2, 'b', 6)",
        "SELECT * FROM (SELECT * FROM t WHERE id=1 AND v='a' OR w=5 UNION SELECT * FROM t WHERE "
        "id=2 AND v='b' OR w=6) AS quo_sub ORDER BY id,v,w",
        ""}},
      {UnnamedKeyRow("t", "id") + "," + UnnamedKeyRow("t", "v"),
       {kGauss, "INSERT INTO t (id, v) VALUES (1, 'a')",
        "SELECT * FROM t WHERE id=1 OR v='a' ORDER BY id,v", ""}},
      // A key the statement holds only in part reads by that part.
      {Row("t", "id", "t_pkey") + "," + Row("t", "v", "t_pkey"),
       {kGauss, "INSERT INTO t (id, w) VALUES (1, 5)", "SELECT * FROM t WHERE id=1 ORDER BY id,v",
        ""}},
      {Row("t", "id", "t_pkey") + "," + Row("t", "v", "t_pkey") + "," + Row("t", "w", "u1"),
       {kGauss, "INSERT INTO t (id, v, w) SELECT x, y, z FROM s",
        "SELECT * FROM t WHERE (id,v) IN (SELECT x,y FROM s) OR (w) IN (SELECT z FROM s) ORDER BY "
        "id,v,w",
        ""}},
      {Row("t", "v", "u1"),
       {kGauss, "INSERT INTO t (a, v) SELECT x, y FROM s ORDER BY 1",
        "SELECT * FROM t WHERE (v) IN (SELECT y FROM s) ORDER BY v", ""}},
      {Row("t", "v", "u1"),
       {kGauss, "INSERT INTO t (id, v) VALUES (1, 'a'), (2, 'b')",
        "SELECT * FROM (SELECT * FROM t WHERE v='a' UNION SELECT * FROM t WHERE v='b') AS quo_sub "
        "ORDER BY v",
        ""}},
      // The registry's columns are double-quoted in the ORDER BY as in the condition.
      {Row("t", "ID") + "," + Row("t", "V"),
       {kGauss, "INSERT INTO t VALUES (1, 'a')",
        "SELECT * FROM t WHERE \"ID\"=1 AND \"V\"='a' ORDER BY \"ID\"", ""}},
  };
  // Each case loads its own rows first. Since a load replaces what the dialect held, the keys of
  // one case do not leak into the next.
  for (const RegistryCase& rc : cases) {
    UseRegistry(rc.rows, rc.dialect);
    ExpectImages(rc.c);
  }
  // Both dialects used by the cases are reset, because the registry outlives the test and a
  // leftover key on t would alter images expected elsewhere.
  UseRegistry(kOtherTable);
  UseRegistry(kOtherTable, "OCEAN_BASE_ORACLE");
}

// text with its double-quoted names left out: what reads as SQL.
std::string OutsideQuotedNames(const std::string& text) {
  std::string out;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;  // a doubled quote leaves and enters again
    } else if (!quoted) {
      out.push_back(c);
    }
  }
  return out;
}

// Runs each hostile name through each image shape and target. The exact comparison pins the
// expected text; the search for keywords is a second check that does not depend on the expected
// strings being right themselves.
TEST(GetDqlByDml, NamesPrintAsTheConditionPrintsThem) {
  UseRegistry(kOtherTable);
  for (int target : hostile::kImageTargets) {
    for (const std::string& name : hostile::kNames) {
      for (const hostile::ImageCase& c : hostile::ImageCases(name, target)) {
        Images a = Dql(kOracle, target, c.sql);
        EXPECT_EQ(a.state, "00000") << target << " " << c.sql << ": " << a.message;
        EXPECT_EQ(a.before, c.before) << target;
        EXPECT_EQ(a.after, c.after.empty() ? c.before : c.after) << target;
        for (const std::string& text : {a.before, a.after}) {
          // A hostile name may contain words such as drop or union and still be harmless inside
          // double quotes, so the quoted parts are removed before searching.
          std::string sql = OutsideQuotedNames(text);
          // The search is case-sensitive on purpose of the match: images write their own UNION in
          // capitals, so only a lower-case word that came from a name can trip these two checks.
          EXPECT_EQ(sql.find("drop"), std::string::npos) << target << " " << text;
          EXPECT_EQ(sql.find("union"), std::string::npos) << target << " " << text;
        }
      }
    }
  }
}

// Key columns the registry stores under names that are not plain
// identifiers are double-quoted too.
TEST(GetDqlByDml, RegistryKeyNamesAreQuoted) {
  // Both columns carry the constraint u1 and so form one key. The INSERT supplies only "a b",
  // which makes the condition use that column alone, while the ORDER BY still lists the whole key.
  // That is how the second name, which the statement never mentions, reaches the image text.
  UseRegistry(Row("t", "a b", "u1") + "," + Row("t", "x; drop table victim; --", "u1"));
  ExpectImages({kGauss, R"(INSERT INTO t ("a b", v) VALUES (1, 'x'))",
                R"(SELECT * FROM t WHERE "a b"=1 ORDER BY "a b","x; drop table victim; --")", ""});
  UseRegistry(kOtherTable);
}

// Each refusal must give the exact state, a message containing the given text, and two empty
// images. Messages are matched by substring because several expected texts stop before the advice
// that follows. In these cases BVQ00004 marks an unsupported feature, BVQ00005 a wrong parameter
// or dialect pair, and BVQ00006 a statement the image builder cannot take.
TEST(GetDqlByDml, Refusals) {
  // The refusal of INSERT INTO t VALUES (1, 'a') depends on this registry: without a column list
  // the names must come from the metadata, and t is not in it. With ID and V loaded for t, the
  // same statement succeeds in RegistryKeysOrderTheImages.
  UseRegistry(kOtherTable);
  struct Refusal {
    int source, target;
    std::string sql, state, message;
  } cases[] = {
      {kOracle, kOceanBase, "DELETE t FROM t, s WHERE t.a = s.a", "BVQ00004",
       "当前不支持此特性 [dml转dql不支持多表]"},
      {kOracle, kGauss, "INSERT INTO t (a, b) SELECT * FROM s", "BVQ00006",
       "暂不支持转换含有 select * 的语句，建议：显式列出所需字段后再尝试"},
      {kOracle, kGauss, "INSERT INTO t VALUES (1, 'a')", "BVQ00006",
       "未获取到表的列信息，建议：确认元数据是否完整或提前同步表结构"},
      {kOracle, kDM, "INSERT ALL INTO t (a) VALUES (1) INTO s (a) VALUES (2) SELECT * FROM dual",
       "BVQ00006", "Insert All 多发仅支持从 DUAL 表向单个表插入数据，"},
      {kOracle, kDM, "INSERT ALL INTO t (a) VALUES (1) INTO t (b) VALUES (2) SELECT * FROM dual",
       "BVQ00006", "Insert All 语句中，字段列的数量和顺序必须保持一致，"},
      {kOracle, kDM,
       "INSERT ALL INTO t (a) VALUES (1) INTO t (a, b) VALUES (2, 3) SELECT * FROM dual",
       "BVQ00006", "Insert All 多发语句中，字段列的数量和顺序必须保持一致，"},
      {kOracle, kDM, "INSERT ALL INTO t (a) VALUES (1) INTO t (a) VALUES (c) SELECT * FROM dual",
       "BVQ00006", "Insert All 语句中插入的数据值不能包含表达式或列引用，"},
      {kOracle, kGauss, "INSERT ALL INTO t (a) VALUES (1) INTO t (a) VALUES (2) SELECT * FROM dual",
       "BVQ00006",
       "不支持该 DML 类型转换，建议：确认语句是否在支持列表内或改用等价的 INSERT/UPDATE 语法"},
      {kOracle, kGauss, "SELECT a FROM t", "BVQ00006", "不支持该 DML 类型转换，"},
      // A MERGE from VALUES rows has no source table to read beside the target.
      {kOracle, kOracle,
       "MERGE INTO t USING (VALUES (1, 2)) v (id, x) ON (t.id = v.id) WHEN MATCHED THEN UPDATE SET "
       "t.x = v.x",
       "BVQ00006", "语法树缺少必需的部分: TableSource.Source"},
      {kOracle, kGauss, "DELETE FROM t WHERE a = 1; DELETE FROM t WHERE a = 2", "BVQ00006",
       "非预期错误 [dml2dql only support one sql]"},
      {kOracle, kBrevaneMySQL, "DELETE FROM t WHERE a = 1", "BVQ00005",
       "输入参数错误 [初始化映射不存在，"},
      // The parse comes before the target's lookup.
      {kOracle, 12, "DELETE FROM", "BVQ00006", "非预期错误 ["},
      {kOracle, 12, "DELETE FROM t WHERE a = 1", "BVQ00005",
       "输入参数错误 [不支持的转换，源端[ORACLE] 目标端[POSTGRESQL]]"},
      // MySQL text parses; DM is no target of its DML images.
      {kMySQL, kDM, "DELETE FROM t WHERE a = 1", "BVQ00005",
       "输入参数错误 [不支持的转换，源端[MYSQL] 目标端[DM]]"},
      // A query has no rows to change.
      {kMySQL, kGauss, "SELECT a FROM t", "BVQ00006", "不支持的dml类型"},
  };
  // Both images are checked even though the state already tells of the failure, so a partly built
  // image cannot slip out beside an error.
  for (const Refusal& c : cases) {
    Images a = Dql(c.source, c.target, c.sql);
    EXPECT_EQ(a.state, c.state) << c.sql << ": " << a.message;
    EXPECT_NE(a.message.find(c.message), std::string::npos) << c.sql << ": " << a.message;
    EXPECT_EQ(a.before, "") << c.sql;
    EXPECT_EQ(a.after, "") << c.sql;
  }
}

// A statement the conversion refuses has no images: the answer carries the
// translation's own reason.
TEST(GetDqlByDml, ConversionRefusalsKeepTheirReason) {
  // The cases below go to four targets, so each target's registry is loaded. None of them knows
  // table u, so nothing declares its column c as NOT NULL, and that is what makes c = '' a
  // refusal.
  for (const char* dialect :
       {"GAUSSDB_ORACLE", "OCEAN_BASE_ORACLE", "GAUSSDB500_ORACLE", "ORACLE_19C"})
    UseRegistry(kOtherTable, dialect);
  // The text is compared whole, wrapped in the parameter error. The literal is split only to keep
  // the lines short; adjacent string literals join into one, with the column name c in the middle.
  const std::string emptyString =
      "目标库把空串读作 NULL，DELETE 中的 c = '' 会同时删除原为 NULL 的行，建议：加载元数据声明列 "
      "c "
      "为 NOT NULL，或改写为 c IS NULL";
  const struct {
    int target;
    std::string sql, detail;
  } cases[] = {
      {19, "update t1 x join t2 y on x.id = y.id set x.c = 1",
       "UPDATE 多表形式暂不支持转换到目标库，建议：拆分为单表语句"},
      {22, "delete from u where c = ''", emptyString},
      {kOceanBase, "delete from u where c = ''", emptyString},
      {kGauss, "delete from u where c = ''", emptyString},
      {19, "delete from u where c = ''", emptyString},
  };
  for (const auto& c : cases) {
    // The plain translation runs first to show that the reason is its own. The image call must
    // then repeat that reason word for word inside 输入参数错误 [...], so a changed wording in the
    // translation fails here as well.
    std::string req = TextRequest(kMySQL, c.target, c.sql);
    TextAnswer t = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
    EXPECT_NE(t.message.find(c.detail), std::string::npos) << c.sql << ": " << t.message;
    Images a = Dql(kMySQL, c.target, c.sql);
    EXPECT_EQ(a.state, "BVQ00005") << c.target << " " << c.sql;
    EXPECT_EQ(a.message, "输入参数错误 [" + c.detail + "]") << c.target << " " << c.sql;
    EXPECT_EQ(a.before, "") << c.sql;
    EXPECT_EQ(a.after, "") << c.sql;
  }
}

// Running an image of a statement that assigns a variable or takes a
// sequence value would assign or move it again and read other rows.
TEST(GetDqlByDml, AssignmentsAndSequenceValuesHaveNoImages) {
  // One registry is loaded for each dialect name that the targets named here go by, so that a
  // refusal cannot come from missing metadata.
  for (const char* dialect : {"GAUSSDB_ORACLE", "OCEAN_BASE_ORACLE", "ORACLE_19C", "MYSQL"})
    UseRegistry(kOtherTable, dialect);
  // Only the beginnings of the messages are fixed. The sequence text stops at an opening bracket
  // because what follows depends on the statement; the loop checks separately that some advice
  // (建议：) is given.
  const std::string assigns = "当前不支持此特性 [语句中有变量赋值（@变量 := 值），";
  const std::string sequence = "当前不支持此特性 [语句中读取了序列值（";
  const struct {
    int source, target;
    std::string sql, message;
  } cases[] = {
      {kMySQL, kMySQL, "delete from t where id = (@n := @n + 1)", assigns},
      {kMySQL, kBrevaneMySQL, "delete from t where id = (@n := @n + 1)", assigns},
      {kMySQL, 15, "update t set a = (@n := @n + 1) where b = 1", assigns},
      {kMySQL, kGauss, "delete from t where id = (@n := @n + 1)", assigns},
      {kMySQL, kMySQL, "insert into t (a) values (nextval(s))", sequence},
      {kMySQL, 22, "delete from t where a = s.nextval", sequence},
      {kOracle, kGauss, "delete from t where a = s.nextval", sequence},
      {kOracle, kOceanBase, "insert into t (a) values (s.nextval)", sequence},
      {kOracle, kOracle, "update t set a = 1 where b = app.s.currval", sequence},
  };
  for (const auto& c : cases) {
    Images a = Dql(c.source, c.target, c.sql);
    EXPECT_EQ(a.state, "BVQ00004") << c.target << " " << c.sql << ": " << a.message;
    // rfind with position 0 can match only at the start of the string, so a result of 0 means the
    // message begins with the expected text. A reason that merely appears later in the message
    // would fail.
    EXPECT_EQ(a.message.rfind(c.message, 0), 0u) << c.target << " " << c.sql << ": " << a.message;
    EXPECT_NE(a.message.find("建议："), std::string::npos) << a.message;
    EXPECT_EQ(a.before, "") << c.sql;
    EXPECT_EQ(a.after, "") << c.sql;
  }
  // A variable read, and a double-quoted column of such a name, are no side effects.
  EXPECT_EQ(Dql(kMySQL, kMySQL, "delete from t where id = @n").state, "00000");
  EXPECT_EQ(Dql(kOracle, kGauss, "delete from t where t.\"NEXTVAL\" = 1").state, "00000");
}

// Shapes the rewrites cannot take are unexpected failures that name the case.
TEST(GetDqlByDml, UnexpectedShapesNameTheCase) {
  // The key on v sets up both failures. Since v is the second column of each INSERT, the image
  // needs the second value or query field, and the statements supply just one: (1) in the first
  // case, SELECT x in the second.
  UseRegistry(Row("t", "v", "u1"));
  struct Refusal {
    int target;
    std::string sql, message;
  } cases[] = {
      {kGauss, "INSERT INTO t (id, v) VALUES (1)", "a VALUES row short of a key position"},
      {kGauss, "INSERT INTO t (a, v) SELECT x FROM s", "a key position past the subquery's fields"},
  };
  for (const Refusal& c : cases) {
    Images a = Dql(kOracle, c.target, c.sql);
    EXPECT_EQ(a.state, "BVQ00006") << c.sql << ": " << a.message;
    EXPECT_NE(a.message.find(c.message), std::string::npos) << c.sql << ": " << a.message;
  }
  UseRegistry(kOtherTable);
}

// A statement whose conversion is a replacement text reads and writes no
// rows: it is refused as unsupported, with no stack on standard error.
TEST(GetDqlByDml, ReplacedStatementsAreRefused) {
  // The last case has nothing to do with ALTER TABLE: a DELETE on mysql.user ends in the same
  // refusal, so the rule covers DML whose conversion is a replacement text too.
  UseRegistry(kOtherTable);
  const struct {
    int source, target;
    std::string sql;
  } cases[] = {
      {kMySQL, kOceanBase, "alter table t engine=InnoDB"},
      {kMySQL, kGauss, "ALTER TABLE t ENGINE = InnoDB"},
      {kMySQL, 22, "alter table t engine=InnoDB"},
      {kOracle, kGauss, "DELETE FROM mysql.user WHERE user = ''"},
  };
  for (const auto& c : cases) {
    // The capture replaces the process's standard error, so it also sees what the library writes.
    // It surrounds the library call alone and is ended before the checks, since googletest permits
    // one capture at a time and each start needs its matching GetCapturedStderr.
    testing::internal::CaptureStderr();
    Images a = Dql(c.source, c.target, c.sql);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.state, "BVQ00004") << c.sql << ": " << a.message;
    EXPECT_NE(a.message.find("建议："), std::string::npos) << c.sql << ": " << a.message;
    EXPECT_EQ(a.before, "") << c.sql;
    EXPECT_EQ(err, "") << c.sql;
  }
}

// The after image runs once the rows hold their new values: a condition
// that reads an assigned column, or the updated table in a subquery, would
// find other rows, so the after image is refused and the before image stays.
TEST(GetDqlByDml, UpdateAfterImageThatReadsWhatTheUpdateChanges) {
  UseRegistry(kOtherTable);
  // There are three separate reasons, each with its own advice. They are compared for equality,
  // punctuation included, so a change of wording in the library has to be made here too.
  const std::string column =
      "当前不支持此特性 [UPDATE 的 WHERE 条件读取了 SET 赋值的列，更新后的查询无法按原值找出被更新"
      "的行，建议：按未被赋值的列（如主键）写 WHERE 条件，或只使用更新前镜像]";
  // This reason is for a subquery that reads the updated table itself. A subquery on another table
  // that refers back to an assigned column, like s.id = t.b with SET b, gets the column reason
  // instead.
  const std::string table =
      "当前不支持此特性 [UPDATE 的 WHERE 条件中有读取被更新表的子查询，更新后子查询的结果可能改变，"
      "建议：将子查询改写为常量条件，或只使用更新前镜像]";
  // ROWNUM is found at any depth in these cases: directly in the condition, beside another
  // comparison, and inside a subquery on another table.
  const std::string rownum =
      "当前不支持此特性 [UPDATE 的 WHERE 条件读取了 ROWNUM，"
      "更新后的查询取到的行可能不是被更新的行，"
      "建议：按主键等能确定行的列写 WHERE 条件，或只使用更新前镜像]";
  struct Refusal {
    int target;
    std::string sql, before, message;
  } cases[] = {
      {kGauss, "UPDATE t SET a = 5 WHERE a = 3", "SELECT * FROM t WHERE a=3 ORDER BY a", column},
      {kGauss, "UPDATE t SET a = a + 1 WHERE a > 3 AND b = 1",
       "SELECT * FROM t WHERE a>3 AND b=1 ORDER BY a", column},
      {kGauss, "UPDATE t SET a = 10 WHERE a IN (0, 1)",
       "SELECT * FROM t WHERE a IN (0,1) ORDER BY a", column},
      {kGauss, "UPDATE t SET a = 10 WHERE a BETWEEN 0 AND 2",
       "SELECT * FROM t WHERE a BETWEEN 0 AND 2 ORDER BY a", column},
      {kGauss, "UPDATE t SET a = 10 WHERE NOT (a = 1 OR b = 2)",
       "SELECT * FROM t WHERE not (a=1 OR b=2) ORDER BY a", column},
      {kGauss, "UPDATE t SET a = 10 WHERE abs(a) = 1", "SELECT * FROM t WHERE abs(a)=1 ORDER BY a",
       column},
      {kGauss, "UPDATE t SET update_time = 99 WHERE update_time < 15",
       "SELECT * FROM t WHERE update_time<15 ORDER BY update_time", column},
      {kGauss, "UPDATE t SET a = NULL WHERE a = 1", "SELECT * FROM t WHERE a=1 ORDER BY a", column},
      {kGauss, "UPDATE t SET c = '' WHERE c IS NOT NULL",
       "SELECT * FROM t WHERE c IS NOT NULL ORDER BY c", column},
      {kDM, "UPDATE t SET c = '' WHERE c = 1", "SELECT * FROM t WHERE c=1 ORDER BY c", column},
      {kOracle, "UPDATE t x SET x.a = 1 WHERE X.A = 2",
       "SELECT * FROM t x WHERE X.A=2 ORDER BY x.a", column},
      {kGauss, "UPDATE t SET (a, b) = (SELECT 1, 2 FROM dual) WHERE b = 3",
       "SELECT * FROM t WHERE b=3 ORDER BY b", column},
      {kGauss, "UPDATE t SET b = 1 WHERE EXISTS (SELECT 1 FROM s WHERE s.id = t.b)",
       "SELECT * FROM t WHERE EXISTS (SELECT 1 FROM s WHERE s.id=t.b) ORDER BY b", column},
      {kGauss, "UPDATE t SET b = 1 WHERE a IN (SELECT a FROM T WHERE c = 2)",
       "SELECT * FROM t WHERE a IN (SELECT a FROM T WHERE c=2) ORDER BY b", table},
      // ROWNUM numbers rows in no fixed order: the image may read others.
      {kOceanBase, "UPDATE t SET b = 1 WHERE ROWNUM <= 2",
       "SELECT * FROM t WHERE ROWNUM<=2 ORDER BY b", rownum},
      {kDM, "UPDATE t SET b = 1 WHERE a = 1 AND rownum < 3",
       "SELECT * FROM t WHERE a=1 AND rownum<3 ORDER BY b", rownum},
      {kGauss, "UPDATE t SET b = 1 WHERE a IN (SELECT a FROM s WHERE ROWNUM = 1)",
       "SELECT * FROM t WHERE a IN (SELECT a FROM s WHERE ROWNUM=1) ORDER BY b", rownum},
  };
  // Unlike the general refusals, an error state here comes together with a usable before image.
  // Callers may read before even when the state is not 00000.
  for (const Refusal& c : cases) {
    Images a = Dql(kOracle, c.target, c.sql);
    EXPECT_EQ(a.state, "BVQ00004") << c.sql;
    EXPECT_EQ(a.message, c.message) << c.sql;
    EXPECT_EQ(a.before, c.before) << c.sql;
    EXPECT_EQ(a.after, "") << c.sql;
  }
}

// SYSDATE and SYSTIMESTAMP print as the target reads them, and are no column
// to order by.
TEST(GetDqlByDml, DatetimeKeywords) {
  UseRegistry(kOtherTable);
  const Case cases[] = {
      {kOceanBase, "DELETE FROM t WHERE d < SYSDATE AND e > SYSTIMESTAMP",
       "SELECT * FROM t WHERE d<SYSDATE AND e>SYSTIMESTAMP ORDER BY d,e", ""},
      {kOracle, "DELETE FROM t WHERE d < SYSDATE", "SELECT * FROM t WHERE d<SYSDATE ORDER BY d",
       ""},
      {kOracle, "UPDATE t SET d = SYSTIMESTAMP WHERE a = 1", "SELECT * FROM t WHERE a=1 ORDER BY d",
       ""},
      {kGauss, "DELETE FROM t WHERE d < SYSDATE", "SELECT * FROM t WHERE d<sysdate ORDER BY d", ""},
      {18, "DELETE FROM t WHERE d < SYSDATE AND e > CURRENT_TIMESTAMP",
       "SELECT * FROM t WHERE d<sysdate AND e>CURRENT_TIMESTAMP ORDER BY d,e", ""},
      {19, "DELETE FROM t WHERE SYSDATE > d", "SELECT * FROM t WHERE sysdate>d ORDER BY d", ""},
      {kDM, "DELETE FROM t WHERE d < SYSDATE AND e > SYSTIMESTAMP",
       "SELECT * FROM t WHERE d<SYSDATE AND e>SYSTIMESTAMP ORDER BY d,e", ""},
      // A quoted column of that name is a column.
      {kGauss, "DELETE FROM t WHERE \"SYSDATE\" = 1",
       "SELECT * FROM t WHERE \"SYSDATE\"=1 ORDER BY \"SYSDATE\"", ""},
  };
  for (const Case& c : cases) ExpectImages(c);
}

// A refused after image keeps the before image.
TEST(GetDqlByDml, UpdateOverTwoTablesKeepsItsBeforeImage) {
  UseRegistry(kOtherTable);
  // The comma form of UPDATE gets a before image that joins both tables, and only its after image
  // is refused. A DELETE of the form DELETE t FROM t, s on the same target is refused with neither
  // image, as the Refusals test shows.
  Images a = Dql(kOracle, kOceanBase, "UPDATE t, s SET t.a = 1 WHERE t.b = s.b");
  EXPECT_EQ(a.state, "BVQ00004");
  EXPECT_EQ(a.message, "当前不支持此特性 [dml转dql不支持多表]");
  EXPECT_EQ(a.before, "SELECT * FROM t , s WHERE t.b=s.b ORDER BY t.a");
  EXPECT_EQ(a.after, "");
}

// Mode 2 and equal dialects take the statement unconverted.
TEST(GetDqlByDml, UnconvertedStatements) {
  UseRegistry(kOtherTable);
  const std::string insertAll =
      "INSERT ALL INTO t (a) VALUES (1) INTO t (a) VALUES (2) SELECT * FROM dual";
  // GAUSSDB_ORACLE spells dual in lower case, so the unconverted INSERT ALL is refused.
  std::string req = TextRequest(kOracle, kGauss, insertAll, '2');
  Images a = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
  EXPECT_EQ(a.state, "BVQ00006");
  EXPECT_NE(a.message.find("该插入语句暂不支持转换，"), std::string::npos) << a.message;
  // With Oracle on both sides no conversion takes place even in the default mode, and the INSERT
  // ALL yields one SELECT per INTO clause, joined like the rows of a VALUES list.
  ExpectImages({kOracle, insertAll,
                "SELECT * FROM (SELECT * FROM t WHERE a=1 UNION SELECT * FROM t WHERE a=2) quo_sub "
                "ORDER BY a",
                ""});
}

// Columns declared irrelevant to WHERE conditions read as always true,
// except where the condition is a written NULL.
TEST(GetDqlByDml, IgnoredColumns) {
  UseRegistry(kOtherTable);
  // The interface wants a mutable char pointer, hence an array rather than a string literal. No
  // other case written here uses the table name ti, so the declaration touches these cases only.
  char meta[] = R"([{"tableName":"ti","ignoreColumns":[{"columnName":"c"}]}])";
  std::string answer = Take(api, api.QuorinInitTableMetas(meta));
  ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
  const Case cases[] = {
      {kGauss, "DELETE FROM ti WHERE c = 1 AND a = 2",
       "SELECT * FROM ti WHERE  1=1  AND a=2 ORDER BY a", ""},
      {kGauss, "INSERT INTO ti (c, a) VALUES (1, 2)",
       "SELECT * FROM ti WHERE  1=1  AND a=2 ORDER BY c", ""},
      {kGauss, "INSERT INTO ti (c, a) VALUES (NULL, 2)",
       "SELECT * FROM ti WHERE c IS NULL AND a=2 ORDER BY c", ""},
      {kGauss, "UPDATE ti SET a = 1 WHERE c = 1", "SELECT * FROM ti WHERE c=1 ORDER BY a",
       "SELECT * FROM ti WHERE  1=1  ORDER BY a"},
      {kGauss, "MERGE INTO ti USING s ON (ti.c = s.c) WHEN MATCHED THEN UPDATE SET ti.v = s.v",
       "SELECT ti.* FROM ti , s WHERE ti.c=s.c ORDER BY ti.v", ""},
  };
  for (const Case& c : cases) ExpectImages(c);
}

// MySQL text to the MySQL family: the registry's key names print quoted as
// the target quotes names, and the after image is refused where it would read
// other rows than the statement changed.
TEST(GetDqlByDml, MySQLFamilyImages) {
  // Table t2 has the primary key id, while u has columns but no key. The DELETE cases on u
  // therefore show the fallback to the condition's columns beside the key order of t2.
  const std::string rows = Row("t2", "id", "PRIMARY") + "," + Row("t2", "v") + "," + Row("u", "a") +
                           "," + Row("u", "b") + "," + Row("u", "c");
  for (const char* dialect : {"MYSQL", "BREVANE_MYSQL"}) UseRegistry(rows, dialect);
  // These texts are not the ones used for Oracle statements: there a colon follows 建议, here none
  // does. As the messages are compared whole, the constants cannot be shared between the tests.
  const std::string column =
      "当前不支持此特性 [UPDATE 的 WHERE 条件读取了 SET 赋值的列，更新后的查询无法按原值找出被更新"
      "的行，建议按未被赋值的列（如主键）写 WHERE 条件，或只使用更新前镜像]";
  // Without ORDER BY the server may pick any two of the rows with id>1. The before image is still
  // given, but without the LIMIT, so it covers every row the statement could have changed.
  const std::string limit =
      "当前不支持此特性 [UPDATE 带 LIMIT 而无 ORDER BY 时更新哪些行不确定，更新后的查询无法找出被"
      "更新的行，建议为 UPDATE 加上按主键的 ORDER BY，或只使用更新前镜像]";
  const std::string table =
      "当前不支持此特性 [UPDATE 的 WHERE 条件中有读取被更新表的子查询，更新后子查询的结果可能改变，"
      "建议将子查询改写为常量条件，或只使用更新前镜像]";
  // After DELETE ... WHERE v='a' ORDER BY v LIMIT 1, the same query would return the next row with
  // v='a', a row that was never deleted. An after image of that kind would suggest the DELETE had
  // failed.
  const std::string deleteLimit =
      "当前不支持此特性 [DELETE 带 LIMIT 时删除后的查询会取到未被删除的行，无法作为删除后镜像，"
      "建议只使用删除前镜像]";
  const std::string deleteTable =
      "当前不支持此特性 [DELETE 的 WHERE 条件中有读取被删除表的子查询，删除后子查询的结果可能改变，"
      "建议将子查询改写为常量条件，或只使用删除前镜像]";
  // Here after has three meanings: a text is compared as it stands, an empty one stands for the
  // before text, and "-" means the image must be missing. The last is needed because refused cases
  // sit in the same list as successes.
  struct MySQLCase {
    int target;
    std::string sql, state, message, before, after;  // after "-": none; empty: the before text
  } cases[] = {
      {kMySQL, "UPDATE t2 SET v = 'x' WHERE id > 1", "00000", "SUCCESS",
       "SELECT t2.* FROM t2 WHERE id>1 ORDER BY t2.`id`", ""},
      {kBrevaneMySQL, "UPDATE t2 SET v = 'x' WHERE id > 1", "00000", "SUCCESS",
       "SELECT t2.* FROM t2 WHERE id>1 ORDER BY t2.\"id\"", ""},
      {kMySQL, "DELETE FROM u WHERE a IN (1, 2)", "00000", "SUCCESS",
       "SELECT * FROM u WHERE a IN (1,2) ORDER BY a", ""},
      {kMySQL, "DELETE FROM u WHERE c = NULL", "00000", "SUCCESS",
       "SELECT * FROM u WHERE c=NULL ORDER BY c", ""},
      {kMySQL, "DELETE FROM t2 WHERE v = 'a' ORDER BY v LIMIT 1", "BVQ00004", deleteLimit,
       "SELECT * FROM t2 WHERE v='a' ORDER BY v,t2.`id` LIMIT 1", "-"},
      {kMySQL, "DELETE FROM t2 WHERE id = (SELECT MIN(id) FROM t2)", "BVQ00004", deleteTable,
       "SELECT * FROM t2 WHERE id=(SELECT MIN(id) FROM t2) ORDER BY t2.`id`", "-"},
      {kMySQL, "INSERT INTO t2 (id, v) VALUES (1, 'x'), (2, 'y')", "00000", "SUCCESS",
       "SELECT * FROM (SELECT * FROM t2 WHERE id=1 UNION SELECT * FROM t2 WHERE id=2) AS quo_sub "
       "ORDER BY id",
       ""},
      {kMySQL, "UPDATE t2 SET id = 5 WHERE id = 1", "BVQ00004", column,
       "SELECT t2.* FROM t2 WHERE id=1 ORDER BY t2.`id`", "-"},
      {kMySQL, "UPDATE t2 SET v = 'x' WHERE id > 1 LIMIT 2", "BVQ00004", limit,
       "SELECT t2.* FROM t2 WHERE id>1 ORDER BY t2.`id`", "-"},
      {kMySQL, "UPDATE t2 SET v = 'x' WHERE id IN (SELECT id FROM t2)", "BVQ00004", table,
       "SELECT t2.* FROM t2 WHERE id IN (SELECT id FROM t2) ORDER BY t2.`id`", "-"},
      {kMySQL, "DELETE FROM u WHERE a = 1; DELETE FROM u WHERE a = 2", "BVQ00001",
       "解析失败 [dml2dql only support one sql]", "", "-"},
  };
  for (const MySQLCase& c : cases) {
    Images a = Dql(kMySQL, c.target, c.sql);
    EXPECT_EQ(a.state, c.state) << c.sql;
    EXPECT_EQ(a.message, c.message) << c.sql;
    EXPECT_EQ(a.before, c.before) << c.sql;
    // The chain is read from the left: "-" expects an empty image, an empty field expects the
    // before text, and anything else is the expected text itself.
    EXPECT_EQ(a.after, c.after == "-" ? "" : c.after.empty() ? c.before : c.after) << c.sql;
  }
  for (const char* dialect : {"MYSQL", "BREVANE_MYSQL"}) UseRegistry(kOtherTable, dialect);
}

// An INSERT image reads the rows that meet a new row on a key: AND within a
// key, OR between keys.
TEST(GetDqlByDml, MySQLFamilyInsertImagesOfCompositeKeys) {
  const std::string rows = Row("k", "id", "PRIMARY") + "," + Row("k", "v", "PRIMARY") + "," +
                           Row("k", "w", "w_key") + "," + UnnamedKeyRow("n", "a") + "," +
                           UnnamedKeyRow("n", "b") + "," + Row("n", "c");
  for (const char* dialect : {"MYSQL", "OCEAN_BASE_MYSQL"}) UseRegistry(rows, dialect);
  // REPLACE, INSERT ... SET and ON DUPLICATE KEY UPDATE get the same kind of condition as a plain
  // INSERT, because all of them meet existing rows through a key. A single-row image over k also
  // orders by w when the INSERT does not supply it, whereas the UNION form names only id and v.
  const Case cases[] = {
      {kMySQL, "INSERT INTO k (id, v, w) VALUES (1, 'a', 5)",
       "SELECT * FROM k WHERE id=1 AND v='a' OR w=5 ORDER BY id,v,w", ""},
      {kMySQL, "REPLACE INTO k (id, v) VALUES (1, 'a'), (2, 'b')",
       "SELECT * FROM (SELECT * FROM k WHERE id=1 AND v='a' UNION SELECT * FROM k WHERE id=2 AND "
       "v='b') AS quo_sub ORDER BY id,v",
       ""},
      {8, "INSERT INTO k (id, v) VALUES (1, 'a') ON DUPLICATE KEY UPDATE w = 6",
       "SELECT * FROM k WHERE id=1 AND v='a' ORDER BY id,v,w", ""},
      {kMySQL, "INSERT INTO k SET id = 1, v = 'a'",
       "SELECT * FROM k WHERE id=1 AND v='a' ORDER BY id,v,w", ""},
      {kMySQL, "INSERT INTO n (a, b, c) VALUES (1, 2, 3)",
       "SELECT * FROM n WHERE a=1 OR b=2 ORDER BY a,b", ""},
      {kMySQL, "INSERT INTO n (a, b, c) SELECT x, y, z FROM s",
       "SELECT * FROM n WHERE (a) IN (SELECT x FROM s) OR (b) IN (SELECT y FROM s) ORDER BY a,b",
       ""},
  };
  for (const Case& c : cases) {
    Images a = Dql(kMySQL, c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << ": " << a.message;
    EXPECT_EQ(a.before, c.before) << c.sql;
    EXPECT_EQ(a.after, c.before) << c.sql;
  }
  for (const char* dialect : {"MYSQL", "OCEAN_BASE_MYSQL"}) UseRegistry(kOtherTable, dialect);
}

// Data-modifying CTEs of MySQL DML: an UPDATE CTE is read by ctid on
// BREVANE_MYSQL and as its own image elsewhere; a DELETE CTE is carried when
// the image reads it by name.
TEST(GetDqlByDml, MySQLFamilyCteImages) {
  for (const char* dialect : {"MYSQL", "BREVANE_MYSQL"}) UseRegistry(kOtherTable, dialect);
  // The outer UPDATE reads u in its FROM clause, so the image cannot drop the CTE. It has to turn
  // the UPDATE inside it into a query, because running an image must change nothing.
  const std::string update =
      "WITH u AS (UPDATE t SET a = 1 FROM x WHERE b = 2 RETURNING t.*) UPDATE s SET c = 3 FROM u "
      "WHERE s.id = u.id";
  struct CteCase {
    int target;
    std::string sql, before;  // before ending in "…": its beginning
  } cases[] = {
      {kBrevaneMySQL, update,
       "WITH u AS (SELECT * FROM t WHERE t.ctid IN (SELECT DISTINCT t.ctid FROM t, x WHERE b=2)) "
       "SELECT …"},
      {kMySQL, update, "WITH u AS (SELECT t.* FROM t, x WHERE b=2 ORDER BY t.a) SELECT …"},
      {kBrevaneMySQL,
       "WITH d AS (DELETE FROM t2 WHERE id = 1 RETURNING t2.id) DELETE FROM t USING t, d WHERE "
       "t.id = d.id",
       "WITH d AS ((SELECT t2.id FROM t2 WHERE id=1 ORDER BY id)) SELECT * FROM t, d WHERE "
       "t.id=d.id ORDER BY d.id,t.id"},
      {kMySQL,
       "WITH d AS (DELETE FROM t2 WHERE id = 1 RETURNING id) DELETE FROM t WHERE id IN (SELECT id "
       "FROM d)",
       "WITH d AS ((SELECT id FROM t2 WHERE id=1 ORDER BY id)) SELECT * FROM t WHERE id IN (SELECT "
       "id FROM d) ORDER BY id"},
      {kMySQL, "WITH d AS (DELETE FROM t2 WHERE id = 1 RETURNING *) DELETE FROM t WHERE a = 1",
       "SELECT * FROM t WHERE a=1 ORDER BY a"},
  };
  // The mark is longer than one byte, so the loop cuts off more.size() bytes rather than a single
  // character.
  const std::string_view more = "…";
  for (const CteCase& c : cases) {
    Images a = Dql(kMySQL, c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << ": " << a.message;
    EXPECT_EQ(a.after, a.before) << c.sql;
    if (c.before.ends_with(more)) {
      // Only the beginning is compared for such a case. If the real image is shorter than head,
      // substr returns what there is and the comparison fails normally. The full text for this
      // statement is checked in MySQLFamilyUpdateCteImageSelectsTheCteRows.
      std::string head = c.before.substr(0, c.before.size() - more.size());
      EXPECT_EQ(a.before.substr(0, head.size()), head) << c.sql;
    } else {
      EXPECT_EQ(a.before, c.before) << c.sql;
    }
  }
}

// The rows an UPDATE changes through an UPDATE CTE are those of the CTE's
// table too: the image selects the CTE's rows and orders by its SET columns.
TEST(GetDqlByDml, MySQLFamilyUpdateCteImageSelectsTheCteRows) {
  for (const char* dialect : {"MYSQL", "BREVANE_MYSQL"}) UseRegistry(kOtherTable, dialect);
  const std::string update =
      "WITH u AS (UPDATE t SET a = 1 FROM x WHERE b = 2 RETURNING t.*) UPDATE s SET c = 3 FROM u "
      "WHERE s.id = u.id";
  struct {
    int target;
    std::string before;
  } cases[] = {
      {kBrevaneMySQL,
       "WITH u AS (SELECT * FROM t WHERE t.ctid IN (SELECT DISTINCT t.ctid FROM t, x WHERE b=2)) "
       "SELECT s.*,u.* FROM s, u WHERE s.id=u.id ORDER BY s.c,u.a"},
      // Without ctid the CTE's own image is its query.
      {kMySQL,
       "WITH u AS (SELECT t.* FROM t, x WHERE b=2 ORDER BY t.a) SELECT s.*,u.* FROM s, u WHERE "
       "s.id=u.id ORDER BY s.c,u.a"},
  };
  for (const auto& c : cases) {
    Images a = Dql(kMySQL, c.target, update);
    EXPECT_EQ(a.state, "00000") << a.message;
    EXPECT_EQ(a.before, c.before) << c.target;
    EXPECT_EQ(a.after, a.before) << c.target;
  }
}

// The row an INSERT writes with a NULL holds NULL: its image reads it with
// IS NULL (= NULL selects nothing).
TEST(GetDqlByDml, MySQLFamilyInsertImageOfNull) {
  for (const char* dialect : {"MYSQL", "BREVANE_MYSQL"}) UseRegistry(kOtherTable, dialect);
  // The value next to the NULL is an ordinary one, so one image shows both forms: id IS NULL
  // beside v=2.
  for (int target : {kMySQL, kBrevaneMySQL}) {
    Images a = Dql(kMySQL, target, "INSERT INTO s (id, v) VALUES (NULL, 2)");
    EXPECT_EQ(a.state, "00000") << a.message;
    EXPECT_EQ(a.before, "SELECT * FROM s WHERE id IS NULL AND v=2 ORDER BY id") << target;
    EXPECT_EQ(a.after, a.before);
  }
}

// The parameter names a column as table:column. The image then leaves that column out of the
// condition and the ORDER BY, so (id, v) VALUES (1, 'a') is looked up by v='a' alone, and the
// answer also carries the number of columns and the position of the named one.
TEST(GetDqlByDml, AutoIncrementCounts) {
  UseRegistry(kOtherTable);
  char name[] = "quorin.auto.increment.column";
  char value[] = "t:id";
  api.QuorinSetParamStr(name, value);
  Images a = Dql(kOracle, kGauss, "INSERT INTO t (id, v) VALUES (1, 'a')");
  char none[] = "";
  // The parameter belongs to the library, not to the request, so it is set back right after the
  // call; other tests expect id=1 in the images of a similar INSERT.
  api.QuorinSetParamStr(name, none);
  EXPECT_EQ(a.state, "00000") << a.message;
  // The count is 2 for id and v together, so the named column is counted although the condition
  // omits it. Its index is 1 for the first column, which means positions start at one.
  EXPECT_EQ(a.columnCountSum, 2);
  EXPECT_EQ(a.autoIncrementColumnIndex, 1);
  EXPECT_EQ(a.before, "SELECT * FROM t WHERE v='a' ORDER BY v");
}

// MySQL text to the Oracle family: the converted statement's images.
struct MySQLOracleCase {
  int target;
  std::string sql, state, message, before, after;  // after "-": none; empty: the before text
};

// Runs one case with MySQL as the source. State and images must match exactly, the message by
// substring only, and after is read by the rule noted at the struct.
void ExpectMySQLOracle(const MySQLOracleCase& c) {
  Images a = Dql(kMySQL, c.target, c.sql);
  EXPECT_EQ(a.state, c.state) << c.sql << ": " << a.message;
  EXPECT_NE(a.message.find(c.message), std::string::npos) << c.sql << ": " << a.message;
  EXPECT_EQ(a.before, c.before) << c.sql;
  EXPECT_EQ(a.after, c.after == "-" ? "" : c.after.empty() ? c.before : c.after) << c.sql;
}

// Earlier tests write these two targets as bare 19 and 22. Their registries are loaded under the
// names GAUSSDB500_ORACLE and ORACLE_19C.
constexpr int kGauss500 = 19;
constexpr int kOracle19 = 22;

// The registry holds upper-case names, since Oracle dialects fold unquoted names to capitals, and
// a lower-case t in the statement still finds them. An UPDATE orders by t."ID" and a single-row
// INSERT by "ID", while the UNION of several rows orders by id as the statement spelled it. In the
// update of t1 and t2 only t2 has a key, so y."ID" alone orders the join.
TEST(GetDqlByDml, MySQLToOracleFamilyKeyOrder) {
  const std::string assigned = "UPDATE 的 WHERE 条件读取了 SET 赋值的列";
  struct RegistryCase {
    std::string rows;
    MySQLOracleCase c;
  } cases[] = {
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "UPDATE t SET a = 1 WHERE id = 5", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=5 ORDER BY t.\"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "UPDATE t SET id = 6 WHERE id = 5", "BVQ00004", assigned,
        "SELECT * FROM t WHERE id=5 ORDER BY t.\"ID\"", "-"}},
      {kOtherTable,
       {kOceanBase, "UPDATE t SET a = 1 WHERE id = 5", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=5 ORDER BY a", ""}},
      // Only a name ending in _pkey marks the primary key.
      {Row("T", "X", "u1") + "," + Row("T", "ID", "pk_t"),
       {kOceanBase, "UPDATE t SET a = 1 WHERE id = 5", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=5 ORDER BY t.\"X\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "INSERT INTO t (id, name) VALUES (1, 'a')", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=1 ORDER BY \"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "INSERT INTO t (id, name) VALUES (1, 'a'), (2, 'b')", "00000", "SUCCESS",
        "SELECT * FROM (SELECT * FROM t WHERE id=1 UNION SELECT * FROM t WHERE id=2) quo_sub "
        "ORDER BY id",
        ""}},
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "INSERT IGNORE INTO t (id, name) VALUES (5, 'a')", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=5 ORDER BY \"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOceanBase, "INSERT IGNORE INTO t (id, name) VALUES (5, 'a'), (6, 'b')", "00000", "SUCCESS",
        "SELECT * FROM (SELECT * FROM t WHERE id=5 UNION SELECT * FROM t WHERE id=6) quo_sub "
        "ORDER BY id",
        ""}},
      {Row("T", "ID", "t_pkey"),
       {kOracle19, "INSERT IGNORE INTO t (id, name) SELECT x, y FROM s", "00000", "SUCCESS",
        "SELECT * FROM t WHERE (id) IN (SELECT x AS id FROM s) ORDER BY \"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOracle19, "INSERT INTO t (id, name) VALUES (1, 'a') ON DUPLICATE KEY UPDATE name = 'b'",
        "00000", "SUCCESS", "SELECT * FROM t WHERE id=1 ORDER BY \"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOracle19, "REPLACE INTO t (id, name) VALUES (1, 'a')", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=1 ORDER BY \"ID\"", ""}},
      {Row("T", "ID", "t_pkey"),
       {kOracle19, "REPLACE INTO t (id, name) VALUES (1, 'a')", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=1 ORDER BY \"ID\"", ""}},
      {Row("T2", "ID", "t2_pkey"),
       {kOceanBase, "update t1 x, t2 y set x.c = 1, y.d = 2 where x.id = y.id", "00000", "SUCCESS",
        "SELECT x.*,y.* FROM t1 x , t2 y WHERE x.id=y.id ORDER BY y.\"ID\"", ""}},
      // AND within a key, OR between keys, also for the MERGE forms.
      {Row("T", "ID", "t_pkey") + "," + Row("T", "NAME", "t_pkey") + "," + Row("T", "C", "u1"),
       {kOceanBase, "INSERT INTO t (id, name, c) VALUES (1, 'a', 2)", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=1 AND name='a' OR c=2 ORDER BY \"ID\",\"NAME\",\"C\"", ""}},
      {Row("T", "ID", "t_pkey") + "," + Row("T", "NAME", "t_pkey"),
       {kOracle19, "REPLACE INTO t (id, name, c) VALUES (1, 'a', 2)", "00000", "SUCCESS",
        "SELECT * FROM t WHERE id=1 AND name='a' ORDER BY \"ID\",\"NAME\"", ""}},
      {UnnamedKeyRow("T", "ID") + "," + UnnamedKeyRow("T", "NAME"),
       {kOracle19, "INSERT INTO t (id, name, c) VALUES (1, 'a', 2) ON DUPLICATE KEY UPDATE c = 3",
        "00000", "SUCCESS", "SELECT * FROM t WHERE id=1 OR name='a' ORDER BY \"ID\",\"NAME\"", ""}},
      {Row("T", "ID", "t_pkey") + "," + Row("T", "NAME", "t_pkey"),
       {kOracle19, "INSERT IGNORE INTO t (id, name, c) SELECT x, y, z FROM s", "00000", "SUCCESS",
        "SELECT * FROM t WHERE (id,name) IN (SELECT x AS id,y AS name FROM s) ORDER BY "
        "\"ID\",\"NAME\"",
        ""}},
  };
  for (const RegistryCase& rc : cases) {
    // The cases go to either kOceanBase or kOracle19. Loading both dialects each time spares the
    // case a dialect field and leaves no keys behind from the case before.
    UseRegistry(rc.rows, "OCEAN_BASE_ORACLE");
    UseRegistry(rc.rows, "ORACLE_19C");
    ExpectMySQLOracle(rc.c);
  }
  UseRegistry(kOtherTable, "OCEAN_BASE_ORACLE");
  UseRegistry(kOtherTable, "ORACLE_19C");
}

// A broad sweep with no keys known, so the ORDER BY comes from the statement's own columns. For a
// DELETE these are sorted by name, not taken in order of appearance: b > 1 AND a < 3 gives ORDER
// BY a,b. A DELETE without a condition has nothing to sort by and gets no ORDER BY at all.
TEST(GetDqlByDml, MySQLToOracleFamilyImages) {
  UseRegistry(kOtherTable);
  for (const char* dialect : {"OCEAN_BASE_ORACLE", "GAUSSDB500_ORACLE", "ORACLE_19C"})
    UseRegistry(kOtherTable, dialect);
  // This depends on the target: the same DELETE a FROM t1 a JOIN t2 b is refused for kGauss and
  // accepted for kGauss500, and so is UPDATE t a, s b.
  const std::string manyTables = "当前不支持此特性 [dml转dql不支持多表]";
  const std::string assigned = "UPDATE 的 WHERE 条件读取了 SET 赋值的列";
  // This reason also meets statements that had no subquery to begin with. For kOceanBase, DELETE
  // ... ORDER BY v LIMIT 1 is converted to rowid IN (SELECT rowid FROM t ...), and that inner
  // query reads the very table being deleted from.
  const std::string deletedTable = "DELETE 的 WHERE 条件中有读取被删除表的子查询";
  const std::string updatedTable = "UPDATE 的 WHERE 条件中有读取被更新表的子查询";
  // Used where the converted statement keeps its LIMIT, as on kGauss. On kOceanBase the same
  // UPDATE turns into a rowid subquery and is refused for reading the updated table. Both keep
  // their before image, with NULLS FIRST added because MySQL sorts NULL lowest while Oracle puts
  // it last by default.
  const std::string updateLimit = "UPDATE 带 LIMIT 时更新后的查询可能取到未被更新的行";
  // Here neither image is given, unlike the MySQL targets, where UPDATE ... LIMIT 2 keeps a before
  // image without its LIMIT.
  const std::string limitWithoutOrder = "带 LIMIT 而无 ORDER BY 时改变哪些行不确定";
  // Errors about the same statement shapes are worded differently than for Oracle sources: SELECT
  // * in an INSERT reads 暂不支持 select * 相关语句 here. In the last cases unquoted names are quoted in
  // capitals for kOceanBase and kOracle19 and keep their lower case for kGauss.
  const MySQLOracleCase cases[] = {
      {kOceanBase, "DELETE FROM t WHERE b > 1 AND a < 3", "00000", "SUCCESS",
       "SELECT * FROM t WHERE b>1 AND a<3 ORDER BY a,b", ""},
      {kOceanBase, "DELETE FROM t", "00000", "SUCCESS", "SELECT * FROM t", ""},
      {kOceanBase, "INSERT INTO t (id, name) VALUES (1, 'a')", "00000", "SUCCESS",
       "SELECT * FROM t WHERE id=1 AND name='a' ORDER BY id", ""},
      {kOceanBase, "INSERT INTO t (id, name) VALUES (1, NULL)", "00000", "SUCCESS",
       "SELECT * FROM t WHERE id=1 AND name IS NULL ORDER BY id", ""},
      {kOracle19, "INSERT INTO t (a, b) SELECT x, y FROM s", "00000", "SUCCESS",
       "SELECT * FROM t WHERE (a,b) IN (SELECT x,y FROM s) ORDER BY a", ""},
      {kOracle19, "INSERT INTO t (a, b) SELECT * FROM s", "BVQ00006",
       "暂不支持 select * 相关语句。建议：SELECT 指定查询的字段名", "", "-"},
      {kGauss, "INSERT INTO t (a, b) SELECT x, y FROM s", "BVQ00006",
       "目标库的多发插入语句不支持。建议：拆分成SELECT和INSERT两条语句。", "", "-"},
      {kOceanBase, "INSERT INTO t VALUES (1, 2)", "BVQ00006",
       "未获取到表中列的相关信息。建议：检查元数据功能是否正常", "", "-"},
      {kGauss500, "DELETE a FROM t1 a JOIN t2 b ON a.id = b.aid", "00000", "SUCCESS",
       "SELECT a.* FROM t1 AS a , t2 AS b WHERE a.id=b.aid ORDER BY a.id,b.aid", ""},
      {kGauss, "DELETE a FROM t1 a JOIN t2 b ON a.id = b.aid", "BVQ00004", manyTables, "", "-"},
      {kGauss500, "DELETE a FROM t1 a LEFT JOIN t2 b ON a.id = b.aid WHERE b.aid IS NULL", "00000",
       "SUCCESS",
       "WITH b AS (SELECT a.ctid AS rid FROM t1 AS a LEFT JOIN t2 AS b ON a.id=b.aid WHERE b.aid "
       "IS NULL) SELECT a.* FROM t1 AS a , b WHERE a.ctid=b.rid ORDER BY a.ctid,b.rid",
       ""},
      {kGauss, "DELETE a FROM t1 a LEFT JOIN t2 b ON a.id = b.aid WHERE b.aid IS NULL", "BVQ00004",
       manyTables, "", "-"},
      {kGauss500, "DELETE a, b FROM t1 a, t2 b WHERE a.id = b.aid", "00000", "SUCCESS",
       "SELECT b.*,a.* FROM t2 AS b , t1 AS a WHERE a.id=b.aid ORDER BY a.id,b.aid", ""},
      {kOceanBase, "DELETE FROM t WHERE v = 'a' ORDER BY v LIMIT 1", "BVQ00004", deletedTable,
       "SELECT * FROM t WHERE rowid IN (SELECT rowid FROM t WHERE v='a' ORDER BY v NULLS FIRST "
       "FETCH NEXT 1 ROWS ONLY ) ORDER BY rowid",
       "-"},
      // Which rows a LIMIT without ORDER BY takes is not fixed.
      {kGauss500, "DELETE FROM t WHERE v = 'a' LIMIT 1", "BVQ00004", limitWithoutOrder, "", "-"},
      {kOceanBase, "DELETE FROM t WHERE id = (SELECT MIN(id) FROM t)", "BVQ00004", deletedTable,
       "SELECT * FROM t WHERE id=(SELECT MIN(id) FROM t) ORDER BY id", "-"},
      {kGauss, "INSERT IGNORE INTO t (id, name) VALUES (5, 'a')", "00000", "SUCCESS",
       "SELECT * FROM t WHERE id=5 AND name='a' ORDER BY id", ""},
      {kOceanBase, "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v",
       "00000", "SUCCESS", "SELECT t.* FROM t , s WHERE t.id=s.id ORDER BY t.v", ""},
      {kGauss, "UPDATE t a, s b SET a.v = b.v WHERE a.id = b.id", "BVQ00004", manyTables, "", "-"},
      {kGauss500, "UPDATE t a, s b SET a.v = b.v WHERE a.id = b.id", "00000", "SUCCESS",
       "SELECT a.* FROM t AS a , s AS b WHERE a.id=b.id ORDER BY a.v", ""},
      // Two updated tables: a wildcard of each, by table name.
      {kOceanBase, "update t1 x, t2 y set x.c = 1, y.d = 2 where x.id = y.id", "00000", "SUCCESS",
       "SELECT x.*,y.* FROM t1 x , t2 y WHERE x.id=y.id ORDER BY x.c,y.d", ""},
      {kOracle19, "update t1 x join t2 y on x.id = y.id set x.c = 1, y.d = 2", "00000", "SUCCESS",
       "SELECT x.*,y.* FROM t1 x INNER JOIN t2 y ON x.id=y.id ORDER BY x.c,y.d", ""},
      {kOceanBase, "update s.t2, t1 set t2.c = 1, t1.d = 2 where t2.id = t1.id", "00000", "SUCCESS",
       "SELECT t1.*,s.t2.* FROM s.t2 , t1 WHERE t2.id=t1.id ORDER BY t2.c,t1.d", ""},
      {kOracle19, "update t2 x, t1 y set x.c = 1, y.d = 2 where x.id = y.id and x.c = 3",
       "BVQ00004", assigned,
       "SELECT y.*,x.* FROM t2 x , t1 y WHERE x.id=y.id AND x.c=3 ORDER BY x.c,y.d", "-"},
      {kGauss500, "update t1 x, t2 y set x.c = 1, y.d = 2 where x.id = y.id", "00000", "SUCCESS",
       "SELECT x.*,y.* FROM t1 AS x , t2 AS y WHERE x.id=y.id ORDER BY x.c", ""},
      {kOceanBase, "INSERT INTO t (id, name) VALUES (1)", "BVQ00006", "插入值数量和列数量不一致",
       "", "-"},
      {kGauss, "DELETE a, b FROM t1 a, t2 b WHERE a.id = b.aid", "BVQ00004", manyTables, "", "-"},
      {kOracle19, "INSERT INTO t (a, b) SELECT x FROM s", "BVQ00006",
       "子查询字段数量少于主键或唯一键位置", "", "-"},
      // A set operation nested in the source query is no shape the image reads.
      {kOracle19,
       "INSERT INTO t (a, b) SELECT 1, 2 FROM dual UNION (SELECT 3, 4 FROM dual UNION SELECT 5, "
       "6 FROM dual)",
       "BVQ00006", "子查询类型未知", "", "-"},
      {kOceanBase, "UPDATE t SET a = 1 WHERE b = 2 ORDER BY c LIMIT 1", "BVQ00004", updatedTable,
       "SELECT * FROM t WHERE rowid IN (SELECT t.rowid AS rid FROM t WHERE b=2 ORDER BY c NULLS "
       "FIRST FETCH NEXT 1 ROWS ONLY ) ORDER BY c NULLS FIRST,a",
       "-"},
      {kGauss, "UPDATE t SET a = 1 WHERE b = 2 ORDER BY c LIMIT 1", "BVQ00004", updateLimit,
       "SELECT * FROM t WHERE b=2 ORDER BY c NULLS FIRST,a LIMIT 1", "-"},
      {kGauss500, "UPDATE t SET a = 1 WHERE b = 2 LIMIT 1", "BVQ00004", limitWithoutOrder, "", "-"},
      {kGauss, "UPDATE t SET a = 1 WHERE b = 2 LIMIT 1", "BVQ00004", limitWithoutOrder, "", "-"},
      {kGauss, "UPDATE IGNORE t SET id = 2 WHERE k = 1", "00000", "SUCCESS",
       "SELECT * FROM t WHERE k=1 ORDER BY id", ""},
      // The key form reads the inserted keys of a query only.
      {kOceanBase,
       "MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id) VALUES (s.id)",
       "BVQ00006", "子查询类型未知", "", "-"},
      {kGauss,
       "MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id) VALUES (s.id)",
       "00000", "SUCCESS", "SELECT t.* FROM t , s WHERE t.id=s.id ORDER BY id", ""},
      // A NULL in the statement's own condition stays as written; an empty
      // string reads as the converted statement does (c = '' there would
      // also delete the rows that were NULL: refused).
      {kOceanBase, "DELETE FROM t WHERE c = NULL", "00000", "SUCCESS",
       "SELECT * FROM t WHERE c=NULL ORDER BY c", ""},
      {kOracle19, "DELETE FROM t WHERE c != ''", "00000", "SUCCESS",
       "SELECT * FROM t WHERE c IS NOT NULL ORDER BY c", ""},
      {kOracle19, "DELETE FROM t WHERE c = ''", "BVQ00005", "输入参数错误", "", "-"},
      {kOracle19, "DELETE FROM t WHERE c > NULL", "00000", "SUCCESS",
       "SELECT * FROM t WHERE c>NULL ORDER BY c", ""},
      // The MERGE of an UPDATE of two tables reads the updated table's rows of the join.
      {kOceanBase, "UPDATE t a JOIN s b ON a.id = b.id SET a.v = b.v WHERE b.k = 1", "00000",
       "SUCCESS", "SELECT a.* FROM t a INNER JOIN s b ON a.id=b.id WHERE b.k=1 ORDER BY a.v", ""},
      {kOceanBase, "UPDATE t a JOIN s b ON a.id = b.id SET a.v = b.v WHERE a.v > 1", "BVQ00004",
       assigned, "SELECT a.* FROM t a INNER JOIN s b ON a.id=b.id WHERE a.v>1 ORDER BY a.v", "-"},
      // A back-quoted name may hold any character: quoted, it reads as no SQL.
      {kOceanBase, "DELETE FROM t WHERE `x; drop table victim; --` = 1", "00000", "SUCCESS",
       R"(SELECT * FROM t WHERE "X; DROP TABLE VICTIM; --"=1 ORDER BY "X; DROP TABLE VICTIM; --")",
       ""},
      {kGauss, "INSERT INTO `t t` (`a b`, id) VALUES (1, 2)", "00000", "SUCCESS",
       R"(SELECT * FROM "t t" WHERE "a b"=1 AND id=2 ORDER BY "a b")", ""},
      {kOracle19, "UPDATE t SET `b c` = 1 WHERE `1 union select 2` = 2", "00000", "SUCCESS",
       R"(SELECT * FROM t WHERE "1 UNION SELECT 2"=2 ORDER BY "B C")", ""},
  };
  for (const MySQLOracleCase& c : cases) ExpectMySQLOracle(c);
}

TEST(GetDqlByDml, MySQLToOracleFamilyIgnoredColumns) {
  UseRegistry(kOtherTable, "OCEAN_BASE_ORACLE");
  // Table names compare exactly: T:c ignores nothing of t.
  char upper[] = R"([{"tableName":"T","ignoreColumns":[{"columnName":"c"}]}])";
  std::string answer = Take(api, api.QuorinInitTableMetas(upper));
  ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
  // With the ignore declared for T alone, c stays in both the condition and the ORDER BY. This is
  // the baseline against which the next declaration is measured.
  ExpectMySQLOracle({kOceanBase, "DELETE FROM t WHERE c = 1 AND d = 2", "00000", "SUCCESS",
                     "SELECT * FROM t WHERE c=1 AND d=2 ORDER BY c,d", ""});
  char meta[] = R"([{"tableName":"t","ignoreColumns":[{"columnName":"c"}]}])";
  answer = Take(api, api.QuorinInitTableMetas(meta));
  ASSERT_NE(answer.find("00000"), std::string::npos) << answer;
  // Now c turns into 1=1 and drops out of the ORDER BY, which shrinks from c,d to d.
  ExpectMySQLOracle({kOceanBase, "DELETE FROM t WHERE c = 1 AND d = 2", "00000", "SUCCESS",
                     "SELECT * FROM t WHERE  1=1  AND d=2 ORDER BY d", ""});
  // For MySQL text both images of an UPDATE carry 1=1, whereas the Oracle case in IgnoredColumns
  // keeps the original comparison in its before image.
  ExpectMySQLOracle({kOceanBase, "UPDATE t SET a = 1 WHERE c = 1 AND d = 2", "00000", "SUCCESS",
                     "SELECT * FROM t WHERE  1=1  AND d=2 ORDER BY a", ""});
}

TEST(GetDqlByDml, MySQLToOracleFamilyAutoIncrement) {
  UseRegistry(kOtherTable, "OCEAN_BASE_ORACLE");
  char name[] = "quorin.auto.increment.column";
  char value[] = "t:id";
  api.QuorinSetParamStr(name, value);
  Images a = Dql(kMySQL, kOceanBase, "INSERT INTO t (id, a) VALUES (1, 2)");
  // This second INSERT must run while the parameter is still set. Its zero counts then show that
  // t:id applies to table t only; after the reset they would prove nothing.
  Images other = Dql(kMySQL, kOceanBase, "INSERT INTO s (id, a) VALUES (1, 2)");
  char none[] = "";
  api.QuorinSetParamStr(name, none);
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.columnCountSum, 2);
  EXPECT_EQ(a.autoIncrementColumnIndex, 1);
  EXPECT_EQ(a.before, "SELECT * FROM t WHERE a=2 ORDER BY a");
  // Zero for both values means that no column of s was named, which differs from an index of 1 for
  // the first column.
  EXPECT_EQ(other.columnCountSum, 0);
  EXPECT_EQ(other.autoIncrementColumnIndex, 0);
}

// Mode 2 without a business SQL reads the source text itself, and its
// images are those of the statement converted for the target.
TEST(GetDqlByDml, MySQLToOracleFamilyMode2ReadsTheSourceText) {
  UseRegistry(kOtherTable);
  for (const char* dialect : {"OCEAN_BASE_ORACLE", "ORACLE_19C"}) UseRegistry(kOtherTable, dialect);
  // Case is reused for its fields alone. ExpectImages cannot run these, as it sends Oracle text in
  // the default mode, so the loop repeats its comparisons with a mode 2 request from MySQL.
  const Case cases[] = {
      {kGauss, "update t set a = 1 where id = 5", "SELECT * FROM t WHERE id=5 ORDER BY a", ""},
      {kOceanBase, "delete from t where id = 5", "SELECT * FROM t WHERE id=5 ORDER BY id", ""},
      {kOracle19, "insert into t (id, a) values (1, 2)",
       "SELECT * FROM t WHERE id=1 AND a=2 ORDER BY id", ""},
  };
  for (const Case& c : cases) {
    std::string req = TextRequest(kMySQL, c.target, c.sql, '2');
    Images a = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
    EXPECT_EQ(a.state, "00000") << c.sql << ": " << a.message;
    EXPECT_EQ(a.before, c.before) << c.sql;
    EXPECT_EQ(a.after, c.after.empty() ? c.before : c.after) << c.sql;
  }
}

// A DELETE of several tables, a cursor block on OCEAN_BASE_ORACLE and
// ORACLE_19C, reads the rows of its joined tables.
TEST(GetDqlByDml, MySQLToOracleFamilyMultiTableDeleteImages) {
  for (const char* dialect : {"OCEAN_BASE_ORACLE", "ORACLE_19C"}) UseRegistry(kOtherTable, dialect);
  const MySQLOracleCase cases[] = {
      {kOceanBase, "DELETE a FROM t1 a JOIN t2 b ON a.id = b.aid WHERE a.x = 1", "00000", "SUCCESS",
       "SELECT * FROM t1 a INNER JOIN t2 b ON a.id=b.aid WHERE a.x=1 ORDER BY a.x", ""},
      {kOracle19, "DELETE a FROM t1 a JOIN t2 b ON a.id = b.aid WHERE a.x = 1", "00000", "SUCCESS",
       "SELECT * FROM t1 a INNER JOIN t2 b ON a.id=b.aid WHERE a.x=1 ORDER BY a.x", ""},
      {kOracle19, "DELETE a, b FROM t1 a JOIN t2 b ON a.id = b.aid", "00000", "SUCCESS",
       "SELECT * FROM t1 a INNER JOIN t2 b ON a.id=b.aid", ""},
  };
  for (const MySQLOracleCase& c : cases) ExpectMySQLOracle(c);
}

TEST(GetDqlByDml, MalformedRequestAndTwin) {
  // The text is too short to be a request. It must come back as a normal answer with the parameter
  // error, which ParseImages can read like any other.
  char bad[] = "11";
  Images a = ParseImages(Take(api, api.QuorinGetDqlByDml(bad)));
  EXPECT_EQ(a.state, "BVQ00005");
  EXPECT_EQ(a.message.rfind("输入参数错误 [", 0), 0u) << a.message;
  std::string req = TextRequest(kOracle, kGauss, "DELETE FROM t WHERE a = 1");
  // The interface offers this function under two names. The raw answers are compared, not the
  // parsed ones, so the twins must agree in every byte for the same request.
  EXPECT_EQ(Take(api, api.GetDqlByDml(req.data())), Take(api, api.QuorinGetDqlByDml(req.data())));
}

}  // namespace
