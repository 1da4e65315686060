// Any text through every analysis of one statement: each answers in its own
// form, never crashes. The first byte picks the dialect pair and the unique keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "common/constant/db_type.h"
#include "entry/trans/analysis.h"
#include "entry/trans/dml2dql.h"
#include "entry/trans/parameter.h"
#include "entry/trans/simple.h"
#include "entry/trans/vesk.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

// A JSON object whose members are the given keys in order.
void CheckObject(const std::string& text, std::initializer_list<const char*> keys) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  Check(j.is_object() && j.size() == keys.size());
  auto it = j.begin();
  for (const char* k : keys) Check((it++).key() == k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin::entry::trans;
  if (size == 0) return 0;
  struct Pair {
    const char* source;
    const char* target;
  };
  static const Pair kPairs[] = {{"ORACLE", "GAUSSDB_ORACLE"}, {"ORACLE", "OCEAN_BASE_MYSQL"},
                                {"MYSQL", "GAUSSDB_ORACLE"},  {"MYSQL", "DM"},
                                {"ORACLE_19C", "DM"},         {"ORACLE", "DM"}};
  static const char* const kKeys[] = {"id", "a,b", "", " ID , x "};
  const Pair& pair = kPairs[data[0] % 6];
  std::string sql(reinterpret_cast<const char*>(data) + 1, size - 1);

  auto request = [&] {
    VariableParameter req;
    req.SourceSql = sql;
    req.SourceDialect = pair.source;
    req.TargetDialect = pair.target;
    req.SourceDialectCode = quorin::common::constant::DbTypeCodeOf(pair.source);
    req.TargetDialectCode = quorin::common::constant::DbTypeCodeOf(pair.target);
    return req;
  };
  VariableParameter req = request();
  ReturnParameter type = IdentifySQLType(req);
  Check(!type.State.empty());
  Check(type.State != "00000" || type.Message == "SUCCESS");
  req = request();
  (void)GetTableName(req);
  req = request();
  CompatibleScanResult scan = CheckCompatibleScanSql(req);
  CheckObject(scan.Json(), {"bitAnd", "state", "message"});
  CheckObject(VeskParse(sql, kKeys[(data[0] >> 4) % 4]),
              {"state", "message", "tableName", "scene", "whereCondition"});
  Check(ParserSimpleStatementImpl(sql, 0).starts_with("parseStatus: "));
  Check(ParserSimpleStatementImplInfo(sql, 0).starts_with("parseStatus: "));
  // Row images for an Oracle-family target picked by the high bits.
  static const char* const kImageTargets[] = {"BREVANE_ORACLE", "DM", "OCEAN_BASE_ORACLE",
                                              "GAUSSDB_ORACLE"};
  req = request();
  req.SourceDialect = "ORACLE";
  req.TargetDialect = kImageTargets[(data[0] >> 6) % 4];
  ReturnParameter images = TransformDqlByDml(req);
  Check(!images.State.empty());
  Check(images.State != "00000" || (!images.Before.empty() && !images.After.empty()));
  // And of MySQL text for a MySQL-family target.
  static const char* const kMySQLImageTargets[] = {"BREVANE_MYSQL", "MYSQL", "OCEAN_BASE_MYSQL",
                                                   "GAUSSDB_MYSQL"};
  req = request();
  req.SourceDialect = "MYSQL";
  req.TargetDialect = kMySQLImageTargets[(data[0] >> 6) % 4];
  images = TransformDqlByDml(req);
  Check(!images.State.empty());
  Check(images.State != "00000" || (!images.Before.empty() && !images.After.empty()));
  // And of MySQL text for an Oracle-family target.
  static const char* const kMySQLOracleImageTargets[] = {"OCEAN_BASE_ORACLE", "GAUSSDB_ORACLE",
                                                         "GAUSSDB500_ORACLE", "ORACLE_19C"};
  req = request();
  req.SourceDialect = "MYSQL";
  req.TargetDialect = kMySQLOracleImageTargets[(data[0] >> 4) % 4];
  images = TransformDqlByDml(req);
  Check(!images.State.empty());
  Check(images.State != "00000" || (!images.Before.empty() && !images.After.empty()));
  return 0;
}
