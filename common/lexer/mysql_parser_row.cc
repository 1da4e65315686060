#include "common/lexer/mysql_parser_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::common::lexer {
namespace {

MysqlParserRow makeMysqlParserRow(int32_t code) {
  using namespace constant;
  MysqlParserRow r;
  r.MysqlAddColumnKeepsPosition =
      code == GAUSSDB_MYSQL || code == GAUSSDB_MYSQL_B || code == GOLDENDB_MYSQL;
  r.MysqlDoubleColonCast = code == BREVANE_MYSQL;
  r.MysqlUnsignedIntegerFlag = code == DM;
  r.MysqlParenOperandDropsOrderBy = code == OCEAN_BASE_ORACLE;
  return r;
}

using MysqlParserRows = convert::TargetRows<MysqlParserRow, makeMysqlParserRow>;

}  // namespace

const MysqlParserRow& MysqlParserRowOf(int64_t code) { return MysqlParserRows::Of(code); }

}  // namespace quorin::common::lexer
