#include "oracle_parser/visitor/oracle_source_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::oracle_parser::visitor {
namespace {

OracleSourceRow makeOracleSourceRow(int32_t code) {
  OracleSourceRow r;
  r.TypeLengthScaleInRange = code == common::constant::GAUSSDB_ORACLE;
  r.ScanCountsBitAnd = code == common::constant::OCEAN_BASE_MYSQL;
  return r;
}

using OracleSourceRows = common::convert::TargetRows<OracleSourceRow, makeOracleSourceRow>;

}  // namespace

const OracleSourceRow& OracleSourceRowOf(int64_t code) { return OracleSourceRows::Of(code); }

}  // namespace quorin::oracle_parser::visitor
