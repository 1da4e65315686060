// Fixtures shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::testing {

// The legacy route's restore flags for OCEAN_BASE_MYSQL: names in back
// quotes, FROM's parentheses kept.
inline constexpr common::format::RestoreFlags kLegacyRouteFlags =
    common::format::DefaultRestoreFlags | common::format::RestoreNameBackQuotes |
    common::format::RestoreFromKuoHaoOff;

// The printed form of a node for a target (OCEAN_BASE_MYSQL by default).
inline std::string Print(common::ast::Node* n, int32_t target = common::constant::OCEAN_BASE_MYSQL,
                         common::format::RestoreFlags flags = 2049) {
  std::string out;
  common::format::RestoreCtx ctx(flags, &out, common::format::DialectRowOf(target));
  Status st = n->Restore(ctx);
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

// The printed form with the legacy route's flags.
inline std::string Printed(common::ast::Node* n) {
  return Print(n, common::constant::OCEAN_BASE_MYSQL, kLegacyRouteFlags);
}

inline std::vector<std::string> Texts(const ParseResult& r) {
  std::vector<std::string> out;
  for (auto* s : r.stmts) out.emplace_back(s->OriginalText());
  return out;
}

// A request with a MySQL source and an OCEAN_BASE_MYSQL target.
class ParserTest : public ::testing::Test {
 protected:
  ParserTest() : parser(arena, 0, ParseRowOf(common::constant::OCEAN_BASE_MYSQL)) {}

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

  common::Arena arena;
  Parser parser;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::testing
