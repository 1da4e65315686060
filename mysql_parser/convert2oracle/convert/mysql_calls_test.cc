// The list of MySQL's built-in functions against what the converter does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

// The statement's text in lower case without blanks, or empty where it is
// refused.
std::string converted(std::string_view target, const std::string& sql) {
  common::Arena arena;
  const int32_t code = common::constant::DbTypeCodeOf(target);
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  if (parsed.err || parsed.stmts.size() != 1) return {};
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), parsed.stmts[0]);
  std::string text =
      common::convert::testing::PrintAnswer(r, code, common::constant::MYSQL, sql).text;
  if (text.rfind("ERR ", 0) == 0) return {};
  return text;
}

std::string squeezed(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  return out;
}

// 'c' printed as written, 'v' converted, 'r' refused.
char answer(std::string_view target, const std::string& call) {
  const std::string sql = "SELECT " + call + " FROM t";
  const std::string out = converted(target, sql);
  if (out.empty()) return 'r';
  return squeezed(out) == squeezed(sql) ? 'c' : 'v';
}

std::string sampleOf(const MysqlBuiltin& b) {
  if (!b.Sample.empty()) return std::string(b.Sample);
  std::string s = std::string(b.Name) + "(";
  for (int i = 1; i <= b.Min; i++) s.append(i > 1 ? ", a" : "a").append(std::to_string(i));
  return s + ")";
}

// No call of the list reaches ORACLE_19C as written unless Oracle's own
// function of the name gives MySQL's value.
TEST(MysqlBuiltins, NoneCopiedToOracle19cButOraclesOwn) {
  for (const MysqlBuiltin& b : MysqlBuiltins()) {
    const char got = answer("ORACLE_19C", sampleOf(b));
    if (b.On19c == Ora19c::Same) {
      EXPECT_EQ(got, 'c') << "SAME " << sampleOf(b);
    } else {
      EXPECT_NE(got, 'c') << sampleOf(b) << " is copied";
    }
    if (b.On19c == Ora19c::Refused) {
      EXPECT_EQ(got, 'r') << sampleOf(b);
    }
  }
}

// The list says what the other targets do.
TEST(MysqlBuiltins, RecordsWhatTheOtherTargetsDo) {
  constexpr std::string_view kOthers[] = {"DM", "OCEAN_BASE_ORACLE", "GAUSSDB_ORACLE",
                                          "GAUSSDB500_ORACLE"};
  for (const MysqlBuiltin& b : MysqlBuiltins()) {
    std::string got;
    for (std::string_view t : kOthers) got.push_back(answer(t, sampleOf(b)));
    EXPECT_EQ(got, b.Elsewhere) << "RECORD " << b.Name << " " << got;
  }
}

// A schema's function of a listed name, and a name not on the list, are the
// user's own.
TEST(MysqlBuiltins, UserFunctionsKeepTheirNames) {
  EXPECT_EQ(answer("ORACLE_19C", "s.ceiling(a1)"), 'c');
  EXPECT_EQ(answer("ORACLE_19C", "s.sleep(a1)"), 'c');
  EXPECT_EQ(answer("ORACLE_19C", "my_func(a1, 2)"), 'c');
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
