// The nullability check of ALTER TABLE columns against the registry.
#include "mysql_parser/convert2oracle/convert/ddl_column.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/rewrite/metas_base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace rewrite = common::rewrite;
constexpr int32_t kTarget = common::constant::OCEAN_BASE_ORACLE;

// The nullability the registry records for column C of table NT (none: no entry).
void Record(std::optional<std::string> nullable) {
  auto e = rewrite::CacheEntitys.GetOrAddForWrite(kTarget, "", 0);
  e->AllColumnsIsNullableMap.Delete("NT");
  if (nullable) rewrite::SetWithStrValue(e->AllColumnsIsNullableMap, "NT", "C", *nullable);
}

std::string Recorded() {
  auto e = rewrite::CacheEntitys.GetIfNotExistsThenAdd(kTarget, "", 0);
  return rewrite::GetStrValue(e->AllColumnsIsNullableMap, "NT", "C").first;
}

// The option kinds of the spec's column after the check.
std::string Kinds(std::string_view sql) {
  common::Arena arena;
  oracle_parser::Parser parser(arena, 0, oracle_parser::ParseRowOf(kTarget));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << sql;
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  auto* alter = static_cast<mysql::AlterTableStmt*>(parsed.stmts[0]);
  FuncConverterVisitor v(arena, Mysql2OraRowOf(kTarget), common::constant::MYSQL, 0);
  EXPECT_TRUE(v.InitHandle("OCEAN_BASE_ORACLE").ok());
  v.TableName = alter->Table;
  handleColumnNullOption(v, alter->Specs[0]);
  std::string out;
  for (const mysql::ColumnOption* o : alter->Specs[0]->NewColumns[0]->Options) {
    out += std::to_string(o->Tp) + " ";
  }
  return out;
}

TEST(MySql2OraColumnNullability, NotNullAndNullAgainstTheRegistry) {
  struct Case {
    std::string_view sql;
    std::optional<std::string> before;
    std::string kinds, after;
  };
  const Case cases[] = {
      // Already not nullable: NOT NULL prints nothing.
      {"ALTER TABLE nt MODIFY c INT NOT NULL", "NO", "0 ", "NO"},
      {"ALTER TABLE nt MODIFY c INT NOT NULL", "YES", "2 ", "NO"},
      {"ALTER TABLE nt MODIFY c INT NULL", "YES", "0 ", "YES"},
      {"ALTER TABLE nt MODIFY c INT NULL", "NO", "6 ", "YES"},
      // CHANGE looks up the old name.
      {"ALTER TABLE nt CHANGE c d INT NOT NULL", "NO", "0 ", "NO"},
      {"ALTER TABLE nt MODIFY c INT NOT NULL", std::nullopt, "2 ", ""},
  };
  for (const Case& c : cases) {
    Record(c.before);
    EXPECT_EQ(Kinds(c.sql), c.kinds) << c.sql << " " << c.before.value_or("-");
    EXPECT_EQ(Recorded(), c.after) << c.sql << " " << c.before.value_or("-");
  }
  Record(std::nullopt);
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
