#include "oracle_parser/convert2oracle/convert/convert.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <span>
#include <string>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

using common::errors::QuorinError;

struct Out {
  std::string text;  // the printed tree, or "ERR <code>: <text>"
  common::format::ConvertCtx ctx;
};

Out Convert(std::string_view target, std::string_view sql, std::string_view source = "ORACLE") {
  common::Arena arena;
  int32_t code = static_cast<int32_t>(common::constant::DbTypeCodeOf(target));
  common::constant::ScopedDialectState dialect(
      source, static_cast<int32_t>(common::constant::DbTypeCodeOf(source)), target, code);
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return {"PARSE", {}};
  Ora2OraResult r = StmtNodeOra2Ora(arena, target, parsed.stmts[0], false);
  Out out{"", r.Ctx};
  if (r.Err) {
    const auto* q = As<QuorinError>(r.Err);
    out.text =
        std::string("ERR ").append(q != nullptr ? q->Code : "?").append(": ").append(r.Err.Text());
    return out;
  }
  if (r.Node == nullptr) return {"NONE", r.Ctx};
  common::format::RestoreCtx ctx =
      common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out.text);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << sql << ": " << st.Text();
  return out;
}

struct Case {
  std::string_view target;
  std::string_view sql;
  std::string_view want;
};

// Cases whose want starts with "@" need the output to hold the rest.
void RunCases(std::span<const Case> cases) {
  for (const Case& c : cases) {
    Out o = Convert(c.target, c.sql);
    if (c.want.starts_with("@")) {
      EXPECT_NE(o.text.find(c.want.substr(1)), std::string::npos)
          << c.target << ": " << c.sql << " -> " << o.text;
      continue;
    }
    EXPECT_EQ(o.text, c.want) << c.target << ": " << c.sql;
  }
}

TEST(Ora2Ora, ParsedStatements) {
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "SELECT a / b FROM t", "SELECT a/quorin.null_if_zero(b) FROM t"},
      {"GAUSSDB500_ORACLE", "SELECT a / (b + 1) FROM t",
       "SELECT a/quorin.null_if_zero((b+1)) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT a / 0, a / 0.0, a / '0', a / '0.00' FROM t",
       "SELECT a/quorin.null_if_zero(0),a/quorin.null_if_zero(0.0),a/quorin.null_if_zero('0'),"
       "a/quorin.null_if_zero('0.00') FROM t"},
      {"GAUSSDB_ORACLE", "SELECT a / 2, a / 'x', a / NULL, a * 0 FROM t",
       "SELECT a/2,a/'x',a/NULL,a*0 FROM t"},
      {"BREVANE_ORACLE", "SELECT a / b FROM t", "SELECT a/b FROM t"},
      {"GAUSSDB_ORACLE", "SELECT 1 FROM dual", "SELECT 1 FROM sys_dummy"},
      {"GAUSSDB_ORACLE", "SELECT 1 FROM SYS.DUAL", "SELECT 1 FROM SYS.sys_dummy"},
      {"GAUSSDB_ORACLE", "SELECT 1 FROM \"SYS\".\"DUAL\"", "SELECT 1 FROM \"sys\".\"sys_dummy\""},
      {"BREVANE_ORACLE", "SELECT 1 FROM \"SYS\".\"DUAL\"", "SELECT 1 FROM \"SYS\".\"DUAL\""},
      {"GAUSSDB_ORACLE", "SELECT * FROM user_tables", "SELECT * FROM quorin.user_tables"},
      {"GAUSSDB_ORACLE", "SELECT * FROM \"user_tables\"", "SELECT * FROM \"user_tables\""},
      {"GAUSSDB_ORACLE", "SELECT * FROM sys.user_tables", "SELECT * FROM sys.user_tables"},
      {"GAUSSDB_ORACLE", "SELECT * FROM information_schema.partitions",
       "SELECT * FROM quorin.information_schema_partitions"},
      {"BREVANE_ORACLE", "SELECT a FROM t ORDER BY NULL", "SELECT a FROM t"},
      {"BREVANE_ORACLE", "SELECT a FROM t ORDER BY NULL, a", "SELECT a FROM t ORDER BY NULL,a"},
      {"ORACLE_19C", "SELECT x.a FROM t x", "SELECT x.a FROM t x"},
      {"OCEAN_BASE_ORACLE", "SELECT x.a FROM t x", "SELECT x.a FROM t x"},
      {"BREVANE_ORACLE", "SELECT x.a FROM t x", "SELECT x.a FROM t AS x"},
      {"GAUSSDB_ORACLE", "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
       "SELECT a FROM t LIMIT 5,10"},
      // LIMIT has no form for an offset alone.
      {"GAUSSDB_ORACLE", "SELECT a FROM t OFFSET 5 ROWS", "SELECT a FROM t OFFSET 5 ROWS "},
      {"ORACLE_19C", "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
       "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY "},
      {"BREVANE_ORACLE",
       "SELECT DISTINCT a FROM t WHERE a BETWEEN 1 AND 2 AND b IN (1, 2) AND c LIKE 'x%' AND d IS "
       "NOT NULL",
       "SELECT DISTINCT a FROM t WHERE a BETWEEN 1 AND 2 AND b IN (1,2) AND c LIKE 'x%' AND d IS "
       "NOT NULL"},
      {"BREVANE_ORACLE", "COMMIT", "COMMIT"},
      {"BREVANE_ORACLE",
       "WITH c AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) SELECT * FROM c",
       "WITH RECURSIVE c AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) SELECT * FROM c"},
      // ORACLE_19C has no WITH RECURSIVE.
      {"ORACLE_19C", "WITH c AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) SELECT * FROM c",
       "WITH c AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) SELECT * FROM c"},
      {"BREVANE_ORACLE", "WITH c AS (SELECT 1 FROM dual UNION SELECT 2 FROM dual) SELECT * FROM c",
       "WITH c AS (SELECT 1 FROM dual UNION SELECT 2 FROM dual) SELECT * FROM c"},
      {"BREVANE_ORACLE", "SELECT * FROM (SELECT 1 FROM dual) JOIN t ON 1 = 1",
       "SELECT * FROM (SELECT 1 FROM dual) AS quo_sub INNER JOIN t ON 1=1"},
      {"BREVANE_ORACLE", "SELECT * FROM t JOIN (SELECT 1 FROM dual) ON 1 = 1",
       "SELECT * FROM t INNER JOIN (SELECT 1 FROM dual) ON 1=1"},
      {"GAUSSDB_ORACLE", "SELECT a FROM t UNION ALL SELECT b FROM dual",
       "SELECT a FROM t UNION ALL SELECT b FROM sys_dummy"},
      {"ORACLE_19C", "(SELECT id FROM a ORDER BY id) ORDER BY 1",
       "(SELECT id FROM a ORDER BY id) ORDER BY 1"},
      // UNPIVOT and partition names: rewritten for BREVANE_ORACLE, kept for ORACLE_19C.
      {"BREVANE_ORACLE", "SELECT * FROM w UNPIVOT (v FOR q IN (q1, q2))", "@LATERAL"},
      {"ORACLE_19C", "SELECT * FROM w UNPIVOT (v FOR q IN (q1, q2))", "@UNPIVOT"},
      {"BREVANE_ORACLE", "SELECT * FROM t PARTITION (p1)", "@t$p1"},
      {"ORACLE_19C", "SELECT * FROM t PARTITION (p1)", "@PARTITION"},
      // A DELETE keeps its partition and the partition's alias.
      {"ORACLE_19C", "DELETE FROM t PARTITION (p1) o WHERE o.id < 100",
       "DELETE FROM t PARTITION(p1) o WHERE o.id<100"},
      {"GAUSSDB_ORACLE", "DELETE FROM t PARTITION (p1) WHERE id < 100",
       "DELETE FROM t PARTITION(p1) WHERE id<100"},
      // An empty window is a window: the aggregate stays analytic.
      {"BREVANE_ORACLE", "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER() FROM t"},
      {"ORACLE_19C", "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER() FROM t"},
      {"ORACLE_19C", "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) FROM t",
       "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) FROM t"},
      {"BREVANE_ORACLE",
       "SELECT SUM(x) OVER (), COUNT(*) OVER (), ROW_NUMBER() OVER (), SUM(x) OVER (PARTITION BY "
       "a ORDER BY b) FROM t",
       "SELECT SUM(x) OVER (),COUNT(1) OVER (),ROW_NUMBER() OVER (),SUM(x) OVER (PARTITION BY a "
       "ORDER BY b) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT quorin_right_1243568709.quorin_column_1243568709_0 FROM t CROSS JOIN (SELECT "
       "PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) AS quorin_column_1243568709_0 FROM t) AS "
       "quorin_right_1243568709"},
      // Named windows keep their WINDOW clause, converted like any window.
      {"GAUSSDB_ORACLE",
       "SELECT SUM(x) OVER w, AVG(y) OVER (w ORDER BY d) FROM t WINDOW w AS (PARTITION BY a / b)",
       "SELECT SUM(x) OVER w,AVG(y) OVER (w ORDER BY d) FROM t WINDOW w AS (PARTITION BY "
       "a/quorin.null_if_zero(b))"},
  };
  RunCases(cases);
}

TEST(Ora2OraFunctionHandlers, OracleBuiltins) {
  const Case cases[] = {
      {"BREVANE_ORACLE", "SELECT ABS(x), Nvl(a, b), substrb(s, 1) FROM t",
       "SELECT ABS(x),Nvl(a, b),substrb(s, 1) FROM t"},
      {"BREVANE_ORACLE", "SELECT Abs(x, y) FROM t",
       "@[BVQ00008]函数参数错误: 函数 abs 的参数数量应该是 1，建议：将调用参数调整为 1 "
       "个以满足目标库要求"},
      {"BREVANE_ORACLE", "SELECT sys_guid() FROM t", "SELECT sys_guid() FROM t"},
      {"BREVANE_ORACLE", "SELECT sys_guid(1) FROM t",
       "@函数 sys_guid 的参数数量应该是 0，建议：移除所有参数以满足目标库要求"},
      {"BREVANE_ORACLE", "SELECT CONCAT(a, b, c) FROM t",
       "@函数 concat 的参数数量应该是 2，建议：调整调用仅保留 2 个参数"},
      {"BREVANE_ORACLE", "SELECT GREATEST() FROM t",
       "@函数 greatest 的参数数量应该至少是 1，建议：确保函数调用至少提供 1 个参数"},
      {"BREVANE_ORACLE", "SELECT LPAD(a) FROM t",
       "@函数 lpad 的参数数量应该至少是 2，建议：按目标库函数签名补齐缺失的参数"},
      {"BREVANE_ORACLE", "SELECT a || b || c FROM t", "SELECT ((a|| b)|| c) FROM t"},
      {"ORACLE_19C", "SELECT (a || b) FROM t", "SELECT (a|| b) FROM t"},
      {"BREVANE_ORACLE", "SELECT TO_DATE(s, 'yyyy', 'NLS_DATE_LANGUAGE=AMERICAN') FROM t",
       "SELECT to_date(s, 'yyyy') FROM t"},
      {"BREVANE_ORACLE", "SELECT TO_DATE() FROM t",
       "@函数 to_date 的参数数量应该是 1、2 或 3，建议：按目标库函数签名选择对应的参数数量"},
      {"BREVANE_ORACLE", "SELECT TO_DATE(a, b, c, d) FROM t",
       "@函数 to_date 的参数数量应该是 1、2 或 3"},
      {"GAUSSDB_ORACLE", "SELECT MONTHS_BETWEEN(a, b) FROM t",
       "SELECT quorin.months_between(a, b) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT s.MONTHS_BETWEEN(a, b) FROM t",
       "SELECT s.MONTHS_BETWEEN(a, b) FROM t"},
      {"ORACLE_19C", "SELECT MONTHS_BETWEEN(a, b) FROM t", "SELECT MONTHS_BETWEEN(a, b) FROM t"},
      {"GAUSSDB500_ORACLE", "SELECT YEAR(d), DayOfWeek(d) FROM t",
       "SELECT quorin.YEAR(d),quorin.DayOfWeek(d) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT YEAR(d, e) FROM t", "@函数 year 的参数数量应该是 1"},
      // Oracle has no DATE_ADD or DATE_SUB, which the parser builds for date +/- INTERVAL.
      {"ORACLE_19C",
       "SELECT d - INTERVAL '1' DAY, DATE_ADD(d + 1, INTERVAL n MONTH), DATE_ADD(d, INTERVAL 1 "
       "WEEK) FROM t",
       "SELECT (d-numtodsinterval('1', 'DAY')),((d+1)+numtoyminterval(n, 'MONTH')),DATE_ADD(d, "
       "INTERVAL 1 WEEK) FROM t"},
      {"ORACLE_19C", "SELECT a FROM t WHERE d > SYSDATE - INTERVAL '1' HOUR",
       "SELECT a FROM t WHERE d>(sysdate-numtodsinterval('1', 'HOUR'))"},
      {"GAUSSDB_ORACLE", "SELECT DATE_ADD(d, INTERVAL 2 MONTH) FROM t",
       "SELECT quorin.date_add(d, 2, 'month') FROM t"},
      {"BREVANE_ORACLE", "SELECT DATE_ADD(d, INTERVAL 2 MONTH) FROM t",
       "SELECT DATE_ADD(d, INTERVAL 2 MONTH) FROM t"},
      {"TDSQL_PG_ORACLE", "SELECT REGEXP_INSTR(s, p) FROM t",
       "SELECT quorin.REGEXP_INSTR(CAST(s AS text), CAST(p AS text)) FROM t"},
      {"TDSQL_PG_ORACLE", "SELECT REGEXP_INSTR(s, p, 1) FROM t",
       "@函数 regexp_instr 的参数数量应该是 2"},
      {"GAUSSDB_ORACLE", "SELECT REGEXP_INSTR(s, p, 1) FROM t",
       "SELECT REGEXP_INSTR(s, p, 1) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT IFNULL(a, b), IFNULL(a, ' '), IFNULL(a) FROM t",
       "SELECT nvl(a, b),nvl(to_char(a), ' '),nvl(a) FROM t"},
      {"ORACLE_19C", "SELECT IFNULL(a, b) FROM t", "SELECT IFNULL(a, b) FROM t"},
      {"GAUSSDB500_ORACLE", "SELECT NVL(a, ' '), NVL(a, '  '), NVL(a, 0) FROM t",
       "SELECT NVL(to_char(a), ' '),NVL(a, '  '),NVL(a, 0) FROM t"},
      {"ORACLE_19C", "SELECT NVL(a, ' ') FROM t", "SELECT NVL(a, ' ') FROM t"},
      {"BREVANE_ORACLE", "SELECT NVL(a) FROM t", "@函数 nvl 的参数数量应该是 2"},
      {"BREVANE_ORACLE", "SELECT DECODE(x, 1) FROM t",
       "@函数 decode 的参数数量应该至少是 3，建议：按目标库函数签名补齐缺失的参数"},
      {"GAUSSDB_ORACLE", "SELECT DECODE(to_char(x), 'a', 1, 0) FROM t",
       "SELECT DECODE(to_char(x), 'a', 1, 0) FROM t"},
      {"BREVANE_ORACLE", "SELECT to_date(a, 'yyyy-mm-dd') - to_date(b, 'yyyy-mm-dd') FROM t",
       "SELECT to_number(to_date(a, 'yyyy-mm-dd')-to_date(b, 'yyyy-mm-dd')) FROM t"},
      {"ORACLE_19C", "SELECT to_number(to_date(a, 'yyyy') - to_date(b, 'yyyy'), '99') FROM t",
       "SELECT to_number(to_date(a, 'yyyy')-to_date(b, 'yyyy'), '99') FROM t"},
      {"BREVANE_ORACLE",
       "SELECT to_date(a) - numtodsinterval(1, 'day'), to_date(a) + 1, a - -1 FROM t",
       "SELECT to_date(a)-numtodsinterval(1, 'day'),to_date(a)+1,a- -1 FROM t"},
      // A date minus days stays a date.
      {"ORACLE_19C", "SELECT to_date(a) - 1, to_date(a) - 1.5, to_date(a) - b FROM t",
       "SELECT to_date(a)-1,to_date(a)-1.5,to_number(to_date(a)-b) FROM t"},
      {"BREVANE_ORACLE", "SELECT TRIM(BOTH 'x' FROM s), TRIM(s) FROM t",
       "SELECT TRIM(BOTH 'x' FROM s),TRIM(s) FROM t"},
  };
  RunCases(cases);
}

// quorin.decode.parameters.funcnames and quorin.schema in the global settings.
class DecodeSettings : public ::testing::Test {
 protected:
  void TearDown() override {
    (void)common::config::GlobalConfig().SetDecodeParametersFuncnamesStr("");
    (void)common::config::GlobalConfig().SetSchema("quorin");
  }
};

TEST_F(DecodeSettings, ListedArgumentCastsAndQualifies) {
  ASSERT_TRUE(common::config::GlobalConfig().SetDecodeParametersFuncnamesStr("TO_CHAR").ok());
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "SELECT DECODE(To_Char(x), 'a', 1, 'b', 2, 0) FROM t",
       "SELECT quorin.DECODE(CAST(To_Char(x) AS text), CAST('a' AS text), 1, CAST('b' AS text), "
       "CAST(2 AS text), CAST(0 AS text)) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT DECODE(x, NULL, y, 0) FROM t",
       "SELECT DECODE(x, NULL, y, 0) FROM t"},
      {"ORACLE_19C", "SELECT DECODE(to_char(x), 'a', 1, 0) FROM t",
       "SELECT DECODE(to_char(x), 'a', 1, 0) FROM t"},
  };
  RunCases(cases);
  ASSERT_TRUE(common::config::GlobalConfig().SetSchema("").ok());
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", "SELECT MONTHS_BETWEEN(a, b) FROM t").text,
            "SELECT months_between(a, b) FROM t");
}

TEST(Ora2OraFunctionHandlers, DateTimeConversionAggregates) {
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "SELECT SYSDATE, SYSTIMESTAMP, CURRENT_DATE, CURRENT_TIMESTAMP FROM dual",
       "SELECT sysdate,statement_timestamp(),localtimestamp(0),CURRENT_TIMESTAMP(0) FROM "
       "sys_dummy"},
      {"BREVANE_ORACLE", "SELECT SYSDATE, SYSTIMESTAMP, CURRENT_DATE, CURRENT_TIMESTAMP FROM dual",
       "SELECT sysdate,systimestamp,localtimestamp(0),CURRENT_TIMESTAMP(0) FROM dual"},
      {"ORACLE_19C", "SELECT SYSDATE, SYSTIMESTAMP, CURRENT_DATE FROM dual",
       "SELECT sysdate,systimestamp,localtimestamp(0) FROM dual"},
      {"ORACLE_19C", "SELECT SYSTIMESTAMP(9), CURRENT_TIMESTAMP(3) FROM dual",
       "SELECT SYSTIMESTAMP(9),CURRENT_TIMESTAMP(3) FROM dual"},
      {"GAUSSDB_ORACLE", "SELECT SYSTIMESTAMP(6) FROM dual",
       "SELECT SYSTIMESTAMP(6) FROM sys_dummy"},
      {"ORACLE_19C", "SELECT SYSTIMESTAMP(10) FROM dual",
       "@[BVQ00008]函数参数错误: The range of systimestamp function parameters should between "
       "[0,9]"},
      {"ORACLE_19C", "SELECT SYSTIMESTAMP(-1) FROM dual", "@should between [0,9]"},
      {"ORACLE_19C", "SELECT SYSTIMESTAMP('a') FROM dual",
       "@The range of systimestamp function parameters not support"},
      {"ORACLE_19C", "SELECT SYSTIMESTAMP(1, 2) FROM dual",
       "@函数 systimestamp 的参数数量应该是 0 或 1，建议：根据目标库函数签名保留 0 或 1 个参数"},
      {"BREVANE_ORACLE", "SELECT BITAND(a, b) FROM t", "SELECT BITAND(a, b) FROM t"},
      {"BREVANE_ORACLE", "SELECT BITAND(a) FROM t",
       "@函数 bitand 的参数数量应该是 2，建议：调整调用仅保留 2 个参数"},
      {"BREVANE_ORACLE", "SELECT BITAND(a, b, c) FROM t", "@函数 bitand 的参数数量应该是 2"},
      {"GAUSSDB_ORACLE", "SELECT EMPTY_CLOB() FROM t", "SELECT empty_blob() FROM t"},
      {"ORACLE_19C", "SELECT EMPTY_CLOB(), EMPTY_BLOB() FROM t",
       "SELECT EMPTY_CLOB(),EMPTY_BLOB() FROM t"},
      {"ORACLE_19C", "SELECT EMPTY_CLOB(1) FROM t",
       "@函数 empty_clob 的参数数量应该是 0，建议：移除所有参数以满足目标库要求"},
      {"ORACLE_19C", "SELECT ROWIDTOCHAR(a, b) FROM t", "@函数 rowidtochar 的参数数量应该是 1"},
      {"BREVANE_ORACLE", "SELECT TO_CLOB(x), TO_NCHAR(y) FROM t",
       "SELECT CAST(x AS clob),CAST(y AS clob) FROM t"},
      {"ORACLE_19C", "SELECT TO_CLOB(x), TO_NCHAR(y) FROM t",
       "SELECT TO_CLOB(x),TO_NCHAR(y) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT TO_CLOB(x) FROM t", "SELECT CAST(x AS text) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT TO_DSINTERVAL('1 00:00:00'), TO_YMINTERVAL('1-2') FROM t",
       "SELECT CAST('1 00:00:00' AS INTERVAL),CAST('1-2' AS INTERVAL) FROM t"},
      // Oracle itself casts to no bare INTERVAL.
      {"ORACLE_19C", "SELECT TO_DSINTERVAL('1 00:00:00') FROM t",
       "SELECT TO_DSINTERVAL('1 00:00:00') FROM t"},
      {"ORACLE_19C", "SELECT TO_YMINTERVAL(a, b) FROM t", "@函数 to_yminterval 的参数数量应该是 1"},
      {"ORACLE_19C", "SELECT TO_NCHAR(a, b) FROM t",
       "@函数 to_nchar 的参数数量应该是 1，建议：将调用参数调整为 1 个以满足目标库要求"},
      {"ORACLE_19C", "SELECT EXTRACT(YEAR FROM d) FROM t", "SELECT EXTRACT(YEAR FROM d) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT RAWTOHEX(SYS_GUID()), RAWTOHEX(c) FROM t",
       "SELECT replace(SYS_GUID(), '-', ''),RAWTOHEX(c) FROM t"},
      {"ORACLE_19C", "SELECT RAWTOHEX() FROM t", "@函数 rawtohex 的参数数量应该是 1"},
      {"GAUSSDB_ORACLE", "SELECT MEDIAN(x) FROM t", "SELECT MEDIAN(x) FROM t"},
      {"ORACLE_19C", "SELECT MEDIAN(x) FROM t",
       "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY x) FROM t"},
      {"TDSQL_PG_ORACLE", "SELECT MEDIAN(x) FROM t",
       "SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY x) FROM t"},
      {"GAUSSDB_ORACLE", "SELECT WM_CONCAT(x) FROM t", "SELECT string_agg(x, ',') FROM t"},
      {"ORACLE_19C", "SELECT WM_CONCAT(x) FROM t",
       "SELECT listagg(x, ',' ON OVERFLOW TRUNCATE '' WITHOUT COUNT) WITHIN GROUP (ORDER BY x) "
       "FROM t"},
      {"ORACLE_19C", "SELECT WM_CONCAT(DISTINCT x) FROM t",
       "SELECT listagg(DISTINCT x, ',' ON OVERFLOW TRUNCATE '' WITHOUT COUNT) WITHIN GROUP (ORDER "
       "BY x) FROM t"},
      {"TDSQL_PG_ORACLE", "SELECT WM_CONCAT(x) FROM t",
       "@[BVQ00004]当前不支持此特性: 在目标转换语句[TDSQL_PG_ORACLE]中不支持WM_CONCAT函数！"},
      {"BREVANE_ORACLE", "SELECT WM_CONCAT(x) FROM t", "SELECT wm_concat(x) FROM t"},
  };
  RunCases(cases);
}

TEST(Ora2OraDdl, AlterTable) {
  const Case cases[] = {
      {"BREVANE_ORACLE", "ALTER TABLE s.t RENAME TO u", "ALTER TABLE s.t RENAME TO u"},
      {"BREVANE_ORACLE", "ALTER TABLE t RENAME COLUMN a TO b",
       "ALTER TABLE t RENAME COLUMN a TO b"},
      {"ORACLE_19C", "ALTER TABLE t DROP PRIMARY KEY", "ALTER TABLE t DROP PRIMARY KEY"},
      {"GAUSSDB_ORACLE", "ALTER TABLE s.t DROP INDEX i", "DROP INDEX s.i"},
      {"BREVANE_ORACLE", "ALTER TABLE t DROP INDEX i", "@alter table ... drop index"},
      {"GAUSSDB_ORACLE", "ALTER TABLE s.t RENAME INDEX a TO b", "ALTER INDEX s.a RENAME TO b"},
      {"GAUSSDB_ORACLE", "ALTER TABLE s.t COMMENT = 'x'", "COMMENT ON TABLE s.t IS 'x'"},
      {"BREVANE_ORACLE", "ALTER TABLE t DROP UNIQUE (c)", "@DROP UNIQUE子句"},
      {"ORACLE_19C", "ALTER TABLE t DROP UNIQUE (c)", "@DROP UNIQUE子句"},
      {"BREVANE_ORACLE", "ALTER TABLE IF EXISTS t RENAME TO u", "@alter table if exists"},
      {"GAUSSDB_ORACLE", "ALTER TABLE IF EXISTS t RENAME TO u", "@alter table if exists"},
      {"BREVANE_ORACLE", "ALTER TABLE t MOVE TABLESPACE ts", "@移动表空间"},
      {"BREVANE_ORACLE", "ALTER TABLE t RENAME CONSTRAINT a TO b", "@约束 old_name"},
      {"GAUSSDB_ORACLE", "ALTER TABLE s.t ADD (c INT COMMENT 'x', d INT)",
       "ALTER TABLE s.t ADD (c bigint, d bigint);COMMENT ON COLUMN s.t.c IS 'x'"},
      {"GAUSSDB_ORACLE", "ALTER TABLE IF EXISTS t ADD (c INT)",
       "ALTER TABLE IF EXISTS t ADD (c bigint)"},
      {"BREVANE_ORACLE", "ALTER TABLE t ADD (c INT, CONSTRAINT k CHECK (c > 0))",
       "@ADD COLUMN 子句中转换约束"},
      {"ORACLE_19C", "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a)",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY(a)"},
      {"ORACLE_19C", "ALTER TABLE t DROP CONSTRAINT ck", "ALTER TABLE t DROP CONSTRAINT ck"},
      {"ORACLE_19C", "ALTER TABLE t MODIFY (a NUMBER(5))", "ALTER TABLE t MODIFY a number(5)"},
      {"TDSQL_PG_ORACLE", "ALTER TABLE t MODIFY (a NUMBER(5))",
       "ALTER TABLE t ALTER COLUMN a TYPE number(5)"},
      {"GAUSSDB_ORACLE", "ALTER TABLE t MODIFY (a NUMBER(5), b VARCHAR2(3))",
       "ALTER TABLE t ALTER COLUMN a TYPE number(5);ALTER TABLE t ALTER COLUMN b TYPE varchar2(3)"},
      {"GAUSSDB_ORACLE", "ALTER TABLE t DROP PRIMARY KEY", "ALTER TABLE t DROP CONSTRAINT t_pkey"},
      {"GAUSSDB_ORACLE", "ALTER TABLE t DROP PRIMARY KEY, ADD CONSTRAINT k PRIMARY KEY (c)",
       "begin ALTER TABLE t DROP CONSTRAINT t_pkey; ALTER TABLE t ADD CONSTRAINT t_pkey PRIMARY "
       "KEY(c); end; "},
      {"GAUSSDB_ORACLE",
       "ALTER TABLE t DROP PRIMARY KEY, ADD CONSTRAINT k PRIMARY KEY (c), DROP COLUMN d",
       "ALTER TABLE t DROP PRIMARY KEY, ADD CONSTRAINT k PRIMARY KEY(c), DROP COLUMN d"},
      {"GAUSSDB_ORACLE", "ALTER TABLE s.t ADD INDEX ix (a, b)", "CREATE INDEX ix ON s.t (a, b)"},
      {"OCEAN_BASE_ORACLE", "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a) USING INDEX ix",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY(a)"},
      {"OCEAN_BASE_ORACLE", "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY (a) DISABLE",
       "ALTER TABLE t ADD CONSTRAINT pk PRIMARY KEY(a)"},
      {"TDSQL_PG_ORACLE", "ALTER TABLE t MODIFY PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))",
       "@不允许使用分区表"},
      {"DM", "ALTER TABLE t MODIFY PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))",
       "@不允许使用分区表"},
      {"ORACLE_19C", "ALTER TABLE t MODIFY PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))",
       "ALTER TABLE t MODIFY PARTITION BY LIST (a) (PARTITION p1 VALUES ('a'))"},
      {"TDSQL_PG_ORACLE", "ALTER TABLE t TRUNCATE PARTITION p1, p2",
       "TRUNCATE TABLE t$p1;TRUNCATE TABLE t$p2;"},
      {"BREVANE_ORACLE", "ALTER TABLE t TRUNCATE PARTITION p1, p2",
       "ALTER TABLE t TRUNCATE PARTITION p1;ALTER TABLE t TRUNCATE PARTITION p2;"},
      // The partition keeps its own quoting.
      {"ORACLE_19C", "ALTER TABLE s.\"T\" TRUNCATE PARTITION p1",
       "ALTER TABLE s.\"T\" TRUNCATE PARTITION p1;"},
      {"BREVANE_ORACLE", "ALTER TABLE t DROP PARTITION p1, p2",
       "ALTER TABLE t DROP PARTITION p1;ALTER TABLE t DROP PARTITION p2;"},
      {"OCEAN_BASE_ORACLE", "ALTER TABLE t DROP PARTITION p1", "ALTER TABLE t DROP PARTITION p1"},
      {"DM", "ALTER TABLE t TRUNCATE PARTITION p1", "ALTER TABLE t TRUNCATE PARTITION p1;"},
      {"GAUSSDB_ORACLE", "ALTER TABLE t RENAME CONSTRAINT a TO b",
       "ALTER TABLE t RENAME CONSTRAINT a TO b"},
  };
  RunCases(cases);
  for (std::string_view sql :
       {"ALTER TABLE t MOVE TABLESPACE ts", "ALTER TABLE t CHARACTER SET utf8"}) {
    Out o = Convert("GAUSSDB_ORACLE", sql);
    EXPECT_EQ(o.text, "NONE") << sql;
    EXPECT_TRUE(o.ctx.UseGlobalReplaceSql) << sql;
  }
}

TEST(Ora2OraDdl, AlterTableAutoIncrementSetsTheSequence) {
  common::AutoIncrementColumnMap.Install({{"t", "id"}, {"T", "Id"}});
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", "ALTER TABLE t AUTO_INCREMENT = 100").text,
            "SELECT setval('t_id_seq', 100, FALSE)");
  // A quoted name is looked up as written.
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", "ALTER TABLE \"T\" AUTO_INCREMENT = 7").text,
            "SELECT setval('T_Id_seq', 7, FALSE)");
  std::string err = Convert("GAUSSDB_ORACLE", "ALTER TABLE u AUTO_INCREMENT = 7").text;
  EXPECT_EQ(err.rfind("ERR BVQ00002: ", 0), 0u) << err;
  EXPECT_NE(err.find("表名为[u]的自增列[auto_increment]没有找到"), std::string::npos) << err;
  common::AutoIncrementColumnMap.Install({});
}

// DROP, COMMENT, ALTER INDEX and RENAME; each case also gives whether the
// source text is the answer.
TEST(Ora2OraDdl, DropCommentAlterIndexRename) {
  struct DdlCase {
    std::string_view target;
    std::string_view sql;
    std::string_view want;
    bool returnSource;
  };
  // "@text": a BVQ00004 failure whose detail holds text.
  const DdlCase cases[] = {
      {"BREVANE_ORACLE", "DROP TABLE s.t CASCADE CONSTRAINTS PURGE", "DROP TABLE s.t", false},
      {"TDSQL_PG_ORACLE", "DROP TABLE t CASCADE CONSTRAINTS", "DROP TABLE t CASCADE", false},
      {"GAUSSDB_ORACLE", "DROP TABLE IF EXISTS t", "DROP TABLE IF EXISTS t", false},
      {"DM", "DROP TABLE t", "DROP TABLE t", true},
      {"DM", "DROP TABLE IF EXISTS t", "@IF EXISTS IN THE TARGET_DIALECT[DM] IS NOT SUPPORT !",
       true},
      {"ORACLE_19C", "DROP TABLE IF EXISTS t", "@[ORACLE_19C] IS NOT SUPPORT !", false},
      {"BREVANE_ORACLE", "DROP INDEX s.i", "DROP INDEX s.i", false},
      {"DM", "ALTER INDEX i ENABLE", "ALTER INDEX i REBUILD", false},
      {"DM", "ALTER INDEX s.i DISABLE", "ALTER INDEX s.i UNUSABLE", false},
      {"DM", "ALTER INDEX i COMPILE", "ALTER INDEX i COMPILE", true},
      {"BREVANE_ORACLE", "ALTER INDEX i ENABLE", "ALTER INDEX i ENABLE", false},
      {"GAUSSDB_ORACLE", "ALTER INDEX s.a RENAME TO b", "ALTER INDEX s.a RENAME TO b", false},
      {"BREVANE_ORACLE", "COMMENT ON TABLE s.t IS 'it''s'", "COMMENT ON TABLE s.t IS 'it''s'",
       false},
      {"GAUSSDB_ORACLE", "COMMENT ON COLUMN t.c IS 'x'", "COMMENT ON COLUMN t.c IS 'x'", false},
      {"BREVANE_ORACLE", "RENAME a TO \"B\"", "ALTER TABLE a RENAME TO \"B\"", false},
      {"DM", "RENAME a TO b", "ALTER TABLE a RENAME TO b", false},
      {"OCEAN_BASE_ORACLE", "RENAME a TO b", "NONE", true},
      {"BREVANE_ORACLE", "CREATE BITMAP INDEX s.i ON t (a, b DESC) NOLOGGING COMPUTE STATISTICS",
       "CREATE INDEX s.i ON t (a, b DESC) NOLOGGING", false},
      {"BREVANE_ORACLE", "CREATE UNIQUE INDEX i ON t (a) REVERSE LOCAL",
       "CREATE UNIQUE INDEX i ON t (a) LOCAL", false},
      {"ORACLE_19C", "CREATE INDEX i ON t (a) LOCAL REVERSE NOLOGGING",
       "CREATE INDEX i ON t (a) LOCAL REVERSE NOLOGGING", false},
      {"GAUSSDB_ORACLE", "CREATE INDEX i ON t (a) LOCAL REVERSE NOLOGGING",
       "CREATE INDEX i ON t (a)", false},
      {"GAUSSDB_ORACLE", "CREATE INDEX i ON t (a) NOLOGGING GLOBAL",
       "CREATE INDEX i ON t (a) GLOBAL", false},
      {"DM", "CREATE UNIQUE INDEX i ON t (a) TABLESPACE ts LOGGING GLOBAL UNUSABLE",
       "CREATE UNIQUE INDEX i ON t (a) GLOBAL UNUSABLE", false},
      {"OCEAN_BASE_ORACLE", "CREATE BITMAP INDEX i ON t (a)", "CREATE INDEX i ON t (a)", false},
      {"OCEAN_BASE_ORACLE", "CREATE UNIQUE INDEX i ON t (a)", "CREATE UNIQUE INDEX i ON t (a)",
       true},
  };
  for (const DdlCase& c : cases) {
    Out o = Convert(c.target, c.sql);
    if (c.want.starts_with("@")) {
      EXPECT_EQ(o.text.rfind("ERR BVQ00004: ", 0), 0u)
          << c.target << ": " << c.sql << " -> " << o.text;
      EXPECT_NE(o.text.find(c.want.substr(1)), std::string::npos)
          << c.target << ": " << c.sql << " -> " << o.text;
    } else {
      EXPECT_EQ(o.text, c.want) << c.target << ": " << c.sql;
    }
    EXPECT_EQ(o.ctx.ReturnSourceSql, c.returnSource) << c.target << ": " << c.sql;
  }
}

TEST(Ora2Ora, Failures) {
  Out o = Convert("GAUSSDB_ORACLE", "SELECT a FROM t WHERE t.a = s.b(+)");
  EXPECT_EQ(o.text.rfind("ERR BVQ00004: ", 0), 0u) << o.text;
  EXPECT_NE(o.text.find("仅支持显式 JOIN"), std::string::npos) << o.text;
  // The outer-join operator is left to BREVANE_ORACLE as written.
  EXPECT_EQ(Convert("BREVANE_ORACLE", "SELECT a FROM t WHERE t.a = s.b(+)").text,
            "SELECT a FROM t WHERE t.a=s.b(+)");
  o = Convert("BREVANE_ORACLE", "TABLE t");
  EXPECT_EQ(o.text.rfind("ERR BVQ00004: ", 0), 0u) << o.text;
  EXPECT_NE(o.text.find("不支持转换 TABLE xxx 语法"), std::string::npos) << o.text;
  o = Convert("MYSQL", "SELECT 1 FROM dual");
  EXPECT_EQ(o.text,
            "ERR BVQ00006: [BVQ00006]非预期错误 "
            "[初始化映射不存在，建议：确认已在注册表中初始化对应的处理器映射或补齐配置]");
  EXPECT_TRUE(o.ctx.ReturnSourceSql);
}

TEST(Ora2Ora, SourceTextAnswerBySet) {
  struct Want {
    std::string_view target;
    bool returnSource;
  };
  for (Want w :
       {Want{"BREVANE_ORACLE", false}, Want{"ORACLE_19C", false}, Want{"GAUSSDB_ORACLE", false},
        Want{"TDSQL_PG_ORACLE", false}, Want{"OCEAN_BASE_ORACLE", true}, Want{"DM", true}}) {
    for (std::string_view sql : {"SELECT a FROM t", "COMMIT"}) {
      Out o = Convert(w.target, sql);
      EXPECT_EQ(o.ctx.ReturnSourceSql, w.returnSource) << w.target << " " << sql;
      EXPECT_FALSE(o.ctx.UseGlobalReplaceSql);
    }
  }
  // A DM field aliased with the word AS needs the converted text.
  EXPECT_FALSE(Convert("DM", "SELECT a \"As\" FROM t").ctx.ReturnSourceSql);
}

// quorin.typelen.scale in the global settings for one test.
class TypeLengthScale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,2").ok());
  }
  void TearDown() override { (void)common::config::GlobalConfig().SetTypelenScaleStr(""); }
};

TEST_F(TypeLengthScale, CastLengthScalesOnGaussdbOracleOnly) {
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "SELECT CAST(x AS VARCHAR2(10)), CAST(x AS VARCHAR2(10 CHAR)) FROM dual",
       "SELECT CAST(x AS varchar2(20)),CAST(x AS varchar2(10)) FROM sys_dummy"},
      {"GAUSSDB500_ORACLE", "SELECT CAST(x AS VARCHAR2(10)) FROM dual",
       "SELECT CAST(x AS varchar2(10)) FROM sys_dummy"},
      {"BREVANE_ORACLE", "SELECT CAST(x AS VARCHAR2(10)) FROM dual",
       "SELECT CAST(x AS varchar2(10)) FROM dual"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.target, c.sql).text, c.want) << c.target;
  ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,20").ok());
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", "SELECT CAST(x AS VARCHAR2(10)) FROM dual").text,
            "ERR BVQ00002: [BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
}

TEST_F(TypeLengthScale, TableColumnsScaleBeforeTheStatementConverts) {
  auto run = [](std::string_view target, common::ast::StmtNode* s) {
    int32_t code = static_cast<int32_t>(common::constant::DbTypeCodeOf(target));
    common::constant::ScopedDialectState dialect("ORACLE", common::constant::ORACLE, target, code);
    common::Arena arena;
    return StmtNodeOra2Ora(arena, target, s, false);
  };
  common::Arena a;
  auto* s = a.New<ast::CreateTableStmt>();
  auto* col = a.New<ast::ColumnDef>();
  col->Name = a.New<common::ast::ColumnName>();
  col->Tp = a.New<common::types::FieldType>(common::dbbase::TypeVarchar2);
  col->Tp->SetFlen(10);
  s->Cols.push_back(a, col);
  (void)run("GAUSSDB500_ORACLE", s);
  EXPECT_EQ(col->Tp->GetFlen(), 10);
  (void)run("GAUSSDB_ORACLE", s);
  EXPECT_EQ(col->Tp->GetFlen(), 20);
  // ALTER TABLE ... ADD (c VARCHAR2(10)) likewise.
  auto* alter = a.New<ast::AlterTableStmt>();
  alter->Specs.push_back(a, a.New<ast::AlterTableSpec>());
  auto* added = a.New<ast::ColumnDef>();
  added->Name = a.New<common::ast::ColumnName>();
  added->Tp = a.New<common::types::FieldType>(common::dbbase::TypeVarchar2);
  added->Tp->SetFlen(10);
  alter->Specs[0]->NewColumns.push_back(a, added);
  (void)run("GAUSSDB_ORACLE", alter);
  EXPECT_EQ(added->Tp->GetFlen(), 20);
  // A refused factor is the statement's failure.
  ASSERT_TRUE(common::config::GlobalConfig().SetTypelenScaleStr("varchar2,11").ok());
  Ora2OraResult r = run("GAUSSDB_ORACLE", s);
  ASSERT_TRUE(r.Err);
  EXPECT_EQ(r.Err.Text(), "[BVQ00002]转换失败: 转换失败，缩放参数值不满足(0,10]限制");
  EXPECT_EQ(r.Node, nullptr);
}

// Runs fn on a thread with a 1 MiB stack.
template <class F>
void onSmallStack(F fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 1 MiB; sanitizer and unoptimised builds have much larger frames, so they
  // get more room (the optimised builds check the 1 MiB).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
  pthread_attr_setstacksize(&attr, 8 << 20);
#else
  pthread_attr_setstacksize(&attr, 1 << 20);
#endif
  pthread_t th;
  auto body = [](void* p) -> void* {
    (*static_cast<F*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&th, &attr, body, &fn), 0);
  pthread_join(th, nullptr);
  pthread_attr_destroy(&attr);
}

// quorin.table.column.upper.case holding t: name.
class UpperCaseColumns : public ::testing::Test {
 protected:
  void SetUp() override { common::TableColumnUpperCaseMap.Install({{"t", {"name"}}}); }
  void TearDown() override { common::TableColumnUpperCaseMap.Install(nullptr); }
};

TEST_F(UpperCaseColumns, MysqlSelectsForGaussdbOracleTargets) {
  struct Case {
    std::string_view source, target, sql, want;
  } cases[] = {
      {"MYSQL", "GAUSSDB_ORACLE", "SELECT a FROM t WHERE name = 'x' AND b = 1",
       "SELECT a FROM t WHERE upper(name)=upper('x') AND b=1"},
      {"MYSQL", "GAUSSDB500_ORACLE", "SELECT a FROM t x WHERE x.name LIKE 'a%'",
       "SELECT a FROM t AS x WHERE upper(x.name) LIKE upper('a%')"},
      {"MYSQL", "GAUSSDB_ORACLE", "SELECT a FROM t, s WHERE s.name = 'x'",
       "SELECT a FROM t , s WHERE s.name='x'"},
      {"MYSQL", "BREVANE_ORACLE", "SELECT a FROM t WHERE name = 'x'",
       "SELECT a FROM t WHERE name='x'"},
      {"ORACLE", "GAUSSDB_ORACLE", "SELECT a FROM t WHERE name = 'x'",
       "SELECT a FROM t WHERE name='x'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(c.target, c.sql, c.source).text, c.want) << c.source << " " << c.sql;
  }
}

TEST(Ora2Ora, DeepestNestingConvertsOnASmallStack) {
  const int depth = kMaxParenDepth - 1;
  std::string sql = "SELECT ";
  for (int i = 0; i < depth; ++i) sql.append("(");
  sql.append("a / b");
  for (int i = 0; i < depth; ++i) sql.append(")");
  sql.append(" FROM t");
  Out o;
  onSmallStack([&] { o = Convert("GAUSSDB_ORACLE", sql); });
  EXPECT_NE(o.text.find("quorin.null_if_zero(b)"), std::string::npos);
  EXPECT_EQ(o.text.rfind("SELECT ((((", 0), 0u) << o.text.substr(0, 40);
}

TEST(Ora2Ora, OuterJoinOperator) {
  const std::string notAcross =
      "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
      "不支持 (+) 跨查询块关联，建议：将关联条件移动到当前查询块或改写为子查询";
  const Case cases[] = {
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.id = b.id(+)",
       "SELECT * FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1"},
      {"GAUSSDB500_ORACLE", "SELECT * FROM a, b WHERE a.id(+) = b.id",
       "SELECT * FROM b LEFT JOIN a ON a.id=b.id WHERE 1=1"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.id = b.id(+) AND a.k = b.k(+)",
       "SELECT * FROM a LEFT JOIN b ON a.id=b.id AND a.k=b.k WHERE 1=1 AND 1=1"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b, x WHERE a.id = b.id(+) AND a.z > 2",
       "SELECT * FROM (a LEFT JOIN b ON a.id=b.id) CROSS JOIN x WHERE 1=1 AND a.z>2"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b, c WHERE a.id = b.id(+) AND b.k = c.k(+) AND a.x > 0",
       "SELECT * FROM c RIGHT JOIN (a LEFT JOIN b ON a.id=b.id) ON b.k=c.k "
       "WHERE 1=1 AND 1=1 AND a.x>0"},
      // Not taken: the marks stay.
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.x(+) > b.y",
       "SELECT * FROM a , b WHERE a.x(+)>b.y"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.x(+) = b.y(+)",
       "SELECT * FROM a , b WHERE a.x(+)=b.y(+)"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE NVL(b.y(+), 0) = a.x", "@b.y(+)"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.x = b.y(+) AND NOT (a.z = 1)",
       "SELECT * FROM a , b WHERE a.x=b.y(+) AND not (a.z=1)"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.x = b.y(+) AND a.x > -b.z", "@a.x=b.y(+)"},
      // The subquery is rewritten on its own under an IN test.
      {"GAUSSDB_ORACLE",
       "SELECT * FROM a, b WHERE a.x IN (SELECT y FROM c, d WHERE c.id = d.id(+))",
       "SELECT * FROM a , b WHERE a.x IN (SELECT y FROM c LEFT JOIN d ON c.id=d.id WHERE 1=1)"},
      {"GAUSSDB_ORACLE", "SELECT * FROM emp E, d WHERE e.id = d.id(+)", notAcross},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE b.x(+) = 5", notAcross},
      // A derived table without alias would be dropped from the join tree.
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b, (SELECT 1 FROM c) WHERE a.id = b.id(+)", notAcross},
      {"GAUSSDB_ORACLE", "SELECT * FROM a JOIN b ON a.k = b.k WHERE a.x = b.y(+)",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
       "仅支持显式 JOIN，不支持逗号连接，建议：改写为 ANSI JOIN 语法"},
      // An explicit join inside the list would lose its ON condition.
      {"GAUSSDB_ORACLE", "SELECT * FROM a JOIN c ON a.k = c.k, b WHERE a.x = b.y(+)",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
       "仅支持显式 JOIN，不支持逗号连接，建议：改写为 ANSI JOIN 语法"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.id = b.id(+) AND b.k = a.k(+)",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
       "不支持 (+) 循环连接写法，建议：改写为 ANSI JOIN 或调整连接条件"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b WHERE a.id = a.k(+) AND a.x = b.y(+)",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
       "不支持 (+) 循环连接写法，建议：改写为 ANSI JOIN 或调整连接条件"},
      {"GAUSSDB_ORACLE", "SELECT * FROM a, b, c, d WHERE a.id = b.id(+) AND c.k = d.k(+)",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
       "多个主表之间必须存在 (+) 连接条件，建议：补充缺失的连接条件或改用 ANSI JOIN"},
      // Other targets keep the operator.
      {"ORACLE_19C", "SELECT * FROM a, b WHERE a.id = b.id(+)",
       "SELECT * FROM a , b WHERE a.id=b.id(+)"},
      // Dictionary views.
      {"GAUSSDB_ORACLE", "SELECT * FROM user_tables WHERE table_name = 'emp'",
       "SELECT * FROM quorin.user_tables WHERE table_name=upper('emp')"},
      {"BREVANE_ORACLE", "SELECT * FROM user_tables u WHERE u.table_name = :1 AND x = 1",
       "@u.table_name=upper(:1) AND x=1"},
      {"ORACLE_19C", "SELECT * FROM user_tables WHERE table_name = 'emp'",
       "SELECT * FROM user_tables WHERE table_name='emp'"},
      // DUAL inside a join.
      {"BREVANE_ORACLE", "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN (SELECT 1 AS dual) AS d ON 1=1"},
      {"TDSQL_PG_ORACLE", "SELECT * FROM dual JOIN t ON 1 = 1",
       "SELECT * FROM (SELECT 1 AS dual) AS quo_sub INNER JOIN t ON 1=1"},
      {"BREVANE_ORACLE", "SELECT 1 FROM dual", "SELECT 1 FROM dual"},
      {"GAUSSDB_ORACLE", "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN sys_dummy AS d ON 1=1"},
      // Oracle 19c has no SELECT without FROM.
      {"ORACLE_19C", "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN dual d ON 1=1"},
      {"OCEAN_BASE_ORACLE", "SELECT * FROM t JOIN dual d ON 1 = 1",
       "SELECT * FROM t INNER JOIN dual d ON 1=1"},
  };
  RunCases(cases);
}

TEST(Ora2Ora, InsertAllAndMerge) {
  const Case cases[] = {
      {"GAUSSDB_ORACLE",
       "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x, y FROM s",
       "WITH tmp AS (SELECT x,y FROM s), t1_tmp_0 AS (INSERT INTO t1 (a) SELECT x FROM tmp), "
       "t2_tmp_1 AS (INSERT INTO t2 (b) SELECT y FROM tmp) SELECT 1 FROM sys_dummy"},
      {"GAUSSDB500_ORACLE",
       "INSERT ALL WHEN c > 0 THEN INTO t1 VALUES (c) ELSE INTO t2 VALUES (c) SELECT c FROM s",
       "WITH tmp AS (SELECT c FROM s), t1_tmp_0_0 AS (INSERT INTO t1 SELECT c FROM tmp WHERE c>0), "
       "t2_tmp_1_0 AS (INSERT INTO t2 SELECT c FROM (SELECT * FROM tmp EXCEPT ALL (SELECT * FROM "
       "tmp WHERE c>0)) AS tmp_except_0) SELECT 1 FROM sys_dummy"},
      // Several WHEN clauses: the ELSE rows are those no condition holds for;
      // the CTE names follow the clause positions.
      {"GAUSSDB_ORACLE",
       "INSERT /*+ append */ ALL WHEN c > 0 THEN INTO t1 VALUES (c) WHEN c < 0 THEN INTO T1 "
       "VALUES (c) INTO t3 VALUES (c) ELSE INTO t2 VALUES (c) SELECT c FROM s",
       "WITH tmp AS (SELECT c FROM s), t1_tmp_0_0 AS (INSERT INTO t1 SELECT c FROM tmp WHERE c>0), "
       "t1_tmp_1_0 AS (INSERT INTO T1 SELECT c FROM tmp WHERE c<0), t3_tmp_1_1 AS (INSERT INTO t3 "
       "SELECT c FROM tmp WHERE c<0), t2_tmp_2_0 AS (INSERT INTO t2 SELECT c FROM (SELECT * FROM "
       "tmp EXCEPT ALL (SELECT * FROM tmp WHERE c>0 UNION ALL SELECT * FROM tmp WHERE c<0)) AS "
       "tmp_except_0) SELECT 1 FROM sys_dummy"},
      {"BREVANE_ORACLE",
       "INSERT /*+ append */ ALL WHEN c > 0 THEN INTO t1 VALUES (c) ELSE INTO t2 VALUES (c) "
       "SELECT c FROM s",
       "INSERT ALL WHEN c>0 THEN INTO t1 VALUES (c) ELSE INTO t2 VALUES (c) SELECT c FROM s"},
      {"ORACLE_19C",
       "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x, y FROM dual",
       "INSERT ALL INTO t1 (a) VALUES (x) INTO t2 (b) VALUES (y) SELECT x,y FROM dual"},
      {"GAUSSDB_ORACLE",
       "MERGE /*+ index(t) */ INTO t USING (SELECT id, v FROM s) x ON (t.id = x.id) WHEN MATCHED "
       "THEN UPDATE SET t.v = x.v WHERE x.v > 0 DELETE WHERE x.v = 9 WHEN NOT MATCHED THEN "
       "INSERT (id, v) VALUES (x.id, x.v)",
       "MERGE INTO t USING (SELECT id,v FROM s) AS x ON (t.id=x.id) WHEN MATCHED THEN UPDATE SET "
       "t.v=x.v WHERE x.v>0 DELETE WHERE x.v=9 WHEN NOT MATCHED THEN INSERT (id,v) VALUES "
       "(x.id,x.v)"},
      {"BREVANE_ORACLE",
       "MERGE INTO t USING (SELECT id FROM s UNION SELECT id FROM r) x ON (t.id = x.id) WHEN NOT "
       "MATCHED THEN INSERT (id) VALUES (x.id)",
       "MERGE INTO t USING (SELECT id FROM s UNION SELECT id FROM r) AS x ON (t.id=x.id) WHEN NOT "
       "MATCHED THEN INSERT (id) VALUES (x.id)"},
      {"ORACLE_19C", "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v",
       "MERGE INTO t USING s ON (t.id=s.id) WHEN MATCHED THEN UPDATE SET t.v=s.v"},
      // Oracle takes no AS before a table alias.
      {"ORACLE_19C",
       "MERGE INTO t tt USING (SELECT id, v FROM s) x ON (tt.id = x.id) WHEN MATCHED THEN "
       "UPDATE SET tt.v = x.v",
       "MERGE INTO t tt USING (SELECT id,v FROM s) x ON (tt.id=x.id) WHEN MATCHED THEN UPDATE SET "
       "tt.v=x.v"},
      {"OCEAN_BASE_ORACLE",
       "MERGE INTO t tt USING s x ON (tt.id = x.id) WHEN MATCHED THEN "
       "UPDATE SET tt.v = x.v",
       "MERGE INTO t tt USING s x ON (tt.id=x.id) WHEN MATCHED THEN UPDATE SET tt.v=x.v"},
      // The source query's DUAL is the target's.
      {"GAUSSDB_ORACLE",
       "MERGE INTO t USING (SELECT 1 id FROM dual) x ON (t.id = x.id) WHEN NOT MATCHED THEN "
       "INSERT (id) VALUES (x.id)",
       "@FROM sys_dummy) AS x"},
  };
  RunCases(cases);
}

TEST(Ora2Ora, MergeInsertPrimaryVisitorTestsTheTargetColumns) {
  const Case cases[] = {
      {"t", "t.id = s.id AND T.k = s.k", "t.id IS NULL AND T.k IS NULL"},
      {"t", "s.id = t.id AND s.x > 1", "t.id IS NULL AND s.x>1"},
      {"x", "t.id = s.id", "t.id=s.id"},
  };
  for (const Case& c : cases) {
    common::Arena arena;
    Parser parser(arena, 0);
    std::string sql = std::string("MERGE INTO t USING s ON (")
                          .append(c.sql)
                          .append(") WHEN MATCHED THEN UPDATE SET v = 1");
    ParseResult parsed = parser.ParseSQL(sql);
    ASSERT_FALSE(parsed.err) << parsed.err.Text();
    auto* m = cast::dyn_cast<ast::MergeStmt>(parsed.stmts[0]);
    ASSERT_NE(m, nullptr);
    MergeInsertPrimaryVisitor vis(arena);
    vis.AsName = std::string(c.target);
    cast::VisitResult r = m->BracketsOn->Accept(vis);
    std::string out;
    common::format::RestoreCtx ctx =
        common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out);
    ASSERT_TRUE(r.node->Restore(ctx).ok());
    EXPECT_EQ(out, c.want) << c.sql;
  }
}

TEST(Ora2Ora, CreateTable) {
  const std::string_view pkMsg =
      "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
      "分区表的唯一/主键约束必须包含分区列，建议：在约束列中加入分区字段或取消分区定义";
  const std::string_view defMsg =
      "ERR BVQ00004: [BVQ00004]当前不支持此特性: "
      "不支持分区定义子句，建议：改写为目标库支持的 RANGE/LIST 分区子句，或移除该分区定义";
  const Case cases[] = {
      // Serial columns and the sequence start.
      {"GAUSSDB_ORACLE", "CREATE TABLE t (id BIGINT AUTO_INCREMENT, b INT) AUTO_INCREMENT = 100",
       "CREATE TABLE t (id bigserial,b bigint);SELECT setval('t_id_seq', 100, FALSE)"},
      {"GAUSSDB_ORACLE", "CREATE TABLE t (id INT AUTO_INCREMENT) AUTO_INCREMENT = 1",
       "CREATE TABLE t (id serial)"},
      // The table option keeps its value.
      {"BREVANE_ORACLE", "CREATE TABLE t (id NUMBER AUTO_INCREMENT) AUTO_INCREMENT = 100",
       "@AUTO_INCREMENT = 100"},
      {"GAUSSDB_ORACLE", "CREATE TABLE t AS SELECT * FROM s WHERE 1 = 2",
       "CREATE TABLE t ( like s including all ) "},
      {"GAUSSDB_ORACLE", "CREATE TABLE t AS SELECT * FROM s WHERE 1 = 1",
       "CREATE TABLE t AS SELECT * FROM s WHERE 1=1"},
      // LIKE would lose the schema.
      {"GAUSSDB_ORACLE", "CREATE TABLE t AS SELECT * FROM x.s WHERE 1 = 2",
       "CREATE TABLE t AS SELECT * FROM x.s WHERE 1=2"},
      {"GAUSSDB_ORACLE", "CREATE TABLE t (c INT, INDEX idx (c))",
       "CREATE TABLE t (c bigint);CREATE INDEX idx ON t (c)"},
      {"BREVANE_ORACLE",
       "CREATE TABLE t (a INT, b INT, PRIMARY KEY (b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))",
       pkMsg},
      {"BREVANE_ORACLE",
       "CREATE TABLE t (a INT, b INT, PRIMARY KEY (a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))",
       "CREATE TABLE t (a bigint,b bigint,PRIMARY KEY(a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))"},
      // DM keeps the constraints of a partitioned table.
      {"DM",
       "CREATE TABLE t (a INT, b INT, PRIMARY KEY (a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))",
       "CREATE TABLE t (a int,b int,PRIMARY KEY(a, b)) PARTITION BY RANGE (a) "
       "(PARTITION p1 VALUES LESS THAN (10))"},
      {"DM", "CREATE TABLE t (id NUMBER GENERATED BY DEFAULT AS IDENTITY, b VARCHAR2(5))",
       "BEGIN\n    EXECUTE IMMEDIATE q'[CREATE TABLE t (id number IDENTITY,b varchar2(5))]';\n"
       "    EXECUTE IMMEDIATE q'[SET IDENTITY_INSERT t ON]';\nEND;\n/"},
      {"DM", "CREATE TABLE t (id NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY)",
       "@SET IDENTITY_INSERT t ON WITH REPLACE NULL]';\nEND;\n/"},
      {"BREVANE_ORACLE",
       "CREATE TABLE t (a VARCHAR2(5)) PARTITION BY LIST (a) (PARTITION p1 VALUES ('a', 'b'))",
       "CREATE TABLE t (a varchar2(5)) PARTITION BY LIST (a) (PARTITION p1 VALUES ('a', 'b'))"},
      {"BREVANE_ORACLE",
       "CREATE TABLE t (id INT) PARTITION BY HASH (id) (PARTITION p1, PARTITION p2)", defMsg},
      {"DM", "CREATE TABLE t (id INT) PARTITION BY HASH (id) (PARTITION p1, PARTITION p2)", defMsg},
      {"ORACLE_19C",
       "CREATE TABLE t (a INT, b INT) PARTITION BY RANGE (a) SUBPARTITION BY HASH (b) "
       "SUBPARTITIONS 2 (PARTITION p1 VALUES LESS THAN (10))",
       "CREATE TABLE t (a int,b int) PARTITION BY RANGE (a) SUBPARTITION BY HASH (b) "
       "SUBPARTITIONS 2 (PARTITION p1 VALUES LESS THAN (10))"},
      {"TDSQL_PG_ORACLE",
       "CREATE TABLE t (a INT) PARTITION BY RANGE (a) (PARTITION p1 VALUES LESS THAN (10))",
       "CREATE TABLE t (a bigint) PARTITION BY RANGE (a);CREATE TABLE t$p1 PARTITION OF t for "
       "values from  (MINVALUE)  to (10);"},
      {"BREVANE_ORACLE", "CREATE TABLE t (id INT) PARTITION BY HASH (id) PARTITIONS 4",
       "CREATE TABLE t (id bigint) PARTITION BY HASH (id) PARTITIONS 4"},
      {"DM",
       "CREATE TABLE t (id NUMBER, d DATE) PARTITION BY RANGE (d) "
       "INTERVAL (NUMTOYMINTERVAL(1, 'MONTH')) (PARTITION p0 VALUES LESS THAN (DATE '2024-01-01'))",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: 不支持间隔类型（或区间类型），建议：将 INTERVAL "
       "分区改写为显式 RANGE 分区，或选择目标库支持的分区类型"},
      {"GAUSSDB_ORACLE", "CREATE TABLE t (a INT COMMENT 'col a') COMMENT = 'tab'",
       "CREATE TABLE t (a bigint );COMMENT ON TABLE t IS 'tab';COMMENT ON COLUMN t.a IS 'col a'"},
      {"BREVANE_ORACLE", "CREATE TABLE t (a INT) COMMENT = 'tab'",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: 在目标转换语句[BREVANE_ORACLE]中不支持注释！"
       "建议：改写为目标库支持的 COMMENT 语句，或在迁移前移除该注释"},
      {"DM", "CREATE TABLE t (a INT) COMMENT = 'tab'",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: COMMENT IN THE TARGET_DIALECT[DM] IS NOT SUPPORT "
       "!"},
      {"OCEAN_BASE_ORACLE", "CREATE TABLE t (a INT COMMENT 'x')",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: 在目标转换语句[OCEAN_BASE_ORACLE]中不支持注释！"
       "建议：改写为目标库支持的 COMMENT 语句，或在迁移前移除该注释"},
      // Oracle keeps an identity column's NUMBER and an inline reference.
      {"ORACLE_19C",
       "CREATE TABLE t (id NUMBER GENERATED ALWAYS AS IDENTITY, "
       "c NUMBER REFERENCES p (id) ON DELETE CASCADE)",
       "CREATE TABLE t (id number GENERATED ALWAYS AS IDENTITY,c number REFERENCES p(id) ON "
       "DELETE CASCADE)"},
      {"GAUSSDB_ORACLE", "CREATE GLOBAL TEMPORARY TABLE t (a INT) ON COMMIT DELETE ROWS",
       "CREATE GLOBAL TEMPORARY TABLE t (a bigint) ON COMMIT DELETE ROWS"},
  };
  RunCases(cases);
  Out ob = Convert("OCEAN_BASE_ORACLE", "CREATE TABLE t (a INT)");
  EXPECT_TRUE(ob.ctx.ReturnSourceSql);
}

// quorin.notnull.behavior 1 drops NOT NULL next to DEFAULT ''.
TEST(Ora2Ora, CreateTableNotNullWithEmptyDefault) {
  auto& cfg = common::config::GlobalConfig();
  const std::string_view sql = "CREATE TABLE t (a VARCHAR2(5) NOT NULL DEFAULT '')";
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", sql).text,
            "CREATE TABLE t (a varchar2(5) NOT NULL DEFAULT '')");
  ASSERT_TRUE(cfg.SetNotnullBehavior(1).ok());
  EXPECT_EQ(Convert("GAUSSDB_ORACLE", sql).text, "CREATE TABLE t (a varchar2(5) DEFAULT '')");
  EXPECT_EQ(Convert("BREVANE_ORACLE", sql).text,
            "CREATE TABLE t (a varchar2(5) NOT NULL DEFAULT '')");
  ASSERT_TRUE(cfg.SetNotnullBehavior(0).ok());
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

TEST(Ora2OraOtherStmts, ViewsSequencesSynonymsAndUsers) {
  const Case cases[] = {
      // FORCE and EDITIONABLE are dropped, WITH READ ONLY is kept.
      {"BREVANE_ORACLE",
       "CREATE OR REPLACE FORCE EDITIONABLE VIEW v (a) AS SELECT a FROM t WITH READ ONLY",
       "CREATE OR REPLACE VIEW v (a) AS SELECT a FROM t WITH READ ONLY"},
      {"GAUSSDB_ORACLE", "CREATE NOFORCE VIEW v AS SELECT a FROM t UNION SELECT b FROM u",
       "CREATE VIEW v AS SELECT a FROM t UNION SELECT b FROM u"},
      {"ORACLE_19C", "CREATE VIEW v AS SELECT a FROM t WITH CHECK OPTION",
       "CREATE VIEW v AS SELECT a FROM t WITH CHECK OPTION"},
      {"GAUSSDB_ORACLE", "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER"},
      {"GAUSSDB500_ORACLE", "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2"},
      {"DM", "CREATE SEQUENCE s START WITH 5 INCREMENT BY 2 NOCACHE ORDER KEEP",
       "CREATE SEQUENCE s (5, 2)"},
      {"DM", "CREATE SEQUENCE s INCREMENT BY 3 INCREMENT BY 4 CACHE 5", "CREATE SEQUENCE s (1, 4)"},
      {"DM", "CREATE SEQUENCE s NOCACHE", "CREATE SEQUENCE s"},
      {"BREVANE_ORACLE", "CREATE SEQUENCE s MAXVALUE 99 NOCACHE CYCLE NOORDER SCALE EXTEND",
       "CREATE SEQUENCE s MAXVALUE 99 CYCLE"},
      // Oracle 19c keeps every option.
      {"ORACLE_19C", "CREATE SEQUENCE s MAXVALUE 99 NOCACHE CYCLE NOORDER KEEP SCALE EXTEND",
       "CREATE SEQUENCE s MAXVALUE 99 NOCACHE CYCLE NOORDER KEEP SCALE EXTEND"},
      {"BREVANE_ORACLE", "CREATE OR REPLACE EDITIONABLE PUBLIC SYNONYM s SHARING = NONE FOR a.b",
       "CREATE OR REPLACE PUBLIC SYNONYM s FOR a.b"},
      {"DM", "DROP PUBLIC SYNONYM s FORCE", "DROP PUBLIC SYNONYM s"},
      {"BREVANE_ORACLE", "DROP PUBLIC SYNONYM s FORCE", "DROP PUBLIC SYNONYM s"},
      {"OCEAN_BASE_ORACLE", "DROP PUBLIC SYNONYM s FORCE", "DROP PUBLIC SYNONYM s FORCE"},
      {"OCEAN_BASE_ORACLE", "CREATE USER u IDENTIFIED BY p DEFAULT TABLESPACE t",
       "CREATE USER u IDENTIFIED BY p DEFAULT TABLESPACE t"},
      {"BREVANE_ORACLE", "CREATE USER u IDENTIFIED BY p DEFAULT TABLESPACE t",
       "CREATE USER u IDENTIFIED BY p"},
      {"GAUSSDB_ORACLE", "CREATE USER u IDENTIFIED BY p", "CREATE USER \"u\" IDENTIFIED BY p"},
      {"BREVANE_ORACLE", "CREATE USER a IDENTIFIED BY p, b IDENTIFIED BY q",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: 当前不支持同时创建多个用户"},
      {"BREVANE_ORACLE", "ALTER USER u IDENTIFIED BY p ACCOUNT LOCK",
       "ALTER USER u IDENTIFIED BY p ACCOUNT LOCK"},
      {"GAUSSDB_ORACLE", "ALTER USER u IDENTIFIED BY p ACCOUNT LOCK",
       "ALTER USER \"u\" IDENTIFIED BY p;ALTER USER \"u\" ACCOUNT LOCK"},
      {"OCEAN_BASE_ORACLE", "DROP USER u", "DROP USER u CASCADE "},
      {"GAUSSDB_ORACLE", "DROP USER u", "DROP USER \"u\""},
      {"BREVANE_ORACLE", "DROP USER u", "DROP USER u"},
      {"OCEAN_BASE_ORACLE", "GRANT SELECT ON t TO u", "GRANT Select ON t TO u"},
      {"BREVANE_ORACLE", "GRANT SELECT ON t TO u", "GRANT Select ON t TO u"},
      {"OCEAN_BASE_ORACLE", "REVOKE SELECT ON t FROM u", "REVOKE Select ON t FROM u"},
      {"OCEAN_BASE_ORACLE", "GRANT CREATE ANY TABLE TO a, b", "GRANT CREATE ANY TABLE TO a, b"},
      {"OCEAN_BASE_ORACLE", "GRANT SELECT ON s.t TO a WITH GRANT OPTION",
       "GRANT Select ON s.t TO a WITH GRANT OPTION"},
      {"OCEAN_BASE_ORACLE", "SPOOL out.log", "TEE out.log"},
      {"OCEAN_BASE_ORACLE", "SPOOL OFF", "NOTEE"},
      {"OCEAN_BASE_ORACLE", "SET SERVEROUTPUT ON", "SET SERVEROUTPUT ON"},
      {"GAUSSDB_ORACLE", "SET DEFINE OFF",
       "ERR BVQ00004: [BVQ00004]当前不支持此特性: SQLPLUS 命令暂不支持，建议：在迁移脚本中移除 SQL*Plus "
       "专用指令或换用 DBMS_SQL 等方案"},
  };
  RunCases(cases);
}

// Whether the source text is the answer: OCEAN_BASE_ORACLE and DM keep it
// unless the converter asks for the printed tree.
TEST(Ora2OraOtherStmts, SourceTextAnswer) {
  struct Want {
    std::string_view target;
    std::string_view sql;
    bool returnSource;
  };
  for (Want w : {Want{"DM", "CREATE SEQUENCE s START WITH 5", true},
                 Want{"DM", "CREATE VIEW v AS SELECT a FROM t", true},
                 Want{"DM", "CREATE SYNONYM s FOR a.b", false},
                 Want{"DM", "DROP SYNONYM s FORCE", false},
                 Want{"DM", "DROP USER u", true},
                 Want{"OCEAN_BASE_ORACLE", "DROP SYNONYM s FORCE", true},
                 Want{"OCEAN_BASE_ORACLE", "CREATE USER u IDENTIFIED BY p", false},
                 Want{"OCEAN_BASE_ORACLE", "ALTER USER u IDENTIFIED BY p", true},
                 Want{"OCEAN_BASE_ORACLE", "DROP USER u", false},
                 Want{"OCEAN_BASE_ORACLE", "GRANT SELECT ON t TO u", false},
                 Want{"DM", "GRANT SELECT ON t TO u", true},
                 Want{"OCEAN_BASE_ORACLE", "SPOOL OFF", false}}) {
    Out o = Convert(w.target, w.sql);
    EXPECT_EQ(o.text.rfind("ERR", 0), std::string::npos) << w.sql << ": " << o.text;
    EXPECT_EQ(o.ctx.ReturnSourceSql, w.returnSource) << w.target << ": " << w.sql;
  }
}

TEST(Ora2OraOtherStmts, SetFailsAndUseKeepsTheStatement) {
  for (std::string_view target : {"BREVANE_ORACLE", "GAUSSDB_ORACLE", "GAUSSDB500_ORACLE",
                                  "OCEAN_BASE_ORACLE", "DM"}) {
    Out o = Convert(target, "SET FOREIGN_KEY_CHECKS = 0");
    EXPECT_NE(o.text.find("Unsupported set statement"), std::string::npos) << target << o.text;
    bool gauss = target.starts_with("GAUSSDB");
    EXPECT_EQ(o.ctx.UseGlobalReplaceSql, gauss) << target;
    EXPECT_FALSE(Convert(target, "SET foreign_key_checks = 0, a = 1").ctx.UseGlobalReplaceSql);
  }
}

// The grammar builds no USE statement: made by hand, on a handle that names
// no live session (the registry refuses it; handle 0 would change the
// global configuration).
TEST(Ora2OraOtherStmts, UseReturnsTheSourceStatement) {
  common::Arena arena;
  common::constant::ScopedDialectState dialect("ORACLE", common::constant::ORACLE,
                                               "BREVANE_ORACLE", common::constant::BREVANE_ORACLE);
  auto* use = arena.New<ast::UseStmt>();
  use->DBName = "s";
  use->SetDbTxHandler(987654321);
  Ora2OraResult r = StmtNodeOra2Ora(arena, "BREVANE_ORACLE", use, false);
  ASSERT_FALSE(r.Err) << r.Err.Text();
  EXPECT_EQ(r.Node, use);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
