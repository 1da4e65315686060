#include "oracle_parser/convert2postgres/opcode/opcode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/tree_test_util.h"

namespace quorin::oracle_parser::convert2postgres::opcode {
namespace {

struct PgOpCase {
  Op op;
  uint64_t flags;
  std::string_view want;
};

TEST(PgOpcodeTest, RestoreWritesTheTextWithoutBlanks) {
  const std::vector<PgOpCase> cases = {
      {NE, 2049, "<>"},
      {Not, 2049, "not "},
      {Not, 2049 | 0x8, "NOT "},
      {EQ, 2049, "="},
      {Pipes, 2049, ""},
      {static_cast<Op>(0), 2049, ""},
      {LogicAnd, 2049 | 0x10, "and"},
      {Or, 2049, "|"},
      {AssignmentEq, 2049, ":="},
  };
  for (const PgOpCase& c : cases) {
    std::string out;
    common::format::RestoreCtx ctx(c.flags, &out, common::format::DialectRowOf(12));
    EXPECT_TRUE(Restore(c.op, ctx).ok()) << c.op;
    EXPECT_EQ(out, c.want) << c.op;
  }
}

TEST(PgOpcodeTest, NamesAndKeywordFlags) {
  EXPECT_EQ(String(AssignmentEq), "assignmentEq");
  EXPECT_EQ(String(Pipes), "");
  EXPECT_TRUE(IsKeyword(IntDiv));
  EXPECT_FALSE(IsKeyword(NE));
  std::string out;
  Format(NE, out);
  EXPECT_EQ(out, "<>");
}

TEST(PgOpcodeTest, CodesOutsideTheTableOrWithoutTextFail) {
  for (long long code : {-1LL, 34LL, 1000LL}) {
    std::string out;
    common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(12));
    Status st = Restore(static_cast<Op>(code), ctx);
    EXPECT_TRUE(common::ast::testing::IsNotSupported(st)) << code;
    EXPECT_EQ(out, "") << code;
    EXPECT_EQ(String(static_cast<Op>(code)), "") << code;
  }
  for (long long code : {0LL, 32LL, 40LL}) {
    std::string out;
    common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(12));
    EXPECT_TRUE(common::ast::testing::IsNotSupported(RestoreOperator(static_cast<Op>(code), ctx)))
        << code;
    EXPECT_EQ(out, "") << code;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::opcode
