// Helpers of the registry tests.
#pragma once

#include <string>
#include <vector>

#include "common/rewrite/metas_base.h"

namespace quorin::common::rewrite::testutil {

// The keys of an ordered map in order.
template <class V>
std::vector<std::string> keys(const OrderedMap<V>& m) {
  std::vector<std::string> out;
  for (const auto& kv : m) out.push_back(kv.first);
  return out;
}

}  // namespace quorin::common::rewrite::testutil
