#include "script_split.h"

#include <gtest/gtest.h>

namespace samples {
namespace {

std::vector<std::string> texts(const std::vector<Unit>& units) {
  std::vector<std::string> out;
  for (const Unit& u : units) out.push_back(u.text);
  return out;
}

TEST(SplitSqlPlus, ClientLinesAreNotSent) {
  SqlPlusScript s = SplitSqlPlus(
      "rem a remark; with a semicolon\n"
      "SET FEEDBACK 1\n"
      "Prompt ****** Creating t ....\n"
      "CREATE TABLE t (a NUMBER);\n"
      "/\n"
      "SET TRANSACTION READ ONLY;\n"
      "-- a comment; too\n"
      "COMMENT ON TABLE t\n"
      "IS 'x; y\n"
      "/ z';\n"
      "SELECT 1 FROM dual\n"
      "/\n");
  EXPECT_EQ(texts(s.units),
            (std::vector<std::string>{"CREATE TABLE t (a NUMBER)", "SET TRANSACTION READ ONLY",
                                      "COMMENT ON TABLE t\nIS 'x; y\n/ z'", "SELECT 1 FROM dual"}));
  EXPECT_TRUE(s.plsqlUnits.empty());
  ASSERT_EQ(s.units.size(), 4u);
  EXPECT_EQ(s.units[0].line, 4);
  EXPECT_EQ(s.units[2].line, 8);
  EXPECT_EQ(s.units[2].kind, "COMMENT ON TABLE");
  EXPECT_EQ(s.units[3].line, 11);
}

TEST(SplitSqlPlus, PlainDmlBlockIsSplitOtherBlocksAreWhole) {
  SqlPlusScript s = SplitSqlPlus(
      "BEGIN\n"
      "  INSERT INTO t VALUES (1, 'a;b');\n"
      "\n"
      "  UPDATE t SET a = 2;\n"
      "END;\n"
      "/\n"
      "DECLARE\n"
      "  v VARCHAR2(10);\n"
      "BEGIN\n"
      "  v := 'x';\n"
      "  INSERT INTO t VALUES (3, v);\n"
      "END;\n"
      "/\n"
      "BEGIN\n"
      "  INSERT INTO t VALUES (4, 'd');\n"
      "EXCEPTION WHEN OTHERS THEN NULL;\n"
      "END;\n"
      "/\n"
      "CREATE OR REPLACE TRIGGER tr\n"
      "  BEFORE INSERT ON t\n"
      "BEGIN\n"
      "  p;\n"
      "END tr;\n"
      "/\n"
      "COMMIT;\n");
  ASSERT_EQ(s.units.size(), 6u);
  EXPECT_EQ(s.units[0].text, "INSERT INTO t VALUES (1, 'a;b')");
  EXPECT_EQ(s.units[0].line, 2);
  EXPECT_EQ(s.units[1].text, "UPDATE t SET a = 2");
  EXPECT_EQ(s.units[1].line, 4);
  EXPECT_EQ(s.units[1].kind, "UPDATE");
  EXPECT_TRUE(s.units[2].plsql);
  EXPECT_EQ(s.units[2].kind, "BLOCK");
  EXPECT_EQ(s.units[2].line, 7);
  EXPECT_EQ(s.units[2].text.substr(s.units[2].text.size() - 4), "END;");
  EXPECT_TRUE(s.units[3].plsql);
  EXPECT_EQ(s.units[4].text,
            "CREATE OR REPLACE TRIGGER tr\n  BEFORE INSERT ON t\nBEGIN\n  p;\nEND tr;");
  EXPECT_EQ(s.units[4].kind, "CREATE TRIGGER");
  EXPECT_EQ(s.units[5].text, "COMMIT");
  ASSERT_EQ(s.plsqlUnits.size(), 4u);
  EXPECT_EQ(s.plsqlUnits[0].line, 1);
  EXPECT_EQ(s.plsqlUnits[0].text.substr(0, 5), "BEGIN");
  EXPECT_EQ(s.plsqlUnits[3].kind, "CREATE TRIGGER");
}

TEST(SplitMysql, DelimiterCommentsAndExecutableComments) {
  std::vector<Unit> u = SplitMysql(
      "-- a comment; here\n"
      "# another;\n"
      "SET @x = 1; /* plain; */\n"
      "CREATE TABLE t (\n"
      "  a INT, -- the key;\n"
      "  /*!50705 g GEOMETRY NOT NULL,*/\n"
      "  b VARCHAR(9) DEFAULT 'it''s;\\';'\n"
      ");\n"
      "/*!50610 ALTER TABLE t ENGINE=InnoDB */;\n"
      "DELIMITER ;;\n"
      "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW BEGIN\n"
      "  INSERT INTO u VALUES (new.a);\n"
      "END;;\n"
      "delimiter ;\n"
      "SELECT `a;b` FROM t;\n");
  ASSERT_EQ(u.size(), 5u);
  EXPECT_EQ(u[0].text, "SET @x = 1");
  EXPECT_EQ(u[0].line, 3);
  EXPECT_EQ(u[1].text,
            "CREATE TABLE t (\n  a INT,  \n  /*!50705 g GEOMETRY NOT NULL,*/\n"
            "  b VARCHAR(9) DEFAULT 'it''s;\\';'\n)");
  EXPECT_EQ(u[1].line, 4);
  EXPECT_EQ(u[2].text, "/*!50610 ALTER TABLE t ENGINE=InnoDB */");
  EXPECT_EQ(u[2].kind, "ALTER TABLE");
  EXPECT_EQ(u[3].text,
            "CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW BEGIN\n  INSERT INTO u VALUES "
            "(new.a);\nEND");
  EXPECT_EQ(u[3].line, 11);
  EXPECT_EQ(u[4].text, "SELECT `a;b` FROM t");
}

TEST(KindOf, LeadingKeywords) {
  EXPECT_EQ(KindOf("CREATE OR REPLACE VIEW v AS SELECT 1"), "CREATE VIEW");
  EXPECT_EQ(KindOf("CREATE DEFINER=CURRENT_USER SQL SECURITY INVOKER VIEW v AS SELECT 1"),
            "CREATE VIEW");
  EXPECT_EQ(KindOf("create unique index i on t (a)"), "CREATE INDEX");
  EXPECT_EQ(KindOf("CREATE PACKAGE BODY p AS END;"), "CREATE PACKAGE BODY");
  EXPECT_EQ(KindOf("DROP TABLE IF EXISTS a, b"), "DROP TABLE");
  EXPECT_EQ(KindOf("comment on column t.a is 'x'"), "COMMENT ON COLUMN");
  EXPECT_EQ(KindOf("UNLOCK TABLES"), "UNLOCK TABLES");
  EXPECT_EQ(KindOf("/*!40000 ALTER TABLE `t` DISABLE KEYS */"), "ALTER TABLE");
  EXPECT_EQ(KindOf("insert into t values (1)"), "INSERT");
}

}  // namespace
}  // namespace samples
