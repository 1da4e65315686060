#include "entry/trans/trans.h"

#include <re2/re2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/config/settings.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/converters.h"
#include "common/errors/errors.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/rewrite/plsql.h"
#include "common/session.h"
#include "common/textutil/utf8.h"
#include "entry/trans/debug.h"
#include "entry/trans/init.h"
#include "entry/trans/oracle_source.h"
#include "entry/trans/routes.h"
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"
#include "oracle_parser/splitter.h"

namespace quorin::entry::trans {

namespace config = common::config;
namespace constant = common::constant;
namespace errors = common::errors;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

constexpr std::string_view kMultiFailurePrefix =
    "详情请开启DEBUG日志级别，在日志中查看具体信息。部分出错信息：";

// ---- source-dialect handlers ------------------------------------------------------

std::atomic<SourceHandler> handlers[kSourceHandlerCount] = {};

// Answers a dialect whose handler is not installed.
Status standInHandler(ReturnParameter& answer, VariableParameter& req) {
  std::string detail =
      strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]", req.SourceDialect, req.TargetDialect);
  answer.State = std::string(constant::NotSupportError.State);
  answer.Message = constant::FormatStateMessage(constant::NotSupportError, detail);
  return constant::NewQuorinError(constant::NotSupportError, std::move(detail));
}

// Whether a MySQL text is a CREATE [TEMPORARY] TABLE once its comments are
// gone (string literals are not respected).
bool isCreateTableSQL(std::string_view sql) {
  std::string text(sql);
  RE2::GlobalReplace(&text, reMultiLine(), "");
  RE2::GlobalReplace(&text, reSingleLine1(), "");
  RE2::GlobalReplace(&text, reSingleLine2(), "");
  return RE2::PartialMatch(common::textutil::TrimSpace(text), reCreateTable());
}

// Whether the converter of the MySQL-grammar route of a target is there.
bool usingOracleRouteWritten(int64_t code) {
  for (const common::convert::ConverterRow& row : common::convert::Converters) {
    if (row.Parser != common::convert::ParserId::MySQLUsingOracle) continue;
    for (constant::DbType t : row.Targets) {
      if (t == code) {
        return RegisteredConverter(row.Id) != nullptr || BuiltinConverter(row.Id) != nullptr;
      }
    }
  }
  return true;  // no route: answered as not supported there
}

// MySQL text: the parser by the target. The MySQL grammar on the Oracle
// framework serves DM, OCEAN_BASE_ORACLE, GAUSSDB_MYSQL, ORACLE_19C and
// GAUSSDB_MYSQL_B, and under the ORACLE source name GOLDENDB_MYSQL,
// GAUSSDB_ORACLE, GAUSSDB500_ORACLE and SQLITE; OCEAN_BASE_MYSQL takes it
// for CREATE TABLE. Every other target takes the legacy parser's road; a
// target whose MySQL-grammar route has no converter yet answers from the
// stand-in.
Status mySqlHandler(ReturnParameter& answer, VariableParameter& req) {
  bool oracleParser = false;
  switch (req.TargetDialectCode) {
    case constant::DM:
    case constant::OCEAN_BASE_ORACLE:
    case constant::GAUSSDB_MYSQL:
    case constant::ORACLE_19C:
    case constant::GAUSSDB_MYSQL_B:
      oracleParser = true;
      break;
    case constant::GOLDENDB_MYSQL:
    case constant::GAUSSDB_ORACLE:
    case constant::GAUSSDB500_ORACLE:
    case constant::SQLITE:
      if (!usingOracleRouteWritten(req.TargetDialectCode)) return standInHandler(answer, req);
      req.SourceDialect = "ORACLE";
      req.SourceDialectCode = constant::ORACLE;
      oracleParser = true;
      break;
    case constant::OCEAN_BASE_MYSQL:
      oracleParser = isCreateTableSQL(req.SourceSql);
      break;
    default:
      break;
  }
  if (!oracleParser) return ConvertMySQL2AnyUsingMySQLParser(answer, req);
  if (!usingOracleRouteWritten(req.TargetDialectCode)) return standInHandler(answer, req);
  return ConvertMySQL2AnyUsingOracleParser(answer, req, true);
}

// A handler installed by a test stands in for the built-in one.
SourceHandler handlerOf(SourceHandlerId id) {
  if (SourceHandler h = RegisteredSourceHandler(id)) return h;
  switch (id) {
    case SourceHandlerId::Oracle:
      return OracleSqlHandler;
    case SourceHandlerId::OraclePLSQL:
      return OraclePlsqlHandler;
    case SourceHandlerId::MySQL:
      return mySqlHandler;
  }
  return standInHandler;
}

std::string_view stageName(Stage stage) {
  switch (stage) {
    case Stage::Oracle2Any:
      return "ConvertOracle2Any";
    case Stage::OraclePLSQL2Any:
      return "ConvertOraclePLSQL2Any";
    case Stage::MySQL2AnyUsingOracleParser:
      return "ConvertMySQL2AnyUsingOracleParser";
    case Stage::MySQL2AnyUsingMySQLParser:
      return "ConvertMySQL2Any";
  }
  return "";
}

// The recovery's outputs for an error value or anything else: the request on
// standard output, the call stack on standard error, a heap profile.
void reportUnexpected(std::string_view name, const VariableParameter& req) {
  std::string line = strfmt::Sprintf("%s执行异常：入参信息[%+v]", name, MaskedForLog(req));
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  std::string stack;
  log::AppendCallStack(stack, CaptureStack(0));
  stack.push_back('\n');
  std::fwrite(stack.data(), 1, stack.size(), stderr);
  dumpHeap(DumpCause::Failure);
}

Status recoverCommon(Stage stage, ReturnParameter& answer, const VariableParameter& req,
                     const Failure& f) {
  std::string_view name = stageName(stage);
  reportUnexpected(name, req);
  Error err;
  if (f.kind == Failure::Kind::Value) {
    err = f.err;
  } else {
    err = errors::New(f.text);
    if (log::IsErrorEnabled()) {
      log::Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v], 错误信息:[%s]", name,
                  MaskedForLog(req), f.text);
    }
  }
  answer.State = std::string(constant::UnexpectedError.State);
  answer.Message = constant::FormatStateMessage(constant::UnexpectedError, err.Text());
  return err;
}

Status recoverOwn(ReturnParameter& answer, const VariableParameter& req, const Failure& f) {
  Error err = errors::New(std::string(" ").append(f.text));
  if (log::IsErrorEnabled()) {
    log::Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v],错误信息:[%s]", "ConvertMySQL2Any",
                MaskedForLog(req), err.Text());
  }
  answer.State = std::string(constant::ConvertError.State);
  answer.Message = std::string("(")
                       .append(constant::ConvertError.Message)
                       .append(")\n[ ")
                       .append(err.Text())
                       .append(" ]");
  return err;
}

// ---- logging helpers -------------------------------------------------------------------

// sql for a log line; a PL/SQL block's literals hold SQL, masked as well.
std::string textForLog(std::string_view sql) {
  if (!common::rewrite::IsPlsqlBlock(sql)) return log::SQLForLog(sql);
  return log::SQLForLog(oracle_parser::convert2oracle::plconvert::MaskPlsqlPasswords(sql));
}

ReturnParameter maskedAnswer(const ReturnParameter& answer) {
  ReturnParameter copy = answer;
  copy.TargetSql = textForLog(answer.TargetSql);
  copy.Message = log::SQLForLog(answer.Message);
  return copy;
}

// A configuration object printed with its settings, for the debug log.
class ConfigForLog final : public strfmt::Formattable {
 public:
  explicit ConfigForLog(const config::Config& cfg) : cfg_(cfg) {}
  void FormatValue(std::string& out, const strfmt::Spec& /*spec*/) const override {
    out.push_back('{');
    bool first = true;
    for (const config::SettingRow& row : config::kSettings) {
      if (!first) out.push_back(' ');
      first = false;
      out.append(row.key);
      out.push_back(':');
      Result<std::string> v = cfg_.GetString(row.key);
      if (v) out.append(*v);
    }
    out.push_back('}');
  }
  std::string_view TypeName() const override { return "*config.Config"; }

 private:
  const config::Config& cfg_;
};

void debugText(std::string_view head, std::string_view sql) {
  if (!log::IsDebugEnabled()) return;
  std::string msg(head);
  msg.append(textForLog(sql));
  msg.push_back(']');
  log::Debug(msg);
}

// ---- small text helpers --------------------------------------------------------------------

bool endsWithSemicolon(std::string_view s) { return s.ends_with(";") || s.ends_with("；"); }

std::string_view trimRightAscii(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) {
    s.remove_suffix(1);
  }
  return s;
}

// The refusal of an unknown dialect name, before any pass-through rule.
bool refuseUnknownDialects(ReturnParameter& answer, const VariableParameter& req) {
  if (req.SourceDialectCode == 0) {
    answer.State = std::string(constant::InvalidParameterError.State);
    answer.Message = constant::SourceDialectNotSupported(req.SourceDialect);
    return true;
  }
  if (req.TargetDialectCode == 0) {
    answer.State = std::string(constant::InvalidParameterError.State);
    answer.Message = constant::FormatStateMessage(
        constant::InvalidParameterError,
        strfmt::Sprintf("不支持的转换，目标端不支持[%s]", req.TargetDialect));
    return true;
  }
  return false;
}

// The code of a dialect name, which is upper-cased in place; a name in upper
// case already is not copied. A request that carries the code of its name
// (the C entry's codes) skips the look-up.
int64_t dialectCodeOf(std::string& name, int64_t given) {
  if (constant::IsValidDbType(given) && constant::DbTypeNameArray[given - 1] == name) return given;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) {
      name = common::ToUpper(name);
      break;
    }
  }
  return constant::DbTypeCodeOf(name);
}

// The statement steps of TransformProSingle after the answer is made.
void transformSingle(ReturnParameter& answer, VariableParameter& req) {
  if (!req.DialectNamesOfCodes) {
    req.SourceDialectCode = dialectCodeOf(req.SourceDialect, req.SourceDialectCode);
    req.TargetDialectCode = dialectCodeOf(req.TargetDialect, req.TargetDialectCode);
  }
  if (refuseUnknownDialects(answer, req)) return;

  std::shared_ptr<config::Config> cfg = common::ConfigOf(req.DbTxHandler);
  if (req.TargetDatabaseVersion != 0) {
    // Inside a request this is the request's own configuration. Outside one,
    // a handle that names no live session is refused, so a stale handle never
    // changes the global setting for every session.
    if (auto w = common::WritableConfigOf(req.DbTxHandler)) {
      (void)(*w)->SetTargetDatabaseVersion(req.TargetDatabaseVersion);
    }
  }

  const std::string& sql = req.SourceSql;
  if (req.SourceDialectCode == req.TargetDialectCode) {
    // A MySQL text read without backslash escapes reads otherwise on a
    // target that reads them, as every MySQL-series one does.
    if (constant::IsValidDbType(static_cast<int32_t>(req.SourceDialectCode)) &&
        constant::IsMysqlSeries(static_cast<constant::DbType>(req.SourceDialectCode)) &&
        !cfg->MysqlBackslashEscapes() && sql.find('\\') != std::string::npos) {
      std::string detail(
          "源端关闭了反斜杠转义，含反斜杠的 SQL 在目标库中含义不同，不能直接透传，建议：开启 "
          "quorin.mysql.backslash.escapes 或将字符串中的反斜杠改写为 CHAR(92)");
      answer.State = std::string(constant::NotSupportError.State);
      answer.Message = constant::FormatStateMessage(constant::NotSupportError, detail);
      return;
    }
    SetAnswerText(answer.TargetSql, sql);
    debugText("当前SQL为直接透传,关联配置项:[quorin.skip],透传sql:[", sql);
    return;
  }
  // The skip comment starts with "/*" in every letter case: most texts are
  // answered without running the pattern.
  if (!cfg->Skip() && sql.find("/*") != std::string::npos &&
      RE2::PartialMatch(sql, ignoreTrans())) {
    std::string out = sql;
    RE2::GlobalReplace(&out, ignoreTrans(), "");
    answer.TargetSql = std::move(out);
    if (log::IsWarnEnabled()) {
      std::string msg =
          "当前SQL为直接透传,关联注释:[/*skipTransform*/],24.3版本开始建议使用优化器提示/"
          "*+skipTransform*/，透传sql:[";
      msg.append(log::SQLForLog(sql));
      msg.push_back(']');
      log::Warn(msg);
    }
    return;
  }
  if (startsWithIgnoreCaseAndSpace(sql, "PROMPT")) {
    SetAnswerText(answer.TargetSql, sql);
    debugText("当前SQL为PROMPT提示语句，直接返回:[", sql);
    return;
  }
  if (std::optional<std::string> hit =
          LookupGuarantCache(req.SourceDialect, req.TargetDialect, sql)) {
    if (log::IsDebugEnabled()) {
      std::string key = common::ToLower(req.SourceDialect) + "2" +
                        common::ToLower(req.TargetDialect) + ":" + log::SQLForLog(sql);
      log::Debugf("命中兜底缓存 -key[%s]:映射目标SQL[%s]", key, log::SQLForLog(*hit));
    }
    answer.TargetSql = std::move(*hit);
    return;
  }

  Status st;
  switch (req.SourceDialectCode) {
    case constant::MYSQL:
      st = ConvertMySQL2Any(answer, req);
      break;
    case constant::ORACLE:
      st = common::rewrite::IsPlsqlBlock(req.SourceSql) ? ConvertOraclePLSQL2Any(answer, req)
                                                        : ConvertOracle2Any(answer, req);
      break;
    default:
      answer.State = std::string(constant::InvalidParameterError.State);
      answer.Message = constant::SourceDialectNotSupported(req.SourceDialect);
      return;
  }
  if (!st.ok() && log::IsErrorEnabled()) {
    log::Errorf("函数[TransformPro]执行错误，入参[%+v], 错误信息:[%s]", MaskedForLog(req),
                log::SQLForLog(st.error().Text()));
  }
  answer.DontCache = cfg->InternalSqlNocacheFlag();
  if (log::IsDebugEnabled())
    log::Debugf("调用[TransformPro]函数结束, 出参：[%+v]", maskedAnswer(answer));
}

// The answer of a failure outside every handler (in the driver itself).
void answerUnexpected(ReturnParameter& answer) {
  try {
    Failure f = CurrentFailure();
    answer.TargetSql.clear();
    answer.State = std::string(constant::UnexpectedError.State);
    answer.Message = constant::FormatStateMessage(constant::UnexpectedError, f.text);
    if (log::IsErrorEnabled()) log::Errorf("函数[TransformPro]执行异常: %s", f.text);
  } catch (...) {
    answer.State = std::string(constant::UnexpectedError.State);
    answer.Message.clear();
  }
}

}  // namespace

// ---- registry -----------------------------------------------------------------------------

void RegisterSourceHandler(SourceHandlerId id, SourceHandler fn) {
  handlers[static_cast<size_t>(id)].store(fn, std::memory_order_release);
}

SourceHandler RegisteredSourceHandler(SourceHandlerId id) {
  return handlers[static_cast<size_t>(id)].load(std::memory_order_acquire);
}

Status ConvertOracle2Any(ReturnParameter& answer, VariableParameter& req) {
  SourceHandler h = handlerOf(SourceHandlerId::Oracle);
  return RunStage(Stage::Oracle2Any, answer, req, [&] { return h(answer, req); });
}

Status ConvertOraclePLSQL2Any(ReturnParameter& answer, VariableParameter& req) {
  SourceHandler h = handlerOf(SourceHandlerId::OraclePLSQL);
  return RunStage(Stage::OraclePLSQL2Any, answer, req, [&] { return h(answer, req); });
}

Status ConvertMySQL2Any(ReturnParameter& answer, VariableParameter& req) {
  // The handler runs its parser's stage itself; this only keeps a failure of
  // its choice of parser from escaping.
  SourceHandler h = handlerOf(SourceHandlerId::MySQL);
  return RunStage(Stage::MySQL2AnyUsingMySQLParser, answer, req, [&] { return h(answer, req); });
}

Status detail::recoverStage(Stage stage, ReturnParameter& answer, const VariableParameter& req) {
  try {
    Failure f = CurrentFailure();
    if (stage == Stage::MySQL2AnyUsingMySQLParser) return recoverOwn(answer, req, f);
    return recoverCommon(stage, answer, req, f);
  } catch (...) {
    // Out of memory while recovering: keep at least the state.
    answer.State = std::string(constant::UnexpectedError.State);
    answer.Message.clear();
    return Status();
  }
}

// ---- the driver -------------------------------------------------------------------------------

ReturnParameter TransformPro(VariableParameter& req) {
  try {
    // The session is looked up once; without one the request reads a private
    // copy of the global settings as they are now.
    common::RequestSettings settings(req.DbTxHandler);
    config::Config& cfg = settings.Config();
    (void)cfg.InitStatement();
    if (log::IsDebugEnabled()) {
      log::Debugf("配置信息:%+v,入参参数:%+v", std::make_shared<ConfigForLog>(cfg),
                  MaskedForLog(req));
    }
    bool multi = cfg.SplitsqlTransformMultisql() && req.SourceDialect == "ORACLE";
    // The answer is made in place: nothing is moved out of it.
    if (multi) return TransformProMulti(req);
    return TransformProSingle(req);
  } catch (...) {
    ReturnParameter answer;
    answerUnexpected(answer);
    return answer;
  }
}

ReturnParameter TransformProSingle(VariableParameter& req) {
  if (log::IsDebugEnabled()) {
    log::Debugf("调用Dravik主入口[TransformProSingle]函数开始, 入参：[%+v]", MaskedForLog(req));
  }
  ReturnParameter answer;
  // Appending to a new, empty text is its cheapest copy.
  answer.State.append(constant::SUCCESS.State);
  answer.Message.append(constant::SUCCESS.Message);
  // Only a request that starts with warnings on is timed for the slow-SQL warning.
  const bool timed = log::IsWarnEnabled();
  const auto start =
      timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  try {
    transformSingle(answer, req);
  } catch (...) {
    answerUnexpected(answer);
  }
  if (timed) {
    try {
      printSlowSQlLog(start, req, answer);
    } catch (...) {
      // A warning that cannot be written changes no answer.
    }
  }
  return answer;
}

ReturnParameter TransformProMulti(VariableParameter& req) {
  if (log::IsDebugEnabled()) {
    log::Debugf("[TransformProMulti] 顺序转换启动 | 源: %s → 目标: %s", req.SourceDialect,
                req.TargetDialect);
  }
  ReturnParameter combined;
  combined.State = std::string(constant::SUCCESS.State);
  combined.Message = std::string(constant::SUCCESS.Message);

  const bool dropSlash = common::ConfigOf(req.DbTxHandler)->SplitsqlPureslashIgnore();
  // The units are translated as the splitter finds them, each one's request
  // and tree released before the next: memory follows the unit, not the script.
  const std::string script = std::move(req.SourceSql);
  req.SourceSql.clear();
  bool statementSeen = false;
  size_t unitCount = 0;
  // Most answers are about as long as their script: one buffer, grown rarely.
  std::string out;
  out.reserve(script.size() + script.size() / 4);
  int successes = 0;
  bool failed = false;
  std::optional<ReturnParameter> single;
  oracle_parser::ForEachOracleSqlUnit(script, false, [&](int type, std::string_view stmt) {
    ++unitCount;
    if (type != oracle_parser::kSplitSql) {
      out.append(stmt);
      return;
    }
    std::string_view trimmed = common::textutil::TrimSpace(stmt);
    if (trimmed.empty()) {
      out.append(stmt);
      return;
    }
    if (trimmed == "/") {
      if (!dropSlash) out.append("\n").append(stmt).append("\n");
      return;
    }
    if (trimmed == ";" || trimmed == "；") {
      out.append("\n").append(stmt).append("\n");
      return;
    }
    bool plsql = common::rewrite::IsPlsqlBlock(stmt);
    bool unitEndsWithSemicolon = endsWithSemicolon(trimRightAscii(stmt));
    req.SourceSql.assign(stmt);
    statementSeen = true;
    ReturnParameter one = TransformProSingle(req);
    if (one.State != constant::SUCCESS.State) {
      // The failing statement's own state and message; the text of the
      // others is not answered as if the script had translated.
      failed = true;
      combined.State = one.State;
      combined.Message = std::string(kMultiFailurePrefix) + one.Message;
      if (log::IsDebugEnabled()) log::Debug(log::SQLForLog(one.Message));
      return;
    }
    out.push_back('\n');
    out.append(one.TargetSql);
    if (!plsql && unitEndsWithSemicolon && !endsWithSemicolon(one.TargetSql)) out.push_back(';');
    out.push_back('\n');
    ++successes;
    if (successes == 1) {
      single = std::move(one);
    } else {
      single.reset();
    }
  });
  if (!statementSeen) req.SourceSql = script;
  if (unitCount == 0) {
    // A script of white space only holds nothing to translate: its bytes come back.
    combined.TargetSql = script;
    return combined;
  }
  if (!failed) combined.TargetSql = std::move(out);
  if (log::IsDebugEnabled()) {
    log::Debugf("[TransformProMulti] 转换完成 | 总量: %d, 出参：[%+v]", unitCount,
                maskedAnswer(combined));
  }
  if (!failed && successes == 1 && single) {
    single->TargetSql = std::move(combined.TargetSql);
    return std::move(*single);
  }
  return combined;
}

void printSlowSQlLog(std::chrono::steady_clock::time_point start, const VariableParameter& req,
                     const ReturnParameter& answer) {
  if (!log::IsWarnEnabled()) return;
  std::shared_ptr<config::Config> cfg = common::ConfigOf(req.DbTxHandler);
  if (!cfg->SlowsqlEnable()) return;
  int64_t elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  int64_t duration = cfg->SlowsqlDuration();
  int64_t length = cfg->SlowsqlLength();
  bool slow = duration < elapsed;
  bool large = length < static_cast<int64_t>(req.SourceSql.size()) ||
               length < static_cast<int64_t>(answer.TargetSql.size());
  if (!slow && !large) return;
  std::string source = log::SQLForLog(req.SourceSql);
  std::string target = log::SQLForLog(answer.TargetSql);
  if (slow) {
    log::Warn("慢SQL告警，SQL转换耗时阈值[" + std::to_string(duration) + "]微秒,转换耗时:[" +
              std::to_string(elapsed) + "]微秒, 原始SQL:[" + source + "], 目标SQL:[" + target +
              "]");
  }
  if (large) {
    log::Warn("大SQL告警,SQL长度阈值:[" + std::to_string(length) + "]byte,原始SQL:[" + source +
              "],原始SQL长度:[" + std::to_string(req.SourceSql.size()) + "]字节,转换后SQL:[" +
              target + "],转换后SQL长度:[" + std::to_string(answer.TargetSql.size()) + "]字节");
  }
}

bool detail::startsWithFoldedAfterSpace(std::string_view text, std::string_view prefix) {
  while (size_t n = common::textutil::LeadingSpaceLen(text)) text.remove_prefix(n);
  if (text.size() < prefix.size()) return false;
  std::string_view head = text.substr(0, prefix.size());
  auto next = [](std::string_view s, int32_t& i) -> UChar32 {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
    return c < 0 ? 0xFFFD : c;
  };
  int32_t i = 0;
  int32_t j = 0;
  auto asciiLower = [](UChar32 c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  while (i < static_cast<int32_t>(head.size()) && j < static_cast<int32_t>(prefix.size())) {
    UChar32 a = next(head, i);
    UChar32 b = next(prefix, j);
    if (a == b) continue;
    // Two ASCII characters fold as their lower case; any other pair as ICU folds it.
    if (a < 0x80 && b < 0x80) {
      if (asciiLower(a) != asciiLower(b)) return false;
    } else if (u_foldCase(a, U_FOLD_CASE_DEFAULT) != u_foldCase(b, U_FOLD_CASE_DEFAULT)) {
      return false;
    }
  }
  return i == static_cast<int32_t>(head.size()) && j == static_cast<int32_t>(prefix.size());
}

}  // namespace quorin::entry::trans
