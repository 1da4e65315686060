/*
 * Answers a DML statement with the SELECT texts of the rows it changes. TransformDqlByDml resolves
 * the dialect codes, parses the text with the parser its source dialect calls for, and looks up a
 * route in a table keyed by the target code. The route converts the tree where the pair needs it
 * and passes it to images, which refuses statements with side effects and then runs the before and
 * after builders over one shared context. The answer starts as success, so a step writes a state
 * just when it fails, and exceptions that leave a route are turned into a state at the bottom of
 * TransformDqlByDml.
 */
#include "entry/trans/dml2dql.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/config/reclaim.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/derived_maps.h"
#include "common/errors/biz_errors.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/log/mask.h"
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
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/visitor/base.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/convert2oracle/rewrite/rewrite.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace log = common::log;
namespace orewrite = oracle_parser::convert2oracle::rewrite;

namespace {

using DqlRoute = void (*)(common::Arena&, core::StmtNode*, VariableParameter&, ReturnParameter&);

// Targets allowed for an Oracle source. Each entry names the same function, so the table works as
// a list of accepted targets: Find gives null for a code that is not listed, and the caller
// answers with the unsupported pair.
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
// Consulted before the MySQL table below. A target listed here also decides the parser, since the
// statement must be in the tree that this route's converter reads.
constexpr ConverterTable<DqlRoute> dml2DqlMysql2OracleUsingOracle({
    {constant::OCEAN_BASE_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::GAUSSDB_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::GAUSSDB500_ORACLE, Dml2DqlMySQL2OracleUsingOracle},
    {constant::ORACLE_19C, Dml2DqlMySQL2OracleUsingOracle},
});
// Reached for a MySQL source whose target is not in the table above. A target added to both tables
// would never get here.
constexpr ConverterTable<DqlRoute> dml2DqlMysql2Mysql({
    {constant::BREVANE_MYSQL, Dml2DqlMysql2Mysql},
    {constant::MYSQL, Dml2DqlMysql2Mysql},
    {constant::OCEAN_BASE_MYSQL, Dml2DqlMysql2Mysql},
    {constant::GAUSSDB_MYSQL, Dml2DqlMysql2Mysql},
});

// Takes three arguments in this order: function name, masked request, failure text.
constexpr std::string_view kDml2DqlFailLog =
    "函数[%s]执行错误，入参[jsonParameter:%+v],错误信息:[%s]";

// Replaces State and Message and leaves the rest of the answer alone, which is how a before image
// already stored outlives a later failure.
void setState(ReturnParameter& answer, const constant::EnumName& e, std::string_view detail) {
  answer.State = std::string(e.State);
  answer.Message = constant::FormatStateMessage(e, detail);
}

void unsupportedPair(ReturnParameter& answer, const VariableParameter& req) {
  // A dialect name is echoed back when its code is valid and shown as empty brackets otherwise. An
  // unknown source with a known target therefore gives an empty first bracket and a filled second
  // one.
  auto name = [](int64_t code, const std::string& given) {
    return constant::IsValidDbType(code) ? given : std::string();
  };
  setState(answer, constant::InvalidParameterError,
           common::strfmt::Sprintf("不支持的转换，源端[%s] 目标端[%s]",
                                   name(req.SourceDialectCode, req.SourceDialect),
                                   name(req.TargetDialectCode, req.TargetDialect)));
}

// The guard is held for this one look at the map, so the result tells the state at the time of the
// call and does not keep the map from changing afterwards.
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

constexpr std::string_view kImageAssigns =
    "语句中有变量赋值（@变量 := 值），执行镜像查询会再次赋值，读到的行与语句改变的行不同，"
    "建议：先求出变量的值，以常量写入语句后再取前后镜像";
constexpr std::string_view kImageSequence =
    "语句中读取了序列值（序列.NEXTVAL/CURRVAL 或 NEXTVAL "
    "等序列函数），执行镜像查询会推进或读取序列，"
    "读到的行与语句改变的行不同，建议：先取出序列值，以常量写入语句后再取前后镜像";

// Why running a statement's images would change what they read: an
// assignment of a variable, or a sequence value; empty when neither.
class ImageSideEffectVisitor final : public core::Visitor {
 public:
  // Tests each node against the classes of three syntax trees, because the same visitor walks both
  // the parsed statement and its converted form. Why is never cleared, so the flag returned is
  // true for the node that matched and for every node entered after it.
  core::EnterResult Enter(core::Node* n) override {
    if (assigns<oracle::VariableExpr>(n) || assigns<mysql::VariableExpr>(n) ||
        assigns<mysql_out::VariableExpr>(n) || assignsBy<oracle::BinaryOperationExpr>(n) ||
        assignsBy<mysql::BinaryOperationExpr>(n) || assignsBy<mysql_out::BinaryOperationExpr>(n)) {
      Why = kImageAssigns;
    } else if (sequenceColumn(n) || sequenceCall<oracle::FuncCallExpr>(n) ||
               sequenceCall<mysql::FuncCallExpr>(n) || sequenceCall<mysql_out::FuncCallExpr>(n)) {
      Why = kImageSequence;
    }
    return {n, !Why.empty()};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  std::string_view Why;

 private:
  template <class V>
  static bool assigns(core::Node* n) {
    // Reading a variable and assigning it share one node class; a Value is present just for the
    // assignment. So @a passes and @a := 1 is reported.
    auto* v = core::dyn_cast<V>(n);
    return v != nullptr && v->Value != nullptr;
  }
  // x := y as an operator.
  template <class B>
  static bool assignsBy(core::Node* n) {
    auto* b = core::dyn_cast<B>(n);
    // decltype takes the operator enum from the node class itself, so one template serves trees
    // that each declare their own enum.
    return b != nullptr && b->Op == decltype(b->Op)::AssignmentEq;
  }
  // s.NEXTVAL, s.CURRVAL (the name not double-quoted).
  static bool sequenceColumn(core::Node* n) {
    auto* c = core::dyn_cast<core::ColumnName>(n);
    // A qualifier is required: s.NEXTVAL counts, while a bare NEXTVAL, or s."NEXTVAL" in double
    // quotes, is taken as an ordinary column name.
    if (c == nullptr || c->Table.Empty() || c->Name.Get().DoubleQuoted) return false;
    std::string name = common::ToLower(c->Name.O());
    return name == "nextval" || name == "currval";
  }
  template <class F>
  static bool sequenceCall(core::Node* n) {
    auto* f = core::dyn_cast<F>(n);
    if (f == nullptr) return false;
    // Compared with lower-case literals and without ToLower, unlike sequenceColumn, so the match
    // relies on L holding the lower-case name.
    std::string_view name = f->FnName.L;
    return name == "nextval" || name == "currval" || name == "setval" || name == "lastval";
  }
};

// True, the refusal set, when the statement has no images (see above).
bool refuseSideEffects(core::Node* stmt, ReturnParameter& answer) {
  // A fresh visitor for each tree, so a finding in one cannot leak into the next. With no finding
  // the answer is left untouched.
  ImageSideEffectVisitor v;
  (void)stmt->Accept(v);
  if (v.Why.empty()) return false;
  setState(answer, constant::NotSupportError, v.Why);
  return true;
}

// Raised by no image builder: for the routes that leave refusals to the caller.
struct NoRefusal {
  std::string Text;
};

// The converted statement in place of stmt; false, the state set, when the
// conversion failed: its detail (the refusal's own text, as the translation
// reports it) in the message.
bool takeConverted(const common::convert::ConvertOutput& r, const VariableParameter& req,
                   core::StmtNode*& stmt, ReturnParameter& answer) {
  if (r.Err) {
    // A QuorinError that wraps another error is reported by the inner error's text; one without an
    // inner error, or an error of another class, by its own text.
    const auto* q = As<common::errors::QuorinError>(r.Err);
    std::string detail = q != nullptr && q->Err ? q->Err.Text() : r.Err.Text();
    // The detail can quote parts of the statement, so it is masked against the source text before
    // it goes into the answer.
    setState(answer, constant::InvalidParameterError, log::MaskSecretsOfSQL(detail, req.SourceSql));
    return false;
  }
  // stmt refers to the route's own parameter, so this assignment replaces the tree the route works
  // on. The route must have saved the source pointer before the call.
  stmt = core::dyn_cast<core::StmtNode>(r.Node);
  // A conversion answered by a replacement text (ALTER TABLE t ENGINE = x)
  // leaves no statement, and no rows to read.
  if (stmt == nullptr) {
    setState(answer, constant::NotSupportError,
             "该语句转换为替换文本，不读写任何行，建议：不为该语句取前后镜像");
    return false;
  }
  return true;
}

// The before image, then the after image (the before text again for INSERT,
// INSERT ALL and DELETE once checkDelete passes). A Refusal raised after the
// before image is answered with the not-supported state, the before image kept.
template <class Refusal, class Before, class After, class CheckDelete>
void images(common::Arena& arena, core::Node* source, core::StmtNode* stmt,
            const VariableParameter& req, ReturnParameter& answer, Before before, After after,
            CheckDelete checkDelete) {
  // Both trees are checked, before any image is built, because the image queries come from the
  // converted tree while the side effect may be visible in just one of the two. The pointer
  // comparison avoids walking the same tree twice when nothing was converted.
  if (refuseSideEffects(source, answer) || (stmt != source && refuseSideEffects(stmt, answer)))
    return;
  // One context serves both builders. InsertOrDelete is read after the before builder has had the
  // context, so the two calls cannot be swapped or given separate contexts.
  common::rewrite::RewriteCtx ctx;
  ctx.SourceDialect = req.SourceDialect;
  ctx.TargetDialect = req.TargetDialect;
  ctx.DbTxHandler = req.DbTxHandler;
  // Runs outside the try block: a Refusal thrown here is not turned into the not-supported state
  // but leaves images.
  Result<std::string> first = before(arena, stmt, ctx);
  if (!first) {
    setState(answer, constant::UnexpectedError, first.error().Text());
    return;
  }
  // Stored before the after step starts, so each failure further down returns with Before filled.
  answer.Before = std::move(*first);
  try {
    if (ctx.InsertOrDelete) {
      checkDelete(stmt);
      // A copy, not a move, since the answer carries the text in both fields.
      answer.After = answer.Before;
      return;
    }
    Result<std::string> second = after(arena, stmt, ctx);
    if (!second) {
      setState(answer, constant::UnexpectedError, second.error().Text());
      return;
    }
    answer.After = std::move(*second);
  } catch (const Refusal& f) {
    setState(answer, constant::NotSupportError, f.Text);
  }
}

}  // namespace

void Dml2DqlOracle2Oracle(common::Arena& arena, core::StmtNode* stmt, VariableParameter& req,
                          ReturnParameter& answer) {
  // Kept because takeConverted overwrites stmt, and images needs the tree as parsed for its
  // side-effect check.
  core::Node* const source = stmt;
  // Equal dialect names need no conversion, and in multiplex mode the statement is used as written
  // even when the names differ.
  if (req.SourceDialect != req.TargetDialect && req.Mode != constant::MODE_MULTIPLEX) {
    if (!takeConverted(
            oracle_parser::convert2oracle::convert::StmtNodeOra2Ora(
                arena,
                {.Target = &common::convert::TargetRowOf(std::string_view(req.TargetDialect)),
                 .TargetDialect = req.TargetDialect,
                 .SourceCode = static_cast<int32_t>(req.SourceDialectCode)},
                stmt),
            req, stmt, answer))
      return;
  }
  // The delete check is empty here. Nothing throws NoRefusal, so a MessageFailure passes through
  // images and is answered by the handler in TransformDqlByDml.
  images<NoRefusal>(arena, source, stmt, req, answer, orewrite::StmtNodeOracle2OracleBeforeDml,
                    orewrite::StmtNodeOracle2OracleAfterDml, [](core::Node*) {});
}

void Dml2DqlMySQL2OracleUsingOracle(common::Arena& arena, core::StmtNode* stmt,
                                    VariableParameter& req, ReturnParameter& answer) {
  core::Node* const source = stmt;
  namespace mrewrite = mysql_parser::convert2oracle::rewrite;
  // The image builders read the converter's tree only, so a statement taken
  // as written (Mode 2) is converted too.
  if (req.SourceDialect != req.TargetDialect) {
    if (!takeConverted(mysql_parser::convert2oracle::convert::StmtNodeOra2Ora(
                           arena, ConvertRequestOf(req), stmt),
                       req, stmt, answer))
      return;
  }
  // A failure of the DELETE check goes to the caller, the before image kept.
  images<NoRefusal>(arena, source, stmt, req, answer, mrewrite::StmtNodeOracle2OracleBeforeDml,
                    mrewrite::StmtNodeOracle2OracleAfterDml, mrewrite::CheckDeleteAfterImage);
}
void Dml2DqlMysql2Mysql(common::Arena& arena, core::StmtNode* stmt, VariableParameter& req,
                        ReturnParameter& answer) {
  core::Node* const source = stmt;
  namespace mrewrite = mysql_parser::convert2mysql::rewrite;
  // Conversion can be left out for three reasons: equal codes, a session configured to skip it, or
  // multiplex mode. This route compares codes where the other two compare names.
  if (req.SourceDialectCode != req.TargetDialectCode &&
      !common::ConfigOf(req.DbTxHandler)->Skip() && req.Mode != constant::MODE_MULTIPLEX) {
    if (!takeConverted(mysql_parser::convert2mysql::convert::StmtNodeMySql2MySql(
                           arena, ConvertRequestOf(req), stmt),
                       req, stmt, answer))
      return;
  }
  // With ImageRefusal as the Refusal type, one thrown by the after builder or by the delete check
  // is caught inside images and answered as not supported.
  images<mrewrite::ImageRefusal>(
      arena, source, stmt, req, answer, mrewrite::StmtNodeMysql2MysqlBeforeDml,
      mrewrite::StmtNodeMysql2MysqlAfterDml, mrewrite::CheckMysql2MysqlDeleteAfterImage);
}

ReturnParameter TransformDqlByDml(VariableParameter& req) {
  ReturnParameter answer;
  answer.State = std::string(constant::SUCCESS.State);
  answer.Message = std::string(constant::SUCCESS.Message);
  try {
    // Derived from the names on every call, replacing whatever codes the request carried. The
    // table lookups and unsupportedPair depend on them, so this must come first.
    req.SourceDialectCode = constant::DbTypeCodeOf(req.SourceDialect);
    req.TargetDialectCode = constant::DbTypeCodeOf(req.TargetDialect);
    // Owns the nodes built below and ends with the try block. The handlers run after it is gone,
    // so they must work from the exception and the answer and not from any node.
    common::Arena arena;
    // Serves the Oracle tree only; the MySQL tree with Oracle targets needs a different visitor
    // class and repeats these steps further down. With an empty column map both fields keep their
    // initial values.
    auto autoIncrement = [&](core::StmtNode* stmt) {
      if (!autoIncrementColumnsSet()) return;
      oracle_parser::visitor::RemoveAutoIncrementVisitor ai(arena);
      (void)stmt->Accept(ai);
      answer.ColumnCountSum = ai.ColumnCountSum;
      answer.AutoIncrementColumnIndex = ai.AutoIncrementColumnIndex;
    };
    const int64_t target = req.TargetDialectCode;
    if (req.SourceDialectCode == constant::ORACLE) {
      // Parsing comes before the route lookup, so a text that does not parse is reported as such
      // even when the target is unsupported as well.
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
      // Must see the tree as parsed, before the route replaces it with the converted one.
      autoIncrement(*stmt);
      route(arena, *stmt, req, answer);
      return answer;
    }
    // The lookup is part of the condition so that other MySQL targets fall through to the next
    // block, which uses a different parser.
    if (req.SourceDialectCode == constant::MYSQL &&
        dml2DqlMysql2OracleUsingOracle.Find(target) != nullptr) {
      // The text parsed here may differ from SourceSql; biz is the flag that comes with it and
      // decides the mode below.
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
      // Saved because the request belongs to the caller: when biz is set the route sees Mode 0,
      // and the old value is put back once the route has returned.
      const int64_t mode = req.Mode;
      if (biz) req.Mode = 0;
      dml2DqlMysql2OracleUsingOracle.Find(target)(arena, *stmt, req, answer);
      req.Mode = mode;
      return answer;
    }
    if (req.SourceDialectCode == constant::MYSQL) {
      Result<core::StmtNode*> stmt = MysqlNode(arena, req.SourceSql, ParseOptionsOf(req));
      if (!stmt) {
        // Parse failures carry ParseError here but UnexpectedError in the two blocks above, so a
        // caller that tests the state has to know both.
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
    // A refusal with a text meant for the user, so no stack, heap profile or log entry is made for
    // it.
    setState(answer, constant::NotSupportError, f.Text);
  } catch (...) {
    // Describing and reporting the failure can itself throw, for instance when memory is short,
    // and the inner handler keeps that from leaving the function.
    try {
      Failure f = CurrentFailure();
      reportDml2DqlFailure();
      // A failure of kind Value skips the log line, though the stack and heap profile have already
      // been written for it.
      if (f.kind != Failure::Kind::Value && log::IsErrorEnabled())
        log::Errorf(kDml2DqlFailLog, "TransformDqlByDml", MaskedForLog(req), f.text);
      setState(answer, constant::UnexpectedError, f.text);
    } catch (...) {
      answer.State = std::string(constant::UnexpectedError.State);
      // Without this the message could still be the success text set at the start.
      answer.Message.clear();
    }
  }
  return answer;
}

}  // namespace quorin::entry::trans
