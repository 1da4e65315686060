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
  return common::lexer::testing::PrintFor(n, target, flags);
}

// The printed form with the legacy route's flags.
inline std::string Printed(common::ast::Node* n) {
  return Print(n, common::constant::OCEAN_BASE_MYSQL, kLegacyRouteFlags);
}

using common::lexer::testing::Texts;

// A request with a MySQL source and an OCEAN_BASE_MYSQL target.
class ParserTest : public common::lexer::testing::ParserFixture<Parser> {
 protected:
  ParserTest() : ParserFixture(ParseRowOf(common::constant::OCEAN_BASE_MYSQL)) {}
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::testing
