// Small nodes and helpers shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/tree_test_util.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::oracle_parser::ast::testing {

using common::ast::testing::CopyVisitor;
using common::ast::testing::IsNotSupported;
using common::ast::testing::kLiteral;
using common::ast::testing::kText;
using common::ast::testing::TestKind;
using common::ast::testing::TextExpr;

// The printing row of the Oracle target the tests print for.
inline const common::format::DialectRow& OracleRow() {
  static const common::format::DialectRow row =
      common::format::DialectRowOf(common::constant::ORACLE);
  return row;
}

class AstTest : public common::ast::testing::AstTestBase {
 protected:
  // ORDER BY e.
  OrderByClause* orderBy(std::string_view e) {
    auto* b = arena.New<ByItem>();
    b->Expr = text(e);
    auto* o = arena.New<OrderByClause>();
    o->Items = list<ByItem>({b});
    return o;
  }

  std::string print(Node* n, uint64_t flags = 2049) {
    std::string out;
    RestoreCtx ctx(flags, &out, OracleRow(), common::constant::ORACLE);
    Status st = n->Restore(ctx);
    EXPECT_TRUE(st.ok()) << st.Text();
    return out;
  }
  // The failure's text (empty when printing succeeds).
  std::string printError(Node* n, uint64_t flags = 2049, std::string* out = nullptr) {
    std::string buf;
    RestoreCtx ctx(flags, &buf, OracleRow(), common::constant::ORACLE);
    Status st = n->Restore(ctx);
    if (out != nullptr) *out = buf;
    return st.ok() ? std::string() : st.error().Text();
  }

 private:
};

// Printing n fails, with the not-supported state or not, and its text starts
// with prefix; out receives what was printed before the failure.
inline void ExpectRestoreFailure(Node* n, bool notSupported, std::string_view prefix,
                                 std::string* out) {
  RestoreCtx ctx(2049, out, OracleRow(), common::constant::ORACLE);
  Status st = n->Restore(ctx);
  ASSERT_FALSE(st.ok()) << *out;
  EXPECT_EQ(IsNotSupported(st), notSupported) << st.Text();
  EXPECT_EQ(st.Text().rfind(prefix, 0), 0u) << st.Text();
}

}  // namespace quorin::oracle_parser::ast::testing
