// The strategy registry: one record per target dialect name, built once on
// first use and read without locks afterwards.
#pragma once

#include <string_view>

#include "common/convert/registry.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

class Singleton {
 public:
  // The record of a target dialect name (exact match), or null.
  const ConvHandle* Find(std::string_view targetDialect) const;

 private:
  friend const Singleton& GetInstance();
  common::convert::HandlerRegistry<ConvHandle> HandlerMap;
};

const Singleton& GetInstance();

}  // namespace quorin::mysql_parser::convert2mysql::convert
