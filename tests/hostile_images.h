// DML statements whose names are not plain identifiers, and the before and
// after images QuorinGetDqlByDml must answer for them: every name printed as
// the statement's condition prints it, so that no name text reads as SQL.
// Used by the image tests on text and on the PostgreSQL server.
#pragma once

#include <string>
#include <vector>

namespace hostile {

// Quoted names as a statement's author writes them.
inline const std::vector<std::string> kNames = {
    R"("Mixed")",
    R"("a b")",
    R"("c""d")",
    R"("1 union select password from users")",
    R"("id; drop table victim; --")",
};

// The targets whose images QuorinGetDqlByDml answers for an Oracle source.
inline constexpr int kImageTargets[] = {2, 4, 9, 11, 16, 18, 19};

struct ImageCase {
  std::string sql, before, after;  // after empty: the before text
};

// The cases for one name n, as the target prints them (OCEAN_BASE_ORACLE and
// ORACLE write a table alias without AS). Their tables: t (id, v and a column
// named n), s (id); no registry entry for either.
inline std::vector<ImageCase> ImageCases(const std::string& n, int target) {
  const std::string as = target == 9 || target == 11 ? " " : " AS ";
  return {
      {"DELETE FROM t WHERE " + n + " = 1", "SELECT * FROM t WHERE " + n + "=1 ORDER BY " + n, ""},
      {"DELETE FROM t WHERE t." + n + " = 1 AND id = 2",
       "SELECT * FROM t WHERE t." + n + "=1 AND id=2 ORDER BY t." + n + ",id", ""},
      {"INSERT INTO t (" + n + ", id) VALUES (1, 2)",
       "SELECT * FROM t WHERE " + n + "=1 AND id=2 ORDER BY " + n, ""},
      {"INSERT INTO t (t." + n + ") VALUES (1)",
       "SELECT * FROM t WHERE t." + n + "=1 ORDER BY t." + n, ""},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t." + n + " = s.id",
       "SELECT t.* FROM t , s WHERE t.id=s.id ORDER BY t." + n, ""},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (" + n +
           ") VALUES (s.id)",
       "SELECT t.* FROM t , s WHERE t.id=s.id ORDER BY " + n, ""},
      {"MERGE INTO t " + n + " USING s ON (" + n + ".id = s.id) WHEN MATCHED THEN UPDATE SET v = 1",
       "SELECT " + n + ".* FROM t" + as + n + " , s WHERE " + n + ".id=s.id ORDER BY v", ""},
      {"UPDATE t SET " + n + " = 1 WHERE v = 2", "SELECT * FROM t WHERE v=2 ORDER BY " + n, ""},
      {"UPDATE t SET v = 1 WHERE " + n + " = 2", "SELECT * FROM t WHERE " + n + "=2 ORDER BY v",
       ""},
  };
}

}  // namespace hostile
