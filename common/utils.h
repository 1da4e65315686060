// Random digit strings for generated table, column and constraint names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "common/errors/error.h"

namespace quorin::common {

// length decimal digits, each drawn uniformly from the system's cryptographic
// random source. A failed draw fails the call.
Result<std::string> RandomString(int64_t length);

// RandomString(length) and true when quorin.table.column.name.random, read
// through the session handle, is on; otherwise "1243568709" and false.
Result<std::pair<std::string, bool>> RandomUniqueDigitString(int64_t length, uint64_t handle);

// RandomString over another byte source (fill answers false when it fails).
Result<std::string> RandomStringFrom(int64_t length,
                                     const std::function<bool(uint8_t* buf, size_t n)>& fill);

}  // namespace quorin::common
