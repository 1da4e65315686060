// Statement-level rules: RENAME, the number rules and the select-field text
// repair helper.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/ast/table.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::ast::dyn_cast;

class StmtTest : public testing::ParserTest {};

TEST_F(StmtTest, Rename) {
  struct Case {
    std::string_view sql;
    std::string_view oldName, newName;
    bool oldQuoted, newQuoted;
    std::string printed;
  } cases[] = {
      {"RENAME t1 TO t2", "t1", "t2", false, false, "RENAME TABLE t1 TO t2"},
      {"rename t1 to \"T2\"", "t1", "T2", false, true, "RENAME TABLE t1 TO \"T2\""},
      {"RENAME \"Old Name\" TO \"New\"", "Old Name", "New", true, true,
       "RENAME TABLE \"Old Name\" TO \"New\""},
      // The printed form reads back as the same statement.
      {"RENAME TABLE comment TO value", "comment", "value", false, false,
       "RENAME TABLE comment TO value"},
  };
  for (const Case& c : cases) {
    auto* n = One<ast::RenameTableStmt>(c.sql);
    ASSERT_NE(n, nullptr) << c.sql;
    EXPECT_EQ(n->OldName.O, c.oldName) << c.sql;
    EXPECT_EQ(n->NewName.O, c.newName) << c.sql;
    EXPECT_EQ(n->OldName.DoubleQuoted, c.oldQuoted) << c.sql;
    EXPECT_EQ(n->NewName.DoubleQuoted, c.newQuoted) << c.sql;
    EXPECT_TRUE(n->TableHints.empty()) << c.sql;
    EXPECT_EQ(testing::Print(n), c.printed) << c.sql;
  }
  for (std::string_view bad : {"RENAME t1 t2", "RENAME t1 TO", "RENAME TO t2", "RENAME s.t1 TO t2",
                               "RENAME TABLE TABLE t1 TO t2", "RENAME t1 TO select"}) {
    ParseResult r = parser.ParseSQL(bad);
    EXPECT_TRUE(r.err) << bad;
    EXPECT_TRUE(r.stmts.empty()) << bad;
  }
}

TEST_F(StmtTest, Explain) {
  struct Case {
    std::string_view sql;
    std::string_view format;
    std::string printed;
  } cases[] = {
      {"EXPLAIN SELECT 1 FROM dual", "row", "EXPLAIN FORMAT = 'row' SELECT 1 FROM dual"},
      {"DESC SELECT a FROM t", "row", "EXPLAIN FORMAT = 'row' SELECT a FROM t"},
      {"describe select a from t union select b from s", "row",
       "EXPLAIN FORMAT = 'row' SELECT a FROM t UNION SELECT b FROM s"},
      {"EXPLAIN FORMAT = 'json' SELECT 1 FROM dual", "json",
       "EXPLAIN FORMAT = 'json' SELECT 1 FROM dual"},
      {"EXPLAIN FORMAT = JSON WITH w AS (SELECT a FROM t) SELECT a FROM w", "JSON",
       "EXPLAIN FORMAT = 'JSON' WITH w AS (SELECT a FROM t) SELECT a FROM w"},
      {"EXPLAIN FORMAT = json (SELECT a FROM t)", "json",
       "EXPLAIN FORMAT = 'json' (SELECT a FROM t)"},
      // The printed form reads back as the same statement.
      {"EXPLAIN FORMAT = 'row' SELECT 1 FROM dual", "row",
       "EXPLAIN FORMAT = 'row' SELECT 1 FROM dual"},
  };
  for (const Case& c : cases) {
    auto* e = One<ast::ExplainStmt>(c.sql);
    ASSERT_NE(e, nullptr) << c.sql;
    ASSERT_NE(e->Stmt, nullptr) << c.sql;
    EXPECT_EQ(e->Format, c.format) << c.sql;
    EXPECT_FALSE(e->Analyze);
    EXPECT_EQ(testing::Print(e), c.printed) << c.sql;
  }
  // A query in parentheses is explained as that query, marked as braced.
  auto* braced = One<ast::ExplainStmt>("EXPLAIN (SELECT a FROM t)");
  ASSERT_NE(braced, nullptr);
  auto* inner = dyn_cast<ast::SelectStmt>(braced->Stmt);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->IsInBraces);
  // Each explained statement keeps its own text.
  ParseResult two = parser.ParseSQL("EXPLAIN SELECT 1 FROM dual; DESC SELECT 2 FROM dual");
  EXPECT_EQ(testing::Texts(two),
            (std::vector<std::string>{"EXPLAIN SELECT 1 FROM dual;", " DESC SELECT 2 FROM dual"}));
  for (std::string_view bad : {"EXPLAIN FORMAT 'json' SELECT 1 FROM dual", "DESC t", "EXPLAIN",
                               "EXPLAIN COMMIT", "EXPLAIN FORMAT = row SELECT 1 FROM dual",
                               "EXPLAIN EXPLAIN SELECT 1 FROM dual", "EXPLAIN FORMAT = 'json'"}) {
    ParseResult r = parser.ParseSQL(bad);
    EXPECT_TRUE(r.err) << bad;
    EXPECT_TRUE(r.stmts.empty()) << bad;
  }
}

TEST_F(StmtTest, ReadOnlyTransactionAsOf) {
  struct Case {
    std::string_view sql;
    std::string printed;
  } cases[] = {
      {"START TRANSACTION READ ONLY AS OF TIMESTAMP '2026-01-01 00:00:00'",
       "START TRANSACTION READ ONLY AS OF TIMESTAMP '2026-01-01 00:00:00'"},
      {"start transaction read only as\n of timestamp ts - 1",
       "START TRANSACTION READ ONLY AS OF TIMESTAMP ts-1"},
  };
  for (const Case& c : cases) {
    auto* b = One<ast::BeginStmt>(c.sql);
    ASSERT_NE(b, nullptr) << c.sql;
    EXPECT_TRUE(b->ReadOnly);
    ASSERT_NE(b->AsOf, nullptr);
    EXPECT_NE(b->AsOf->TsExpr, nullptr);
    EXPECT_EQ(testing::Print(b), c.printed) << c.sql;
  }
  for (std::string_view bad :
       {"START TRANSACTION READ ONLY AS OF ts", "START TRANSACTION READ ONLY AS OF TIMESTAMP",
        "START TRANSACTION READ WRITE AS OF TIMESTAMP ts", "BEGIN AS OF TIMESTAMP ts"}) {
    EXPECT_TRUE(parser.ParseSQL(bad).err) << bad;
  }
}

TEST_F(StmtTest, LengthNumTakesTheBitsAsUnsigned) {
  struct Case {
    std::string_view num;
    uint64_t want;
  } cases[] = {
      {"10", 10},
      {"0", 0},
      {"9223372036854775807", 9223372036854775807ull},
      {"9223372036854775808", 9223372036854775808ull},
      {"18446744073709551615", 18446744073709551615ull},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT a FROM t LIMIT ";
    sql.append(c.num);
    auto* s = One<ast::SelectStmt>(sql);
    ASSERT_NE(s, nullptr) << sql;
    ASSERT_NE(s->Limit, nullptr) << sql;
    auto* v = dyn_cast<common::valueop::ValueExpr>(s->Limit->Count);
    ASSERT_NE(v, nullptr) << sql;
    common::valueop::Value got = v->GetValue();
    ASSERT_TRUE(std::holds_alternative<uint64_t>(got.v)) << sql;
    EXPECT_EQ(std::get<uint64_t>(got.v), c.want) << sql;
  }
  // Beyond 64 bits the literal is a decimal, which no length accepts; nor a
  // sign or a fraction.
  for (std::string_view bad : {"18446744073709551616", "-1", "1.5"}) {
    std::string sql = "SELECT a FROM t LIMIT ";
    sql.append(bad);
    EXPECT_TRUE(parser.ParseSQL(sql).err) << sql;
  }
}

TEST_F(StmtTest, LastSelectFieldTextEndsAtTheGivenOffset) {
  struct Case {
    std::string_view sql;
    int end;  // offset handed to the helper
    std::string want;
  } cases[] = {
      // The last field's text reaches the end of the source: cut at end.
      {"SELECT a, bc", 11, "b"},
      {"SELECT a, bc ", 12, "bc"},
      // The text ends well before the end of the source: left alone.
      {"SELECT a, bc FROM t", 11, "bc"},
      {"SELECT a, bc  ", 11, "bc"},
      // An end past the source is held to it.
      {"SELECT x", 99, "x"},
  };
  for (const Case& c : cases) {
    auto* s = One<ast::SelectStmt>(c.sql);
    ASSERT_NE(s, nullptr) << c.sql;
    setLastSelectFieldText(parser, s, c.end);
    EXPECT_EQ(s->Fields->Fields.back()->Text(), c.want) << c.sql;
  }
  // Only a plain SELECT is repaired.
  auto* s = One<ast::SelectStmt>("SELECT a, bc");
  s->Kind = ast::SelectStmtKindValues;
  setLastSelectFieldText(parser, s, 11);
  EXPECT_EQ(s->Fields->Fields.back()->Text(), "bc");
  setLastSelectFieldText(parser, nullptr, 0);
}

}  // namespace
}  // namespace quorin::oracle_parser
