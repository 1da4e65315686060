#include "common/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::common::convert {
namespace {

TargetRow makeTargetRow(int32_t code) {
  TargetRow r;
  r.Code = code;
  r.Print = format::DialectRowOf(code);
  if (constant::IsValidDbType(code))
    r.Name = constant::GetDbTypeName(static_cast<constant::DbType>(code));
  r.TableAliasWithoutAs = code == constant::OCEAN_BASE_ORACLE || code == constant::ORACLE ||
                          code == constant::ORACLE_19C;
  r.DropTableKeepsIfExists = code == constant::GAUSSDB_ORACLE ||
                             code == constant::GAUSSDB500_ORACLE ||
                             code == constant::GAUSSDB_MYSQL_B;
  return r;
}

using SharedRows = TargetRows<TargetRow, makeTargetRow>;

}  // namespace

const TargetRow& TargetRowOf(int32_t code) { return SharedRows::Of(code); }

const TargetRow& TargetRowOf(int64_t code) { return SharedRows::Of(code); }

const TargetRow& TargetRowOf(std::string_view name) {
  return TargetRowOf(constant::DbTypeCodeOf(name));
}

}  // namespace quorin::common::convert
