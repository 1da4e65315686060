/*
 * Answers questions about a single SQL statement without translating it: its type, the tables it
 * names and the bits of a compatibility scan. Each such call parses into an arena of its own,
 * walks the tree with visitors and returns copied strings, as the tree ends with the arena. Parse
 * errors arrive as Result values; IdentifySQLType, GetTableName and CheckCompatibleScanSql also
 * turn exceptions into answers, while the Extract functions let them through. Separately, it
 * compares version texts and registers sets of function names under integer handles, in globals
 * guarded by a mutex.
 */
#include "entry/trans/analysis.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/ast/nodes_of.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/target_row.h"
#include "common/errors/errors.h"
#include "common/format/source_row.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/plsql.h"
#include "common/strfmt/strfmt.h"
#include "common/textutil/utf8.h"
#include "entry/trans/debug.h"
#include "entry/trans/route_rows.h"
#include "entry/trans/routes.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/exclude_table_source.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace errors = common::errors;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

constexpr std::string_view kOneSql = "dml2dql only support one sql";
// Filled with the function name, the masked request and the error text, in that order.
constexpr std::string_view kFailLog = "函数[%s]执行错误，入参[jsonParameter:%+v],错误信息:[%s]";
constexpr std::string_view kUnsupported = "不支持的转换，源端[%s] 目标端[%s]";

// The parser's own error goes first. An empty text and a text of several statements both end in
// kOneSql, so callers can rely on exactly one statement.
Result<core::StmtNode*> one(ParseResult r) {
  if (r.Err) return std::unexpected(r.Err);
  if (r.Stmts.size() != 1) return std::unexpected(errors::New(std::string(kOneSql)));
  return r.Stmts.front();
}

// The stack on standard error and a heap profile.
void reportFailure() {
  // The text is built whole and written by one fwrite, which keeps stacks of threads failing
  // together from mixing line by line.
  std::string stack;
  log::AppendCallStack(stack, CaptureStack(0));
  stack.push_back('\n');
  std::fwrite(stack.data(), 1, stack.size(), stderr);
  dumpHeap(DumpCause::Failure);
}

// The failure being handled as a text; anything but an error value is logged.
std::string recoveredText(std::string_view name, const VariableParameter& req, bool logAlways) {
  // Callers are inside a catch block, and the failure is read before the reporting below starts
  // work of its own.
  Failure f = CurrentFailure();
  reportFailure();
  std::string text = f.kind == Failure::Kind::Value ? f.err.Text() : f.text;
  // IdentifySQLType and CheckCompatibleScanSql pass false, as their answers carry the text of an
  // error value. GetTableName passes true, since its answer doesn't.
  if ((logAlways || f.kind != Failure::Kind::Value) && log::IsErrorEnabled())
    log::Errorf(kFailLog, name, MaskedForLog(req), text);
  return text;
}

void setState(std::string& state, std::string& message, const constant::EnumName& e,
              std::string_view detail) {
  state = std::string(e.State);
  message = constant::FormatStateMessage(e, detail);
}

bool isMysqlAsOracle(const VariableParameter& req) {
  // Needs both dialect codes filled in. The route row is looked up for a MySQL source only.
  return req.SourceDialectCode == constant::MYSQL &&
         MysqlRouteRowOf(req.TargetDialectCode).AnalysesMysqlAsOracle;
}

// The Oracle tree's table references that name a table.
template <class F>
Status forEachOracleTable(common::Arena& arena, const VariableParameter& req, core::Node* stmt,
                          F&& f) {
  // The visitor collects all references before f sees the first one, so f runs in the visitor's
  // order. The status returned is always success, which is why callers drop it.
  oracle_parser::convert2oracle::convert::TableSourceVisitor tables(
      arena, common::convert::TargetRowOf(req.TargetDialectCode));
  (void)stmt->Accept(tables);
  for (oracle::TableSource* ts : tables.Tables) {
    // TABLE(expr) reads a collection, named by the keyword: no table.
    if (ts->Expr() != nullptr) continue;
    // A source that is not a plain name, such as a subquery, fails the cast and is passed over.
    if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) f(*t, *ts);
  }
  return Status();
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out.push_back(',');
    out.append(p);
  }
  return out;
}

}  // namespace

Result<core::StmtNode*> OracleNode(common::Arena& arena, std::string_view sql,
                                   const ParseOptions& opts) {
  return one(OracleParser(arena, sql, opts));
}
Result<core::StmtNode*> MysqlNode(common::Arena& arena, std::string_view sql,
                                  const ParseOptions& opts) {
  return one(MySqlParser(arena, sql, opts));
}
Result<core::StmtNode*> MysqlNodeUsingOracle(common::Arena& arena, std::string_view sql,
                                             const ParseOptions& opts) {
  return one(MysqlParserUsingOracle(arena, sql, opts));
}

std::pair<std::string, bool> GetActuallySQlNeedParse(const VariableParameter& req) {
  // bizSql takes over only if all three hold: multiplex mode, a PL/SQL block as source, and a
  // bizSql that isn't empty. The flag in the pair tells the caller which text it got.
  if (req.Mode == constant::MODE_MULTIPLEX && common::rewrite::IsPlsqlBlock(req.SourceSql) &&
      !req.bizSql.empty()) {
    if (log::IsDebugEnabled()) {
      log::Debugf("函数[%s], 不使用SourceSql作为解析SQL，使用bizSql，bizSql [%s], SourceSql [%s]",
                  "GetActuallySQlNeedParse", log::SQLForLog(req.bizSql),
                  log::SQLForLog(req.SourceSql));
    }
    return {req.bizSql, true};
  }
  return {req.SourceSql, false};
}

// ---- statement type ------------------------------------------------------------------------

ReturnParameter IdentifySQLType(VariableParameter& req) {
  ReturnParameter answer;
  // Success is the starting state and only failures overwrite it, so a statement of another kind
  // ends as success with no SqlType.
  answer.State = std::string(constant::SUCCESS.State);
  answer.Message = std::string(constant::SUCCESS.Message);
  try {
    req.SourceDialectCode = constant::DbTypeCodeOf(req.SourceDialect);
    req.TargetDialectCode = constant::DbTypeCodeOf(req.TargetDialect);
    // From here a MySQL source analysed as Oracle takes the Oracle branch, which parses SourceSql
    // and never bizSql. The caller sees the changed code in req.
    if (isMysqlAsOracle(req)) req.SourceDialectCode = constant::ORACLE;
    // Declared before the parse results so that it outlives every use of the tree.
    common::Arena arena;
    if (req.SourceDialectCode == constant::MYSQL) {
      namespace legacy = mysql_parser::mysql_parser_todo_del::ast;
      auto [sql, biz] = GetActuallySQlNeedParse(req);
      (void)biz;
      Result<core::StmtNode*> stmt = MysqlNode(arena, sql, ParseOptionsOf(req));
      if (!stmt) {
        setState(answer.State, answer.Message, constant::UnexpectedError, stmt.error().Text());
        return answer;
      }
      core::Node* n = *stmt;
      if (core::isa<legacy::SelectStmt>(n)) {
        answer.SqlType = "SELECT";
      } else if (core::isa<legacy::InsertStmt>(n)) {
        answer.SqlType = "INSERT";
      } else if (core::isa<legacy::UpdateStmt>(n)) {
        answer.SqlType = "UPDATE";
      } else if (core::isa<legacy::DeleteStmt>(n)) {
        answer.SqlType = "DELETE";
      } else if (log::IsErrorEnabled()) {
        // Logged only: State stays success and SqlType stays unset.
        log::Errorf("不支持的SQL类型[%s]", legacy::TypeNameOf(n->Kind()));
      }
      return answer;
    }
    if (req.SourceDialectCode == constant::ORACLE ||
        req.SourceDialectCode == constant::ORACLE_19C) {
      Result<core::StmtNode*> stmt = OracleNode(arena, req.SourceSql, ParseOptionsOf(req));
      if (!stmt) {
        setState(answer.State, answer.Message, constant::UnexpectedError, stmt.error().Text());
        return answer;
      }
      core::Node* n = *stmt;
      if (core::isa<oracle::SelectStmt>(n)) {
        answer.SqlType = "SELECT";
      } else if (core::isa<oracle::InsertStmt>(n)) {
        answer.SqlType = "INSERT";
      } else if (core::isa<oracle::UpdateStmt>(n)) {
        answer.SqlType = "UPDATE";
      } else if (core::isa<oracle::DeleteStmt>(n)) {
        answer.SqlType = "DELETE";
      }
      return answer;
    }
    // Reached when the source is neither MySQL nor one of the two Oracle codes.
    setState(answer.State, answer.Message, constant::InvalidParameterError,
             strfmt::Sprintf(kUnsupported, req.SourceDialect, req.TargetDialect));
  } catch (...) {
    // Building the error text can throw as well, for instance when memory runs out. The inner
    // catch then keeps just the state and drops the message, so no exception leaves the function.
    try {
      setState(answer.State, answer.Message, constant::UnexpectedError,
               recoveredText("IdentifySQLType", req, false));
    } catch (...) {
      answer.State = std::string(constant::UnexpectedError.State);
      answer.Message.clear();
    }
  }
  return answer;
}

// ---- table names -----------------------------------------------------------------------------

std::string ExtractUniqueTableNamesForSourceDialectOracle(const VariableParameter& req) {
  common::Arena arena;
  Result<core::StmtNode*> stmt = OracleNode(arena, req.SourceSql, ParseOptionsOf(req));
  if (!stmt) {
    if (log::IsErrorEnabled())
      log::Errorf(kFailLog, "ExtractUniqueTableNamesForSourceDialectOracle", MaskedForLog(req),
                  stmt.error().Text());
    // The same answer as for a statement without tables; only the log tells them apart.
    return std::string();
  }
  // WITH names look like tables to the first walk, so a second walk collects them and the loop
  // filters afterwards. "with t as (select * from emp) select * from t" gives emp alone.
  oracle_parser::convert2oracle::convert::ExcludeTableSourceVisitor ctes;
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  std::vector<std::pair<core::TableName*, oracle::TableSource*>> refs;
  (void)forEachOracleTable(arena, req, *stmt, [&](core::TableName& t, oracle::TableSource& ts) {
    refs.push_back({&t, &ts});
  });
  (void)(*stmt)->Accept(ctes);
  for (auto [t, ts] : refs) {
    (void)ts;
    // The schema is left out, so a.emp and b.emp count as one name.
    std::string name(t->Name.RealString());
    if (ctes.ContainsTable(name)) continue;
    // The set only spots repeats; the vector keeps the order of first appearance.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return joined(names);
}

std::string ExtractUniqueTableNamesForSourceDialectMysql(const VariableParameter& req) {
  common::Arena arena;
  auto [sql, biz] = GetActuallySQlNeedParse(req);
  (void)biz;
  Result<core::StmtNode*> stmt = MysqlNodeUsingOracle(arena, sql, ParseOptionsOf(req));
  if (!stmt) {
    if (log::IsErrorEnabled())
      log::Errorf(kFailLog, "ExtractUniqueTableNamesForSourceDialectMysql", MaskedForLog(req),
                  stmt.error().Text());
    return std::string();
  }
  core::NodesOf<mysql::TableSource> tables(arena);
  core::NodesOf<mysql::CommonTableExpression> ctes(arena);
  (void)(*stmt)->Accept(tables);
  (void)(*stmt)->Accept(ctes);
  // The WITH names, as written: a table name is one of them when written alike.
  std::set<std::string_view, std::less<>> cteNames;
  // These are views into the tree, so the set must not outlive the arena.
  for (const mysql::CommonTableExpression* c : ctes.Nodes) cteNames.insert(c->Name.O);
  const common::NameSpelling spelling =
      common::convert::TargetRowOf(req.TargetDialectCode).Print.DynamicNameSpelling;
  std::vector<std::string> all, known;
  std::set<std::string, std::less<>> seenAll, seenKnown;
  for (mysql::TableSource* ts : tables.Nodes) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) continue;
    if (cteNames.contains(t->Name.O)) continue;
    // Lower-cased before the duplicate check: Emp and emp are reported once, as emp.
    std::string name = common::ToLower(t->Name.O);
    if (seenAll.insert(name).second) all.push_back(name);
    // Where the target's metadata is loaded, only the tables it knows.
    auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
        req.TargetDialectCode, common::ToLower(t->Schema().O), req.DbTxHandler);
    // Without metadata the name stays in all and never reaches known.
    if (entity == nullptr) continue;
    auto found = entity->AllColumnsMap.Find(t->Name.DynamicRealString(spelling));
    // The insert copies name, so it can still be moved in the body.
    if (found.has_value() && seenKnown.insert(name).second) known.push_back(std::move(name));
  }
  // One known table is enough to drop the unknown ones: with a and b found and only b known, the
  // answer is "b". With none known it is "a,b".
  return joined(known.empty() ? all : known);
}

UniqueTableNames ExtractUniqueTableNamesAndNumForSourceDialectOracle(const VariableParameter& req) {
  common::Arena arena;
  Result<core::StmtNode*> stmt = OracleNode(arena, req.SourceSql, ParseOptionsOf(req));
  if (!stmt) {
    if (log::IsErrorEnabled())
      log::Errorf(kFailLog, "ExtractUniqueTableNamesAndNumForSourceDialectOracle",
                  MaskedForLog(req), stmt.error().Text());
    // On a parse failure the caller gets a default-made value, not an error.
    return {};
  }
  std::vector<std::string> names;
  std::map<std::string, std::string, std::less<>> alias;
  (void)forEachOracleTable(arena, req, *stmt, [&](core::TableName& t, oracle::TableSource& ts) {
    std::string name(t.Name.RealString());
    // A later reference to the same name replaces the alias: "emp a, emp b" gives the name emp,
    // the alias b and a Num of 1. No step here filters out WITH names.
    auto [it, added] = alias.insert_or_assign(name, std::string(ts.AsName().O));
    if (added) names.push_back(std::move(name));
  });
  UniqueTableNames out;
  std::vector<std::string> aliases;
  // Walks names and not the map, whose sorted order would differ from the order of appearance.
  for (const std::string& n : names) aliases.push_back(alias[n]);
  out.Names = joined(names);
  out.Aliases = joined(aliases);
  out.Num = static_cast<int64_t>(names.size());
  return out;
}

std::string GetTableName(VariableParameter& req) {
  try {
    // Only the target code is derived here; SourceDialectCode is used as the caller left it, so it
    // has to be set beforehand.
    req.TargetDialectCode = constant::DbTypeCodeOf(req.TargetDialect);
    if (isMysqlAsOracle(req)) {
      // Name and code change together, so whatever reads req later sees an Oracle source in both.
      req.SourceDialect = "ORACLE";
      req.SourceDialectCode = constant::ORACLE;
    }
    if (req.SourceDialectCode == constant::ORACLE)
      return ExtractUniqueTableNamesForSourceDialectOracle(req);
    if (req.SourceDialectCode == constant::MYSQL)
      return ExtractUniqueTableNamesForSourceDialectMysql(req);
    // The refusal comes back as the return text, in the place of table names, so a caller has to
    // tell the two apart.
    return strfmt::Sprintf(kUnsupported, req.SourceDialect, req.TargetDialect);
  } catch (...) {
    try {
      (void)recoveredText("GetTableName", req, true);
      // The answer is the same text as for an unsupported pair; the real cause is found in the
      // log.
      return strfmt::Sprintf(kUnsupported, req.SourceDialect, req.TargetDialect);
    } catch (...) {
      return std::string();
    }
  }
}

// ---- compatibility scan --------------------------------------------------------------------

std::string CompatibleScanResult::Json() const {
  // The literals put no quotes around state and message, so AppendJsonString has to supply them
  // along with the escaping. BitAnd is written as a bare number.
  std::string out("{\"bitAnd\":");
  out.append(std::to_string(BitAnd)).append(",\"state\":");
  common::textutil::AppendJsonString(out, State);
  out.append(",\"message\":");
  common::textutil::AppendJsonString(out, Message);
  out.push_back('}');
  return out;
}

CompatibleScanResult CheckCompatibleScanSql(VariableParameter& req) {
  CompatibleScanResult r;
  r.State = std::string(constant::SUCCESS.State);
  r.Message = std::string(constant::SUCCESS.Message);
  try {
    if (log::IsDebugEnabled()) log::Debugf("CheckCompatibleScanSql, 入参:[%v}", MaskedForLog(req));
    common::Arena arena;
    // The Oracle parser is used whatever the source dialect is; the dialect matters only for the
    // scan's target rules below.
    Result<core::StmtNode*> stmt = OracleNode(arena, req.SourceSql, ParseOptionsOf(req));
    if (!stmt) {
      setState(r.State, r.Message, constant::UnexpectedError, stmt.error().Text());
      return r;
    }
    // The scan's target rules hold for Oracle text only.
    const bool oracleSource =
        common::format::SourceRowOf(constant::DbTypeCodeOf(req.SourceDialect)).TargetRulesApply;
    oracle_parser::visitor::SyntaxAnalyseResult scan(
        common::convert::TargetRowOf(oracleSource ? req.TargetDialect : std::string_view()));
    (void)(*stmt)->Accept(scan);
    // Copied after the whole walk, so a scan that throws leaves BitAnd at its initial value.
    r.BitAnd = scan.BitAnd;
  } catch (...) {
    try {
      setState(r.State, r.Message, constant::UnexpectedError,
               recoveredText("CheckCompatibleScanSql", req, false));
    } catch (...) {
      r.State = std::string(constant::UnexpectedError.State);
      r.Message.clear();
    }
  }
  return r;
}

// ---- version and name sets -------------------------------------------------------------------

std::string CheckIterationVersion(std::string_view version) {
  // The texts must match exactly; no version is taken as newer or compatible. "00000" means
  // accepted, and an empty version is accepted too. Any other return is the mismatch text itself.
  constexpr std::string_view lib = constant::quorinIterationVersion;
  if (version.empty()) {
    if (log::IsInfoEnabled()) log::Infof("版本号匹配成功：只有Dravik链接库版本号[%s]", lib);
    return "00000";
  }
  if (log::IsDebugEnabled()) log::Infof("Dravik链接库版本号:[%s]", lib);
  if (version != lib) {
    std::string text =
        strfmt::Sprintf("版本号不匹配：ostrel版本号[%s] Dravik链接库版本号[%s]", version, lib);
    if (log::IsErrorEnabled()) log::Info(text);
    return text;
  }
  if (log::IsInfoEnabled())
    log::Infof("版本号匹配成功：ostrel版本号[%s] Dravik链接库版本号[%s]", version, lib);
  return "00000";
}

namespace {

using NameSet = std::shared_ptr<const std::set<std::string>>;

// Guards both the map and the counter below.
std::mutex userDefinedFunctionNameSetMapMutex;
std::map<int32_t, NameSet> userDefinedFunctionNameSetMap;
// Raised before use, so the first handle is 1 and 0 remains free to mean "no names".
int32_t userDefinedFunctionNameSetMapCounter = 0;

// Equal sets share one object.
void combineSameSet(std::map<int32_t, NameSet>& registry) {
  // The caller holds the mutex. Handles stay as they are; only the object behind them changes.
  std::map<std::string, NameSet> first;
  for (auto& [handle, set] : registry) {
    std::string key;
    for (const std::string& n : *set) {
      // The length in front keeps different sets apart: {"ab", "c"} gives "2:ab1:c" and {"a",
      // "bc"} gives "1:a2:bc", where plain joining would give "abc" for both. Sets iterate in
      // sorted order, so equal sets give equal keys.
      key.append(std::to_string(n.size())).push_back(':');
      key.append(n);
    }
    auto [it, added] = first.try_emplace(std::move(key), set);
    // The lowest handle's set is kept, and the duplicate is freed once its last owner lets go.
    // Sharing works because the sets are const.
    if (!added) set = it->second;
  }
}

}  // namespace

int32_t CreateUserDefinedFunctionNameSetMap(std::set<std::string> names) {
  if (names.empty()) return 0;
  // Built before the lock is taken, which keeps the allocation outside it.
  auto set = std::make_shared<const std::set<std::string>>(std::move(names));
  std::lock_guard lock(userDefinedFunctionNameSetMapMutex);
  // The map grows by one per call, so this runs once, ahead of the 8193rd entry. Combining leaves
  // the number of handles unchanged.
  if (userDefinedFunctionNameSetMap.size() == 8192) combineSameSet(userDefinedFunctionNameSetMap);
  int32_t handle = ++userDefinedFunctionNameSetMapCounter;
  userDefinedFunctionNameSetMap[handle] = std::move(set);
  return handle;
}

int32_t CreateUserDefinedFunctionNameSetMapImpl(const char* const* names, int64_t count) {
  if (count <= 0 || names == nullptr) return 0;
  std::set<std::string> set;
  // A null name is stored as an empty string, and repeats collapse. An array of nulls therefore
  // yields a set of one name and still gets a handle.
  for (int64_t i = 0; i < count; ++i) set.emplace(names[i] == nullptr ? "" : names[i]);
  return CreateUserDefinedFunctionNameSetMap(std::move(set));
}

}  // namespace quorin::entry::trans
