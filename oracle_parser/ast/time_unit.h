// Date and time units of EXTRACT, date arithmetic, INTERVAL literals and
// interval window frames.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::oracle_parser::ast {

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

}  // namespace quorin::oracle_parser::ast
