// Date and time units of EXTRACT, date arithmetic, interval window frames
// and INTERVAL partitions.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// Tags this tree's unit type.
struct TimeUnitTag {};
using TimeUnitType = common::ast::TimeUnits<TimeUnitTag>::TimeUnitType;
using enum common::ast::TimeUnits<TimeUnitTag>::TimeUnitType;

// The unit's keyword; empty for TimeUnitInvalid and values outside the enumeration.
std::string_view String(TimeUnitType u);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
