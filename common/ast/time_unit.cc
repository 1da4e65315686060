#include "common/ast/time_unit.h"

#include <array>
#include <cstddef>

namespace quorin::common::ast {
namespace {

constexpr std::array<std::string_view, 22> unitNames = {
    "",
    "MICROSECOND",
    "SECOND",
    "MINUTE",
    "HOUR",
    "DAY",
    "WEEK",
    "MONTH",
    "QUARTER",
    "YEAR",
    "SECOND_MICROSECOND",
    "MINUTE_MICROSECOND",
    "MINUTE_SECOND",
    "HOUR_MICROSECOND",
    "HOUR_SECOND",
    "HOUR_MINUTE",
    "DAY_MICROSECOND",
    "DAY_SECOND",
    "DAY_MINUTE",
    "DAY_HOUR",
    "YEAR_MONTH",
    "EPOCH",
};

}  // namespace

std::string_view TimeUnitName(int64_t u) {
  if (u < 0 || static_cast<std::size_t>(u) >= unitNames.size()) return {};
  return unitNames[static_cast<std::size_t>(u)];
}

}  // namespace quorin::common::ast
