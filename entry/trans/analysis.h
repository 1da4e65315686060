// The analyses of one statement: its kind, its tables, the constructs the
// target handles differently; the iteration check and the function-name sets.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "entry/trans/parameter.h"
#include "entry/trans/routes.h"

namespace quorin::entry::trans {

// The one-statement parsers: the wrapper's error unchanged, else exactly one
// statement ("dml2dql only support one sql" otherwise).
Result<common::ast::StmtNode*> OracleNode(common::Arena& arena, std::string_view sql,
                                          const ParseOptions& opts);
Result<common::ast::StmtNode*> MysqlNode(common::Arena& arena, std::string_view sql,
                                         const ParseOptions& opts);
Result<common::ast::StmtNode*> MysqlNodeUsingOracle(common::Arena& arena, std::string_view sql,
                                                    const ParseOptions& opts);

// The text to parse and whether it is the business SQL (Mode 2, a PL/SQL
// block as source text and a business SQL given).
std::pair<std::string, bool> GetActuallySQlNeedParse(const VariableParameter& req);

// SqlType "SELECT", "INSERT", "UPDATE", "DELETE" or empty; never fails.
ReturnParameter IdentifySQLType(VariableParameter& req);

// The distinct table names joined by ",", or the unsupported-pair text.
std::string GetTableName(VariableParameter& req);
std::string ExtractUniqueTableNamesForSourceDialectOracle(const VariableParameter& req);
std::string ExtractUniqueTableNamesForSourceDialectMysql(const VariableParameter& req);

struct UniqueTableNames {
  std::string Names;    // real-form names joined by ","
  std::string Aliases;  // their aliases as written, same order
  int64_t Num = 0;
};
UniqueTableNames ExtractUniqueTableNamesAndNumForSourceDialectOracle(const VariableParameter& req);

// The compatibility scan's result.
struct CompatibleScanResult {
  int64_t BitAnd = 0;
  std::string State;
  std::string Message;
  // {"bitAnd":n,"state":"...","message":"..."}
  std::string Json() const;
};
CompatibleScanResult CheckCompatibleScanSql(VariableParameter& req);

// "00000" when version is empty or the library's iteration, else the mismatch text.
std::string CheckIterationVersion(std::string_view version);

// Registers the names (0 for none) and returns the new handle; handles are
// 1, 2, 3 ... and never reused.
int32_t CreateUserDefinedFunctionNameSetMap(std::set<std::string> names);
int32_t CreateUserDefinedFunctionNameSetMapImpl(const char* const* names, int64_t count);

}  // namespace quorin::entry::trans
