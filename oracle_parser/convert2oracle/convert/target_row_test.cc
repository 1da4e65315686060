// The converter built from a target row alone: a row differing in one field
// converts differently.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/format/format.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

namespace constant = common::constant;
using common::convert::TargetRow;
using common::convert::TargetRowOf;

// The statement converted for the row (handlers of name) and printed with
// the row's printing facts.
std::string convertWith(const TargetRow& row, std::string_view name, std::string_view sql) {
  // Parsed and converted nodes are allocated from this arena, so the result is returned as an
  // owning string that outlives it.
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  // EXPECT records the failure but does not leave the function, so the next line returns a marker
  // instead of indexing an empty statement list.
  EXPECT_FALSE(parsed.err) << parsed.err.Text();
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, {.Target = &row, .TargetDialect = name}, parsed.stmts[0]);
  // Each way to fail has its own prefix, so a mismatch in a test shows whether conversion, a
  // missing node or printing was the cause.
  if (r.Err) return "ERR " + r.Err.Text();
  if (r.Node == nullptr) return "NONE";
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print);
  Status st = r.Node->Restore(ctx);
  return st.ok() ? out : "PRINT " + st.Text();
}

// The first two cases feed the same text to two targets and expect different aliases, so the row
// must have decided. IFNULL stays for ORACLE_19C because its row sets IfnullKept; TO_CLOB becomes
// a cast for GAUSSDB_ORACLE because its row leaves TextFunctionsKept off.
TEST(Ora2OraTargetRow, ConvertsFromTheRow) {
  struct Case {
    int32_t code;
    std::string_view sql, want;
  } cases[] = {
      {constant::ORACLE_19C, "SELECT x.a FROM t x", "SELECT x.a FROM t x"},
      {constant::BREVANE_ORACLE, "SELECT x.a FROM t x", "SELECT x.a FROM t AS x"},
      {constant::ORACLE_19C, "SELECT IFNULL(a, b) FROM t", "SELECT IFNULL(a, b) FROM t"},
      {constant::GAUSSDB_ORACLE, "SELECT TO_CLOB(x) FROM t", "SELECT CAST(x AS text) FROM t"},
  };
  for (const Case& c : cases) {
    const TargetRow& row = TargetRowOf(c.code);
    EXPECT_EQ(convertWith(row, row.Name, c.sql), c.want) << row.Name << ": " << c.sql;
  }
}

// The SELECT converted by a state made from the converter's row itself.
std::string convertSelectWith(const Ora2OraRow& row, std::string_view sql) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  EXPECT_FALSE(parsed.err) << parsed.err.Text();
  auto* select = parsed.stmts.empty() ? nullptr : core::dyn_cast<ast::SelectStmt>(parsed.stmts[0]);
  if (select == nullptr) return "PARSE";
  FuncConverterVisitor v(arena, row, constant::ORACLE, row.Name, 0, false);
  // InitConvHandle is used on the next line, so a failed InitHandle has to return first.
  if (Status st = v.InitHandle(row.Name); !st.ok()) return "ERR " + st.Text();
  v.InitConvHandle->SetIgnoreHandle(v);
  Result<ast::SelectStmt*> r = ConvSelectStmt(v, select);
  if (!r) return "ERR " + r.error().Text();
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print);
  Status st = (*r)->Restore(ctx);
  return st.ok() ? out : "PRINT " + st.Text();
}

TEST(Ora2OraTargetRow, OneFieldIsOneFact) {
  // A copy, not a reference: the field changed below must not reach the row that other tests and
  // conversions look up.
  Ora2OraRow row = Ora2OraRowOf(constant::BREVANE_ORACLE);
  // The baseline is asserted, so the second check is not run unless the unchanged row really
  // prints AS.
  ASSERT_EQ(convertSelectWith(row, "SELECT x.a FROM t x"), "SELECT x.a FROM t AS x");
  row.TableAliasWithoutAs = true;
  EXPECT_EQ(convertSelectWith(row, "SELECT x.a FROM t x"), "SELECT x.a FROM t x");
}

// The thread's converter state is reused: statements converted one after
// another on one thread answer as each does alone on a new thread.
TEST(Ora2OraTargetRow, AStatementCarriesNothingIntoTheNext) {
  struct Case {
    int32_t code;
    std::string_view sql;
  } cases[] = {
      {constant::GAUSSDB_ORACLE, "CREATE TABLE t (\"C\" VARCHAR2(10), d NUMBER(5,2))"},
      {constant::BREVANE_ORACLE, "SELECT x.a FROM t x"},
      {constant::GAUSSDB_ORACLE,
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a) OVER "
       "(PARTITION BY b) FROM t"},
      {constant::DM, "CREATE TABLE t (id NUMBER GENERATED ALWAYS AS IDENTITY, c INT)"},
      {constant::ORACLE_19C, "SELECT a FROM t, u WHERE t.id = u.id(+)"},
      {constant::OCEAN_BASE_ORACLE, "ALTER TABLE t ADD (c VARCHAR2(10))"},
      {constant::ORACLE_19C, "SELECT a FROM t"},
  };
  std::vector<std::string> alone;
  for (const Case& c : cases) {
    // Each thread is joined before the next one starts, so push_back needs no lock and alone[i]
    // belongs to cases[i].
    std::thread([&] {
      const TargetRow& row = TargetRowOf(c.code);
      alone.push_back(convertWith(row, row.Name, c.sql));
    }).join();
  }
  // The first round follows each statement with a different one; the second also runs the first
  // statement after the last, so state left by any of the seven is met by a successor.
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const TargetRow& row = TargetRowOf(cases[i].code);
      EXPECT_EQ(convertWith(row, row.Name, cases[i].sql), alone[i])
          << row.Name << ": " << cases[i].sql;
    }
  }
}

TEST(Ora2OraTargetRow, NamesAndCodesGiveTheSameRow) {
  for (std::string_view name :
       {"BREVANE_ORACLE", "OCEAN_BASE_ORACLE", "DM", "ORACLE", "GAUSSDB_ORACLE",
        "GAUSSDB500_ORACLE", "TDSQL_PG_ORACLE", "ORACLE_19C"}) {
    const TargetRow& row = TargetRowOf(name);
    EXPECT_EQ(row.Name, name);
    // Compares addresses, not contents: lookup by name and by code must reach the same object.
    EXPECT_EQ(&row, &TargetRowOf(constant::DbTypeCodeOf(name)));
    EXPECT_EQ(row.Print.Code, row.Code);
  }
  // An unknown name still yields a row, recognisable by code 0, so the lookup can return a
  // reference.
  EXPECT_EQ(TargetRowOf("NO_SUCH_TARGET").Code, 0);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
