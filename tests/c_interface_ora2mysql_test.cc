// Oracle text to the MySQL-family targets and SQLITE through the C interface.
#include <gtest/gtest.h>

#include <string>

#include "casefile/runner.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-ora2mysql", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
    casefile::UseApi(&api);
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

// The converter's cases.
QUORIN_CASE_FILES(MysqlFamily, QUORIN_SOURCE_DIR "/oracle_parser/convert2mysql/convert/testdata");

}  // namespace
