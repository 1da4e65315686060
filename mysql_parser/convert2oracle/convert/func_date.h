// Handlers of the clock, timestamp and date-arithmetic calls.
#pragma once

#include <span>

#include "common/convert/func_table.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The rows of the date and time calls, for both function tables.
std::span<const common::convert::FuncRow<FuncHandler>> DateFuncRows();
// The rows of the interval literals (IntervalFuncCallExpr).
std::span<const common::convert::FuncRow<FuncHandler>> IntervalFuncRows();

}  // namespace quorin::mysql_parser::convert2oracle::convert
