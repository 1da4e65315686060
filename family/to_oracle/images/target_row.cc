#include "family/to_oracle/images/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::family::to_oracle::images {
namespace {

DmlImageRow makeDmlImageRow(int32_t code) {
  using namespace common::constant;
  DmlImageRow r;
  switch (code) {
    case BREVANE_ORACLE:
    case OCEAN_BASE_ORACLE:
    case ORACLE:
    case GOLDENDB_ORACLE:
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
    case ORACLE_19C:
      r.EmptyStringIsNull = true;
      break;
    case DM:
      r.DmlImageManyTables = true;
      break;
    default:
      break;
  }
  return r;
}

using DmlImageRows = common::convert::TargetRows<DmlImageRow, makeDmlImageRow>;

}  // namespace

const DmlImageRow& DmlImageRowOf(int64_t code) { return DmlImageRows::Of(code); }

}  // namespace quorin::family::to_oracle::images
