#include "entry/trans/dml2dql.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/config/reclaim.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/derived_maps.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/rewrite/rewrite_ctx.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "entry/trans/analysis.h"
#include "entry/trans/debug.h"
#include "entry/trans/routes.h"
#include "mysql_parser/convert2mysql/convert/convert.h"
#include "mysql_parser/convert2mysql/rewrite/rewrite.h"
#include "mysql_parser/convert2oracle/convert/convert.h"
#include "mysql_parser/convert2oracle/rewrite/rewrite.h"
#include "mysql_parser/oracle_parser/visitor/base.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/convert2oracle/rewrite/rewrite.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace log = common::log;
namespace orewrite = oracle_parser::convert2oracle::rewrite;

namespace {

using DqlRoute = void (*)(common::Arena&, core::StmtNode*, VariableParameter&, ReturnParameter&);

constexpr ConverterTable<DqlRoute> dml2DqlOracle2Oracle({
    {constant::BREVANE_MYSQL, Dml2DqlOracle2Oracle},
    {constant::BREVANE_ORACLE, Dml2DqlOracle2Oracle},
    {constant::DM, Dml2DqlOracle2Oracle},
    {constant::OCEAN_BASE_MYSQL, Dml2DqlOracle2Oracle},
    {constant::OCEAN_BASE_ORACLE, Dml2DqlOracle2Oracle},
    {constant::ORACLE, Dml2DqlOracle2Oracle},
    {constant::GAUSSDB_ORACLE, Dml2DqlOracle2Oracle},
    {constant::TDSQL_PG_ORACLE, Dml2DqlOracle2Oracle},
    {constant::GAUSSDB500_ORACLE, Dml2DqlOracle2Oracle},
});
constexpr ConverterTable<DqlRoute> dml2DqlMysql2OracleUsingOracle({
    {constant::OCEAN_BASE_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::GAUSSDB_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::GAUSSDB500_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::ORACLE_19C, Dml2DqlMySQL2OracleUsingOracle},
});
constexpr ConverterTable<DqlRoute> dml2DqlMysql2Mysql({
    {constant::BREVANE_MYSQL, Dml2DqlMysql2Mysql},
    {constant::MYSQL, Dml2DqlMysql2Mysql},
    {constant::OCEAN_BASE_MYSQL, Dml2DqlMysql2Mysql},
    {constant::GAUSSDB_MYSQL, Dml2DqlMysql2Mysql},
});

constexpr std::string_view kDml2DqlFailLog =
    "函数[%s]执行错误，入参[jsonParameter:%+v],错误信息:[%s]";

void setState(ReturnParameter& answer, const constant::EnumName& e, std::string_view detail) {
  answer.State = std::string(e.State);
  answer.Message = constant::FormatStateMessage(e, detail);
}

void unsupportedPair(ReturnParameter& answer, const VariableParameter& req) {
  auto name = [](int64_t code, const std::string& given) {
    return constant::IsValidDbType(code) ? given : std::string();
  };
  setState(answer, constant::InvalidParameterError,
           common::strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]",
                                   name(req.SourceDialectCode, req.SourceDialect),
                                   name(req.TargetDialectCode, req.TargetDialect)));
}

bool autoIncrementColumnsSet() {
  common::config::ReadGuard guard;
  return !common::AutoIncrementColumnMap.Get().empty();
}

// The stack on standard error and a heap profile.
void reportDml2DqlFailure() {
  std::string stack;
  log::AppendCallStack(stack, CaptureStack(0));
  stack.push_back('\n');
  std::fwrite(stack.data(), 1, stack.size(), stderr);
  dumpHeap(DumpCause::Failure);
}

// The before image, then the after image (the same text for INSERT, INSERT
// ALL and DELETE).
void images(common::Arena& arena, core::StmtNode* stmt, const VariableParameter& req,
            ReturnParameter& answer) {
  common::rewrite::RewriteCtx ctx;
  ctx.SourceDialect = req.SourceDialect;
  ctx.TargetDialect = req.TargetDialect;
  ctx.DbTxHandler = req.DbTxHandler;
  Result<std::string> before = orewrite::StmtNodeOracle2OracleBeforeDml(arena, stmt, ctx);
  if (!before) {
    setState(answer, constant::UnexpectedError, before.error().Text());
    return;
  }
  answer.Before = std::move(*before);
  if (ctx.InsertOrDelete) {
    answer.After = answer.Before;
    return;
  }
  Result<std::string> after = orewrite::StmtNodeOracle2OracleAfterDml(arena, stmt, ctx);
  if (!after) {
    setState(answer, constant::UnexpectedError, after.error().Text());
    return;
  }
  answer.After = std::move(*after);
}

}  // namespace

void Dml2DqlOracle2Oracle(common::Arena& arena, core::StmtNode* stmt, VariableParameter& req,
                          ReturnParameter& answer) {
  if (req.SourceDialect != req.TargetDialect && req.Mode != constant::MODE_MULTIPLEX) {
    common::convert::ConvertOutput r = oracle_parser::convert2oracle::convert::StmtNodeOra2Ora(
        arena,
        {.Target = &common::convert::TargetRowOf(std::string_view(req.TargetDialect)),
         .TargetDialect = req.TargetDialect,
         .SourceCode = static_cast<int32_t>(req.SourceDialectCode)},
        stmt);
    if (r.Err) {
      setState(answer, constant::InvalidParameterError, "");
      return;
    }
    stmt = core::dyn_cast<core::StmtNode>(r.Node);
    // A conversion that drops the statement leaves nothing to read.
    if (stmt == nullptr) throw std::logic_error("the conversion gave no statement");
  }
  images(arena, stmt, req, answer);
}

void Dml2DqlMySQL2OracleUsingOracle(common::Arena& arena, core::StmtNode* stmt,
                                    VariableParameter& req, ReturnParameter& answer) {
  namespace mrewrite = mysql_parser::convert2oracle::rewrite;
  if (req.SourceDialect != req.TargetDialect && req.Mode != constant::MODE_MULTIPLEX) {
    common::convert::ConvertOutput r =
        mysql_parser::convert2oracle::convert::StmtNodeOra2Ora(arena, ConvertRequestOf(req), stmt);
    if (r.Err) {
      setState(answer, constant::InvalidParameterError, "");
      return;
    }
    stmt = core::dyn_cast<core::StmtNode>(r.Node);
    if (stmt == nullptr) throw std::logic_error("the conversion gave no statement");
  }
  common::rewrite::RewriteCtx ctx;
  ctx.SourceDialect = req.SourceDialect;
  ctx.TargetDialect = req.TargetDialect;
  ctx.DbTxHandler = req.DbTxHandler;
  Result<std::string> before = mrewrite::StmtNodeOracle2OracleBeforeDml(arena, stmt, ctx);
  if (!before) {
    setState(answer, constant::UnexpectedError, before.error().Text());
    return;
  }
  answer.Before = std::move(*before);
  if (ctx.InsertOrDelete) {
    // A failure here keeps the before image.
    mrewrite::CheckDeleteAfterImage(stmt);
    answer.After = answer.Before;
    return;
  }
  Result<std::string> after = mrewrite::StmtNodeOracle2OracleAfterDml(arena, stmt, ctx);
  if (!after) {
    setState(answer, constant::UnexpectedError, after.error().Text());
    return;
  }
  answer.After = std::move(*after);
}
void Dml2DqlMysql2Mysql(common::Arena& arena, core::StmtNode* stmt, VariableParameter& req,
                        ReturnParameter& answer) {
  namespace mrewrite = mysql_parser::convert2mysql::rewrite;
  if (req.SourceDialectCode != req.TargetDialectCode &&
      !common::ConfigOf(req.DbTxHandler)->Skip() && req.Mode != constant::MODE_MULTIPLEX) {
    common::convert::ConvertOutput r = mysql_parser::convert2mysql::convert::StmtNodeMySql2MySql(
        arena, ConvertRequestOf(req), stmt);
    if (r.Err) {
      setState(answer, constant::InvalidParameterError, "");
      return;
    }
    stmt = core::dyn_cast<core::StmtNode>(r.Node);
    if (stmt == nullptr) throw std::logic_error("the conversion gave no statement");
  }
  common::rewrite::RewriteCtx ctx;
  ctx.SourceDialect = req.SourceDialect;
  ctx.TargetDialect = req.TargetDialect;
  ctx.DbTxHandler = req.DbTxHandler;
  Result<std::string> before = mrewrite::StmtNodeMysql2MysqlBeforeDml(arena, stmt, ctx);
  if (!before) {
    setState(answer, constant::UnexpectedError, before.error().Text());
    return;
  }
  answer.Before = std::move(*before);
  try {
    if (ctx.InsertOrDelete) {
      mrewrite::CheckMysql2MysqlDeleteAfterImage(stmt);
      answer.After = answer.Before;
      return;
    }
    Result<std::string> after = mrewrite::StmtNodeMysql2MysqlAfterDml(arena, stmt, ctx);
    if (!after) {
      setState(answer, constant::UnexpectedError, after.error().Text());
      return;
    }
    answer.After = std::move(*after);
  } catch (const mrewrite::ImageRefusal& f) {
    // The before image still answers.
    setState(answer, constant::NotSupportError, f.Text);
  }
}

ReturnParameter TransformDqlByDml(VariableParameter& req) {
  ReturnParameter answer;
  answer.State = std::string(constant::SUCCESS.State);
  answer.Message = std::string(constant::SUCCESS.Message);
  try {
    req.SourceDialectCode = constant::DbTypeCodeOf(req.SourceDialect);
    req.TargetDialectCode = constant::DbTypeCodeOf(req.TargetDialect);
    common::Arena arena;
    auto autoIncrement = [&](core::StmtNode* stmt) {
      if (!autoIncrementColumnsSet()) return;
      oracle_parser::visitor::RemoveAutoIncrementVisitor ai(arena);
      (void)stmt->Accept(ai);
      answer.ColumnCountSum = ai.ColumnCountSum;
      answer.AutoIncrementColumnIndex = ai.AutoIncrementColumnIndex;
    };
    const int64_t target = req.TargetDialectCode;
    if (req.SourceDialectCode == constant::ORACLE) {
      Result<core::StmtNode*> stmt = OracleNode(arena, req.SourceSql, ParseOptionsOf(req));
      if (!stmt) {
        setState(answer, constant::UnexpectedError, stmt.error().Text());
        return answer;
      }
      DqlRoute route = dml2DqlOracle2Oracle.Find(target);
      if (route == nullptr) {
        unsupportedPair(answer, req);
        return answer;
      }
      autoIncrement(*stmt);
      route(arena, *stmt, req, answer);
      return answer;
    }
    if (req.SourceDialectCode == constant::MYSQL &&
        dml2DqlMysql2OracleUsingOracle.Find(target) != nullptr) {
      auto [sql, biz] = GetActuallySQlNeedParse(req);
      Result<core::StmtNode*> stmt = MysqlNodeUsingOracle(arena, sql, ParseOptionsOf(req));
      if (!stmt) {
        setState(answer, constant::UnexpectedError, stmt.error().Text());
        return answer;
      }
      if (autoIncrementColumnsSet()) {
        mysql_parser::oracle_parser::visitor::RemoveAutoIncrementVisitor ai(arena);
        (void)(*stmt)->Accept(ai);
        answer.ColumnCountSum = ai.ColumnCountSum;
        answer.AutoIncrementColumnIndex = ai.AutoIncrementColumnIndex;
      }
      const int64_t mode = req.Mode;
      if (biz) req.Mode = 0;
      dml2DqlMysql2OracleUsingOracle.Find(target)(arena, *stmt, req, answer);
      req.Mode = mode;
      return answer;
    }
    if (req.SourceDialectCode == constant::MYSQL) {
      Result<core::StmtNode*> stmt = MysqlNode(arena, req.SourceSql, ParseOptionsOf(req));
      if (!stmt) {
        setState(answer, constant::ParseError, stmt.error().Text());
        return answer;
      }
      DqlRoute route = dml2DqlMysql2Mysql.Find(target);
      if (route == nullptr) {
        unsupportedPair(answer, req);
        return answer;
      }
      route(arena, *stmt, req, answer);
      return answer;
    }
    unsupportedPair(answer, req);
  } catch (const orewrite::MessageFailure& f) {
    setState(answer, constant::NotSupportError, f.Text);
  } catch (...) {
    try {
      Failure f = CurrentFailure();
      reportDml2DqlFailure();
      if (f.kind != Failure::Kind::Value && log::IsErrorEnabled())
        log::Errorf(kDml2DqlFailLog, "TransformDqlByDml", MaskedForLog(req), f.text);
      setState(answer, constant::UnexpectedError, f.text);
    } catch (...) {
      answer.State = std::string(constant::UnexpectedError.State);
      answer.Message.clear();
    }
  }
  return answer;
}

}  // namespace quorin::entry::trans
