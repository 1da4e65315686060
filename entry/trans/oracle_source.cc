#include "entry/trans/oracle_source.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/trees.h"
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
#include "common/thread_lease.h"
#include "entry/trans/route_rows.h"
#include "entry/trans/routes.h"
#include "entry/trans/trans.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/visitor/base.h"
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

constexpr std::string_view kParseAnnotation = "/*PARSE ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kConvertAnnotation = "/*CONVERT ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kRestoreAnnotation = "/*RESTORE ERROR,RETURN ORIGINAL SQL !*/";
constexpr std::string_view kSourceFailLog =
    "函数%s执行错误，入参是[VariableParameter:%+v],错误信息:[%s]";

// What a request's text is for its password masks: SQL, or a PL/SQL block
// whose single-quoted literals hold SQL (EXECUTE IMMEDIATE texts).
enum class SourceKind : uint8_t { Sql, Plsql };

// err's text with the passwords of the request's source masked: the error
// may quote the source near its position.
std::string maskedErrorText(const Error& err, const VariableParameter& req, SourceKind kind) {
  if (kind == SourceKind::Plsql)
    return oracle_parser::convert2oracle::plconvert::MaskPlsqlSecretsOf(err.Text(), req.SourceSql);
  return log::MaskSecretsOfSQL(err.Text(), req.SourceSql);
}

// errText has the source's passwords masked already.
std::string failureDetail(std::string_view errText, const VariableParameter& req, SourceKind kind) {
  return strfmt::Sprintf(
      "错误信息[%s] 源SQL[%s] ", errText,
      kind == SourceKind::Plsql
          ? oracle_parser::convert2oracle::plconvert::MaskPlsqlPasswords(req.SourceSql)
          : log::MaskSQLPassword(req.SourceSql));
}

std::string returnSourceSql(ReturnParameter& answer, std::string_view annotation,
                            const VariableParameter& req) {
  answer.State = std::string(constant::SUCCESS.State);
  answer.Message = std::string(constant::SUCCESS.Message);
  SetAnswerText(answer.TargetSql, req.SourceSql);
  if (!annotation.empty() && log::IsDebugEnabled()) {
    log::Debug(std::string(annotation).append(MaskedForLog(req).SourceSql));
  }
  return answer.TargetSql;
}

Status failWith(ReturnParameter& answer, const constant::EnumName& state, std::string message) {
  answer.State = std::string(state.State);
  answer.Message = std::move(message);
  return Status(common::errors::New(answer.Message));
}

// The failure of a request whose caller reads no message: its state and an
// error for the status, without building the message.
Status failUnread(ReturnParameter& answer, const constant::EnumName& state, const Error& err) {
  answer.State = std::string(state.State);
  answer.Message.clear();
  if (err) return Status(err);
  static const Error kNoDetail = common::errors::New("failure without detail");
  return Status(kNoDetail);
}

Status onConvertError(ReturnParameter& answer, std::string_view name, VariableParameter& req,
                      const Error& err, SourceKind kind = SourceKind::Sql) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->ErrorSkip()) {
    const auto* q = As<common::errors::QuorinError>(err);
    bool restore = q != nullptr && q->Code == constant::ConvertError.State;
    returnSourceSql(answer, restore ? kRestoreAnnotation : kConvertAnnotation, req);
    return Status();
  }
  if (req.MessageUnread) return failUnread(answer, constant::ConvertError, err);
  std::string message(constant::ConvertError.Message);
  if (err) {
    std::string detail = failureDetail(maskedErrorText(err, req, kind), req, kind);
    if (log::IsErrorEnabled()) {
      log::Errorf("函数%s执行错误，入参是[VariableParameter:%+v], 错误信息:[%s]", name,
                  MaskedForLog(req), log::SQLForLog(detail));
    }
    message = constant::FormatStateMessage(constant::ConvertError, detail);
  }
  return failWith(answer, constant::ConvertError, std::move(message));
}

// The answer of a parse that failed with err, or gave no statement.
Status answerParseFailure(ReturnParameter& answer, VariableParameter& req, const Error& err,
                          std::string_view name, SourceKind kind = SourceKind::Sql) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->ErrorSkip() || cfg->Skip()) {
    returnSourceSql(answer, kParseAnnotation, req);
    return Status();
  }
  if (req.MessageUnread) return failUnread(answer, constant::ParseError, err);
  std::string message(constant::ParseError.Message);
  if (err) {
    const std::string errText = maskedErrorText(err, req, kind);
    std::string detail = failureDetail(errText, req, kind);
    if (log::IsErrorEnabled()) {
      log::Error(log::SQLForLog(detail));
      log::Errorf(kSourceFailLog, name, MaskedForLog(req), log::SQLForLog(errText));
    }
    message = constant::FormatStateMessage(constant::ParseError, detail);
  }
  return failWith(answer, constant::ParseError, std::move(message));
}

// A thread's request arena, over a block it keeps: lent to one request at a
// time and released (back to its first block, the heap blocks given back)
// when the request ends; a request inside a request gets an arena of its
// own. Small statements take no heap memory for their trees and texts.
class ThreadArena {
 public:
  ThreadArena()
      : block_(std::make_unique<std::byte[]>(kBlockBytes)), arena_(block_.get(), kBlockBytes) {}
  void Reset() {}
  void Release() { arena_.Release(); }
  common::Arena& Get() { return arena_; }

 private:
  static constexpr size_t kBlockBytes = 64 * 1024;
  std::unique_ptr<std::byte[]> block_;
  common::Arena arena_;
};
using RequestArena = common::ThreadLease<ThreadArena>;
// The arena each statement of a parsed list converts in, wiped before the
// next: the thread's second block.
class UnitBlock final : public ThreadArena {};
using UnitArena = common::ThreadLease<UnitBlock>;

bool sourceAutoIncrementColumnsSet() {
  // A request's settings hold a guard of their own for the whole request.
  if (common::RequestSettings::Current() != nullptr) {
    return !common::AutoIncrementColumnMap.Get().empty();
  }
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

namespace {

// isConvertNeedSkip, logging its reason only when logReason is set.
bool skipDecision(bool skipTransform, bool noSkipTransform, const VariableParameter& req,
                  bool logReason) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->Skip()) {
    // Size and members both come from the request's configuration.
    if (cfg->SkipTransformExceptionKeywordsSize() > 0 &&
        isSqlHaveKeyword(req.SourceSql, req.DbTxHandler)) {
      if (logReason && log::IsDebugEnabled()) {
        log::Debug(
            "依赖配置项提示, "
            "sql中有quorin.skipTransform.exception.keywords配置项指定的关键字，所以需要转换",
            {log::String("sql", log::SQLForLog(req.SourceSql))});
      }
      return false;
    }
    if (!noSkipTransform) {
      if (logReason && log::IsDebugEnabled()) log::Debug("配置了quorin.skip = 1 无需转换");
      return true;
    }
    if (logReason && log::IsDebugEnabled()) {
      log::Debug("全局配置项quorin.skip=1, 但是本sql存在noskipstransform标记，所以需要转换",
                 {log::String("sql", log::SQLForLog(req.SourceSql))});
    }
    return false;
  }
  if (skipTransform) {
    if (logReason && log::IsDebugEnabled()) {
      log::Debug("本sql存在skipstransform标记，无需转换",
                 {log::String("sql", log::SQLForLog(req.SourceSql))});
    }
    return true;
  }
  return false;
}

// What differs between the sources whose statements the translator takes:
// the skip hints, the passes over a statement before its route, the routes
// and the marker numbering of MySQL text.
enum class Road : uint8_t { Oracle, MySqlUsingOracle };

// Converts and prints a request's statements one by one, in text order, into
// one text. What ends the request before the last statement (a hint
// conflict, a skip, no converter, a failed conversion, a block in a script)
// is kept as its outcome, and later statements are only counted: a parse
// error anywhere in the text still answers first. The answer is filled only
// by Finish. With a wiped work arena each statement's tree and conversion
// are given back before the next statement.
class StatementTranslator final : public common::lexer::StmtSink {
 public:
  StatementTranslator(VariableParameter& req, common::Arena& work, Road road = Road::Oracle,
                      ReturnParameter* answer = nullptr, bool mysqlSource = false)
      : req_(req), work_(work), road_(road), answer_(answer), mysqlSource_(mysqlSource) {}

  void Take(core::StmtNode* stmt) override {
    ++count_;
    if (outcome_ == Outcome::Converting) {
      try {
        step(stmt);
      } catch (...) {
        thrown_ = std::current_exception();
        outcome_ = Outcome::Thrown;
      }
    }
    work_.Release();
  }

  size_t Count() const { return count_; }

  // The answer once the whole text has parsed.
  Status Finish(ReturnParameter& answer, std::string_view name) {
    if (autoIncrementSeen_) {
      answer.ColumnCountSum = columnCountSum_;
      answer.AutoIncrementColumnIndex = autoIncrementColumnIndex_;
    }
    switch (outcome_) {
      case Outcome::Converting:
        break;
      case Outcome::HintConflict: {
        constexpr std::string_view text = "NoSkipTransform和SkipTransform提示不可一起用";
        if (log::IsErrorEnabled()) log::Errorf(kSourceFailLog, name, MaskedForLog(req_), text);
        return failWith(answer, constant::InvalidParameterError,
                        constant::FormatStateMessage(constant::InvalidParameterError, text));
      }
      case Outcome::Skipped:
        (void)isConvertNeedSkip(skipHint_, noSkipHint_, req_);  // logs the reason
        returnSourceSql(answer, "", req_);
        return Status();
      case Outcome::NoConverter:
        return noConverter(answer, name, req_);
      case Outcome::ConvertFailed:
        return onConvertError(answer, name, req_, convertErr_);
      case Outcome::BlockInScript:
        if (log::IsErrorEnabled()) log::Error("匿名块不支持多语句转换.");
        if (road_ == Road::MySqlUsingOracle) {
          return failWith(answer, constant::NotSupportError,
                          strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]", req_.SourceDialect,
                                          req_.TargetDialect));
        }
        return failWith(answer, constant::NotSupportError,
                        constant::FormatStateMessage(
                            constant::NotSupportError,
                            "多句SQL转化结果有匿名块不支持，建议：将多句SQL分成单句SQL转化"));
      case Outcome::Thrown:
        std::rethrow_exception(thrown_);
    }
    if (block_) {
      // The statements of a text with a multi-table UPDATE run as one block.
      if (!out_.ends_with(";") && !out_.ends_with(";\n")) out_.append(";\n");
      out_ = "begin\n" + out_ + "end;";
      if (common::ConfigOf(req_.DbTxHandler)->AnonymousBlockWithSlash()) out_.append("\n/");
    }
    answer.TargetSql = std::move(out_);
    if (!bindOrder_.empty()) answer.AppendBindVariableOrder(bindOrder_);
    return Status();
  }

 private:
  enum class Outcome : uint8_t {
    Converting,
    HintConflict,
    Skipped,
    NoConverter,
    ConvertFailed,
    BlockInScript,
    Thrown,
  };

  void step(core::StmtNode* stmt) {
    if (count_ == 2 && firstInBlock_) {
      // The first statement was a multi-table UPDATE, and the text holds more.
      intoBlock(out_);
      firstInBlock_ = false;
    }
    if (count_ == 1) {
      // The first statement's hints decide for the request.
      // Every hint is written with a '+' ("/*+ ... */"): a text without one
      // holds none, and its tree is not walked for them.
      if (road_ == Road::MySqlUsingOracle) {
        mysql_parser::oracle_parser::visitor::SkipTransformVisitor hints;
        if (req_.SourceSql.find('+') != std::string::npos) (void)stmt->Accept(hints);
        skipHint_ = hints.SkipTransformExists;
        noSkipHint_ = hints.NoSkipTransformExists;
      } else {
        oracle_parser::visitor::SkipTransformVisitor hints;
        if (req_.SourceSql.find('+') != std::string::npos) (void)stmt->Accept(hints);
        skipHint_ = hints.SkipTransformExists;
        noSkipHint_ = hints.NoSkipTransformExists;
      }
      if (noSkipHint_ && skipHint_) {
        outcome_ = Outcome::HintConflict;
        return;
      }
      if (skipDecision(skipHint_, noSkipHint_, req_, false)) {
        outcome_ = Outcome::Skipped;
        return;
      }
      route_ = road_ == Road::MySqlUsingOracle
                   ? MysqlUsingOracleConverters.Find(req_.TargetDialectCode)
                   : OracleConverters.Find(req_.TargetDialectCode);
      if (route_ == nullptr) {
        outcome_ = Outcome::NoConverter;
        return;
      }
    } else if (!out_.empty() && !req_.ReturnSourceSql) {
      // The statement before was not the last one.
      if (out_.size() > 2 && out_.back() == '/' && out_[out_.size() - 2] != '*') {
        outcome_ = Outcome::BlockInScript;
        return;
      }
      // A block closed by its slash line is complete.
      if (!out_.ends_with(";") && !out_.ends_with(";\n") && !out_.ends_with("/\n")) {
        out_.push_back(';');
      }
    }
    if (road_ == Road::MySqlUsingOracle) {
      prepareMySql(stmt);
    } else {
      if (req_.Mode == 1) {
        oracle_parser::visitor::RemoveLimitVisitor rl;
        (void)stmt->Accept(rl);
      }
      if (sourceAutoIncrementColumnsSet()) {
        oracle_parser::visitor::RemoveAutoIncrementVisitor ai(work_);
        (void)stmt->Accept(ai);
        autoIncrementSeen_ = true;
        columnCountSum_ = ai.ColumnCountSum;
        autoIncrementColumnIndex_ = ai.AutoIncrementColumnIndex;
      }
    }
    stmt->SetDbTxHandler(req_.DbTxHandler);
    RouteResult r = route_(work_, req_, stmt);
    if (r.Err) {
      convertErr_ = std::move(r.Err);
      outcome_ = Outcome::ConvertFailed;
      return;
    }
    const auto* multiUpdate =
        road_ == Road::MySqlUsingOracle
            ? core::dyn_cast<mysql_parser::oracle_parser::ast::UpdateStmt>(r.Tree)
            : nullptr;
    if (multiUpdate != nullptr && multiUpdate->UpdateMultiTableInfo.empty()) {
      multiUpdate = nullptr;
    }
    if (road_ == Road::MySqlUsingOracle && numbered_ && r.Tree != nullptr && answer_ != nullptr) {
      // The markers' source numbers in the order the converted text holds them.
      mysql_parser::oracle_parser::visitor::ParamMarkerExprOrderVisitor order(work_);
      if (multiUpdate != nullptr) {
        blockUpdateOrder(order, *multiUpdate);
      } else {
        (void)r.Tree->Accept(order);
      }
      for (int n : order.OrderList) bindOrder_.push_back(n);
    }
    if (multiUpdate != nullptr && (req_.TargetDialectCode == constant::DM ||
                                   req_.TargetDialectCode == constant::OCEAN_BASE_ORACLE)) {
      if (count_ > 1) {
        intoBlock(r.Text);
      } else {
        firstInBlock_ = true;  // a block only when more statements follow
      }
    }
    if (out_.empty()) {
      out_ = std::move(r.Text);
    } else {
      out_.append(r.Text);
    }
  }

  // A multi-table UPDATE's text inside the block: without its closing slash,
  // on a line of its own.
  void intoBlock(std::string& text) {
    if (text.ends_with("/\n")) {
      text.resize(text.size() - 2);
    } else if (text.ends_with("/")) {
      text.pop_back();
    }
    // By iterator: for insert(0, "\n") GCC 12 reports a false overlap
    // (-Wrestrict) when this file compiles outside a unity batch.
    text.insert(text.begin(), '\n');
    block_ = true;
  }

  // The markers of a multi-table UPDATE in the order its block holds them:
  // the cursor's query, then per table its name, assignments and condition.
  static void blockUpdateOrder(mysql_parser::oracle_parser::visitor::ParamMarkerExprOrderVisitor& v,
                               const mysql_parser::oracle_parser::ast::UpdateStmt& u) {
    if (u.CursorSelectStmt != nullptr) (void)u.CursorSelectStmt->Accept(v);
    for (const auto* info : u.UpdateMultiTableInfo) {
      if (info == nullptr) continue;
      if (info->Table != nullptr) (void)info->Table->Accept(v);
      for (auto* set : info->SetList) {
        if (set != nullptr) (void)set->Accept(v);
      }
      if (info->NotExistExpr != nullptr) (void)info->NotExistExpr->Accept(v);
    }
  }

  // The passes of the MySQL road before the route: LIMIT removal, the
  // auto-increment pass and the numbering of the markers.
  void prepareMySql(core::StmtNode* stmt) {
    namespace mv = mysql_parser::oracle_parser::visitor;
    if (req_.Mode == 1) {
      mv::RemoveLimitVisitor rl;
      (void)stmt->Accept(rl);
    }
    if (sourceAutoIncrementColumnsSet()) {
      mv::RemoveAutoIncrementVisitor ai(work_);
      (void)stmt->Accept(ai);
      autoIncrementSeen_ = true;
      columnCountSum_ = ai.ColumnCountSum;
      autoIncrementColumnIndex_ = ai.AutoIncrementColumnIndex;
    }
    const std::string_view target = req_.TargetDialect;
    // ORACLE_19C too: its cursor block of a multi-table UPDATE moves the
    // markers as DM's does.
    if (mysqlSource_ &&
        (target == "GAUSSDB_ORACLE" || target == "GAUSSDB500_ORACLE" ||
         target == "OCEAN_BASE_ORACLE" || target == "DM" || target == "ORACLE_19C")) {
      // Every marker of every statement counts.
      (void)stmt->Accept(numbering_);
      numbered_ = numbered_ || numbering_.SetOrderFlag;
    }
  }

  VariableParameter& req_;
  common::Arena& work_;
  Road road_ = Road::Oracle;
  ReturnParameter* answer_ = nullptr;
  bool mysqlSource_ = false;
  mysql_parser::oracle_parser::visitor::ParamMarkerExprSetOrderVisitor numbering_;
  bool numbered_ = false;
  bool firstInBlock_ = false;  // the first statement is a block's UPDATE
  bool block_ = false;         // the answer is one anonymous block
  std::vector<int64_t> bindOrder_;
  Route route_ = nullptr;
  std::string out_;
  size_t count_ = 0;
  Outcome outcome_ = Outcome::Converting;
  Error convertErr_;
  std::exception_ptr thrown_;
  bool skipHint_ = false;
  bool noSkipHint_ = false;
  bool autoIncrementSeen_ = false;
  int64_t columnCountSum_ = 0;
  int64_t autoIncrementColumnIndex_ = 0;
};

// Sets the parser's statement sink for as long as it lives.
class SinkGuard {
 public:
  SinkGuard(common::lexer::ParserBase& parser, common::lexer::StmtSink& sink) : parser_(parser) {
    parser_.SetStmtSink(&sink);
  }
  ~SinkGuard() { parser_.SetStmtSink(nullptr); }
  SinkGuard(const SinkGuard&) = delete;
  SinkGuard& operator=(const SinkGuard&) = delete;

 private:
  common::lexer::ParserBase& parser_;
};

void logParseWarnings(const std::vector<Error>& warns, std::string_view sql) {
  if (warns.empty() || !log::IsWarnEnabled()) return;
  std::string masked = log::SQLForLog(sql);
  for (const Error& e : warns) {
    std::string w = e.Text();
    if (w.empty()) {
      log::Warn("parser warning", {log::String("sql", masked)});
    } else {
      log::Warn("parser warning", {log::String("sql", masked), log::String("error", w)});
    }
  }
}

// Call only inside a catch block.
void logParseFailure(std::string_view sql) {
  Failure f = CurrentFailure();
  if (log::IsErrorEnabled()) {
    log::Error("函数执行错误",
               {log::String("sql", log::SQLForLog(sql)), log::String("error", f.text)});
  }
}

}  // namespace

bool isConvertNeedSkip(bool skipTransform, bool noSkipTransform, const VariableParameter& req) {
  return skipDecision(skipTransform, noSkipTransform, req, true);
}

Status OracleSqlHandler(ReturnParameter& answer, VariableParameter& req) {
  constexpr std::string_view name = "ConvertOracle2Any";
  RequestArena requestArena;
  common::Arena& arena = requestArena->Get();
  if (RegisteredParser(ParserId::Oracle) != nullptr) {
    // An installed parser answers the whole list; each statement converts in
    // an arena wiped before the next.
    ParseResult parsed = OracleParser(arena, req.SourceSql, ParseOptionsOf(req));
    if (parsed.Err || parsed.Stmts.empty()) {
      return answerParseFailure(answer, req, parsed.Err, name);
    }
    UnitArena unitArena;
    common::Arena& unit = unitArena->Get();
    StatementTranslator translator(req, unit);
    for (core::StmtNode* stmt : parsed.Stmts) translator.Take(stmt);
    return translator.Finish(answer, name);
  }
  // The linked-in parser hands each statement over as soon as it is parsed;
  // it is translated and its tree wiped before the next statement is parsed
  // (the Oracle grammar keeps nothing of a statement it has handed over).
  StatementTranslator translator(req, arena);
  Error err;
  {
    oracle_parser::ParserLease parser(arena, req.DbTxHandler, ParseOptionsOf(req).QQuoteStrings);
    // No converter or printer reads the expressions' flag words.
    parser->EnableExprFlags(false);
    parser->SetMessageUnread(req.MessageUnread);
    SinkGuard sink(*parser, translator);
    try {
      oracle_parser::ParseResult r = parser->ParseSQL(req.SourceSql);
      logParseWarnings(r.warns, req.SourceSql);
      err = std::move(r.err);
    } catch (...) {
      logParseFailure(req.SourceSql);
      return answerParseFailure(answer, req, nullptr, name);
    }
  }
  if (err || translator.Count() == 0) return answerParseFailure(answer, req, err, name);
  return translator.Finish(answer, name);
}

Status ConvertMySQL2AnyUsingOracleParser(ReturnParameter& answer, VariableParameter& req,
                                         bool mysqlSource) {
  constexpr std::string_view name = "ConvertMySQL2AnyUsingOracleParser";
  return RunStage(Stage::MySQL2AnyUsingOracleParser, answer, req, [&]() -> Status {
    RequestArena requestArena;
    common::Arena& arena = requestArena->Get();
    ParseResult parsed = MysqlParserUsingOracle(arena, req.SourceSql, ParseOptionsOf(req));
    if (parsed.Err || parsed.Stmts.empty()) {
      return answerParseFailure(answer, req, parsed.Err, name);
    }
    UnitArena unitArena;
    common::Arena& unit = unitArena->Get();
    StatementTranslator translator(req, unit, Road::MySqlUsingOracle, &answer, mysqlSource);
    for (core::StmtNode* stmt : parsed.Stmts) translator.Take(stmt);
    return translator.Finish(answer, name);
  });
}

Status ConvertMySQL2AnyUsingMySQLParser(ReturnParameter& answer, VariableParameter& req) {
  constexpr std::string_view name = "ConvertMySQL2Any";
  constexpr std::string_view failLog =
      "函数[%s]执行错误，入参是[VariableParameter:%+v],错误信息:[%s]";
  auto cfg = common::ConfigOf(req.DbTxHandler);
  RequestArena requestArena;
  common::Arena& arena = requestArena->Get();
  ParseResult parsed = MySqlParser(arena, req.SourceSql, ParseOptionsOf(req));
  if (parsed.Err || parsed.Stmts.empty()) {
    if (log::IsErrorEnabled()) {
      if (parsed.Err) {
        log::Errorf(failLog, name, MaskedForLog(req),
                    log::SQLForLog(log::MaskSecretsOfSQL(parsed.Err.Text(), req.SourceSql)));
      } else {
        log::Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v],解析结果不能为空", name,
                    MaskedForLog(req));
      }
    }
    if (cfg->ErrorSkip() || cfg->Skip()) {
      returnSourceSql(answer, kParseAnnotation, req);
      return Status();
    }
    Error err = parsed.Err ? parsed.Err : common::errors::New("解析结果不能为空");
    answer.State = std::string(constant::ParseError.State);
    answer.Message = std::string("(")
                         .append(constant::ParseError.Message)
                         .append(")\n[ ")
                         .append(log::MaskSecretsOfSQL(err.Text(), req.SourceSql))
                         .append(" ]");
    return Status(err);
  }
  if (isConvertNeedSkip(false, false, req)) {
    returnSourceSql(answer, "", req);
    return Status();
  }
  Route route = MysqlConverters.Find(req.TargetDialectCode);
  if (route == nullptr) {
    if (cfg->ErrorSkip()) {
      returnSourceSql(answer, kConvertAnnotation, req);
      return Status();
    }
    answer.State = std::string(constant::ConvertError.State);
    answer.Message =
        strfmt::Sprintf("convert from MySQL to %s converter is not supported", req.TargetDialect);
    if (log::IsErrorEnabled()) {
      log::Errorf("函数[%s]执行错误，入参是[VariableParameter:%+v]", name, MaskedForLog(req));
    }
    return Status(
        common::errors::New(strfmt::Sprintf("不支持 MySQL 到 %s 的语法转换", req.TargetDialect)));
  }
  std::string out;
  for (size_t i = 0; i < parsed.Stmts.size(); ++i) {
    core::StmtNode* stmt = parsed.Stmts[i];
    stmt->SetDbTxHandler(req.DbTxHandler);
    RouteResult r = route(arena, req, stmt);
    if (r.Err) {
      if (log::IsErrorEnabled()) {
        log::Errorf(failLog, name, MaskedForLog(req),
                    log::SQLForLog(log::MaskSecretsOfSQL(r.Err.Text(), req.SourceSql)));
      }
      const auto* q = As<common::errors::QuorinError>(r.Err);
      if (cfg->ErrorSkip()) {
        bool restore = q != nullptr && q->Code == constant::RestoreError.State;
        returnSourceSql(answer, restore ? kRestoreAnnotation : kConvertAnnotation, req);
        return Status();
      }
      answer.State = q != nullptr ? q->Code : std::string(constant::ConvertError.State);
      std::string inner = q != nullptr && q->Err ? q->Err.Text() : r.Err.Text();
      answer.Message = std::string("(")
                           .append(q != nullptr ? q->Msg : std::string())
                           .append(")\n[ ")
                           .append(log::MaskSecretsOfSQL(inner, req.SourceSql))
                           .append(" ]");
      return Status(r.Err);
    }
    out.append(r.Text);
    if (!out.empty() && !req.ReturnSourceSql && i + 1 < parsed.Stmts.size()) {
      if (out.size() > 2 && out.back() == '/' && out[out.size() - 2] != '*') {
        if (log::IsErrorEnabled()) log::Error("匿名块不支持多语句转换.");
        return failWith(answer, constant::NotSupportError,
                        strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]", req.SourceDialect,
                                        req.TargetDialect));
      }
      if (out.back() != ';') out.push_back(';');
    }
  }
  answer.TargetSql = std::move(out);
  return Status();
}

Status OraclePlsqlHandler(ReturnParameter& answer, VariableParameter& req) {
  auto cfg = common::ConfigOf(req.DbTxHandler);
  if (cfg->Skip()) {
    SetAnswerText(answer.TargetSql, req.SourceSql);
    if (log::IsDebugEnabled()) log::Debug("PLSQL转换开启了全局透传quorin.skip，原SQL语句直接返回");
    return Status();
  }
  if (OracleRouteRowOf(req.TargetDialectCode).PlsqlAsWritten) {
    SetAnswerText(answer.TargetSql, req.SourceSql);
    if (log::IsDebugEnabled()) log::Debug("Oracle2Oracle19c PLSQL转换，原SQL语句直接返回");
    return Status();
  }
  constexpr std::string_view name = "ConvertOraclePLSQL2Any";
  RequestArena requestArena;
  oracle_parser::plsql::parser::Parser parser(requestArena->Get());
  parser.DbTxHandler = req.DbTxHandler;
  parser.QQuoteStrings = ParseOptionsOf(req).QQuoteStrings;
  auto parsed = parser.parseWithDepth(1, req.SourceSql);
  if (!parsed) {
    if (cfg->ErrorSkip()) {
      returnSourceSql(answer, kParseAnnotation, req);
      log::Warn("==");
      return Status();
    }
    return answerParseFailure(answer, req, parsed.error(), name, SourceKind::Plsql);
  }
  PlsqlRoute route = OracleplsqlConverters.Find(req.TargetDialectCode);
  if (route == nullptr) return noConverter(answer, name, req);
  RouteResult r = route(requestArena->Get(), req, *parsed);
  if (r.Err) {
    return onConvertError(answer, name, req, r.Err, SourceKind::Plsql);
  }
  answer.TargetSql = std::move(r.Text);
  return Status();
}

}  // namespace quorin::entry::trans
