#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/errors/biz_errors.h"
#include "common/session.h"
#include "mysql_parser/convert2mysql/convert/convert.h"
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
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  parsed.stmts[0]->SetDbTxHandler(h);
  common::convert::ConvertRequest req = common::convert::ConvertRequestFor(target);
  req.TargetDialect = target;
  req.SourceCode = common::constant::MYSQL;
  common::convert::ConvertOutput r = StmtNodeOra2Mysql(arena, req, parsed.stmts[0]);
  if (!r.Err) return "OK";
  const auto* q = As<QuorinError>(r.Err);
  return std::string(q != nullptr ? q->Code : "?").append(": ").append(r.Err.Text());
}

TEST(MySql2MySqlDdl, UseSwitchesTheSessionsMetadataSchemaAlsoWhenRefused) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto* sm = common::SM();
  ASSERT_NE(sm, nullptr);
  auto s = sm->CreateSession();
  ASSERT_TRUE(s.has_value());
  const auto h = static_cast<uint64_t>((*s)->SessionID);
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

}  // namespace
}  // namespace quorin::mysql_parser::convert2mysql::convert
