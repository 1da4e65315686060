#include "common/model/model.h"

#include <gtest/gtest.h>

namespace quorin::common::model {
namespace {

TEST(ModelTest, KeywordTexts) {
  EXPECT_EQ(String(PartitionTypeSystemTime), "SYSTEM_TIME");
  EXPECT_EQ(String(PartitionTypeRange), "RANGE");
  EXPECT_EQ(String(static_cast<PartitionType>(0)), "");
  EXPECT_EQ(String(static_cast<PartitionType>(6)), "");
  EXPECT_EQ(String(IndexTypeInvalid), "");
  EXPECT_EQ(String(static_cast<IndexType>(3)), "");
  EXPECT_EQ(String(IndexTypeBtree), "BTREE");
  EXPECT_EQ(String(ReferOptionNoOption), "");
  EXPECT_EQ(String(static_cast<ReferOptionType>(3)), "SET NULL");
  EXPECT_EQ(String(ReferOptionSetDefault), "SET DEFAULT");
  EXPECT_EQ(String(static_cast<LockTableMode>(0)), "ROW SHARE");
  EXPECT_EQ(String(LockTableShareRowExclusive), "SHARE ROW EXCLUSIVE");
  EXPECT_EQ(String(static_cast<LockTableMode>(6)), "");
  EXPECT_EQ(String(static_cast<TableLockType>(0)), "NONE");
  EXPECT_EQ(String(TableLockWriteLocal), "WRITE LOCAL");
  EXPECT_EQ(String(static_cast<TableLockType>(9)), "");
  EXPECT_EQ(String(static_cast<ViewSecurity>(7)), "DEFINER");
  EXPECT_EQ(String(SecurityInvoker), "INVOKER");
  EXPECT_EQ(String(static_cast<ViewCheckOption>(7)), "CASCADED");
  EXPECT_EQ(String(CheckOptionLocal), "LOCAL");
}

}  // namespace
}  // namespace quorin::common::model
