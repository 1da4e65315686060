// Oracle text reads as Oracle reads it: names with '#', backslashes in
// literals, ESCAPE clauses, intervals as operands, BINARY_FLOAT / BINARY_DOUBLE
// and national literals, constraint states.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

class OracleTextTest : public testing::ParserTest {
 protected:
  // The printed statement, or "error: ..." when the text does not parse.
  std::string Printed(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    if (r.err) return "error: " + r.err.Text();
    if (r.stmts.size() != 1) return "statements: " + std::to_string(r.stmts.size());
    return testing::Print(r.stmts[0]);
  }
};

TEST_F(OracleTextTest, PrintsWhatTheTextSays) {
  struct Case {
    std::string_view sql;
    std::string_view want;
  } cases[] = {
      // '#' goes on in a name.
      {"update t set b = c# where id = 5", "UPDATE t SET b=c# WHERE id=5"},
      {"delete from t where emp# = 5", "DELETE FROM t WHERE emp#=5"},
      {"select a#b$, x from t# where y = 1", "SELECT a#b$,x FROM t# WHERE y=1"},
      // Backslashes are ordinary characters.
      {"select 'C:\\new\\table' from dual", "SELECT 'C:\\new\\table' FROM dual"},
      {"select regexp_replace(x, '\\d+\\s', '\\1') from t",
       "SELECT regexp_replace(x, '\\d+\\s', '\\1') FROM t"},
      {"select 'a\\0b' from dual", "SELECT 'a\\0b' FROM dual"},
      {"select 'a\\' from dual", "SELECT 'a\\' FROM dual"},
      {"select 'it''s\\' from dual", "SELECT 'it''s\\' FROM dual"},
      // Every ESCAPE clause is kept.
      {"select a from t where a like 'a\\_%' escape '\\'",
       "SELECT a FROM t WHERE a LIKE 'a\\_%' ESCAPE '\\'"},
      {"select a from t where a not like 'x!%' escape '!'",
       "SELECT a FROM t WHERE a NOT LIKE 'x!%' ESCAPE '!'"},
      {"select a from t where a like 'x'", "SELECT a FROM t WHERE a LIKE 'x'"},
      // An interval is an ordinary operand.
      {"select sysdate - interval '1' day * 2 from dual",
       "SELECT sysdate-interval '1' DAY*2 FROM dual"},
      {"select 2 * interval '1' day + d from t", "SELECT 2*interval '1' DAY+d FROM t"},
      {"select a from t where x > interval '5' minute",
       "SELECT a FROM t WHERE x>interval '5' MINUTE"},
      {"insert into t values (interval '2' hour)", "INSERT INTO t VALUES (interval '2' HOUR)"},
      {"select interval '1' day from dual", "SELECT interval '1' DAY FROM dual"},
      {"select d + interval '1' day from t", "SELECT DATE_ADD(d, INTERVAL '1' DAY) FROM t"},
      {"select interval '2' month + d from t", "SELECT DATE_ADD(d, INTERVAL '2' MONTH) FROM t"},
      {"select d - (interval '1' day) from t", "SELECT d-(interval '1' DAY) FROM t"},
      // One field with its precision.
      {"select interval '10' day(3), interval '5' minute(4) from dual",
       "SELECT interval '10' DAY(3),interval '5' MINUTE(4) FROM dual"},
      {"select interval '3' year(4), interval '9' month(1), interval '7' hour(0) from dual",
       "SELECT interval '3' YEAR(4),interval '9' MONTH(1),interval '7' HOUR(0) FROM dual"},
      {"select interval '1.5' second(2), interval '1.5' second(2,3) from dual",
       "SELECT interval '1.5' SECOND(2),interval '1.5' SECOND(2, 3) FROM dual"},
      {"select d + interval '1' day(3) from t", "SELECT d+interval '1' DAY(3) FROM t"},
      {"select interval '1 2:3:4' day(3) to second(2), interval '1-2' year(3) to month from dual",
       "SELECT interval '1 2:3:4' DAY(3) TO SECOND(2),interval '1-2' YEAR(3) TO MONTH FROM dual"},
      {"select interval '1 2:3:4' day to second from dual",
       "SELECT interval '1 2:3:4' DAY(2) TO SECOND(6) FROM dual"},
      // A name such as 3E is no plain identifier, and quoted keeps apart from
      // a signed operand after it.
      {"select 1 + 3E + 1, t.5e - 2, a1e+1, 0x1e+1 from t",
       "SELECT 1+\"3E\"+1,t.\"5e\"-2,a1e+1,x'1e'+1 FROM t"},
      // A backquoted name that cannot stand bare keeps quotes.
      {"select `a b`, t.`x y`, `123`, `select`, `#a`, `abc`, `a#` from t",
       "SELECT \"a b\",t.\"x y\",\"123\",\"select\",\"#a\",abc,a# FROM t"},
      // BINARY_FLOAT, BINARY_DOUBLE and national literals.
      {"select 1.5f from dual", "SELECT 1.5f FROM dual"},
      {"select 1.5d, 2D, .5F, 1e3d from dual", "SELECT 1.5d,2d,.5f,1e3d FROM dual"},
      {"select 1.5 f from dual", "SELECT 1.5 AS f FROM dual"},
      {"select N'日本', n'x' from dual", "SELECT N'日本',N'x' FROM dual"},
      // Constraint states.
      {"alter table t add constraint c check (a > 0) enable novalidate",
       "ALTER TABLE t ADD CONSTRAINT c CHECK(a>0) ENABLE NOVALIDATE"},
      {"create table t (a int, constraint pk primary key (a) disable novalidate)",
       "CREATE TABLE t (a int,CONSTRAINT pk PRIMARY KEY(a) DISABLE NOVALIDATE)"},
      {"create table t (a int constraint c check (a > 0) disable)",
       "CREATE TABLE t (a int CONSTRAINT c CHECK(a>0) DISABLE)"},
      {"create table t (a int constraint \"my-pk\" primary key, b int constraint \"Check\" check "
       "(b > 0))",
       "CREATE TABLE t (a int CONSTRAINT \"my-pk\" PRIMARY KEY,b int CONSTRAINT \"Check\" "
       "CHECK(b>0))"},
      {"create table t (a int, constraint \"pk_t\" primary key (a))",
       "CREATE TABLE t (a int,CONSTRAINT \"pk_t\" PRIMARY KEY(a))"},
      {"create table t (a int not null enable novalidate, b int unique disable)",
       "CREATE TABLE t (a int NOT NULL ENABLE NOVALIDATE,b int UNIQUE DISABLE)"},
      // Quoted constraint names keep their quotes when dropped or renamed.
      {"alter table t drop constraint \"my-pk\"", "ALTER TABLE t DROP CONSTRAINT \"my-pk\""},
      {"alter table t drop constraint Pk_T", "ALTER TABLE t DROP CONSTRAINT Pk_T"},
      {"alter table t rename constraint \"Old\" to \"new-1\"",
       "ALTER TABLE t RENAME CONSTRAINT \"Old\" TO \"new-1\""},
      {"alter table t rename constraint a to b", "ALTER TABLE t RENAME CONSTRAINT a TO b"},
      // The rows of a VALUES statement print as rows.
      {"values row(1, 2), row()", "VALUES ROW(1,2), ROW()"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printed(c.sql), c.want) << c.sql;
  }
}

// Forms whose printed text would read as another statement are refused.
TEST_F(OracleTextTest, RefusesWhatWouldNotReadBack) {
  for (std::string_view sql : {
           // A sign without a name: ":" before "=" reads as ":=".
           "select a from t where @ = 1",
           "select @ from dual",
           "select a from t where x = :",
           // A quoted name that is no plain name.
           "select @'a b' from dual",
           "select :\"x=y\" from dual",
           "select @'' from dual",
           // A precision outside 0..9.
           "select interval '1' day(10) from dual",
           "select interval '1' second(2, 10) from dual",
           // A typed escape of no text: TIMESTAMP 1 is no literal.
           "select {ts 1} from dual",
           "select {d a} from t",
       }) {
    EXPECT_TRUE(IsErrSyntax(sql)) << sql;
  }
  EXPECT_TRUE(IsSyntaxError("select interval '1' hour(1, 2) from dual"));
  // A quoted plain name is that name.
  EXPECT_EQ(Printed("select @'x', :\"y\" from dual"), "SELECT :x,:y FROM dual");
}

// The printed text parses back to itself.
TEST_F(OracleTextTest, PrintedTextReadsBack) {
  for (std::string_view sql : {
           "update t set b = c# where id = 5",
           "select 'C:\\new\\' from dual where a like 'a\\_%' escape '\\'",
           "select sysdate - interval '1' day * 2, 2 * interval '1' day + d from t",
           "select interval '10' day(3), interval '2' second(1, 4) from dual",
           "select 1.5f, 2d, N'日本' from dual",
           "select 3E + 1, t.5e - 2 from t",
           "select `a b`, `1e` + 1 from t",
           "create table t (a int constraint c check (a > 0) disable novalidate)",
           "create table t (a number default 0 novalidate, b int enable)",
       }) {
    std::string once = Printed(sql);
    ASSERT_EQ(once.rfind("error", 0), std::string::npos) << sql << ": " << once;
    EXPECT_EQ(Printed(once), once) << sql;
  }
}

TEST_F(OracleTextTest, PrivateTemporaryTableIsNoTemporaryTable) {
  auto* s = One<ast::CreateTableStmt>("create private temporary table ora$ptt_x (a int)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TemporaryKeyword, ast::TemporaryPrivate);
  EXPECT_EQ(Printed("create private temporary table ora$ptt_x (a int)"),
            "CREATE PRIVATE TEMPORARY TABLE ora$ptt_x (a int)");
  EXPECT_EQ(Printed("create temporary table t (a int)"), "CREATE TEMPORARY TABLE t (a int)");
}

}  // namespace
}  // namespace quorin::oracle_parser
