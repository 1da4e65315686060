// Small nodes and helpers shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/hooks.h"
#include "common/ast/tree_test_util.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast::testing {

using common::ast::testing::CopyVisitor;
using common::ast::testing::IsNotSupported;
using common::ast::testing::kLiteral;
using common::ast::testing::kText;
using common::ast::testing::TestKind;
using common::ast::testing::TextExpr;

class AstTest : public common::ast::testing::AstTestBase {
 protected:
  ExprNode* lit(const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "", "");
  }
  // Prints for a target (MYSQL by default); a failure is a test failure.
  std::string print(Node* n, uint64_t flags = 2049, int32_t target = 5) {
    std::string out;
    RestoreCtx ctx(flags, &out, common::format::DialectRowOf(target));
    Status st = n->Restore(ctx);
    EXPECT_TRUE(st.ok()) << st.Text();
    return out;
  }
  // The printing status for a target; out receives what was written.
  Status printStatus(Node* n, uint64_t flags = 2049, int32_t target = 5,
                     std::string* out = nullptr) {
    std::string buf;
    RestoreCtx ctx(flags, &buf, common::format::DialectRowOf(target));
    Status st = n->Restore(ctx);
    if (out != nullptr) *out = buf;
    return st;
  }
  // One printing case: the node prints want for target under flags.
  struct TextCase {
    std::string name;
    Node* node;
    std::string want;
    int32_t target = 5;
    uint64_t flags = 2049;
  };
  void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      std::string out;
      Status st = printStatus(c.node, c.flags, c.target, &out);
      EXPECT_TRUE(st.ok()) << c.name << ": " << st.Text();
      EXPECT_EQ(out, c.want) << c.name;
    }
  }
  // The failure's text (empty when printing succeeds).
  std::string printError(Node* n, uint64_t flags = 2049, int32_t target = 5) {
    Status st = printStatus(n, flags, target);
    return st.ok() ? std::string() : st.error().Text();
  }

 private:
};

}  // namespace quorin::mysql_parser::oracle_parser::ast::testing
