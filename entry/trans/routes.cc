#include "entry/trans/routes.h"

#include <cxxabi.h>
#include <re2/re2.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/errors.h"
#include "common/convert/target_row.h"
#include "common/errors/errors.h"
#include "common/format/restore_lease.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/rewrite/plsql.h"
#include "common/session.h"
#include "common/thread_lease.h"
#include "entry/trans/route_rows.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"
#include "mysql_parser/oracle_parser/yy_parser.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"
#include "oracle_parser/parser.h"

// The entries of the converter list, declared from their rows.
#define QUORIN_ENTRY(ns, fn)                                                                    \
  namespace ns {                                                                                \
  ::quorin::common::convert::ConvertOutput fn(::quorin::common::Arena&,                         \
                                              const ::quorin::common::convert::ConvertRequest&, \
                                              ::quorin::common::ast::StmtNode*);                \
  }
#define QUORIN_NO_ENTRY
#define QUORIN_CONVERTER_DECLARE(id, source, parser, family, entry, ...) entry
QUORIN_CONVERTERS(QUORIN_CONVERTER_DECLARE)
#undef QUORIN_CONVERTER_DECLARE
#undef QUORIN_ENTRY
#undef QUORIN_NO_ENTRY

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace errors = common::errors;
namespace format = common::format;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

// ---- registries -------------------------------------------------------------

std::atomic<ParserFn> parsers[kParserCount] = {};
std::atomic<ConverterFn> converters[kConverterCount] = {};
std::atomic<PlsqlConverterFn> plsqlConverter{nullptr};

// ---- log texts ----------------------------------------------------------------

constexpr std::string_view kT1 =
    "函数[%s]执行错误，入参是[VariableParameter:%+v;\nstmt:%+v],错误信息:[%s]";
constexpr std::string_view kT2 =
    "函数[%s]执行错误，入参是[VariableParameter:%+v;\nstmt:%+v], 错误信息:[%s]";
constexpr std::string_view kT3 = "函数[%s]执行错误，入参是[VariableParameter:%+v;\nstmt:%+v]";

constexpr std::string_view kMarkersMoved =
    "转换后的语句中参数标记 ? 重复出现或次序改变,按位置绑定的值会对应错位,建议：将该参数改为字面量,"
    "或在应用中计算出所需的值后再绑定.";

std::string stmtText(const core::StmtNode* stmt) {
  return stmt == nullptr ? std::string() : log::SQLForLog(stmt->Text());
}

void logStmt(std::string_view tmpl, std::string_view name, const VariableParameter& req,
             const core::StmtNode* stmt) {
  if (!log::IsErrorEnabled()) return;
  log::Errorf(tmpl, name, MaskedForLog(req), stmtText(stmt));
}

void logStmtErr(std::string_view tmpl, std::string_view name, const VariableParameter& req,
                const core::StmtNode* stmt, std::string_view errText) {
  if (!log::IsErrorEnabled()) return;
  log::Errorf(tmpl, name, MaskedForLog(req), stmtText(stmt), log::SQLForLog(errText));
}

// The failure of a route or wrapper whose parser or converter is not there yet.
Error notInstalled(const VariableParameter& req) {
  return constant::NewQuorinError(
      constant::NotSupportError,
      strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]", req.SourceDialect, req.TargetDialect));
}

bool backQuotes(const VariableParameter& req) {
  return common::ConfigOf(req.DbTxHandler)->MysqlRestoreNameBackQuotes();
}

// ---- the route skeleton -----------------------------------------------------------

enum class CtxUse : uint8_t {
  None,         // the converter has no context
  AfterError,   // read once the conversion succeeded
  BeforeError,  // read before the conversion's error is tested
  FlagOnly,     // only ReturnSourceSql, read before the error test
};

enum class ConvertFailure : uint8_t {
  Wrap,    // logged, BVQ00002 with the converter's error inside
  PassOn,  // the converter's error unchanged; no tree: BVQ00004
};

// What a route does beyond converting and printing: named bits.
enum RouteOption : uint8_t {
  kRecover = 1 << 0,           // an exception below the converter becomes BVQ00002
  kRecoveryLogsText = 1 << 1,  // the recovery's entry is T2 with the failure text (else T3)
  kStripTablespace = 1 << 2,   // an answered source text loses its TABLESPACE clauses
  // A name of the source may hold any character (a back-quoted MySQL name):
  // names that are not plain print by the target's MySQL-source rule.
  kNamesHoldAnyCharacter = 1 << 3,
  // The route answers the bind order of the markers it prints; without it a
  // host binds "?" by position, so the text must keep the source's markers
  // once each and in their order.
  kAnswersBindOrder = 1 << 4,
  // The route answers only a text (RouteResult::Tree stays none).
  kTextOnly = 1 << 5,
  // The converter reads MySQL text: it and the printer see the MySQL source
  // also where the driver names the request's source ORACLE.
  kMysqlSource = 1 << 6,
};

struct RouteSpec {
  ConverterId converter;
  std::string_view logName;
  CtxUse ctx;
  ConvertFailure failure;
  std::string_view convertFailLog;  // for ConvertFailure::Wrap
  std::string_view printFailLog;
  uint8_t options = 0;  // RouteOption bits
  uint64_t (*flags)(const VariableParameter&);

  constexpr bool has(RouteOption o) const { return (options & o) != 0; }
};

bool isCreateTableOrIndex(const core::StmtNode* stmt) {
  using oracle_parser::ast::kCreateIndexStmt;
  using oracle_parser::ast::kCreateTableStmt;
  core::NodeKind k = stmt->Kind();
  return k == core::MakeKind(core::TreeId::Oracle, kCreateTableStmt) ||
         k == core::MakeKind(core::TreeId::Oracle, kCreateIndexStmt);
}

// The answer the conversion context asks for, if any.
std::optional<RouteResult> fromContext(const RouteSpec& spec, const format::ConvertCtx& ctx,
                                       VariableParameter& req, core::StmtNode* stmt) {
  if (spec.ctx != CtxUse::FlagOnly && ctx.UseGlobalReplaceSql) {
    std::string replacement = common::ConfigOf(req.DbTxHandler)->GlobalReplaceSql();
    if (replacement.empty()) {
      logStmt(kT3, spec.logName, req, stmt);
      return RouteResult{.Err = constant::NewQuorinError(
                             constant::ConvertError,
                             std::string("可以通过配置项[quorin.global.replace.sql]来处理这种错误，"
                                         "请参考Dravik官方手册"))};
    }
    if (log::IsDebugEnabled()) {
      log::Debugf("依赖配置项提示：原始SQL:[%s],依赖配置项:{quorin.global.replace.sql:%s}",
                  stmtText(stmt), replacement);
    }
    return RouteResult{.Text = std::move(replacement)};
  }
  req.ReturnSourceSql = ctx.ReturnSourceSql;
  if (!ctx.ReturnSourceSql) return std::nullopt;
  std::string text(stmt->Text());
  if (spec.has(kStripTablespace) &&
      OracleRouteRowOf(req.TargetDialectCode).AnsweredSourceDropsTablespace &&
      common::ConfigOf(req.DbTxHandler)->RemoveTablespace() && isCreateTableOrIndex(stmt)) {
    text = RemoveTablespace(text);
  }
  return RouteResult{.Text = std::move(text)};
}

RouteResult convertAndPrint(const RouteSpec& spec, ConverterFn convert, Arena& arena,
                            VariableParameter& req, core::StmtNode* stmt) {
  const int32_t source =
      spec.has(kMysqlSource) ? constant::MYSQL : static_cast<int32_t>(req.SourceDialectCode);
  ConvertRequest creq = ConvertRequestOf(req);
  creq.SourceCode = source;
  ConvertOutput out = convert(arena, creq, stmt);
  bool early = spec.ctx == CtxUse::BeforeError || spec.ctx == CtxUse::FlagOnly;
  if (early) {
    if (auto r = fromContext(spec, out.Ctx, req, stmt)) return std::move(*r);
  }
  // After the error test and before the tree test: a converter that asks for
  // the replacement SQL gives no tree.
  if (spec.ctx == CtxUse::AfterError && !out.Err) {
    if (auto r = fromContext(spec, out.Ctx, req, stmt)) return std::move(*r);
  }
  if (out.Err || out.Node == nullptr) {
    if (spec.failure == ConvertFailure::PassOn) {
      if (out.Err) return RouteResult{.Err = out.Err};
      logStmt(kT3, spec.logName, req, stmt);
      return RouteResult{
          .Err = constant::NewQuorinError(constant::NotSupportError,
                                          std::string(constant::NotSupportError.Message))};
    }
    Error cause = out.Err ? out.Err : errors::New("no converted statement");
    logStmtErr(spec.convertFailLog, spec.logName, req, stmt, cause.Text());
    return RouteResult{.Err = constant::NewQuorinError(constant::ConvertError, cause)};
  }
  // Most answers are about as long as their source: one buffer, grown rarely.
  std::string text = TakeAnswerBuffer();
  const size_t sourceLen = stmt->Text().size();
  if (sourceLen + sourceLen / 4 > text.capacity()) text.reserve(sourceLen + sourceLen / 4 + 16);
  common::ThreadLease<format::ReusedRestoreCtx> ctx(
      format::RestoreFlags(spec.flags(req)), &text,
      format::DialectRowOf(static_cast<int32_t>(req.TargetDialectCode)), source);
  if (spec.has(kNamesHoldAnyCharacter)) ctx->Ctx().NonPlain = ctx->Ctx().Dialect.MysqlSourceNames;
  format::RestoreCtx::MarkerOrder markers;
  if (!spec.has(kAnswersBindOrder)) ctx->Ctx().Markers = &markers;
  Status st = out.Node->Restore(ctx->Ctx());
  if (!st.ok()) {
    logStmtErr(spec.printFailLog, spec.logName, req, stmt, st.error().Text());
    return RouteResult{.Err = constant::NewQuorinError(constant::RestoreError, st.error())};
  }
  if (markers.Broken) {
    KeepAnswerBuffer(text);
    return RouteResult{.Err = common::convert::NotSupport(std::string(kMarkersMoved))};
  }
  return RouteResult{.Text = std::move(text), .Tree = out.Node};
}

RouteResult runRoute(const RouteSpec& spec, Arena& arena, VariableParameter& req,
                     core::StmtNode* stmt) {
  ConverterFn convert = RegisteredConverter(spec.converter);
  if (convert == nullptr) convert = BuiltinConverter(spec.converter);
  if (convert == nullptr) return RouteResult{.Err = notInstalled(req)};
  if (!spec.has(kRecover)) return convertAndPrint(spec, convert, arena, req, stmt);
  try {
    return convertAndPrint(spec, convert, arena, req, stmt);
  } catch (...) {
    std::string text = " " + CurrentFailure().text;
    if (spec.has(kRecoveryLogsText)) {
      logStmtErr(kT2, spec.logName, req, stmt, text);
    } else {
      logStmt(kT3, spec.logName, req, stmt);
    }
    return RouteResult{.Err = constant::NewQuorinError(constant::ConvertError, std::move(text))};
  }
}

// ---- the kept answer buffer ------------------------------------------------------

// Largest buffer kept; its whole capacity is wiped when it comes back.
constexpr size_t kKeptAnswerBytes = 2 * 1024;

// The thread's kept answer buffer, leased for the moment of a take or a return.
struct KeptAnswer {
  void Reset() {}
  void Release() {}
  std::string buf;
};

// ---- built-in converters ----------------------------------------------------------

// The entry of each row of the converter list, by ConverterId.
#define QUORIN_ENTRY(ns, fn) &ns::fn
#define QUORIN_NO_ENTRY nullptr
#define QUORIN_CONVERTER_BUILTIN(id, source, parser, family, entry, ...) entry,
constexpr ConverterFn kBuiltins[] = {QUORIN_CONVERTERS(QUORIN_CONVERTER_BUILTIN)};
#undef QUORIN_CONVERTER_BUILTIN
#undef QUORIN_ENTRY
#undef QUORIN_NO_ENTRY
static_assert(std::size(kBuiltins) == kConverterCount);

// ---- printing flags ------------------------------------------------------------------

constexpr format::RestoreFlags kBackQuoted =
    format::DefaultRestoreFlags | format::RestoreNameBackQuotes;

uint64_t withDefault(const VariableParameter& req, format::RestoreFlags def) {
  return req.RestoreFmt != 0 ? req.RestoreFmt : def.bits();
}

uint64_t defaultFlags(const VariableParameter& req) {
  return withDefault(req, format::DefaultRestoreFlags);
}
uint64_t oracle2OracleFlags(const VariableParameter& req) {
  return withDefault(req, common::convert::TargetRowOf(req.TargetDialectCode).Print.DefaultFlags);
}
// Text to a target that reads backslash escapes: the literals are escaped,
// so that 'C:\new' keeps its backslash.
uint64_t toMySQLFlags(const VariableParameter& req) {
  if (req.RestoreFmt != 0) return req.RestoreFmt;
  format::RestoreFlags f = backQuotes(req) ? kBackQuoted : format::DefaultRestoreFlags;
  if (common::convert::TargetRowOf(req.TargetDialectCode).Print.EscapesBackslash) {
    f = f | format::RestoreStringEscapeBackslash;
  }
  return f.bits();
}
// RestoreFromKuoHaoOff is always added.
uint64_t legacyMySQLFlags(const VariableParameter& req) {
  const bool doubleQuotes = MysqlRouteRowOf(req.TargetDialectCode).MysqlRouteDoubleQuotesNames;
  return withDefault(req,
                     doubleQuotes ? kBackQuoted | format::RestoreNameDoubleQuotes : kBackQuoted) |
         format::RestoreFromKuoHaoOff.bits();
}

// ---- the route table: the converters with a route of their own -----------------------

constexpr RouteSpec kRouteSpecs[] = {
    {.converter = ConverterId::OracleToOracle,
     .logName = "Oracle2Oracle",
     .ctx = CtxUse::AfterError,
     .failure = ConvertFailure::PassOn,
     .printFailLog = kT2,
     .options = kStripTablespace,
     .flags = oracle2OracleFlags},
    {.converter = ConverterId::OracleToPostgres,
     .logName = "Oracle2Postgres",
     .ctx = CtxUse::None,
     .failure = ConvertFailure::Wrap,
     .convertFailLog = kT1,
     .printFailLog = kT2,
     .options = kRecover,
     .flags = defaultFlags},
    {.converter = ConverterId::OracleToMySQL,
     .logName = "Oracle2MySQL",
     .ctx = CtxUse::None,
     .failure = ConvertFailure::Wrap,
     .convertFailLog = kT2,
     .printFailLog = kT1,
     .options = kRecover,
     .flags = toMySQLFlags},
    {.converter = ConverterId::MySQLToOracle,
     .logName = "MySQL2OracleUsingOracle",
     .ctx = CtxUse::BeforeError,
     .failure = ConvertFailure::PassOn,
     .printFailLog = kT2,
     .options = kNamesHoldAnyCharacter | kAnswersBindOrder | kMysqlSource,
     .flags = defaultFlags},
    {.converter = ConverterId::MySQLToMySQL,
     .logName = "MySQL2MySQLUsingOracle",
     .ctx = CtxUse::BeforeError,
     .failure = ConvertFailure::Wrap,
     .convertFailLog = kT2,
     .printFailLog = kT1,
     .options = kRecover,
     .flags = toMySQLFlags},
    {.converter = ConverterId::LegacyMySQLToMySQL,
     .logName = "MySql2Mysql",
     .ctx = CtxUse::FlagOnly,
     .failure = ConvertFailure::Wrap,
     .convertFailLog = kT2,
     .printFailLog = kT1,
     .options = kRecover | kRecoveryLogsText | kTextOnly,
     .flags = legacyMySQLFlags},
};

// A converter without a route of its own above takes the plain one: no
// context, failures wrapped, printed with the default flags, logged by its
// name in the converter list.
constexpr RouteSpec plainRoute(ConverterId id) {
  return RouteSpec{.converter = id,
                   .logName = common::convert::ConverterOf(id).Name,
                   .ctx = CtxUse::None,
                   .failure = ConvertFailure::Wrap,
                   .convertFailLog = kT1,
                   .printFailLog = kT2,
                   .options = kRecover,
                   .flags = defaultFlags};
}

// Every converter's route, by ConverterId.
constexpr std::array<RouteSpec, kConverterCount> routesById() {
  std::array<RouteSpec, kConverterCount> out{};
  std::array<bool, kConverterCount> own{};
  for (size_t i = 0; i < kConverterCount; ++i) out[i] = plainRoute(static_cast<ConverterId>(i));
  for (const RouteSpec& spec : kRouteSpecs) {
    const auto i = static_cast<size_t>(spec.converter);
    if (own[i]) throw "two routes for one converter";
    own[i] = true;
    out[i] = spec;
  }
  return out;
}
constexpr std::array<RouteSpec, kConverterCount> kRoutesById = routesById();

// ---- parser wrappers ----------------------------------------------------------

// The Oracle parser linked into the library.
ParseOutput parseOracle(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  oracle_parser::ParserLease parser(arena, opts.Handle, opts.QQuoteStrings);
  oracle_parser::ParseResult r = parser->ParseSQL(sql);
  ParseOutput out;
  out.Stmts = std::move(r.stmts);
  for (const Error& w : r.warns) out.Warnings.push_back(w.Text());
  out.Err = std::move(r.err);
  return out;
}

// The MySQL grammar on the Oracle framework, linked into the library; the
// request's target picks its row. The thread's parser serves the request.
ParseOutput parseMysqlUsingOracle(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  common::ThreadLease<mysql_parser::oracle_parser::Parser> parser(
      arena, opts.Handle, mysql_parser::oracle_parser::ParseRowOf(opts.Target));
  mysql_parser::oracle_parser::ParseResult r = parser->ParseSQL(sql);
  ParseOutput out;
  out.Stmts = std::move(r.stmts);
  for (const Error& w : r.warns) out.Warnings.push_back(w.Text());
  out.Err = std::move(r.err);
  return out;
}

// The legacy MySQL parser linked into the library, with the target's row.
ParseOutput parseLegacyMySQL(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  namespace legacy = mysql_parser::mysql_parser_todo_del;
  legacy::Parser parser(arena, opts.Handle, legacy::ParseRowOf(opts.Target));
  legacy::ParseResult r = parser.ParseSQL(sql);
  ParseOutput out;
  out.Stmts = std::move(r.stmts);
  for (const Error& w : r.warns) out.Warnings.push_back(w.Text());
  out.Err = std::move(r.err);
  return out;
}

enum class ParserLog : uint8_t { Fields, MySql, UsingOracle };

ParseResult runParser(ParserId id, ParserLog style, Arena& arena, std::string_view sql,
                      const ParseOptions& opts) {
  ParserFn parse = RegisteredParser(id);
  if (parse == nullptr && id == ParserId::Oracle) parse = parseOracle;
  if (parse == nullptr && id == ParserId::MySQLUsingOracle) parse = parseMysqlUsingOracle;
  if (parse == nullptr && id == ParserId::LegacyMySQL) parse = parseLegacyMySQL;
  if (parse == nullptr) {
    std::string_view name = id == ParserId::Oracle             ? "OracleParser"
                            : id == ParserId::MySQLUsingOracle ? "MysqlParserUsingOracle"
                                                               : "MySqlParser";
    return ParseResult{.Err = constant::NewQuorinError(constant::NotSupportError,
                                                       strfmt::Sprintf("解析器[%s]不可用", name))};
  }
  ParseOutput out;
  try {
    out = parse(arena, sql, opts);
  } catch (...) {
    Failure f = CurrentFailure();
    if (log::IsErrorEnabled()) {
      std::string masked = log::SQLForLog(sql);
      switch (style) {
        case ParserLog::Fields:
          log::Error("函数执行错误", {log::String("sql", masked), log::String("error", f.text)});
          break;
        case ParserLog::MySql:
          log::Errorf("函数[MySqlParser]执行出错,入参[sql:%s],错误[%s]", masked, f.text);
          break;
        case ParserLog::UsingOracle:
          log::Errorf("函数[%s]执行错误，入参是[sql:%s],错误信息:[%s]", "MysqlParserUsingOracle",
                      masked, f.text);
          break;
      }
    }
    return ParseResult{};
  }
  if (!out.Warnings.empty() && log::IsWarnEnabled()) {
    std::string masked = log::SQLForLog(sql);
    for (const std::string& w : out.Warnings) {
      if (w.empty()) {
        log::Warn("parser warning", {log::String("sql", masked)});
      } else {
        // A warning may quote the source: its passwords are masked as the SQL's are.
        std::string text = log::SQLForLog(log::MaskSecretsOfSQL(w, sql));
        log::Warn("parser warning", {log::String("sql", masked), log::String("error", text)});
      }
    }
  }
  return ParseResult{.Stmts = std::move(out.Stmts), .Err = std::move(out.Err)};
}

// The PL/SQL converter linked into the library.
Result<std::string> convertPlsql(Arena& arena, const PlsqlConvertorContext& ctx,
                                 PLpgStatement& stmt) {
  namespace plconvert = oracle_parser::convert2oracle::plconvert;
  plconvert::ConvertorContext c;
  c.SourceDialectCode = static_cast<int32_t>(ctx.SourceDialectCode);
  c.TargetDialectCode = static_cast<int32_t>(ctx.TargetDialectCode);
  c.DbTxHandler = ctx.DbTxHandler;
  return plconvert::ConvertAndFormat(arena, c, stmt);
}

const RE2::Options& quietOptions() {
  static const RE2::Options opts = [] {
    RE2::Options o;
    o.set_log_errors(false);
    return o;
  }();
  return opts;
}

}  // namespace

// ---- registries -----------------------------------------------------------------

void RegisterParser(ParserId id, ParserFn fn) {
  parsers[static_cast<size_t>(id)].store(fn, std::memory_order_release);
}
ParserFn RegisteredParser(ParserId id) {
  return parsers[static_cast<size_t>(id)].load(std::memory_order_acquire);
}
void RegisterConverter(ConverterId id, ConverterFn fn) {
  converters[static_cast<size_t>(id)].store(fn, std::memory_order_release);
}
ConverterFn RegisteredConverter(ConverterId id) {
  return converters[static_cast<size_t>(id)].load(std::memory_order_acquire);
}
ConverterFn BuiltinConverter(ConverterId id) { return kBuiltins[static_cast<size_t>(id)]; }
void RegisterPlsqlConverter(PlsqlConverterFn fn) {
  plsqlConverter.store(fn, std::memory_order_release);
}
PlsqlConverterFn RegisteredPlsqlConverter() {
  return plsqlConverter.load(std::memory_order_acquire);
}

// ---- wrappers ------------------------------------------------------------------------

ParseOptions ParseOptionsOf(const VariableParameter& req) {
  return ParseOptions{.Handle = req.DbTxHandler,
                      .QQuoteStrings = OracleRouteRowOf(req.TargetDialectCode).QQuoteStrings,
                      .Target = common::convert::TargetRowOf(req.TargetDialectCode).Code};
}

ConvertRequest ConvertRequestOf(const VariableParameter& req) {
  // A caller that names the target only is looked up by the name.
  const common::convert::TargetRow& row =
      req.TargetDialectCode != 0
          ? common::convert::TargetRowOf(req.TargetDialectCode)
          : common::convert::TargetRowOf(std::string_view(req.TargetDialect));
  return ConvertRequest{.Target = &row,
                        .TargetDialect = req.TargetDialect,
                        .SourceCode = static_cast<int32_t>(req.SourceDialectCode)};
}

ParseResult OracleParser(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  return runParser(ParserId::Oracle, ParserLog::Fields, arena, sql, opts);
}
ParseResult MySqlParser(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  return runParser(ParserId::LegacyMySQL, ParserLog::MySql, arena, sql, opts);
}
ParseResult MysqlParserUsingOracle(Arena& arena, std::string_view sql, const ParseOptions& opts) {
  return runParser(ParserId::MySQLUsingOracle, ParserLog::UsingOracle, arena, sql, opts);
}

// ---- routes ---------------------------------------------------------------------------

RouteResult RunRoute(ConverterId id, Arena& arena, VariableParameter& req, core::StmtNode* stmt) {
  const RouteSpec& spec = kRoutesById[static_cast<size_t>(id)];
  RouteResult r = runRoute(spec, arena, req, stmt);
  if (spec.has(kTextOnly)) r.Tree = nullptr;
  return r;
}

RouteResult OraclePLSQL2OraclePLSQL(Arena& arena, VariableParameter& req, PLpgStatement& stmt) {
  PlsqlConverterFn convert = RegisteredPlsqlConverter();
  if (convert == nullptr) convert = convertPlsql;
  PlsqlConvertorContext ctx{req.SourceDialectCode, req.TargetDialectCode, req.DbTxHandler};
  Result<std::string> text = convert(arena, ctx, stmt);
  if (!text) {
    if (log::IsErrorEnabled()) {
      // The block is logged by its source text.
      VariableParameter shown = MaskedForLog(req);
      log::Errorf(kT3, "OraclePLSQL2OraclePLSQL", shown, shown.SourceSql);
    }
    return RouteResult{.Err = text.error()};
  }
  return RouteResult{.Text = std::move(*text)};
}

// ---- load-time values ------------------------------------------------------------------

const std::unordered_set<std::string_view>& NonDeterministicFunction() {
  static const std::unordered_set<std::string_view> set{"sysdate", "listagg", "max", "min"};
  return set;
}

namespace {
const RE2 ignoreTransRe(R"((?i)\/\*skiptransform\*\/)", quietOptions());
const RE2 reMultiLineRe(R"((?s)/\*.*?\*/)", quietOptions());
const RE2 reSingleLine1Re("--[^\n]*", quietOptions());
const RE2 reSingleLine2Re("#[^\n]*", quietOptions());
const RE2 reCreateTableRe(R"((?i)^\s*create\s+(temporary\s+)?table\b)", quietOptions());
}  // namespace

const RE2& ignoreTrans() { return ignoreTransRe; }
const RE2& reMultiLine() { return reMultiLineRe; }
const RE2& reSingleLine1() { return reSingleLine1Re; }
const RE2& reSingleLine2() { return reSingleLine2Re; }
const RE2& reCreateTable() { return reCreateTableRe; }

// ---- helpers ------------------------------------------------------------------------------

VariableParameter MaskedForLog(const VariableParameter& req) {
  VariableParameter copy = req;
  // A PL/SQL block's literals hold SQL (EXECUTE IMMEDIATE): masked as well.
  copy.SourceSql =
      common::rewrite::IsPlsqlBlock(req.SourceSql)
          ? log::SQLForLog(
                oracle_parser::convert2oracle::plconvert::MaskPlsqlPasswords(req.SourceSql))
          : log::SQLForLog(req.SourceSql);
  if (!req.bizSql.empty()) copy.bizSql = log::SQLForLog(req.bizSql);
  return copy;
}

Failure CurrentFailure() {
  try {
    throw;
  } catch (const Error& e) {
    return Failure{Failure::Kind::Value, e, e.Text()};
  } catch (const std::string& s) {
    return Failure{Failure::Kind::Value, errors::New(s), s};
  } catch (std::string_view s) {
    return Failure{Failure::Kind::Value, errors::New(std::string(s)), std::string(s)};
  } catch (const char* s) {
    std::string text = s != nullptr ? s : "";
    return Failure{Failure::Kind::Value, errors::New(text), text};
  } catch (const std::exception& e) {
    return Failure{Failure::Kind::Value, errors::New(e.what()), e.what()};
  } catch (...) {
    std::string name = "unknown";
    if (const std::type_info* t = abi::__cxa_current_exception_type()) {
      int status = 0;
      std::unique_ptr<char, void (*)(void*)> demangled(
          abi::__cxa_demangle(t->name(), nullptr, nullptr, &status), std::free);
      name = status == 0 && demangled ? demangled.get() : t->name();
    }
    return Failure{Failure::Kind::Other, {}, "unexpected exception of type " + name};
  }
}

std::string TakeAnswerBuffer() {
  common::ThreadLease<KeptAnswer> kept;
  return std::move(kept->buf);
}

void SetAnswerText(std::string& answer, std::string_view text) {
  answer.clear();
  if (answer.capacity() < text.size()) {
    common::ThreadLease<KeptAnswer> kept;
    if (kept->buf.capacity() >= text.size()) answer.swap(kept->buf);
  }
  answer.append(text);
}

void KeepAnswerBuffer(std::string& text) {
  const size_t capacity = text.capacity();
  if (capacity <= std::string().capacity() || capacity > kKeptAnswerBytes) return;
  // Every byte the request may have written, not only the answer's.
  std::memset(text.data(), 0, capacity);
  text.clear();
  common::ThreadLease<KeptAnswer> kept;
  if (kept->buf.capacity() < capacity) kept->buf = std::move(text);
}

}  // namespace quorin::entry::trans
