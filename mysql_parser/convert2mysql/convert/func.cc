// Function-call dispatch: the function table, its generic entries and the
// simple handlers.
#include <string>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/convert/node_handler.h"
#include "common/dbbase/type.h"
#include "common/format/format.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/convert2mysql/convert/func_handler.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

using FuncRow = common::convert::FuncRow<FuncHandlerFn>;

constexpr FuncHandlerFn MysqlCommonHandler =
    common::convert::NodeAs<mysql::FuncCallExpr, CommonCopy, FuncConverterVisitor>;

constexpr FuncHandlerFn MysqlDefaultColumnNameExprHandler =
    common::convert::NodeAs<core::ColumnNameExpr, ConvColumnNameExpr, FuncConverterVisitor>;

constexpr FuncHandlerFn MysqlDefaultWindowFuncExprHandler =
    common::convert::NodeAs<mysql::WindowFuncExpr, ConvWindowFuncExpr, FuncConverterVisitor>;

constexpr FuncHandlerFn MysqlDefaultAggregationFuncExprHandler =
    common::convert::NodeAs<mysql::AggregateFuncExpr, ConvAggregateFuncExpr, FuncConverterVisitor>;

Result<core::ExprNode*> MysqlRollupHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<mysql_out::WithRollupExpr>();
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Args, out->Values,
                                        [&](core::ExprNode* x) { return ConvExprNode(v, x); }));
  return out;
}

const FieldType* typeArg(core::ExprNode* arg) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(arg);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindInterface) return nullptr;
  common::valueop::Interface i = lit->datum.GetInterface();
  auto* type = std::get_if<const FieldType*>(&i.v);
  return type == nullptr ? nullptr : *type;
}

// CONVERT(x, type) is a cast; CONVERT(x USING cs) stays a call.
Result<core::ExprNode*> MysqlConvertHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  const FieldType* type = in->Args.size() == 2 ? typeArg(in->Args[1]) : nullptr;
  if (type == nullptr) return MysqlCommonHandler(v, e);
  auto* out = v.A().New<mysql_out::FuncCastExpr>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(out->Tp, ConvCastType(v, type));
  out->FunctionType = mysql_out::CastConvertFunction;
  return out;
}

Status countOf(mysql::FuncCallExpr* in, std::size_t n) {
  if (in->Args.size() == n) return Status();
  return NotSupport(std::string("函数 ")
                        .append(in->FnName.L)
                        .append(n == 1 ? " 的参数数量应该是 1, 建议检查函数参数个数"
                                       : " 的参数数量应该是 2, 建议检查函数参数个数"));
}

template <std::size_t N>
Result<core::ExprNode*> countedHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(countOf(in, N));
  return MysqlCommonHandler(v, e);
}

Result<core::ExprNode*> MysqlLengthHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return MysqlDefaultColumnNameExprHandler(v, e);
  QUORIN_PASS(countOf(in, 1));
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  out->FnName = common::CIStr{"char_length", "char_length"};
  return out;
}

Result<core::ExprNode*> MysqlLengthBHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(countOf(in, 1));
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  out->FnName = common::CIStr{"length", "length"};
  return out;
}

Result<core::ExprNode*> refusedFunction(FuncConverterVisitor&, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  return std::unexpected(
      NotSupport(std::string(in->FnName.L).append(" 函数转换不支持，建议使用其他语法实现")));
}

mysql_out::FuncCallExpr* call(Arena& a, std::string_view name) {
  auto* out = a.New<mysql_out::FuncCallExpr>();
  out->Tp = mysql_out::FuncCallExprTypeKeyword;
  out->FnName = common::CIStr{name, name};
  return out;
}

// a || b: concat of both operands read with NULL as '' (a nested || gives
// a nested concat and no ifnull of its own); on the targets that read || as
// OR, the logical OR.
Result<core::ExprNode*> MysqlBinaryOperationPipesHandler(FuncConverterVisitor& v,
                                                         core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::BinaryOperationExpr>(e);
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (v.Target().PipesAsOr) {
    auto* out = a.New<mysql_out::BinaryOperationExpr>();
    out->Op = mysql_out::opcode::LogicOr;
    QUORIN_TRY(out->L, ConvExprNode(v, in->L));
    QUORIN_TRY(out->R, ConvExprNode(v, in->R));
    return out;
  }
  auto operand = [&](core::ExprNode* x) -> Result<core::ExprNode*> {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, x));
    auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(x);
    if (b != nullptr && b->Op == mysql_op::Pipes) return c;
    mysql_out::FuncCallExpr* f = call(a, "ifnull");
    f->Args.push_back(a, c);
    f->Args.push_back(a, common::convert::NewStringLiteral(a, ""));
    return f;
  };
  mysql_out::FuncCallExpr* out = call(a, "concat");
  QUORIN_TRY(core::ExprNode * l, operand(in->L));
  QUORIN_TRY(core::ExprNode * r, operand(in->R));
  out->Args.push_back(a, l);
  out->Args.push_back(a, r);
  return out;
}

// GAUSSDB_MYSQL_B (version 5050200) reads DATE_ADD(d, INTERVAL ? unit) as
// (CAST(d AS timestamp) + CAST(? || 'unit' AS INTERVAL)); any other call
// keeps its form.
template <bool Add>
Result<core::ExprNode*> mysqlDateAddSubHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (!v.Target().BindIntervalAsCast || in->Args.size() != 3 ||
      !core::isa<core::ParamMarkerExpr>(in->Args[1]) ||
      common::ConfigOf(v.DbTxHandler)->TargetDatabaseVersion() != 5050200) {
    return MysqlCommonHandler(v, e);
  }
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * date, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * unit, ConvExprNode(v, in->Args[2]));
  auto* u = core::dyn_cast<mysql_out::TimeUnitExpr>(unit);
  if (u == nullptr) {
    return std::unexpected(common::convert::UnexpectedErr("DATE_ADD 的第三个参数不是时间单位"));
  }
  std::string unitText;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &unitText, v.Target().Print,
                                 common::constant::MYSQL);
  QUORIN_PASS(u->Restore(ctx));
  auto cast = [&](core::ExprNode* x, uint8_t type) {
    auto* c = a.New<mysql::FuncCastExpr>();
    c->Expr = x;
    auto* tp = a.New<FieldType>(type);
    tp->SetFlen(-1);
    tp->SetDecimal(-1);
    c->Tp = tp;
    c->FunctionType = mysql::CastFunction;
    return c;
  };
  auto* pipes = a.New<mysql::BinaryOperationExpr>();
  pipes->Op = mysql_op::Pipes;
  pipes->L = n;
  pipes->R = common::convert::NewStringLiteral(a, unitText);
  auto* op = a.New<mysql::BinaryOperationExpr>();
  op->Op = Add ? mysql_op::Plus : mysql_op::Minus;
  op->L = cast(date, common::dbbase::TypeTimestamp);
  op->R = cast(pipes, common::dbbase::TypeInterval);
  auto* paren = a.New<mysql::ParenthesesExpr>();
  paren->Expr = op;
  return paren;
}

constexpr std::string_view kDefaultFunc = "DefaultFuncHandler";
constexpr std::string_view kDefaultColumn = "DefaultColumnNameExprHandler";
constexpr std::string_view kDefaultWindow = "DefaultWindowFuncExprHandler";
constexpr std::string_view kDefaultAggregate = "DefaultAggregateFuncExprHandler";

common::convert::FuncTable<FuncHandlerFn> buildFuncList() {
  common::convert::FuncTable<FuncHandlerFn> table{
      FuncRow{kDefaultFunc, MysqlCommonHandler},
      FuncRow{kDefaultColumn, MysqlDefaultColumnNameExprHandler},
      FuncRow{kDefaultWindow, MysqlDefaultWindowFuncExprHandler},
      FuncRow{kDefaultAggregate, MysqlDefaultAggregationFuncExprHandler},
      FuncRow{"rollup", MysqlRollupHandler},
      FuncRow{"ascii", MysqlCommonHandler},
      FuncRow{"convert", MysqlConvertHandler},
      FuncRow{"current_timestamp", MysqlCommonHandler},
      FuncRow{"'veza`.(dateliteral", MysqlCommonHandler},
      FuncRow{"extract", MysqlCommonHandler},
      FuncRow{"trim", MysqlCommonHandler},
      FuncRow{"avg", MysqlDefaultAggregationFuncExprHandler},
      // SUM, COUNT, MAX, MIN, RANK, ROW_NUMBER, LAG and LEAD have no row:
      // the targets read them as written, in either form.
      FuncRow{"abs", countedHandler<1>},
      FuncRow{"ceil", countedHandler<1>},
      FuncRow{"exp", countedHandler<1>},
      FuncRow{"floor", countedHandler<1>},
      FuncRow{"lower", countedHandler<1>},
      FuncRow{"log", countedHandler<2>},
      FuncRow{"ln", countedHandler<1>},
      FuncRow{"power", countedHandler<2>},
      FuncRow{"reverse", countedHandler<1>},
      FuncRow{"sign", countedHandler<1>},
      FuncRow{"sqrt", countedHandler<1>},
      FuncRow{"upper", countedHandler<1>},
      FuncRow{"length", MysqlLengthHandler},
      FuncRow{"lengthb", MysqlLengthBHandler},
      FuncRow{"rowidtochar", refusedFunction},
      FuncRow{"empty_blob", refusedFunction},
      FuncRow{"empty_clob", refusedFunction},
      FuncRow{"Pipes", MysqlBinaryOperationPipesHandler},
      FuncRow{"date_add", mysqlDateAddSubHandler<true>},
      FuncRow{"date_sub", mysqlDateAddSubHandler<false>},
  };
  table.Add(OracleFuncRows());
  return table;
}

const common::convert::FuncTable<FuncHandlerFn>& MysqlFuncList() {
  static const common::convert::FuncTable<FuncHandlerFn> table = buildFuncList();
  return table;
}

FuncHandlerFn handlerOf(std::string_view key, std::string_view fallback) {
  const FuncRow* row = MysqlFuncList().Find(key);
  if (row == nullptr) row = MysqlFuncList().Find(fallback);
  return row->Fn;
}

// A handler answering "not mine" gives the kind's default conversion.
Result<core::ExprNode*> orDefault(FuncConverterVisitor& v, core::ExprNode* e, FuncHandlerFn h,
                                  std::string_view fallback) {
  QUORIN_TRY(core::ExprNode * out, h(v, e));
  if (out != nullptr) return out;
  return MysqlFuncList().Find(fallback)->Fn(v, e);
}

}  // namespace

Result<core::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (core::isa<core::ColumnNameExpr>(e)) return MysqlDefaultColumnNameExprHandler(v, e);
  if (auto* f = core::dyn_cast<mysql::FuncCallExpr>(e)) {
    // A schema's own function is copied.
    if (common::convert::IsUserFuncCall(f->Schema.O, f->FnName.L,
                                        common::convert::kDbmsRandomFuncs)) {
      return MysqlCommonHandler(v, e);
    }
    return orDefault(v, e, handlerOf(f->FnName.L, kDefaultFunc), kDefaultFunc);
  }
  if (auto* w = core::dyn_cast<mysql::WindowFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(v.A(), w->F), kDefaultWindow), kDefaultWindow);
  }
  if (auto* g = core::dyn_cast<mysql::AggregateFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(v.A(), g->F), kDefaultAggregate),
                     kDefaultAggregate);
  }
  if (auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(e);
      b != nullptr && b->Op == mysql_op::Pipes) {
    return MysqlBinaryOperationPipesHandler(v, e);
  }
  return std::unexpected(UnsupportedExprType(e));
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
