// Any text as the JSON input of the metadata exports: the table records, the
// connection record and its password mask never fault, and a password given
// in a record that parses never survives the mask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/rewrite/metas_interface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace rewrite = quorin::common::rewrite;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)rewrite::ParseTableMetas(text);
  std::string masked = rewrite::MaskConnectionInput(text);
  auto config = rewrite::ParseConnectionConfig(text);
  if (config && config->Password.size() >= 8 &&
      masked.find(config->Password) != std::string::npos &&
      text.find(config->Password) == text.rfind(config->Password)) {
    // The only occurrence of the password was left in the masked text.
    std::abort();
  }
  return 0;
}
