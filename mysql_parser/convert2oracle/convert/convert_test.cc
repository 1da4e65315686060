#include "mysql_parser/convert2oracle/convert/convert.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "common/convert/small_stack_test_util.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "mysql_parser/oracle_parser/lexer.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

using Out = common::convert::testing::PrintedAnswer;

Out Convert(std::string_view target, std::string_view sql) {
  common::Arena arena;
  const int32_t code = common::constant::DbTypeCodeOf(target);
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return {"PARSE", {}};
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), parsed.stmts[0]);
  return common::convert::testing::PrintAnswer(r, code, common::constant::MYSQL, sql);
}

TEST(MySql2Ora, FailsForATargetOutsideTheFamily) {
  Out o = Convert("POSTGRESQL", "SELECT 1");
  EXPECT_EQ(o.text, "ERR BVQ00006: [BVQ00006]非预期错误 [初始化映射不存在]");
  EXPECT_TRUE(o.ctx.ReturnSourceSql);
}

TEST(MySql2Ora, ConvertsForEachTarget) {
  for (std::string_view target :
       {"DM", "OCEAN_BASE_ORACLE", "GAUSSDB_ORACLE", "GAUSSDB500_ORACLE", "ORACLE_19C"}) {
    Out o = Convert(target, "SELECT a FROM t WHERE b = 1");
    EXPECT_EQ(o.text, "SELECT a FROM t WHERE b=1") << target;
  }
}

TEST(MySql2Ora, DeepestNestingConvertsOnASmallStack) {
  const int depth = oracle_parser::kMaxParenDepth - 1;
  std::string sql = "SELECT ";
  for (int i = 0; i < depth; ++i) sql.append("(");
  sql.append("a / b");
  for (int i = 0; i < depth; ++i) sql.append(")");
  sql.append(" FROM t");
  Out o;
  common::convert::testing::RunOnSmallStack([&] { o = Convert("GAUSSDB500_ORACLE", sql); });
  EXPECT_NE(o.text.find("quorin.null_if_zero(b)"), std::string::npos) << o.text.substr(0, 80);
  EXPECT_EQ(o.text.rfind("SELECT ((((", 0), 0u) << o.text.substr(0, 40);
}

TEST(MySql2Ora, DeepestMarkedConditionJoinsOnASmallStack) {
  // The AND and the comparison are levels of their own.
  const int depth = oracle_parser::kMaxParenDepth - 3;
  std::string sql = "SELECT a.k FROM a, b WHERE a.x = b.y(+) AND ";
  for (int i = 0; i < depth; ++i) sql.append("(");
  sql.append("b.z(+) > 5");
  for (int i = 0; i < depth; ++i) sql.append(")");
  Out o;
  common::convert::testing::RunOnSmallStack([&] { o = Convert("GAUSSDB_ORACLE", sql); });
  EXPECT_EQ(o.text.rfind("SELECT a.k FROM a LEFT JOIN b ON a.x=b.y AND ((((", 0), 0u)
      << o.text.substr(0, 80);
  EXPECT_NE(o.text.find("b.z>5"), std::string::npos);
  EXPECT_EQ(o.text.find("(+)"), std::string::npos);
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
