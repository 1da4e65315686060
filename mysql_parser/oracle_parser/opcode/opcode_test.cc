#include "mysql_parser/oracle_parser/opcode/opcode.h"

#include <gtest/gtest.h>

#include "common/errors/biz_errors.h"

namespace quorin::mysql_parser::oracle_parser::opcode {
namespace {

using common::format::RestoreCtx;

Status restoreFor(Op c, int32_t target, uint64_t flags, std::string& out, bool ori = false) {
  RestoreCtx ctx(flags, &out, common::format::DialectRowOf(target));
  return ori ? RestoreOriMySQL(c, ctx) : Restore(c, ctx);
}

TEST(MySqlOpcodeTest, SpacingByTargetAndCase) {
  struct Case {
    Op op;
    int32_t target;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {NE, 5, 2049, "!="},
      {NE, 6, 2049, "!="},
      {NE, 8, 2049, "!="},
      {NE, 13, 2049, "!="},
      {NE, 9, 2049, "!= "},
      {NE, 15, 2049, "!= "},
      {NE, 23, 2049, "!= "},
      {NE, 4, 2049, "!= "},
      {Pipes, 19, 2049, "|| "},
      {Pipes, 6, 2049, "||"},
      {EQ, 9, 2049, "="},
      {Not, 9, 2049, "not "},
      {Not, 5, 2049 | 0x8, "NOT "},
      {LogicAnd, 16, 2049 | 0x10, "and"},
      {LogicAnd, 5, 2049, "AND"},
      {Or, 9, 2049, "|"},
      {static_cast<Op>(0), 9, 2049, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(restoreFor(c.op, c.target, c.flags, out).ok());
    EXPECT_EQ(out, c.want) << c.op << " for " << c.target;
  }
  // The MySQL form never adds a blank.
  std::string out;
  ASSERT_TRUE(restoreFor(NE, 9, 2049, out, true).ok());
  EXPECT_EQ(out, "!=");
}

TEST(MySqlOpcodeTest, TableNames) {
  EXPECT_EQ(String(And), "bitand");
  EXPECT_EQ(String(Not2), "!");
  EXPECT_EQ(String(Pipes), "Pipes");
  EXPECT_EQ(String(static_cast<Op>(0)), "");
  EXPECT_TRUE(IsKeyword(IsFalsity));
  EXPECT_FALSE(IsKeyword(NullEQ));
  EXPECT_EQ(static_cast<int64_t>(AssignmentEq), 33);
  std::string out;
  Format(Not, out);
  EXPECT_EQ(out, "not ");
}

TEST(MySqlOpcodeTest, CodeOutsideTableFailsNotSupported) {
  for (int64_t c : {int64_t{-1}, int64_t{34}, int64_t{1} << 40}) {
    for (bool ori : {false, true}) {
      std::string out;
      Status st = restoreFor(static_cast<Op>(c), 9, 2049, out, ori);
      ASSERT_FALSE(st.ok());
      const auto* biz = As<common::errors::QuorinError>(st.error());
      ASSERT_NE(biz, nullptr);
      EXPECT_EQ(biz->Code, "BVQ00004");
      EXPECT_EQ(out, "");
    }
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::opcode
