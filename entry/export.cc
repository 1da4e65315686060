// The exported C functions. No exception crosses this boundary.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/constant/sql_state.h"
#include "quorin.h"

namespace {

char* CopyOut(std::string_view s) {
  auto* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p == nullptr) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

}  // namespace

extern "C" {

QUORIN_API char* QuorinVersion(void) { return CopyOut(quorin::common::constant::quorinVersion); }

QUORIN_API void QuorinFree(void* p) { std::free(p); }

QUORIN_API void FreePointer(void* p) { std::free(p); }

}  // extern "C"
