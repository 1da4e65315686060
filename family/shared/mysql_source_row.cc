#include "family/shared/mysql_source_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::family::shared {
namespace {

namespace constant = common::constant;

MysqlSourceFacts makeFacts(int32_t code) {
  MysqlSourceFacts r;
  switch (code) {
    case constant::DM:
      r.ColumnTypeReplacedFromConfig = true;
      r.PartitionsViewInSchema = true;
      r.ReplaceAsMerge = true;
      break;
    case constant::OCEAN_BASE_ORACLE:
      r.ColumnTypeReplacedFromConfig = true;
      r.PartitionsViewInSchema = true;
      r.FlushAsReplaceSql = true;
      r.ReplaceAsMerge = true;
      break;
    case constant::GAUSSDB_ORACLE:
      r.ColumnTypeReplacedFromConfig = true;
      r.PipesAsOr = true;
      r.PartitionsViewInSchema = true;
      r.FlushAsReplaceSql = true;
      break;
    case constant::GAUSSDB500_ORACLE:
      r.ColumnTypeReplacedFromConfig = true;
      r.PipesAsOr = true;
      r.FlushAsReplaceSql = true;
      break;
    case constant::ORACLE_19C:
      r.ReplaceAsMerge = true;
      break;
    case constant::GOLDENDB_MYSQL:
      r.PipesAsOr = true;
      r.ReplaceAsMerge = true;
      break;
    case constant::GAUSSDB_MYSQL_B:
      r.ColumnTypeReplacedFromConfig = true;
      r.PartitionsViewInSchema = true;
      r.FlushAsReplaceSql = true;
      break;
    default:
      break;
  }
  return r;
}

using Rows = common::convert::TargetRows<MysqlSourceFacts, makeFacts>;

}  // namespace

const MysqlSourceFacts& MysqlSourceFactsOf(int64_t code) { return Rows::Of(code); }

}  // namespace quorin::family::shared
