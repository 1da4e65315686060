// Date and time units shared by the parser trees: EXTRACT, date arithmetic,
// INTERVAL literals and interval window frames.
//
// Each tree takes its own unit type from TimeUnits<its tag>, so the trees'
// units stay apart while the enumeration and its keywords are one.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::common::ast {

template <class Tree>
struct TimeUnits {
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
};

// The unit's keyword; empty for 0 (no unit) and codes outside the enumeration.
std::string_view TimeUnitName(int64_t u);

}  // namespace quorin::common::ast
