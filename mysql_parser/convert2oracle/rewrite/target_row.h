// The MySQL-source image rewrite's row of one target: every decision it
// makes by target, one field each, one row per dialect code, built once.
#pragma once

#include <cstdint>

#include "family/to_oracle/images/target_row.h"

namespace quorin::mysql_parser::convert2oracle::rewrite {

struct MysqlImageRow {
  // What the shared image pieces read: EmptyStringIsNull as the Oracle
  // route has it; DmlImageManyTables from ManyTables.
  family::to_oracle::images::DmlImageRow Image;
  // A row image may read a statement over several table names.
  bool ManyTables = false;
  // A MERGE with an insert clause reads the target by the inserted keys,
  // and an INSERT ... SELECT reads the target by the query's key fields.
  bool KeyForm = false;
  // A DELETE that keeps a target list reads each deleted table's wildcard.
  bool DeleteTargetList = false;
};

// The row of a target code; an unknown code has a row of defaults.
const MysqlImageRow& MysqlImageRowOf(int64_t code);

}  // namespace quorin::mysql_parser::convert2oracle::rewrite
