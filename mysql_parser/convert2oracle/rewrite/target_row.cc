#include "mysql_parser/convert2oracle/rewrite/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::mysql_parser::convert2oracle::rewrite {
namespace {

MysqlImageRow makeMysqlImageRow(int32_t code) {
  using namespace common::constant;
  MysqlImageRow r;
  r.Image.EmptyStringIsNull = family::to_oracle::images::DmlImageRowOf(code).EmptyStringIsNull;
  switch (code) {
    case OCEAN_BASE_ORACLE:
    case ORACLE_19C:
      r.ManyTables = true;
      r.KeyForm = true;
      break;
    case GAUSSDB500_ORACLE:
      r.ManyTables = true;
      r.DeleteTargetList = true;
      break;
    default:
      break;
  }
  r.Image.DmlImageManyTables = r.ManyTables;
  return r;
}

using MysqlImageRows = common::convert::TargetRows<MysqlImageRow, makeMysqlImageRow>;

}  // namespace

const MysqlImageRow& MysqlImageRowOf(int64_t code) { return MysqlImageRows::Of(code); }

}  // namespace quorin::mysql_parser::convert2oracle::rewrite
