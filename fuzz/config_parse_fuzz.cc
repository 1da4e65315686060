// Any configuration text parses without fault, and any key and value go
// through the by-name switches of the global object and of a copy.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quorin::common::config::NewConfig;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto global = std::move(*NewConfig());
  std::istringstream in(text);
  (void)global->Parse(in);

  std::string_view all(text);
  size_t eq = all.find('=');
  std::string_view key = all.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? "" : all.substr(eq + 1);
  auto copy = std::move(*global->NewSubConfig());
  for (auto* cfg : {global.get(), copy.get()}) {
    (void)cfg->SetString(key, value);
    (void)cfg->setStringInternel(key, value);
    (void)cfg->SetInt(key, static_cast<int64_t>(size) - 3);
    (void)cfg->SetBool(key, size % 2 == 0);
    (void)cfg->GetString(key);
  }
  return 0;
}
