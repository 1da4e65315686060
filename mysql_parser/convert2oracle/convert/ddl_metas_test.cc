// What DDL statements record in the registry for the DML of later requests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "common/rewrite/metas_base.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace rewrite = common::rewrite;

// Converts each statement of sql for the target; their answers are not read.
void Record(std::string_view target, std::string_view sql) {
  common::Arena arena;
  const int64_t code = common::constant::DbTypeCodeOf(target);
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  ASSERT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  for (common::ast::StmtNode* s : parsed.stmts) {
    common::convert::ConvertRequest req = common::convert::ConvertRequestFor(target);
    req.SourceCode = common::constant::MYSQL;
    (void)StmtNodeOra2Ora(arena, req, s);
  }
}

const rewrite::Entity& EntityOf(std::string_view target) {
  return *rewrite::CacheEntitys.GetIfNotExistsThenAdd(common::constant::DbTypeCodeOf(target), "",
                                                      0);
}

// A value's text: a list's items joined by blanks, a unique index's parts
// as column:position.
std::string Text(const std::string& v) { return v; }
std::string Text(int64_t v) { return std::to_string(v); }
std::string Text(bool v) { return std::to_string(v); }
std::string Text(const rewrite::UniqueIndexInfo& v) {
  return v.ColumnName + ":" + std::to_string(v.OrdinalPosition);
}
template <class T>
std::string Text(const std::vector<T>& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); i++) out += (i > 0 ? " " : "") + Text(v[i]);
  return out;
}

// "k:v,..." of a table's entry, in the map's order; with keys false, only
// the values, "|" between two; "-" for no entry.
template <class V>
std::string Entry(const rewrite::TableMap<V>& m, std::string_view table, bool keys = true) {
  auto snap = m.OrderedCopy();
  auto it = snap->find(table);
  if (it == snap->end() || !it->second) return "-";
  std::string out;
  for (const auto& [k, v] : *it->second) {
    if (!out.empty()) out += keys ? "," : "|";
    if (keys) out += k + ":";
    out += Text(v);
  }
  return out;
}

std::string AutoIncrement(std::string_view target, std::string_view table) {
  return EntityOf(target).AutoIncrementMap.Get(table).value_or("-");
}

TEST(MySql2OraDdlMetas, CreateTableRecordsKeysAutoIncrementOnUpdateAndTypes) {
  const std::string_view sql =
      "CREATE TABLE t (id INT PRIMARY KEY AUTO_INCREMENT, code VARCHAR(10) UNIQUE, "
      "upd TIMESTAMP ON UPDATE CURRENT_TIMESTAMP)";
  struct Case {
    std::string_view target, table, keys, cons, autoInc, onUpdate, types;
  };
  const Case cases[] = {
      {"DM", "T", "ID:1,CODE:2", "T_pkey:ID,T_CODE_key:CODE", "ID", "UPD:1",
       "ID:int,CODE:varchar,UPD:timestamp"},
      {"GAUSSDB_ORACLE", "t", "id:1,code:2", "t_pkey:id,t_code_key:code", "id", "upd:1",
       "id:int,code:nvarchar2,upd:timestamp"},
      {"ORACLE_19C", "T", "ID:1,CODE:2", "T_pkey:ID,T_CODE_key:CODE", "ID", "UPD:1",
       "ID:int,CODE:varchar2,UPD:timestamp"},
  };
  for (const Case& c : cases) {
    Record(c.target, sql);
    const rewrite::Entity& e = EntityOf(c.target);
    EXPECT_EQ(Entry(e.ConstraintTypeMap, c.table), c.keys) << c.target;
    EXPECT_EQ(Entry(e.ConstraintColumnMap, c.table), c.cons) << c.target;
    EXPECT_EQ(AutoIncrement(c.target, c.table), c.autoInc) << c.target;
    EXPECT_EQ(Entry(e.OnUpdateCurrentTimestampMap, c.table), c.onUpdate) << c.target;
    EXPECT_EQ(Entry(e.AllColumnsMap, c.table), c.types) << c.target;
  }
}

// Each step's entries of table k, on DM: keys, auto-increment column,
// types, the constraints' columns and the unique indexes' parts.
TEST(MySql2OraDdlMetas, LaterStatementsChangeTheRecord) {
  struct Step {
    std::string_view sql, keys, autoInc, types, cons, indexes;
  };
  const Step steps[] = {
      {"CREATE TABLE k (id INT AUTO_INCREMENT, a INT, b INT, x INT, PRIMARY KEY (id), UNIQUE (a, "
       "b), KEY (x), INDEX ((x + 1)))",
       "ID:1,A:2,B:3", "ID", "ID:int,A:int,B:int,X:int", "ID|A B", "-"},
      // A second CREATE TABLE starts afresh.
      {"CREATE TABLE k (id INT, x INT, UNIQUE ((x + 1), id))", "ID:1", "-", "ID:int,X:int", "ID",
       "-"},
      {"CREATE UNIQUE INDEX u ON k (x)", "ID:1,X:2", "-", "ID:int,X:int", "ID|X", "X:1"},
      {"CREATE INDEX i ON k (id)", "ID:1,X:2", "-", "ID:int,X:int", "ID|X", "X:1"},
      {"ALTER TABLE k ADD COLUMN y INT UNIQUE", "ID:1,X:2,Y:3", "-", "ID:int,X:int,Y:int", "ID|X|Y",
       "X:1"},
      {"ALTER TABLE k MODIFY id BIGINT AUTO_INCREMENT", "ID:1,X:2,Y:3", "ID", "ID:int,X:int,Y:int",
       "ID|X|Y", "X:1"},
      // A renamed column keeps its number and moves to the end.
      {"ALTER TABLE k CHANGE x z INT", "ID:1,Y:3,Z:2", "ID", "ID:int,Y:int,Z:int", "ID|Z|Y", "Z:1"},
      {"ALTER TABLE k DROP COLUMN id", "Y:3,Z:2", "-", "Y:int,Z:int", "Z|Y", "Z:1"},
      {"ALTER TABLE k RENAME TO k2", "-", "-", "-", "-", "-"},
      {"ALTER TABLE k2 RENAME TO k", "Y:3,Z:2", "-", "Y:int,Z:int", "Z|Y", "Z:1"},
      {"DROP TABLE k", "-", "-", "-", "-", "-"},
      // A renamed or dropped column changes every key list naming it, so
      // that the MERGE forms match on the keys the table has.
      {"CREATE TABLE k (id INT PRIMARY KEY, a INT, b INT, c INT, d INT, CONSTRAINT u_ab UNIQUE "
       "(a, b))",
       "ID:1,A:2,B:3", "-", "ID:int,A:int,B:int,C:int,D:int", "ID|A B", "-"},
      {"CREATE UNIQUE INDEX u_cd ON k (c, d)", "ID:1,A:2,B:3,C:4,D:5", "-",
       "ID:int,A:int,B:int,C:int,D:int", "ID|A B|C D", "C:1 D:2"},
      {"ALTER TABLE k CHANGE a a2 INT", "ID:1,B:3,C:4,D:5,A2:2", "-",
       "ID:int,B:int,C:int,D:int,A2:int", "ID|A2 B|C D", "C:1 D:2"},
      {"ALTER TABLE k CHANGE d d2 INT", "ID:1,B:3,C:4,A2:2,D2:5", "-",
       "ID:int,B:int,C:int,A2:int,D2:int", "ID|A2 B|C D2", "C:1 D2:2"},
      // MySQL takes a dropped column out of its keys, and drops a key left
      // without columns.
      {"ALTER TABLE k DROP COLUMN b", "ID:1,C:4,A2:2,D2:5", "-", "ID:int,C:int,A2:int,D2:int",
       "ID|A2|C D2", "C:1 D2:2"},
      {"ALTER TABLE k DROP COLUMN c", "ID:1,A2:2,D2:5", "-", "ID:int,A2:int,D2:int", "ID|A2|D2",
       "D2:1"},
      {"ALTER TABLE k DROP COLUMN d2", "ID:1,A2:2", "-", "ID:int,A2:int", "ID|A2", "-"},
  };
  for (const Step& s : steps) {
    Record("DM", s.sql);
    const rewrite::Entity& e = EntityOf("DM");
    EXPECT_EQ(Entry(e.ConstraintTypeMap, "K"), s.keys) << s.sql;
    EXPECT_EQ(AutoIncrement("DM", "K"), s.autoInc) << s.sql;
    EXPECT_EQ(Entry(e.AllColumnsMap, "K"), s.types) << s.sql;
    EXPECT_EQ(Entry(e.ConstraintColumnMap, "K", false), s.cons) << s.sql;
    EXPECT_EQ(Entry(e.UniqueIndexMap, "K", false), s.indexes) << s.sql;
  }
}

// The answer of the last statement of sql, each converted in turn.
std::string Answer(std::string_view target, std::string_view sql) {
  common::Arena arena;
  const int32_t code = common::constant::DbTypeCodeOf(target);
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  std::string text = "NONE";
  for (common::ast::StmtNode* s : parsed.stmts) {
    common::convert::ConvertRequest req = common::convert::ConvertRequestFor(target);
    req.SourceCode = common::constant::MYSQL;
    text = common::convert::testing::PrintAnswer(StmtNodeOra2Ora(arena, req, s), code,
                                                 common::constant::MYSQL, sql)
               .text;
  }
  return text;
}

// A column the statements' own CREATE TABLE types as text is no condition
// on ORACLE_19C; a number is one where it is not 0.
TEST(MySql2OraDdlMetas, CreatedTextColumnIsRefusedAsCondition) {
  const std::string_view create = "CREATE TABLE cond_t (id INT, name VARCHAR(20), n INT);";
  EXPECT_NE(Answer("ORACLE_19C", std::string(create) + "SELECT id FROM cond_t WHERE name")
                .find("BVQ00004"),
            std::string::npos);
  EXPECT_EQ(Answer("ORACLE_19C", std::string(create) + "SELECT c.id FROM cond_t c WHERE c.n"),
            "SELECT c.id FROM cond_t c WHERE c.n!= 0");
  EXPECT_NE(Answer("ORACLE_19C", std::string(create) + "UPDATE cond_t SET n = 1 WHERE name")
                .find("BVQ00004"),
            std::string::npos);
}

// REPLACE matches on a renamed key column, and on what a key keeps of its
// columns after one is dropped, not on a new column of the old name.
TEST(MySql2OraDdlMetas, ReplaceMatchesOnTheKeysLeft) {
  EXPECT_EQ(
      Answer("ORACLE_19C",
             "CREATE TABLE rk (a INT, b INT, CONSTRAINT u_a UNIQUE (a));"
             "ALTER TABLE rk CHANGE a a2 INT;ALTER TABLE rk ADD COLUMN a INT;"
             "REPLACE INTO rk (a2, a, b) VALUES (1, 2, 3)"),
      "MERGE INTO rk insert_table USING (SELECT 1 AS a2,2 AS a,3 AS b FROM DUAL) source_table "
      "ON (insert_table.a2=source_table.a2) WHEN MATCHED THEN UPDATE SET "
      "a=source_table.a,b=source_table.b WHEN NOT MATCHED THEN INSERT (a2,a,b) VALUES "
      "(source_table.a2,source_table.a,source_table.b)");
  EXPECT_EQ(Answer("ORACLE_19C",
                   "CREATE TABLE rd (a INT, b INT, c INT, CONSTRAINT u_ab UNIQUE (a, b));"
                   "ALTER TABLE rd DROP COLUMN b;ALTER TABLE rd ADD COLUMN b INT;"
                   "REPLACE INTO rd (a, b, c) VALUES (1, 2, 3)"),
            "MERGE INTO rd insert_table USING (SELECT 1 AS a,2 AS b,3 AS c FROM DUAL) source_table "
            "ON (insert_table.a=source_table.a) WHEN MATCHED THEN UPDATE SET "
            "b=source_table.b,c=source_table.c WHEN NOT MATCHED THEN INSERT (a,b,c) VALUES "
            "(source_table.a,source_table.b,source_table.c)");
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
