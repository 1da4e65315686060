#include "oracle_parser/convert2oracle/plconvert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::oracle_parser::convert2oracle::plconvert {
namespace {

PlConvertRow makePlConvertRow(int32_t code) {
  using namespace common::constant;
  PlConvertRow r;
  r.PlsqlReverseSwapsBounds = code == GAUSSDB_ORACLE || code == TDSQL_PG_ORACLE;
  r.PlsqlForControlAsWritten = code == OCEAN_BASE_ORACLE;
  r.PlsqlDynamicSqlAsWritten = code == OCEAN_BASE_ORACLE;
  r.PlsqlUnitsConverted = code == GAUSSDB_ORACLE || code == TDSQL_PG_ORACLE;
  return r;
}

using PlConvertRows = common::convert::TargetRows<PlConvertRow, makePlConvertRow>;

}  // namespace

const PlConvertRow& PlConvertRowOf(int64_t code) { return PlConvertRows::Of(code); }

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
