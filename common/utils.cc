#include "common/utils.h"

#include <sys/random.h>

#include <cerrno>

#include "common/errors/errors.h"
#include "common/session.h"

namespace quorin::common {

namespace errs = quorin::common::errors;

namespace {

bool FillFromSystem(uint8_t* buf, size_t n) {
  while (n > 0) {
    ssize_t got = ::getrandom(buf, n, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buf += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

Result<std::string> RandomStringFrom(int64_t length,
                                     const std::function<bool(uint8_t* buf, size_t n)>& fill) {
  std::string out;
  if (length <= 0) return out;
  out.reserve(static_cast<size_t>(length));
  uint8_t bytes[64];
  while (out.size() < static_cast<size_t>(length)) {
    if (!fill(bytes, sizeof(bytes))) {
      return Unexpected(errs::New("random digits: the random source failed"));
    }
    // Bytes of 250 and above would bias the digits; they are dropped.
    for (uint8_t b : bytes) {
      if (b >= 250) continue;
      out.push_back(static_cast<char>('0' + b % 10));
      if (out.size() == static_cast<size_t>(length)) break;
    }
  }
  return out;
}

Result<std::string> RandomString(int64_t length) {
  return RandomStringFrom(length, FillFromSystem);
}

Result<std::pair<std::string, bool>> RandomUniqueDigitString(int64_t length, uint64_t handle) {
  if (!ConfigOf(handle)->TableColumnNameRandom()) {
    return std::pair<std::string, bool>("1243568709", false);
  }
  Result<std::string> digits = RandomString(length);
  if (!digits) return Unexpected(digits.error());
  return std::pair<std::string, bool>(std::move(*digits), true);
}

}  // namespace quorin::common
