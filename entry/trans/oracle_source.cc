#include "entry/trans/oracle_source.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/cistr.h"
#include "common/config/reclaim.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/target_row.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "entry/trans/routes.h"
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::entry::trans {

namespace ast = common::ast;
namespace constant = common::constant;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

constexpr std::string_view kParseAnnotation = "/*PARSE ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kConvertAnnotation = "/*CONVERT ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kRestoreAnnotation = "/*RESTORE ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kSourceFailLog =
    "函数%s执行错误，入参是[VariableParameter:%+v],错误信息:[%s]";

// errText has the source's passwords masked already.
std::string failureDetail(std::string_view errText, const VariableParameter& req) {
  return strfmt::Sprintf("错误信息[%s] 源SQL[%s] ", errText, log::MaskSQLPassword(req.SourceSql));
}

std::string returnSourceSql(ReturnParameter& answer, std::string_view annotation,
                            const VariableParameter& req) {
  answer.State = std::string(constant::SUCCESS.State);
  answer.Message = std::string(constant::SUCCESS.Message);
  answer.TargetSql = req.SourceSql;
  if (!annotation.empty() && log::IsDebugEnabled()) {
    log::Debug(std::string(annotation).append(log::SQLForLog(req.SourceSql)));
  }
  return answer.TargetSql;
}

Status failWith(ReturnParameter& answer, const constant::EnumName& state, std::string message) {
  answer.State = std::string(state.State);
  answer.Message = std::move(message);
  return Status(common::errors::New(answer.Message));
}

Status onConvertError(ReturnParameter& answer, std::string_view name, VariableParameter& req,
                      const Error& err) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->ErrorSkip()) {
    const auto* q = As<common::errors::QuorinError>(err);
    bool restore = q != nullptr && q->Code == constant::ConvertError.State;
    returnSourceSql(answer, restore ? kRestoreAnnotation : kConvertAnnotation, req);
    return Status();
  }
  std::string message(constant::ConvertError.Message);
  if (err) {
    std::string detail = failureDetail(log::MaskSecretsOfSQL(err.Text(), req.SourceSql), req);
    if (log::IsErrorEnabled()) {
      log::Errorf("函数%s执行错误，入参是[VariableParameter:%+v], 错误信息:[%s]", name,
                  MaskedForLog(req), log::SQLForLog(detail));
    }
    message = constant::FormatStateMessage(constant::ConvertError, detail);
  }
  return failWith(answer, constant::ConvertError, std::move(message));
}

bool parseFailed(ReturnParameter& answer, VariableParameter& req, const ParseResult& parsed,
                 std::string_view name, Status& st) {
  if (!parsed.Err && !parsed.Stmts.empty()) return false;
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->ErrorSkip() || cfg->Skip()) {
    returnSourceSql(answer, kParseAnnotation, req);
    st = Status();
    return true;
  }
  std::string message(constant::ParseError.Message);
  if (parsed.Err) {
    // The error quotes the source near its position: its passwords are masked.
    const std::string errText = log::MaskSecretsOfSQL(parsed.Err.Text(), req.SourceSql);
    std::string detail = failureDetail(errText, req);
    if (log::IsErrorEnabled()) {
      log::Error(log::SQLForLog(detail));
      log::Errorf(kSourceFailLog, name, MaskedForLog(req), log::SQLForLog(errText));
    }
    message = constant::FormatStateMessage(constant::ParseError, detail);
  }
  st = failWith(answer, constant::ParseError, std::move(message));
  return true;
}

// A request's arena, started in a block the thread keeps for its next
// request (a request inside a request gets an arena of its own). Small
// statements take no heap memory for their trees and texts.
class RequestArena {
 public:
  RequestArena() {
    Slot& slot = threadSlot;
    if (slot.out) {
      arena_.emplace();
      return;
    }
    if (slot.block == nullptr) slot.block = std::make_unique<std::byte[]>(kBlockBytes);
    arena_.emplace(slot.block.get(), kBlockBytes);
    slot.out = true;
    owner_ = true;
  }
  ~RequestArena() {
    arena_.reset();
    if (owner_) threadSlot.out = false;
  }
  RequestArena(const RequestArena&) = delete;
  RequestArena& operator=(const RequestArena&) = delete;

  common::Arena& Get() { return *arena_; }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;
  struct Slot {
    std::unique_ptr<std::byte[]> block;
    bool out = false;
  };
  static thread_local Slot threadSlot;

  std::optional<common::Arena> arena_;
  bool owner_ = false;
};

thread_local RequestArena::Slot RequestArena::threadSlot;

bool sourceAutoIncrementColumnsSet() {
  common::config::ReadGuard guard;
  return !common::AutoIncrementColumnMap.Get().empty();
}

bool wordIsKeyword(const std::string& word, uint64_t handle) {
  if (word.empty()) return false;
  return common::ConfigOf(handle)->SkipTransformExceptionKeywordsContains(common::ToLower(word));
}

// No converter for the request's target: the source text under
// quorin.error.skip, else the unsupported-pair answer.
Status noConverter(ReturnParameter& answer, std::string_view name, VariableParameter& req) {
  if (common::ConfigOf(req.DbTxHandler)->ErrorSkip()) {
    returnSourceSql(answer, kConvertAnnotation, req);
    return Status();
  }
  std::string message =
      strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]", req.SourceDialect, req.TargetDialect);
  if (log::IsErrorEnabled()) {
    log::Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v],错误信息:获取不到转换器", name,
                MaskedForLog(req));
  }
  answer.State = std::string(constant::InvalidParameterError.State);
  answer.Message = message;
  return Status(common::errors::New(std::move(message)));
}

}  // namespace

bool isSqlHaveKeyword(std::string_view text, uint64_t handle) {
  std::string word;
  bool inString = false;
  bool inComment = false;
  int32_t i = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto n = static_cast<int32_t>(text.size());
  auto test = [&]() {
    bool hit = wordIsKeyword(word, handle);
    word.clear();
    return hit;
  };
  while (i < n) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (inComment) {
      if (c == '\n') inComment = false;
      continue;
    }
    if (inString) {
      if (c == '\'') inString = false;
      continue;
    }
    if (c == '\'') {
      if (test()) return true;
      inString = true;
      continue;
    }
    if (c == '-' && i < n && p[i] == '-') {
      if (test()) return true;
      inComment = true;
      ++i;
      continue;
    }
    if (c >= 0 && (u_isalpha(c) || u_isdigit(c) || c == '_')) {
      word.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
      continue;
    }
    if (!word.empty() && test()) return true;
    word.clear();
  }
  return test();
}

bool isConvertNeedSkip(bool skipTransform, bool noSkipTransform, const VariableParameter& req) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->Skip()) {
    // Size and members both come from the request's configuration.
    if (cfg->SkipTransformExceptionKeywordsSize() > 0 &&
        isSqlHaveKeyword(req.SourceSql, req.DbTxHandler)) {
      if (log::IsDebugEnabled()) {
        log::Debug(
            "依赖配置项提示, "
            "sql中有quorin.skipTransform.exception.keywords配置项指定的关键字，所以需要转换",
            {log::String("sql", log::SQLForLog(req.SourceSql))});
      }
      return false;
    }
    if (!noSkipTransform) {
      if (log::IsDebugEnabled()) log::Debug("配置了quorin.skip = 1 无需转换");
      return true;
    }
    if (log::IsDebugEnabled()) {
      log::Debug("全局配置项quorin.skip=1, 但是本sql存在noskipstransform标记，所以需要转换",
                 {log::String("sql", log::SQLForLog(req.SourceSql))});
    }
    return false;
  }
  if (skipTransform) {
    if (log::IsDebugEnabled()) {
      log::Debug("本sql存在skipstransform标记，无需转换",
                 {log::String("sql", log::SQLForLog(req.SourceSql))});
    }
    return true;
  }
  return false;
}

Status OracleSqlHandler(ReturnParameter& answer, VariableParameter& req) {
  constexpr std::string_view name = "ConvertOracle2Any";
  RequestArena requestArena;
  common::Arena& arena = requestArena.Get();
  ParseResult parsed = OracleParser(arena, req.SourceSql, ParseOptionsOf(req));
  Status st;
  if (parseFailed(answer, req, parsed, name, st)) return st;

  oracle_parser::visitor::SkipTransformVisitor hints;
  (void)parsed.Stmts.front()->Accept(hints);
  if (hints.NoSkipTransformExists && hints.SkipTransformExists) {
    constexpr std::string_view text = "NoSkipTransform和SkipTransform提示不可一起用";
    if (log::IsErrorEnabled()) log::Errorf(kSourceFailLog, name, MaskedForLog(req), text);
    return failWith(answer, constant::InvalidParameterError,
                    constant::FormatStateMessage(constant::InvalidParameterError, text));
  }
  if (isConvertNeedSkip(hints.SkipTransformExists, hints.NoSkipTransformExists, req)) {
    returnSourceSql(answer, "", req);
    return Status();
  }
  Route route = OracleConverters.Find(req.TargetDialectCode);
  if (route == nullptr) return noConverter(answer, name, req);
  std::string out;
  // With several statements each one is converted and printed in an arena of
  // its own, released before the next: the request keeps only the parsed
  // trees, not every converted copy. The block is taken once per request.
  constexpr size_t kUnitBlockBytes = 64 * 1024;
  std::unique_ptr<std::byte[]> unitBlock;
  if (parsed.Stmts.size() > 1)
    unitBlock = std::make_unique_for_overwrite<std::byte[]>(kUnitBlockBytes);
  for (size_t i = 0; i < parsed.Stmts.size(); ++i) {
    ast::StmtNode* stmt = parsed.Stmts[i];
    std::optional<common::Arena> unitArena;
    if (unitBlock) unitArena.emplace(unitBlock.get(), kUnitBlockBytes);
    common::Arena& work = unitArena ? *unitArena : arena;
    if (req.Mode == 1) {
      oracle_parser::visitor::RemoveLimitVisitor rl;
      (void)stmt->Accept(rl);
    }
    if (sourceAutoIncrementColumnsSet()) {
      oracle_parser::visitor::RemoveAutoIncrementVisitor ai(work);
      (void)stmt->Accept(ai);
      answer.ColumnCountSum = ai.ColumnCountSum;
      answer.AutoIncrementColumnIndex = ai.AutoIncrementColumnIndex;
    }
    stmt->SetDbTxHandler(req.DbTxHandler);
    RouteResult r = route(work, req, stmt);
    if (r.Err) return onConvertError(answer, name, req, r.Err);
    if (out.empty()) {
      out = std::move(r.Text);
    } else {
      out.append(r.Text);
    }
    bool last = i + 1 == parsed.Stmts.size();
    if (!out.empty() && !req.ReturnSourceSql && !last) {
      if (out.size() > 2 && out.back() == '/' && out[out.size() - 2] != '*') {
        if (log::IsErrorEnabled()) log::Error("匿名块不支持多语句转换.");
        return failWith(answer, constant::NotSupportError,
                        constant::FormatStateMessage(
                            constant::NotSupportError,
                            "多句SQL转化结果有匿名块不支持，建议：将多句SQL分成单句SQL转化"));
      }
      if (!out.ends_with(";") && !out.ends_with(";\n")) out.push_back(';');
    }
  }
  answer.TargetSql = std::move(out);
  return Status();
}

Status OraclePlsqlHandler(ReturnParameter& answer, VariableParameter& req) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->Skip()) {
    answer.TargetSql = req.SourceSql;
    if (log::IsDebugEnabled()) log::Debug("PLSQL转换开启了全局透传quorin.skip，原SQL语句直接返回");
    return Status();
  }
  if (common::convert::TargetRowOf(req.TargetDialectCode).PlsqlAsWritten) {
    answer.TargetSql = req.SourceSql;
    if (log::IsDebugEnabled()) log::Debug("Oracle2Oracle19c PLSQL转换，原SQL语句直接返回");
    return Status();
  }
  constexpr std::string_view name = "ConvertOraclePLSQL2Any";
  RequestArena requestArena;
  oracle_parser::plsql::parser::Parser parser(requestArena.Get());
  parser.DbTxHandler = req.DbTxHandler;
  parser.QQuoteStrings = ParseOptionsOf(req).QQuoteStrings;
  auto parsed = parser.parseWithDepth(1, req.SourceSql);
  if (!parsed) {
    if (cfg->ErrorSkip()) {
      returnSourceSql(answer, kParseAnnotation, req);
      log::Warn("==");
      return Status();
    }
    ParseResult failed;
    failed.Err = parsed.error();
    Status st;
    (void)parseFailed(answer, req, failed, name, st);
    return st;
  }
  PlsqlRoute route = OracleplsqlConverters.Find(req.TargetDialectCode);
  if (route == nullptr) return noConverter(answer, name, req);
  RouteResult r = route(requestArena.Get(), req, *parsed);
  if (r.Err) {
    if (cfg->ErrorSkip()) return onConvertError(answer, name, req, r.Err);
    // The SQL inside the block's literals is masked in the message and the log too.
    VariableParameter shown = req;
    shown.SourceSql = oracle_parser::convert2oracle::plconvert::MaskPlsqlPasswords(req.SourceSql);
    return onConvertError(answer, name, shown, r.Err);
  }
  answer.TargetSql = std::move(r.Text);
  return Status();
}

}  // namespace quorin::entry::trans
