// Fixtures shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "common/lexer/parser_testing.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::testing {

// The printed form of a statement with the default flags, for the rows of
// target and source.
inline std::string Print(common::ast::Node* n, int32_t target = common::constant::ORACLE,
                         int32_t source = common::constant::ORACLE) {
  std::string out;
  common::format::RestoreCtx ctx(2049, &out, common::format::DialectRowOf(target), source);
  Status st = n->Restore(ctx);
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

using common::lexer::testing::Texts;

// A request with an Oracle source and the given target dialect code.
class ParserTest : public common::lexer::testing::ParserFixture<Parser> {
 protected:
  explicit ParserTest(int32_t target = common::constant::ORACLE) : target_(target) {
    parser.EnableQQuote(target == common::constant::GAUSSDB_ORACLE);
  }

  // The statement printed for the fixture's target, from Oracle text.
  std::string Print(common::ast::Node* n) const {
    return testing::Print(n, target_, common::constant::ORACLE);
  }

  // The engine's positional syntax error.
  bool IsSyntaxError(std::string_view sql) { return IsPositionalError(sql); }
  // A coded ErrSyntax raised by an action.
  bool IsErrSyntax(std::string_view sql) {
    return ErrorOf(sql).find("You have an error in your SQL syntax") != std::string::npos;
  }

  int32_t target_;
};

}  // namespace quorin::oracle_parser::testing
