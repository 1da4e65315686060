/*
 * Checks the MySQL-to-MySQL conversion of USE and CREATE SEQUENCE against a live session. One
 * helper parses SQL text and reports the outcome as a short string; the other builds its tree by
 * hand, converts it and prints the result, so the tests compare plain text either way. The session
 * id has to be set on the statement before it is converted, since the expected results depend on
 * that session's settings. Each test installs the process-wide session manager if there is none
 * yet, creates its own session and frees it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "common/session.h"
#include "mysql_parser/convert2mysql/convert/convert.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2mysql::convert {
namespace {

using common::errors::QuorinError;

// The error code and text of converting sql for target in the session h,
// or "OK".
std::string ConvertIn(uint64_t h, std::string_view target, std::string_view sql) {
  common::Arena arena;
  const auto code = static_cast<common::constant::DbType>(common::constant::DbTypeCodeOf(target));
  oracle_parser::Parser parser(arena, h, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  // Only the first statement is converted. PARSE carries no error code, so no expectation here can
  // take it for a refusal or for OK.
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  parsed.stmts[0]->SetDbTxHandler(h);
  common::convert::ConvertRequest req = common::convert::ConvertRequestFor(target);
  req.TargetDialect = target;
  req.SourceCode = common::constant::MYSQL;
  common::convert::ConvertOutput r = StmtNodeOra2Mysql(arena, req, parsed.stmts[0]);
  if (!r.Err) return "OK";
  const auto* q = As<QuorinError>(r.Err);
  // An error that is not a QuorinError gets ? in place of its code. The result is an owned string,
  // so it outlives the arena.
  return std::string(q != nullptr ? q->Code : "?").append(": ").append(r.Err.Text());
}

TEST(MySql2MySqlDdl, UseSwitchesTheSessionsMetadataSchemaAlsoWhenRefused) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto* sm = common::SM();
  ASSERT_NE(sm, nullptr);
  auto s = sm->CreateSession();
  ASSERT_TRUE(s.has_value());
  const auto h = static_cast<uint64_t>((*s)->SessionID);
  // A refusal must not skip or undo the switch: this call fails, yet d1 and the nocache flag are
  // expected in the session afterwards.
  const std::string refused = ConvertIn(h, "GOLDENDB_MYSQL", "USE d1");
  EXPECT_EQ(refused.rfind("BVQ00004: ", 0), 0u) << refused;
  EXPECT_NE(refused.find("Use DataBase"), std::string::npos) << refused;
  EXPECT_EQ((*s)->Config->InternelMetadataDefaultSchemaName(), "d1");
  EXPECT_TRUE((*s)->Config->InternalSqlNocacheFlag());
  EXPECT_EQ(ConvertIn(h, "GAUSSDB_MYSQL_B", "USE d2"), "OK");
  EXPECT_EQ((*s)->Config->InternelMetadataDefaultSchemaName(), "d2");
  // The global configuration is not touched.
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "");
  ASSERT_TRUE(sm->FreeSession(h).ok());
}

// CREATE SEQUENCE from a tree built here (the MySQL grammar builds none) in
// the session h, printed; "ERR <text>" when refused.
std::string SequenceIn(
    uint64_t h, std::string_view name,
    std::initializer_list<std::pair<oracle_parser::ast::SequenceOptionType, int64_t>> options) {
  namespace mysql = oracle_parser::ast;
  common::Arena arena;
  auto* stmt = arena.New<mysql::CreateSequenceStmt>();
  stmt->Name = arena.New<common::ast::TableName>();
  // The schema app appears in none of the expected rows, so the table prefix must not come from
  // the statement.
  stmt->Name->SetSchema(arena, common::NewCIStrPro(arena, "app", false));
  stmt->Name->Name = common::NewCIStrPro(arena, name, false);
  // Pushed in the order given, repeats included, because the order decides which of two equal
  // kinds counts.
  for (const auto& [tp, value] : options) {
    auto* o = arena.New<mysql::SequenceOption>();
    o->Tp = tp;
    o->IntValue = value;
    stmt->SeqOptions.push_back(arena, o);
  }
  stmt->SetDbTxHandler(h);
  common::convert::ConvertRequest req = common::convert::ConvertRequestFor("GOLDENDB_MYSQL");
  req.TargetDialect = "GOLDENDB_MYSQL";
  req.SourceCode = common::constant::MYSQL;
  common::convert::ConvertOutput r = StmtNodeOra2Mysql(arena, req, stmt);
  if (r.Err) return "ERR " + r.Err.Text();
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out,
                                 common::format::DialectRowOf(common::constant::GOLDENDB_MYSQL),
                                 common::constant::MYSQL);
  Status st = r.Node->Restore(ctx);
  if (!st.ok()) return "PRINT " + st.Text();
  return out;
}

TEST(MySql2MySqlDdl, CreateSequenceInsertsTheSequenceRow) {
  namespace mysql = oracle_parser::ast;
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto s = common::SM()->CreateSession();
  ASSERT_TRUE(s.has_value());
  const auto h = static_cast<uint64_t>((*s)->SessionID);
  // CURRENT_VAL is the start less the increment, 100 - 10 = 90, so one step of 10 lands on 100.
  // The cache of 20 leaves no trace in the row.
  EXPECT_EQ(SequenceIn(h, "s",
                       {{mysql::SequenceStartWith, 100},
                        {mysql::SequenceOptionIncrementBy, 10},
                        {mysql::SequenceCache, 20}}),
            "INSERT INTO quorin.QUORIN_SEQUENCE (SEQ_CODE,CURRENT_VAL,INCREMENT_VAL) "
            "VALUES ('s',90,10)");
  // Without options the row is that of start 1 and step 1: 1 - 1 = 0.
  EXPECT_EQ(SequenceIn(h, "s", {}),
            "INSERT INTO quorin.QUORIN_SEQUENCE (SEQ_CODE,CURRENT_VAL,INCREMENT_VAL) "
            "VALUES ('s',0,1)");
  // The last option of a kind wins; the schema is the session's setting and
  // the name a literal.
  ASSERT_TRUE((*s)->Config->SetSchema("seqs").ok());
  // The -2 replaces the 5, so CURRENT_VAL is 7 - (-2) = 9. The quote in the name is doubled to
  // stay inside the literal.
  EXPECT_EQ(SequenceIn(h, "it's",
                       {{mysql::SequenceOptionIncrementBy, 5},
                        {mysql::SequenceOptionIncrementBy, -2},
                        {mysql::SequenceStartWith, 7}}),
            "INSERT INTO seqs.QUORIN_SEQUENCE (SEQ_CODE,CURRENT_VAL,INCREMENT_VAL) "
            "VALUES ('it''s',9,-2)");
  // INT64_MIN - 1 does not fit in 64 bits, so the conversion has to refuse it instead of wrapping
  // around.
  const std::string overflow = SequenceIn(
      h, "s", {{mysql::SequenceStartWith, INT64_MIN}, {mysql::SequenceOptionIncrementBy, 1}});
  EXPECT_NE(overflow.find("超出 bigint 范围"), std::string::npos) << overflow;
  ASSERT_TRUE(common::SM()->FreeSession(h).ok());
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2mysql::convert
