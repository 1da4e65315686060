// Fixtures shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/format/format.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::testing {

// The printed form of a statement with the default flags.
inline std::string Print(common::ast::Node* n) {
  std::string out;
  common::format::RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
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
      : dialect_("ORACLE", common::constant::ORACLE, "ORACLE", target), parser(arena, 0) {}

  common::constant::ScopedDialectState dialect_;
  common::Arena arena;
  Parser parser;
};

}  // namespace quorin::oracle_parser::testing
