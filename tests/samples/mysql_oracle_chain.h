// MySQL text through the Oracle family onto PostgreSQL: MYSQL -> ORACLE_19C,
// then that Oracle text ORACLE -> POSTGRESQL, each step through
// QuorinTransformPro, and the PostgreSQL text run on the server of
// tests/db/run.sh. The sample-schema host feeds it script units; a case host
// can feed it case texts the same way. The first step learns the tables of
// the CREATE TABLE statements it translates (the converter's registry), so
// that the statements after them read their column types.
#pragma once

#include <libpq-fe.h>

#include <string>

#include "common/constant/db_type.h"
#include "db_clients.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace samples {

struct ChainAnswer {
  TextAnswer oracle;    // MYSQL -> ORACLE_19C
  TextAnswer postgres;  // ORACLE -> POSTGRESQL of oracle's text, when that step succeeded
  bool ok() const { return oracle.state == "00000" && postgres.state == "00000"; }
  // The answer of the step that refused, or the last one.
  const TextAnswer& last() const { return oracle.state == "00000" ? postgres : oracle; }
  // Which step refused: "ORACLE_19C", "POSTGRESQL", or "" when none did.
  const char* refusedAt() const {
    if (oracle.state != "00000") return "ORACLE_19C";
    return postgres.state != "00000" ? "POSTGRESQL" : "";
  }
};

class MysqlOracleChain {
 public:
  explicit MysqlOracleChain(const QuorinApi& api) : api_(api) {}

  ChainAnswer Translate(const std::string& mysql, char mode = '0') const {
    using quorin::common::constant::DbTypeCodeOf;
    ChainAnswer a;
    a.oracle = step(DbTypeCodeOf("MYSQL"), DbTypeCodeOf("ORACLE_19C"), mysql, mode);
    if (a.oracle.state == "00000") {
      a.postgres =
          step(DbTypeCodeOf("ORACLE"), DbTypeCodeOf("POSTGRESQL"), a.oracle.targetSql, mode);
    }
    return a;
  }

  // Runs a translated answer's PostgreSQL text: the server's error, or "".
  static std::string Run(PGconn* pg, const ChainAnswer& a) {
    if (!a.ok()) return "not translated";
    return dbclient::pgExec(pg, a.postgres.targetSql);
  }

 private:
  TextAnswer step(int source, int target, const std::string& sql, char mode) const {
    std::string req = TextRequest(source, target, sql, mode);
    return ParseTextAnswer(Take(api_, api_.QuorinTransformPro(req.data())));
  }

  const QuorinApi& api_;
};

}  // namespace samples
