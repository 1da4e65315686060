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
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser::testing {

// The printed form of a node for a target (MySQL by default).
inline std::string Print(common::ast::Node* n, int32_t target = common::constant::MYSQL,
                         common::format::RestoreFlags flags = 2049) {
  return common::lexer::testing::PrintFor(n, target, flags);
}

using common::lexer::testing::Texts;

// A request with a MySQL source and target.
class ParserTest : public common::lexer::testing::ParserFixture<Parser> {
 protected:
  ParserTest() : ParserFixture(ParseRowOf(common::constant::MYSQL)) {}
};

}  // namespace quorin::mysql_parser::oracle_parser::testing
