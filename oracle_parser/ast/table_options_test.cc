#include "oracle_parser/ast/table_options.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class TableOptionsTest : public testing::AstTest {
 protected:
  TableOption* opt(TableOptionType tp, std::string_view s = {}, uint64_t u = 0, bool def = false) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->StrValue = s;
    o->UintValue = u;
    o->Default = def;
    return o;
  }
};

TEST_F(TableOptionsTest, Printing) {
  auto* uni = opt(TableOptionUnion);
  uni->TableNames = list<TableName>({table("t1"), table("t2")});
  struct Case {
    TableOption* o;
    std::string want;
  } cases[] = {
      {opt(TableOptionNone), ""},
      {opt(TableOptionEngine), "ENGINE = ''"},
      {opt(TableOptionEngine, "InnoDB"), "ENGINE = InnoDB"},
      {opt(TableOptionCharset, "x", 0), "DEFAULT CHARACTER SET = x"},
      {opt(TableOptionCharset, "x", 1), "CONVERT TO CHARACTER SET x"},
      {opt(TableOptionCharset, "x", 2), "DEFAULT CHARACTER SET x"},
      {opt(TableOptionCharset, "x", 1, true), "CONVERT TO CHARACTER SET DEFAULT"},
      {opt(TableOptionCollate, "utf8_bin"), "DEFAULT COLLATE = utf8_bin"},
      {opt(TableOptionAutoIncrement, {}, 7), "AUTO_INCREMENT = 7"},
      {opt(TableOptionComment, "it's"), "COMMENT = 'it''s'"},
      {opt(TableOptionTablespace, "ts"), "TABLESPACE = ts"},
      {opt(TableOptionStorageMedia, "DISK"), "STORAGE DISK"},
      {opt(TableOptionStatsSamplePages, {}, 0, true), "STATS_SAMPLE_PAGES = DEFAULT"},
      {opt(TableOptionStatsSamplePages, {}, 4), "STATS_SAMPLE_PAGES = 4"},
      {uni, "UNION = (t1,t2)"},
      {opt(TableOptionEncryption, "Y"), "ENCRYPTION = 'Y'"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.o), c.want);
}

TEST_F(TableOptionsTest, KindsWithoutText) {
  for (int64_t k : {9, 10, 11, 16, 18, 27, 28, 29}) {
    EXPECT_EQ(printError(opt(static_cast<TableOptionType>(k))),
              "无效的 TableOption: " + std::to_string(k));
  }
  auto* uni = opt(TableOptionUnion);
  uni->TableNames = list<TableName>({nullptr});
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  EXPECT_TRUE(testing::IsNotSupported(uni->Restore(ctx)));
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
