// Any format text with a fixed set of arguments formats without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/strfmt/strfmt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quorin::common::strfmt::Arg;
  std::string_view fmt(reinterpret_cast<const char*>(data), size);
  const Arg args[] = {Arg("text"), Arg(-42), Arg(7u), Arg(2.5), Arg(true), Arg(), Arg("中文")};
  std::string out = quorin::common::strfmt::Format(fmt, args);
  (void)quorin::common::strfmt::Quote(fmt);
  (void)quorin::common::strfmt::CountChars(out);
  return 0;
}
