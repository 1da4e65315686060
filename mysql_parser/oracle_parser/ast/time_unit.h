// Date and time units of EXTRACT, date arithmetic, INTERVAL literals and
// interval window frames and SYSTEM_TIME partitions.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/errors/error.h"

namespace quorin::mysql_parser::oracle_parser::ast {

enum TimeUnitType : int64_t {
  TimeUnitInvalid = 0,
  TimeUnitMicrosecond,
  TimeUnitSecond,
  TimeUnitMinute,
  TimeUnitHour,
  TimeUnitDay,
  TimeUnitWeek,
  TimeUnitMonth,
  TimeUnitQuarter,
  TimeUnitYear,
  TimeUnitSecondMicrosecond,
  TimeUnitMinuteMicrosecond,
  TimeUnitMinuteSecond,
  TimeUnitHourMicrosecond,
  TimeUnitHourSecond,
  TimeUnitHourMinute,
  TimeUnitDayMicrosecond,
  TimeUnitDaySecond,
  TimeUnitDayMinute,
  TimeUnitDayHour,
  TimeUnitYearMonth,
  TimeUnitEpoch,
};

// The unit's keyword; empty for TimeUnitInvalid and values outside the enumeration.
std::string_view String(TimeUnitType u);
// The unit as a span in nanoseconds; MONTH, QUARTER and YEAR are no constant
// span and the compound units are not supported (both fail).
Result<int64_t> Duration(TimeUnitType u);

}  // namespace quorin::mysql_parser::oracle_parser::ast
