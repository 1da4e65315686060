// Oracle text through the request driver to each MySQL-family target and
// SQLITE: any bytes give an answer with a state, never a crash. The first
// byte picks the target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entry/trans/parameter.h"
#include "entry/trans/trans.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin::entry::trans;
  if (size == 0) return 0;
  static const char* const kTargets[] = {"BREVANE_MYSQL",    "MYSQL",          "TDSQL_MYSQL",
                                         "OCEAN_BASE_MYSQL", "GOLDENDB_MYSQL", "SQLITE"};
  VariableParameter req;
  req.SourceDialect = "ORACLE";
  req.TargetDialect = kTargets[data[0] % 6];
  req.SourceSql.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReturnParameter a = TransformProSingle(req);
  if (a.State.empty()) abort();
  if (a.State == "00000" && !a.Message.empty() && a.Message != "SUCCESS") abort();
  return 0;
}
