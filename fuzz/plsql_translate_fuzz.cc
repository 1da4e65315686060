// PL/SQL text through the translation entry to each PL/SQL-converting
// Oracle-family target: any bytes give an answer with a state, never a crash.
// The first byte picks the target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry/main.h"
#include "tests/text_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int kTargets[] = {9, 16, 18};
  std::string sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string req = TextRequest(11, kTargets[data[0] % 3], sql);
  std::string answer = quorin::entry::TransformProImpl(req);
  // The state's length in two places ("00000" or a BVQ code), then the state.
  if (answer.size() < 2 || answer[0] != ' ' || (answer[1] != '5' && answer[1] != '8')) abort();
  return 0;
}
