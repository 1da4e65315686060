/*
 * Tests the Oracle to MySQL-family conversion from SQL text to SQL text. Convert parses, converts
 * and prints one statement and turns errors into strings, so the tests mostly compare text,
 * lengths or counts. Most of them build very long or deeply nested statements, convert them inside
 * RunOnSmallStack, where recursion that grows with the input would overflow, and check the stored
 * answers afterwards. Two touch process-wide state before converting: the column cache for PIVOT
 * and the global logger.
 */
#include "oracle_parser/convert2mysql/convert/convert.h"
#include "common/convert/small_stack_test_util.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "common/lexer/scanner.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

// Terms of the long chains and items of the long lists below. The sanitizer
// builds, many times slower (and on large stacks there, see
// RunOnSmallStack), convert a tenth and a fifth of them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kChainTerms = 10000;
constexpr int kListItems = 1000;
#else
// The expected sizes and counts below are computed from these constants, so both settings check
// the same formulas.
constexpr int kChainTerms = 100000;
constexpr int kListItems = 5000;
#endif

using common::errors::QuorinError;

// The printed tree under flags 2049, or "ERR <code>: <text>".
std::string Convert(std::string_view target, std::string_view sql) {
  // Holds the parsed and the converted tree until the return; only the printed string leaves the
  // function.
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  const common::convert::TargetRow& row = common::convert::TargetRowOf(target);
  common::convert::ConvertOutput r =
      StmtNodeOra2Mysql(arena, {.Target = &row, .TargetDialect = target}, parsed.stmts[0]);
  if (r.Err) {
    // An error of another class has no code to show, so As gives null and "?" is printed in its
    // place.
    const auto* q = As<QuorinError>(r.Err);
    return std::string("ERR ")
        .append(q != nullptr ? q->Code : "?")
        .append(": ")
        .append(r.Err.Text());
  }
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print,
                                 common::constant::ORACLE);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << sql << ": " << st.Text();
  return out;
}

TEST(Ora2Mysql, EveryRegisteredNameConvertsAndNoOther) {
  for (std::string_view name :
       {"MYSQL", "OCEAN_BASE_MYSQL", "TDSQL_MYSQL", "BREVANE_MYSQL", "SQLITE", "GOLDENDB_MYSQL"}) {
    // Only the first word is compared, because the rest of the text may differ between targets.
    EXPECT_EQ(Convert(name, "SELECT a FROM t").substr(0, 6), "SELECT") << name;
  }
  // The lookup is by exact name: "mysql" fails although "MYSQL" is registered. The error comes
  // from the missing strategy record, before the statement is looked at.
  for (std::string_view name : {"mysql", "ORACLE", "MYSQL_80", ""}) {
    EXPECT_EQ(Convert(name, "SELECT a FROM t"),
              "ERR BVQ00004: [BVQ00004]当前不支持此特性: 初始化映射不存在")
        << name;
  }
}

TEST(Ora2Mysql, DeepestStatementsConvertOnASmallStack) {
  // One short of the scanner's limit on nested parentheses.
  const int depth = common::lexer::kMaxParenDepth - 1;
  std::string parens = "SELECT ";
  for (int i = 0; i < depth; ++i) parens += "(";
  parens += "a";
  for (int i = 0; i < depth; ++i) parens += ")";
  parens += " FROM t";
  std::string subqueries = "SELECT a FROM t WHERE a IN ";
  // Each level opens one parenthesis and the innermost list one more, so the text nests depth / 3
  // + 1 of them, within the limit.
  const int levels = depth / 3;
  for (int i = 0; i < levels; ++i) subqueries += "(SELECT a FROM t WHERE a IN ";
  subqueries += "(1)";
  for (int i = 0; i < levels; ++i) subqueries += ")";
  std::string chain = "SELECT a";
  // A chain of additions nests its operands without any parenthesis, so the parenthesis limit does
  // not bound its depth.
  for (int i = 0; i < kChainTerms; ++i) chain += " + a";
  chain += " FROM t";
  std::string tables = "SELECT 1 FROM dual";
  for (int i = 0; i < depth - 2; ++i) tables += ", t";
  std::string got[4];
  quorin::common::convert::testing::RunOnSmallStack([&] {
    got[0] = Convert("MYSQL", parens);
    got[1] = Convert("MYSQL", subqueries);
    got[2] = Convert("MYSQL", chain);
    got[3] = Convert("MYSQL", tables);
  });
  // The parentheses are all kept and nothing else changes, so the output is as long as the input.
  EXPECT_EQ(got[0].size(), parens.size());
  EXPECT_EQ(got[0].substr(0, 9), "SELECT ((");
  EXPECT_EQ(got[1].substr(0, 37), "SELECT a FROM t WHERE a IN (SELECT * ");
  EXPECT_EQ(got[2].substr(0, 12), "SELECT a+a+a");
  // Each added " + a" is printed as "+a", two characters per term on top of the single-column
  // statement.
  EXPECT_EQ(got[2].size(), std::string_view("SELECT a FROM t").size() + kChainTerms * 2);
  // Only dual is replaced, by a derived table with its one row; the other tables stay in the comma
  // list.
  EXPECT_EQ(got[3].substr(0, 51), "SELECT 1 FROM (SELECT 'X' AS dummy) AS quo_sub, t, ");
}

// Counts the occurrences of what in s.
std::size_t occurrences(const std::string& s, std::string_view what) {
  std::size_t n = 0;
  // Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
  // in "aaa".
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(Ora2Mysql, LongOuterJoinAndRownumWheresConvertOnASmallStack) {
  // Thousands of conditions of one pair, a chain over hundreds of tables and
  // a long AND beside ROWNUM.
  const int conditions = kListItems;
  std::string pair = "SELECT a.x FROM a, b WHERE a.c0 = b.c0(+)";
  for (int i = 1; i < conditions; ++i) {
    std::string n = std::to_string(i);
    pair.append(" AND a.c").append(n).append(" = b.c").append(n).append("(+)");
  }
  const int tables = 900;
  std::string chain = "SELECT t0.x FROM t0";
  for (int i = 1; i < tables; ++i) chain.append(", t").append(std::to_string(i));
  // The first condition joins t0 to t1 and the loop adds t1 to t2 and so on up to t898 to t899:
  // 899 conditions for 900 tables.
  chain.append(" WHERE t0.id = t1.id(+)");
  for (int i = 1; i + 1 < tables; ++i) {
    chain.append(" AND t").append(std::to_string(i)).append(".id = t");
    chain.append(std::to_string(i + 1)).append(".id(+)");
  }
  std::string terms = "SELECT a FROM t WHERE ROWNUM <= 3";
  for (int i = 0; i < kChainTerms; ++i) terms.append(" AND a = 1");
  std::string got[4];
  quorin::common::convert::testing::RunOnSmallStack([&] {
    got[0] = Convert("MYSQL", pair);
    got[1] = Convert("MYSQL", chain);
    got[2] = Convert("SQLITE", chain);
    got[3] = Convert("MYSQL", terms);
  });
  EXPECT_EQ(got[0].substr(0, 50), "SELECT a.x FROM a LEFT JOIN b ON a.c0=b.c0 AND a.c");
  // Each (+) condition moves into ON and leaves 1=1 in its place in WHERE. The first of these
  // follows WHERE itself, so one fewer than the number of conditions has an AND before it.
  EXPECT_EQ(occurrences(got[0], " AND 1=1"), std::size_t{conditions - 1});
  // The 900 tables need 899 joins: for MySQL one is printed as LEFT JOIN and the other 898 as
  // RIGHT JOIN.
  EXPECT_EQ(occurrences(got[1], " RIGHT JOIN "), std::size_t{tables - 2}) << got[1].substr(0, 200);
  EXPECT_EQ(occurrences(got[1], " LEFT JOIN "), std::size_t{1});
  EXPECT_EQ(got[2].substr(0, 45), "SELECT t0.x FROM t0 LEFT JOIN t1 ON t0.id=t1.");
  // For SQLite the same chain is written with LEFT JOIN throughout, all 899 of them.
  EXPECT_EQ(occurrences(got[2], " LEFT JOIN "), std::size_t{tables - 1});
  // ROWNUM <= 3 is replaced by 1=1 so that the AND chain keeps its shape, and the bound turns into
  // the LIMIT 3 checked at the end of the text.
  EXPECT_EQ(got[3].substr(0, 33), "SELECT a FROM t WHERE 1=1 AND a=1");
  EXPECT_EQ(got[3].substr(got[3].size() - 15), "AND a=1 LIMIT 3");
}

// Long operand and column lists convert in loops, with the stack of a small
// thread.
TEST(Ora2Mysql, LongSetOperationsAndPivotListsConvertOnASmallStack) {
  constexpr int n = kListItems;
  std::string unions = "SELECT a FROM t";
  std::string minus = "SELECT id FROM a";
  std::string columns;
  std::string values;
  // Makes n + 1 operands for UNION and for MINUS, as both texts start with one, but n entries for
  // the UNPIVOT and PIVOT lists.
  for (int i = 0; i < n; ++i) {
    unions += " UNION SELECT a FROM t";
    minus += " MINUS SELECT id FROM b";
    columns += i == 0 ? "c" : ", c";
    values += i == 0 ? "1 AS v" : ", 1 AS v";
  }
  std::string unpivot = "SELECT id, name, val FROM t UNPIVOT (val FOR name IN (" + columns + "))";
  std::string pivot =
      "SELECT k, v_s FROM pivotlong.t PIVOT (SUM(x) AS s FOR y IN (" + values + "))";
  // The PIVOT conversion needs the table's columns to find those the clause does not use: x is
  // summed and y compared, so k remains and leads the expected select list. The entry must exist
  // before Convert runs; the cache is process-wide, and no other test here uses the schema name
  // pivotlong.
  auto entity =
      common::rewrite::CacheEntitys.GetOrAddForWrite(common::constant::MYSQL, "pivotlong", 0);
  for (const char* c : {"k", "x", "y"}) {
    common::rewrite::SetWithStrValue(entity->AllColumnsMap, "t", c, "int");
  }
  std::string got[6];
  quorin::common::convert::testing::RunOnSmallStack([&] {
    got[0] = Convert("MYSQL", unions);
    got[1] = Convert("SQLITE", unions + " ORDER BY a");
    got[2] = Convert("MYSQL", minus);
    got[3] = Convert("MYSQL", unpivot);
    got[4] = Convert("MYSQL", pivot);
    got[5] = Convert("SQLITE", unions);
  });
  EXPECT_EQ(got[0].size(), unions.size());
  EXPECT_EQ(got[5], unions);
  // Ordered: every operand reads from a derived table of its own.
  const std::string wrapped = " UNION SELECT * FROM (SELECT a FROM t)";
  const std::size_t orderBy = got[1].rfind(" ORDER BY ");
  // There are n + 1 wrapped operands, and the first lacks the leading " UNION ", which is the 7
  // characters taken off.
  EXPECT_EQ(orderBy, wrapped.size() * (n + 1) - 7) << got[1].substr(0, 200);
  const std::string test = " AND NOT EXISTS (SELECT 1 FROM b WHERE a.id<=>b.id)";
  // Each MINUS becomes one NOT EXISTS test and the first follows WHERE without an AND, hence the
  // subtraction. The comparison is <=> because MINUS treats two NULLs as equal, which = would not.
  EXPECT_EQ(got[2].size(), std::string("SELECT DISTINCT a.id FROM a WHERE").size() +
                               n * test.size() - std::string(" AND").size());
  // UNPIVOT gives one SELECT per listed column. The name is the literal 'C' in upper case, as
  // Oracle folds an unquoted name, and the IS NOT NULL filter matches UNPIVOT's default of leaving
  // out null values.
  const std::string operand =
      " UNION ALL SELECT id,convert('C' USING 'utf8mb4') COLLATE utf8mb4_bin AS name,c AS val "
      "FROM t WHERE c IS NOT NULL";
  EXPECT_EQ(got[3].size(), n * operand.size() - std::string(" UNION ALL ").size())
      << got[3].substr(0, 200);
  EXPECT_EQ(got[4].substr(0, 30), "SELECT k,v_s FROM (SELECT k,SU");
}

// Thousands of INTO clauses, columns, rows and ON conditions convert in
// loops, with the stack of a small thread.
TEST(Ora2Mysql, LongDmlListsConvertOnASmallStack) {
  constexpr int n = kListItems;
  std::string insertAll = "INSERT ALL";
  std::string columns;
  std::string values;
  std::string on;
  for (int i = 0; i < n; ++i) {
    // All the INTO clauses name the same table and columns, so they are expected to merge into a
    // single INSERT with n rows.
    insertAll += " INTO t (a, b) VALUES (1, 'x')";
    std::string c = std::string("c").append(std::to_string(i));
    columns.append(i == 0 ? "" : ", ").append(c);
    values += i == 0 ? "1" : ", 1";
    on.append(i == 0 ? "t." : " AND t.").append(c).append(" = s.").append(c);
  }
  insertAll += " SELECT * FROM dual";
  const std::string insert = "INSERT INTO t (" + columns + ") VALUES (" + values + ")";
  const std::string merge = "MERGE INTO t USING s ON (" + on + ") WHEN NOT MATCHED THEN INSERT (" +
                            columns + ") VALUES (" + values + ")";
  std::string got[3];
  quorin::common::convert::testing::RunOnSmallStack([&] {
    got[0] = Convert("MYSQL", insertAll);
    got[1] = Convert("MYSQL", insert);
    got[2] = Convert("MYSQL", merge);
  });
  const std::string row = ",(1,'x')";
  // Every row is counted with its leading comma; the final -1 removes the one the first row does
  // not have.
  EXPECT_EQ(got[0].size(), std::string("INSERT INTO t (a,b) VALUES ").size() + n * row.size() - 1);
  // The column list and the value list each have n - 1 commas, and no other comma appears in the
  // statement.
  EXPECT_EQ(occurrences(got[1], ","), std::size_t{2 * (n - 1)});
  EXPECT_EQ(got[2].substr(0, 20), "INSERT INTO t (c0,c1");
  // MERGE with only a NOT MATCHED branch turns into an INSERT that keeps source rows without a
  // partner, tested by one IS NULL for each of the n target columns in ON.
  EXPECT_EQ(occurrences(got[2], " IS NULL"), std::size_t{n});
  EXPECT_TRUE(got[2].ends_with(" AND t.c" + std::to_string(n - 1) + " IS NULL"))
      << got[2].substr(got[2].size() - 40);
}

// Many (+) conditions and deeply nested query blocks convert in time linear
// in their size (a walk per block over the blocks inside it was quadratic):
// the answers are checked against texts built here.
TEST(Ora2Mysql, ManyOuterJoinConditionsAndNestedBlocksConvertExactly) {
  constexpr int conditions = 2000;
  constexpr int levels = 300;
  struct Case {
    std::string name;
    std::string target;
    std::string sql;
    std::string want;
  };
  std::vector<Case> cases;
  {
    Case c{"(+) conditions of one pair", "MYSQL", "SELECT * FROM a, b WHERE ",
           "SELECT * FROM a LEFT JOIN b ON "};
    // Collected apart because the output has all the ON conditions before the WHERE. Two
    // conditions give "a LEFT JOIN b ON a.c0=b.c0 AND a.c1=b.c1 WHERE 1=1 AND 1=1".
    std::string where;
    for (int i = 0; i < conditions; ++i) {
      std::string n = std::to_string(i);
      c.sql.append(i == 0 ? "" : " AND ").append("a.c" + n + " = b.c" + n + "(+)");
      c.want.append(i == 0 ? "" : " AND ").append("a.c" + n + "=b.c" + n);
      where.append(i == 0 ? " WHERE 1=1" : " AND 1=1");
    }
    c.want += where;
    cases.push_back(c);
  }
  // Each level: the block, its WHERE prefix, the Oracle and the output
  // text of the IN operand around the next level.
  auto nested = [&](std::string name, std::string target, std::string cond, std::string outCond,
                    std::string limit) {
    Case c{std::move(name), std::move(target), "", ""};
    std::string tail;
    for (int i = 0; i < levels; ++i) {
      std::string t = "SELECT c FROM t" + std::to_string(i) + " WHERE ";
      c.sql += t + cond + "c IN (";
      // The outermost block is no IN operand, so it alone has no SELECT * FROM ( around it. With
      // one level the output is SELECT c FROM t0 WHERE c IN (SELECT * FROM (SELECT c FROM tn) AS
      // quosub).
      c.want += (i == 0 ? "" : "SELECT * FROM (") + t + outCond + "c IN (";
    }
    c.sql += "SELECT c FROM tn";
    c.want += "SELECT * FROM (SELECT c FROM tn) AS quosub";
    // Closes from the innermost level outwards. A level's LIMIT comes before its ") AS quosub" and
    // so stays inside the derived table, as MySQL does not accept LIMIT directly in an IN
    // subquery.
    for (int i = levels - 1; i >= 0; --i) {
      c.sql += ")";
      c.want += ")" + limit + (i == 0 ? "" : ") AS quosub");
    }
    cases.push_back(c);
  };
  nested("nested IN", "MYSQL", "", "", "");
  nested("nested IN on SQLITE", "SQLITE", "", "", "");
  // Each level's ROWNUM condition becomes 1=1 and its bound a LIMIT 5 of that same block.
  nested("nested IN beside ROWNUM", "MYSQL", "ROWNUM <= 5 AND ", "1=1 AND ", " LIMIT 5");
  {
    // ROWNUM beside DISTINCT at each level of a select list: each block
    // reads its limited rows from a derived table.
    Case c{"nested DISTINCT beside ROWNUM", "MYSQL", "", ""};
    constexpr int blocks = levels / 3;
    for (int i = 0; i < blocks; ++i) {
      c.sql += "SELECT DISTINCT (";
      c.want += "SELECT DISTINCT (";
    }
    c.sql += "SELECT c FROM tn";
    c.want += "SELECT c FROM tn";
    for (int i = 0; i < blocks; ++i) {
      c.sql += ") FROM t WHERE ROWNUM < 3";
      // ROWNUM < 3 admits two rows, hence LIMIT 2. It sits inside the derived table because Oracle
      // numbers the rows before DISTINCT removes duplicates; outside, the limit would count
      // distinct rows.
      c.want += ") FROM (SELECT * FROM t WHERE 1=1 LIMIT 2) AS quo_sub";
    }
    cases.push_back(c);
  }
  {
    // A WITH in each CTE's query: every CTE becomes a derived table.
    Case c{"nested WITH", "MYSQL", "", ""};
    constexpr int withs = levels / 3;
    for (int i = 0; i < withs; ++i) {
      // The CTEs open outermost first and are closed in reverse. Two levels give "SELECT c FROM
      // (SELECT c FROM (SELECT c FROM t) AS w1) AS w0".
      c.sql += "WITH w" + std::to_string(i) + " AS (";
      c.want += "SELECT c FROM (";
    }
    c.sql += "SELECT c FROM t";
    c.want += "SELECT c FROM t";
    for (int i = withs - 1; i >= 0; --i) {
      c.sql += ") SELECT c FROM w" + std::to_string(i);
      c.want += ") AS w" + std::to_string(i);
    }
    cases.push_back(c);
  }
  std::vector<std::string> got(cases.size());
  quorin::common::convert::testing::RunOnSmallStack([&] {
    for (std::size_t i = 0; i < cases.size(); ++i) got[i] = Convert(cases[i].target, cases[i].sql);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i].size(), cases[i].want.size()) << cases[i].name;
    // A plain truth test keeps the very long texts out of a failure message, which shows the first
    // 300 characters only.
    EXPECT_TRUE(got[i] == cases[i].want) << cases[i].name << ": " << got[i].substr(0, 300);
  }
}

// Log lines kept in memory.
class Lines : public common::log::WriteSyncer {
 public:
  Status Write(std::string_view bytes) override {
    // Text may be called while a logger is still writing, so both take the lock and a reader sees
    // whole writes.
    std::lock_guard lock(mu_);
    text_.append(bytes);
    return {};
  }
  std::string Text() {
    std::lock_guard lock(mu_);
    // Returns a copy, made while the lock is still held.
    return text_;
  }

 private:
  std::mutex mu_;
  std::string text_;
};

TEST(Ora2Mysql, UnknownStatementLogsItsMaskedText) {
  auto sink = std::make_shared<Lines>();
  common::log::Config cfg;
  cfg.Level = common::log::Level::Error;
  auto logger = common::log::InitLoggerWithWriteSyncer(cfg, sink);
  ASSERT_TRUE(logger);
  // Installs the logger for the whole process, which has to happen before Convert, as the
  // converter logs through the global one.
  common::log::ReplaceGlobals(logger->logger, logger->props);
  common::log::SetEnabled(true);
  // CREATE USER parses but no converter takes it, so it reaches the last branch of the dispatch,
  // the one that logs. The answer does not repeat the statement.
  EXPECT_EQ(Convert("MYSQL", "CREATE USER u IDENTIFIED BY secret_pw"),
            "ERR BVQ00004: [BVQ00004]当前不支持此特性: 未知的SQL语句");
  std::string logged = sink->Text();
  EXPECT_NE(logged.find("StmtNodeOra2Mysql"), std::string::npos) << logged;
  EXPECT_NE(logged.find("不存在的SQL类型"), std::string::npos) << logged;
  // The password is part of the statement, so finding it in the log would mean that the raw text
  // was written in place of the masked one.
  EXPECT_EQ(logged.find("secret_pw"), std::string::npos) << logged;
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2mysql::convert
