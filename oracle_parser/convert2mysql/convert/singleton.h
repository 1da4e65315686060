// The strategy registry: one strategy record per target dialect name, built
// once on first use and read without locks afterwards.
#pragma once

#include <string_view>

#include "common/convert/registry.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

class Singleton {
 public:
  // The record of a target dialect name (exact match), or null.
  const ConvHandle* Find(std::string_view targetDialect) const {
    return HandlerMap.Find(targetDialect);
  }

 private:
  friend const Singleton& GetInstance();
  common::convert::HandlerRegistry<ConvHandle> HandlerMap;
};

const Singleton& GetInstance();

}  // namespace quorin::oracle_parser::convert2mysql::convert
