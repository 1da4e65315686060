/*
 * Derives per-target routing flags for Oracle and MySQL text by comparing the target code with
 * known constants; the lookups reach these builders through TargetRows.
 */
#include "entry/trans/route_rows.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::entry::trans {
namespace {

namespace constant = common::constant;

// A code equal to none of these constants leaves every flag false.
OracleRouteRow makeOracleRow(int32_t code) {
  OracleRouteRow r;
  r.AnsweredSourceDropsTablespace = code == constant::OCEAN_BASE_ORACLE;
  r.PlsqlAsWritten = code == constant::ORACLE_19C;
  r.QQuoteStrings = code == constant::GAUSSDB_ORACLE;
  return r;
}

MysqlRouteRow makeMysqlRow(int32_t code) {
  MysqlRouteRow r;
  // Holds for both GaussDB codes, unlike QQuoteStrings, which GAUSSDB500_ORACLE does not get.
  r.AnalysesMysqlAsOracle = code == constant::GAUSSDB_ORACLE || code == constant::GAUSSDB500_ORACLE;
  r.MysqlRouteDoubleQuotesNames = code == constant::BREVANE_MYSQL;
  return r;
}

}  // namespace

const OracleRouteRow& OracleRouteRowOf(int64_t code) {
  return common::convert::TargetRows<OracleRouteRow, makeOracleRow>::Of(code);
}

const MysqlRouteRow& MysqlRouteRowOf(int64_t code) {
  return common::convert::TargetRows<MysqlRouteRow, makeMysqlRow>::Of(code);
}

}  // namespace quorin::entry::trans
