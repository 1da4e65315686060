#include "oracle_parser/convert2postgres/convert/target_row.h"

#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace {

Ora2PgRow makeOra2PgRow(int32_t code) {
  Ora2PgRow r;
  static_cast<common::convert::TargetRow&>(r) = common::convert::TargetRowOf(code);
  r.NumberReplaceInteger = code == common::constant::POSTGRESQL;
  r.IntersectBindsTighter = true;
  return r;
}

using Ora2PgRows = common::convert::TargetRows<Ora2PgRow, makeOra2PgRow>;

}  // namespace

const Ora2PgRow& Ora2PgRowOf(int64_t code) { return Ora2PgRows::Of(code); }

}  // namespace quorin::oracle_parser::convert2postgres::convert
