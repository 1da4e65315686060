// Long DDL lists convert in loops: thousands of columns, partitions and
// ALTER TABLE actions on a small stack.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/small_stack_test_util.h"
#include "common/convert/target_row.h"
#include "common/format/format.h"
#include "oracle_parser/convert2mysql/convert/convert.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

// The printed tree under the default flags, or "ERR " and the failure.
std::string ddlConvert(std::string_view sql) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  // A parse failure or an empty statement list gives "PARSE", which holds none of the fragments
  // the test counts, so it shows up as a count of 0 and stmts[0] is not read.
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  const common::convert::TargetRow& row = common::convert::TargetRowOf("MYSQL");
  common::convert::ConvertOutput r =
      StmtNodeOra2Mysql(arena, {.Target = &row, .TargetDialect = "MYSQL"}, parsed.stmts[0]);
  if (r.Err) return std::string("ERR ").append(r.Err.Text());
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print,
                                 common::constant::ORACLE);
  if (Status st = r.Node->Restore(ctx); !st.ok()) return std::string("ERR ").append(st.Text());
  return out;
}

std::size_t ddlCount(const std::string& s, std::string_view part) {
  std::size_t n = 0;
  // The search resumes one character after each hit. The fragments counted here cannot overlap
  // themselves, so each hit is one column or one partition.
  for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) n++;
  return n;
}

TEST(Ora2MysqlDdl, LongListsConvertOnASmallStack) {
  constexpr int n = 3000;
  std::string table = "CREATE TABLE t (c0 NUMBER(5)";
  std::string partitions = "CREATE TABLE t (a NUMBER(9)) PARTITION BY RANGE (a) (";
  std::string alter = "ALTER TABLE t ADD (c0 VARCHAR2(5)";
  // Starts at 1 because c0 already stands in both column lists. Those reach 3000 columns, c0 to
  // c2999, while the partitions run from p1 to p2999, one fewer, with rising bounds as range
  // partitions need.
  for (int i = 1; i < n; i++) {
    std::string col = std::to_string(i);
    table.append(", c").append(col).append(" NUMBER(5)");
    alter.append(", c").append(col).append(" VARCHAR2(5)");
    if (i > 1) partitions.append(", ");
    partitions.append("PARTITION p").append(col).append(" VALUES LESS THAN (").append(col);
    partitions.append(")");
  }
  table.append(")");
  partitions.append(")");
  alter.append(")");
  std::string got[3];
  // Parsing, conversion and printing all run on the small stack; the texts land in got, which the
  // checks read afterwards outside it.
  quorin::common::convert::testing::RunOnSmallStack([&] {
    got[0] = ddlConvert(table);
    got[1] = ddlConvert(partitions);
    got[2] = ddlConvert(alter);
  });
  // A failure prints the first 200 characters, enough to tell an ERR or PARSE text from a short
  // count.
  EXPECT_EQ(ddlCount(got[0], " decimal(5)"), std::size_t{n}) << got[0].substr(0, 200);
  EXPECT_EQ(ddlCount(got[1], " VALUES LESS THAN ("), std::size_t{n - 1}) << got[1].substr(0, 200);
  EXPECT_EQ(ddlCount(got[2], " varchar(5)"), std::size_t{n}) << got[2].substr(0, 200);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2mysql::convert
