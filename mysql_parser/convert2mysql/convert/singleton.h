// The strategy registry: one record per target dialect name, built once on
// first use and read without locks afterwards.
#pragma once

#include <string_view>

#include "common/convert/registry.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// The records by exact target dialect name.
using Singleton = common::convert::HandlerRegistry<ConvHandle>;

const Singleton& GetInstance();

}  // namespace quorin::mysql_parser::convert2mysql::convert
