// The driver's rows of a source-target pair: what the route of a source's
// text decides by target, one field each, one row per target code, built
// once. A source with facts of its own gets a row type of its own here.
#pragma once

#include <cstdint>

namespace quorin::entry::trans {

// Oracle text translated for a target.
struct OracleRouteRow {
  // A statement answered as written loses its TABLESPACE clauses when
  // quorin.remove.tablespace is on.
  bool AnsweredSourceDropsTablespace = false;
  // A PL/SQL block is answered as written.
  bool PlsqlAsWritten = false;
  // The text is scanned with q'[...]' strings.
  bool QQuoteStrings = false;
};

// MySQL text translated for a target.
struct MysqlRouteRow {
  // The text is analysed as Oracle text (table names, statement type).
  bool AnalysesMysqlAsOracle = false;
  // The route's default printing flags double-quote names too.
  bool MysqlRouteDoubleQuotesNames = false;
};

// The rows of a target code; an unknown code has rows of defaults.
const OracleRouteRow& OracleRouteRowOf(int64_t code);
const MysqlRouteRow& MysqlRouteRowOf(int64_t code);

}  // namespace quorin::entry::trans
