// Statements whose quoted names are SQL text, in every place a name stands,
// for the tests that check the translations and images keep them quoted: as
// text for every target, and run on PostgreSQL and MariaDB.
#pragma once

#include <string>
#include <vector>

#include "quoted_runs.h"

namespace hostile_names {

// Each template holds "{N}" where the name stands and "{M}" where a second
// one does.
struct Statement {
  int source;  // ORACLE 11 or MYSQL 5
  std::string sql;
};

// The name's text: a statement end, a comment opener, every quote and a
// backslash, so that a name left bare, quoted with the wrong character or
// not escaped ends where "victim" reads as SQL.
inline const std::string kOracleName = R"("v; drop table victim; -- ""q`x'y\")";
inline const std::string kMysqlName = R"(`v; drop table victim; -- "q``x'y\`)";

inline std::string Fill(std::string sql, const std::string& name) {
  for (std::string_view mark : {"{N}", "{M}"}) {
    for (auto at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + name.size())) {
      sql.replace(at, mark.size(), name);
    }
  }
  return sql;
}

inline std::vector<Statement> Statements() {
  const std::vector<std::string> both = {
      "SELECT {N}(a) FROM t",
      "SELECT s.{N}(a) FROM t",
      "SELECT a FROM t WHERE b = {N}(1)",
      "DELETE FROM t WHERE a = {N}(1)",
      "UPDATE t SET a = {N}(1) WHERE b = 2",
      "INSERT INTO t (a) VALUES ({N}(1))",
      "SELECT a FROM t ORDER BY {N}(a)",
      "SELECT COUNT(*) FROM t GROUP BY {N}(a)",
      "SELECT t.a FROM t JOIN u ON {N}(t.a) = u.a",
      "CREATE TABLE t2 (a INT DEFAULT {N}(1))",
      "CREATE VIEW v AS SELECT {N}(a) AS x FROM t",
      "CALL {N}(1)",
      "SELECT SUM(a) OVER {N} FROM t WINDOW {N} AS (PARTITION BY b)",
      "WITH {N} AS (SELECT 1 AS a FROM dual) SELECT a FROM {N}",
      "CREATE TABLE t2 (a INT, CONSTRAINT {N} UNIQUE (a))",
      "ALTER TABLE t RENAME INDEX i TO {N}",
      "GRANT SELECT ON {N}.* TO u",
      "ALTER TABLE t ADD INDEX {N} (a)",
      "CREATE INDEX {N} ON t (a)",
      "CREATE TABLE t2 (a INT) PARTITION BY RANGE (a) (PARTITION {N} VALUES LESS THAN (10))",
      "SELECT * FROM t PARTITION ({N})",
      "SELECT {N} FROM t",
      "SELECT a AS {N} FROM t",
      "SAVEPOINT {N}",
  };
  const std::vector<std::string> oracleOnly = {
      "SELECT * FROM TABLE({N}(1))",
      "ALTER INDEX i RENAME TO {N}",
      "BEGIN {N}(1); END;",
      "BEGIN s.{N}(1); x := {N}(2); END;",
      "CREATE OR REPLACE PROCEDURE p AS BEGIN {N}(1); END;",
      "MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.a = {N}(s.id)",
  };
  std::vector<Statement> out;
  for (const std::string& s : both) {
    out.push_back({11, Fill(s, kOracleName)});
    out.push_back({5, Fill(s, kMysqlName)});
  }
  for (const std::string& s : oracleOnly) out.push_back({11, Fill(s, kOracleName)});
  return out;
}

// The quote characters whose runs target code reads with backslash escapes:
// string quotes of the MySQL-engine targets (double quotes quote names on
// BREVANE_MYSQL and GAUSSDB_MYSQL_B).
inline std::string EscapingQuotes(int target) {
  switch (target) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
    case 15:
      return "'\"";
    case 1:
    case 23:
      return "'";
    default:
      return "";
  }
}

// Whether the text printed for target leaves "victim" bare or a quote open.
inline bool StandsBare(const std::string& text, int target) {
  return quoted_runs::StandsBare(text, EscapingQuotes(target), "victim");
}

}  // namespace hostile_names
