#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/arena.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/session.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

// Converts sql for target in the session h: "OK", "ERR" or "PARSE".
std::string ConvertIn(uint64_t h, std::string_view target, std::string_view sql) {
  common::Arena arena;
  const int32_t code = common::constant::DbTypeCodeOf(target);
  oracle_parser::Parser parser(arena, h, oracle_parser::ParseRowOf(code));
  oracle_parser::ParseResult parsed = parser.ParseSQL(sql);
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  parsed.stmts[0]->SetDbTxHandler(h);
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor(target), parsed.stmts[0]);
  return r.Err ? "ERR" : "OK";
}

TEST(MySql2OraAdmin, UseSwitchesTheSessionsMetadataSchemaOnEveryTarget) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto* sm = common::SM();
  ASSERT_NE(sm, nullptr);
  auto s = sm->CreateSession();
  ASSERT_TRUE(s.has_value());
  const auto h = static_cast<uint64_t>((*s)->SessionID);
  for (auto [target, schema] : {std::pair{"DM", "shop"}, std::pair{"OCEAN_BASE_ORACLE", "d2"},
                                std::pair{"GAUSSDB_ORACLE", "d3"}}) {
    EXPECT_EQ(ConvertIn(h, target, std::string("USE ").append(schema)), "OK") << target;
    EXPECT_EQ((*s)->Config->InternelMetadataDefaultSchemaName(), schema) << target;
  }
  // The global configuration is not touched.
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "");
  ASSERT_TRUE(sm->FreeSession(h).ok());
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
