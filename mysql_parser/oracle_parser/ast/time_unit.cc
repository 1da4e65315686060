#include "mysql_parser/oracle_parser/ast/time_unit.h"

#include "common/errors/errors.h"

namespace quorin::mysql_parser::oracle_parser::ast {

std::string_view String(TimeUnitType u) { return common::ast::TimeUnitName(u); }

Result<int64_t> Duration(TimeUnitType u) {
  constexpr int64_t second = 1000000000;
  switch (u) {
    case TimeUnitMicrosecond:
      return 1000;
    case TimeUnitSecond:
      return second;
    case TimeUnitMinute:
      return 60 * second;
    case TimeUnitHour:
      return 3600 * second;
    case TimeUnitDay:
      return 86400 * second;
    case TimeUnitWeek:
      return 7 * 86400 * second;
    case TimeUnitMonth:
    case TimeUnitQuarter:
    case TimeUnitYear:
      return std::unexpected(
          common::errors::Errorf("%s 不是一个恒定的时间间隔，不能在这里使用", String(u)));
    default:
      return std::unexpected(
          common::errors::Errorf("%s 是一个复合时间单位，目前尚不支持", String(u)));
  }
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
