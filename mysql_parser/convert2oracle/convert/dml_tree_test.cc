// Data-changing statements the MySQL parser does not build, converted from
// trees made here.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/print_test_util.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace my = ::quorin::mysql_parser::oracle_parser::ast;
namespace core = ::quorin::common::ast;
using Out = common::convert::testing::PrintedAnswer;

core::StmtNode* Parse(common::Arena& arena, std::string_view target, std::string_view sql) {
  oracle_parser::Parser parser(arena, 0,
                               oracle_parser::ParseRowOf(common::constant::DbTypeCodeOf(target)));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql << ": " << parsed.err.Text();
  return parsed.err || parsed.stmts.empty() ? nullptr : parsed.stmts[0];
}

std::string Convert(common::Arena& arena, std::string_view target, core::StmtNode* stmt,
                    std::string_view sql) {
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), stmt);
  return common::convert::testing::PrintAnswer(r, common::constant::DbTypeCodeOf(target),
                                               common::constant::MYSQL, sql)
      .text;
}

// INSERT ... SET, as a tree: the column list and row of the VALUES form
// moved into the SET list.
TEST(MySql2OraDmlTree, InsertSetBecomesColumnsAndValues) {
  const std::string_view sql = "INSERT INTO t (id, a) VALUES (1, 'x')";
  for (std::string_view target : {"ORACLE_19C", "DM", "GAUSSDB_ORACLE"}) {
    common::Arena arena;
    auto* in = static_cast<my::InsertStmt*>(Parse(arena, target, sql));
    ASSERT_NE(in, nullptr);
    for (std::size_t i = 0; i < in->Columns.size(); i++) {
      auto* s = arena.New<my::Assignment>();
      s->Column = in->Columns[i];
      s->Expr = in->Lists[0][i];
      in->Setlist.push_back(arena, s);
    }
    in->Columns.clear();
    in->Lists.clear();
    in->ColumnsPresent = false;
    EXPECT_EQ(Convert(arena, target, in, sql), "INSERT INTO t (id,a) VALUES (1,'x')") << target;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
