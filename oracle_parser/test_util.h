// Fixtures shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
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

inline std::vector<std::string> Texts(const ParseResult& r) {
  std::vector<std::string> out;
  for (auto* s : r.stmts) out.emplace_back(s->OriginalText());
  return out;
}

// A request with an Oracle source and the given target dialect code.
class ParserTest : public ::testing::Test {
 protected:
  explicit ParserTest(int32_t target = common::constant::ORACLE)
      : target_(target), parser(arena, 0) {
    parser.EnableQQuote(target == common::constant::GAUSSDB_ORACLE);
  }

  // The statement printed for the fixture's target, from Oracle text.
  std::string Print(common::ast::Node* n) const {
    return testing::Print(n, target_, common::constant::ORACLE);
  }

  // The one statement of sql, as a T.
  template <class T>
  T* One(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u) << sql;
    if (r.stmts.size() != 1) return nullptr;
    auto* n = common::ast::dyn_cast<T>(r.stmts[0]);
    EXPECT_NE(n, nullptr) << sql;
    return n;
  }
  // The error of a text that must fail.
  std::string ErrorOf(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.stmts.empty()) << sql;
    return r.err ? r.err.Text() : std::string("<no error>");
  }
  // The engine's positional syntax error.
  bool IsSyntaxError(std::string_view sql) {
    return ErrorOf(sql).find("在第 1 行") != std::string::npos;
  }
  // A coded ErrSyntax raised by an action.
  bool IsErrSyntax(std::string_view sql) {
    return ErrorOf(sql).find("You have an error in your SQL syntax") != std::string::npos;
  }

  int32_t target_;
  common::Arena arena;
  Parser parser;
};

}  // namespace quorin::oracle_parser::testing
