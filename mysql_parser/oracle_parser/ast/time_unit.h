// Date and time units of EXTRACT, date arithmetic, INTERVAL literals and
// interval window frames and SYSTEM_TIME partitions.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/time_unit.h"

#include "common/errors/error.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// Tags this tree's unit type.
struct TimeUnitTag {};
using TimeUnitType = common::ast::TimeUnits<TimeUnitTag>::TimeUnitType;
using enum common::ast::TimeUnits<TimeUnitTag>::TimeUnitType;

// The unit's keyword; empty for TimeUnitInvalid and values outside the enumeration.
std::string_view String(TimeUnitType u);
// The unit as a span in nanoseconds; MONTH, QUARTER and YEAR are no constant
// span and the compound units are not supported (both fail).
Result<int64_t> Duration(TimeUnitType u);

}  // namespace quorin::mysql_parser::oracle_parser::ast
