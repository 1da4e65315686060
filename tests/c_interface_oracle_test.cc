// Oracle text to the Oracle-family targets through the C interface.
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
    std::string dir = MakeConfDir("quorin-c-interface-oracle", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
    casefile::UseApi(&api);
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

// The converter's cases.
QUORIN_CASE_FILES(OracleFamily, QUORIN_SOURCE_DIR "/oracle_parser/convert2oracle/convert/testdata");

constexpr int kOracle = 11;
constexpr int kBrevane = 2;

TextAnswer Translate(int target, const std::string& sql) {
  std::string req = TextRequest(kOracle, target, sql);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

// One global setting for the scope of a test.
class Setting {
 public:
  Setting(const char* key, const char* value) : key_(key) { set(value); }
  ~Setting() { set(""); }

 private:
  void set(const char* value) {
    api.QuorinSetParamStr(const_cast<char*>(key_), const_cast<char*>(value));
  }
  const char* key_;
};

TEST(OracleFamily, AutoIncrementColumnsLeaveTheInsert) {
  Setting columns("quorin.auto.increment.column", "t1:id");
  struct Row {
    std::string sql, want;
    int index, sum;
  } rows[] = {
      {"INSERT INTO t1 (id, name) VALUES (1, 'a'), (2, 'b')",
       "INSERT INTO t1 (name) VALUES ('a'),('b')", 1, 2},
      {"INSERT INTO t1 (id) VALUES (5)", "INSERT INTO t1 (id) VALUES (DEFAULT)", 1, 1},
      {"INSERT INTO t1 (name, id) VALUES ('a', 1), ('b')",
       "INSERT INTO t1 (name,id) VALUES ('a',1),('b')", 0, 2},
      {"INSERT INTO t2 (id, name) VALUES (1, 'a')", "INSERT INTO t2 (id,name) VALUES (1,'a')", 0,
       0},
  };
  for (const Row& r : rows) {
    TextAnswer a = Translate(kBrevane, r.sql);
    EXPECT_EQ(a.state, "00000") << r.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, r.want) << r.sql;
    EXPECT_EQ(a.autoIncrementColumnIndex, r.index) << r.sql;
    EXPECT_EQ(a.columnCountSum, r.sum) << r.sql;
  }
}

}  // namespace
