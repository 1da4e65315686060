// The MySQL parser reads the row of the request's target: the driver's parse
// options carry the target, and a parser made from them decides the grammar's
// target-dependent forms by that row alone.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/errors/coded_error.h"
#include "common/errors/errors.h"
#include "common/types/field_type.h"
#include "entry/trans/routes.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::entry::trans {
namespace {

namespace mp = mysql_parser::oracle_parser;
namespace constant = common::constant;
using common::ast::dyn_cast;

ParseOutput parseMysql(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  mp::Parser p(arena, opts.Handle, mp::ParseRowOf(opts.Target));
  mp::ParseResult r = p.ParseSQL(sql);
  ParseOutput out;
  out.Stmts = std::move(r.stmts);
  out.Err = std::move(r.err);
  return out;
}

// What a case looks at in the one statement it parses.
enum class Check { Parses, SyntaxError, UnsignedFlag, NoUnsignedFlag, KeepsFirst, DropsPosition };

bool holds(Check want, const ParseResult& r) {
  if (want == Check::SyntaxError) {
    const auto* e = As<common::errors::Error>(r.Err);
    return r.Stmts.empty() && e != nullptr && e->Code() == 1149;
  }
  if (r.Err || r.Stmts.size() != 1) return false;
  switch (want) {
    case Check::Parses:
      return true;
    case Check::UnsignedFlag:
    case Check::NoUnsignedFlag: {
      auto* t = dyn_cast<mp::ast::CreateTableStmt>(r.Stmts[0]);
      if (t == nullptr || t->Cols.size() != 1) return false;
      return common::dbbase::HasUnsignedFlag(t->Cols[0]->Tp->GetFlag()) ==
             (want == Check::UnsignedFlag);
    }
    case Check::KeepsFirst:
    case Check::DropsPosition: {
      auto* a = dyn_cast<mp::ast::AlterTableStmt>(r.Stmts[0]);
      if (a == nullptr || a->Specs.size() != 1 || a->Specs[0]->Position == nullptr) return false;
      return a->Specs[0]->Position->Tp == (want == Check::KeepsFirst ? mp::ast::ColumnPositionFirst
                                                                     : mp::ast::ColumnPositionNone);
    }
    default:
      return false;
  }
}

TEST(MysqlParseRow, TheRequestsTargetDecidesTheGrammar) {
  struct Case {
    std::string_view target, sql;
    Check want;
  } cases[] = {
      {"BREVANE_MYSQL", "SELECT a::int", Check::Parses},
      {"OCEAN_BASE_ORACLE", "SELECT a::int", Check::SyntaxError},
      {"MYSQL", "SELECT a::int", Check::SyntaxError},
      {"DM", "CREATE TABLE t (x INT UNSIGNED)", Check::UnsignedFlag},
      {"MYSQL", "CREATE TABLE t (x INT UNSIGNED)", Check::NoUnsignedFlag},
      {"GAUSSDB_MYSQL", "ALTER TABLE t ADD c INT FIRST", Check::KeepsFirst},
      {"GAUSSDB_MYSQL_B", "ALTER TABLE t ADD c INT FIRST", Check::KeepsFirst},
      {"TDSQL_MYSQL", "ALTER TABLE t ADD c INT FIRST", Check::DropsPosition},
  };
  RegisterParser(ParserId::MySQLUsingOracle, parseMysql);
  for (const Case& c : cases) {
    VariableParameter req;
    req.SourceDialect = "MYSQL";
    req.SourceDialectCode = constant::MYSQL;
    req.TargetDialect = std::string(c.target);
    req.TargetDialectCode = constant::DbTypeCodeOf(c.target);
    Arena arena;
    ParseResult r = MysqlParserUsingOracle(arena, c.sql, ParseOptionsOf(req));
    EXPECT_TRUE(holds(c.want, r)) << c.target << ": " << c.sql << " " << r.Err.Text();
  }
  RegisterParser(ParserId::MySQLUsingOracle, nullptr);
}

}  // namespace
}  // namespace quorin::entry::trans
