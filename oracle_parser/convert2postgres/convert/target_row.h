// The PostgreSQL converter's row of one target: every decision the converter
// makes by target, one field each, one row per dialect code, built once. A
// new fact is a new field filled in target_row.cc.
#pragma once

#include <cstdint>

#include "common/convert/target_row.h"

namespace quorin::oracle_parser::convert2postgres::convert {

struct Ora2PgRow : common::convert::TargetRow {
  // quorin.datatype.number.replace.integer turns every NUMBER into int.
  bool NumberReplaceInteger = false;
  // INTERSECT binds tighter than UNION and EXCEPT, where Oracle applies the
  // set operators left to right.
  bool IntersectBindsTighter = false;
};

// The row of a target code; an unknown code has a row of defaults.
const Ora2PgRow& Ora2PgRowOf(int64_t code);

}  // namespace quorin::oracle_parser::convert2postgres::convert
