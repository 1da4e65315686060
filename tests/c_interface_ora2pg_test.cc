// Oracle text to the PostgreSQL-family targets through the C interface: the
// converter's cases.
#include <gtest/gtest.h>

#include <string>

#include "casefile/runner.h"
#include "quorin_loader.h"

namespace {

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-ora2pg", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
    casefile::UseApi(&api);
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

QUORIN_CASE_FILES(PostgresFamily,
                  QUORIN_SOURCE_DIR "/oracle_parser/convert2postgres/convert/testdata");

}  // namespace
