// The function table's rows of the Oracle functions MySQL text may call.
#pragma once

#include <span>

#include "common/convert/func_table.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

std::span<const common::convert::FuncRow<FuncHandlerFn>> OracleFuncRows();

}  // namespace quorin::mysql_parser::convert2mysql::convert
