#include "oracle_parser/opcode/opcode.h"

#include <gtest/gtest.h>

#include "common/errors/biz_errors.h"

namespace quorin::oracle_parser::opcode {
namespace {

using common::format::RestoreCtx;
using common::format::RestoreFlags;

std::string restore(Op c, RestoreFlags flags = common::format::DefaultRestoreFlags) {
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(flags, &out);
  Status st = Restore(c, ctx);
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

std::string format(Op c) {
  std::string out;
  Format(c, out);
  return out;
}

TEST(OpcodeTest, RestoreSpacingAndCase) {
  struct Case {
    Op op;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {NE, 2049, "!= "},         {Pipes, 2049, "|| "},
      {EQ, 2049, "="},           {Not, 2049, "not "},
      {Not, 2049 | 0x8, "NOT "}, {LogicAnd, 2049 | 0x10, "and"},
      {LogicAnd, 2049, "AND"},   {IntDiv, 2049 | 0x10, "div"},
      {Or, 2049, "|"},           {static_cast<Op>(0), 2049, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restore(c.op, c.flags), c.want) << static_cast<int>(c.op);
  }
}

TEST(OpcodeTest, FormatWritesBareLiteral) {
  EXPECT_EQ(format(NE), "!=");
  EXPECT_EQ(format(Pipes), "||");
  EXPECT_EQ(format(Not), "not ");
  EXPECT_EQ(format(static_cast<Op>(0)), "");
}

TEST(OpcodeTest, NamesAreTheConverterKeys) {
  EXPECT_EQ(String(Pipes), "Pipes");
  EXPECT_EQ(String(And), "bitand");
  EXPECT_EQ(String(AssignmentEq), "assignmentEq");
  EXPECT_EQ(String(Not2), "!");
  EXPECT_EQ(String(static_cast<Op>(0)), "");
  EXPECT_FALSE(IsKeyword(static_cast<Op>(0)));
  EXPECT_TRUE(IsKeyword(IsFalsity));
  EXPECT_FALSE(IsKeyword(NullEQ));
  EXPECT_EQ(ops.size(), 34u);
  EXPECT_EQ(static_cast<int>(AssignmentEq), 33);
}

TEST(OpcodeTest, CodeOutsideTableFailsNotSupported) {
  for (int c : {-1, 34, 1000}) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out);
    Status st = Restore(static_cast<Op>(c), ctx);
    ASSERT_FALSE(st.ok());
    const auto* biz = As<common::errors::QuorinError>(st.error());
    ASSERT_NE(biz, nullptr);
    EXPECT_EQ(biz->Code, "BVQ00004");
    EXPECT_EQ(out, "");
    EXPECT_EQ(String(static_cast<Op>(c)), "");
    EXPECT_FALSE(IsKeyword(static_cast<Op>(c)));
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::opcode
