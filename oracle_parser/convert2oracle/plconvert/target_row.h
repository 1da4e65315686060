// The PL/SQL converter's row of one target: every decision it makes by
// target, one field each, one row per dialect code, built once.
#pragma once

#include <cstdint>

namespace quorin::oracle_parser::convert2oracle::plconvert {

struct PlConvertRow {
  // FOR i IN REVERSE a..b prints its bounds swapped (b..a).
  bool PlsqlReverseSwapsBounds = false;
  // A FOR loop's range is kept as parsed, unconverted.
  bool PlsqlForControlAsWritten = false;
  // EXECUTE IMMEDIATE text stays as written (only TABLESPACE clauses may go).
  bool PlsqlDynamicSqlAsWritten = false;
  // CREATE PROCEDURE, CREATE FUNCTION and PACKAGE BODY go out converted, as
  // blocks and triggers do (else as parsed, their bodies checked).
  bool PlsqlUnitsConverted = false;
};

// The row of a target code; an unknown code has a row of defaults.
const PlConvertRow& PlConvertRowOf(int64_t code);

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
