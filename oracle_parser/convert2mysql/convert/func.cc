// Function-call dispatch: the function table by lower-case name and the
// generic handlers it falls back on.
#include <string>

#include "common/convert/func_table.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

Result<core::ExprNode*> MysqlCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  return out;
}

Result<core::ExprNode*> MysqlRollupHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<mysql_out::WithRollupExpr>();
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Args, out->Values,
                                        [&](core::ExprNode* x) { return ConvExprNode(v, x); }));
  return out;
}

Result<core::ExprNode*> MysqlDefaultColumnNameExprHandler(FuncConverterVisitor& v,
                                                          core::ExprNode* e) {
  auto* in = core::dyn_cast<core::ColumnNameExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(core::ColumnNameExpr * out, ConvColumnNameExpr(v, in));
  return out;
}

Result<core::ExprNode*> MysqlDefaultWindowFuncExprHandler(FuncConverterVisitor& v,
                                                          core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::WindowFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::WindowFuncExpr * out, ConvWindowFuncExpr(v, in));
  return out;
}

Result<core::ExprNode*> MysqlDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                               core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, in));
  return out;
}

constexpr std::string_view kDefaultFunc = "DefaultFuncHandler";
constexpr std::string_view kDefaultColumn = "DefaultColumnNameExprHandler";
constexpr std::string_view kDefaultWindow = "DefaultWindowFuncExprHandler";
constexpr std::string_view kDefaultAggregate = "DefaultAggregateFuncExprHandler";

// The table of rows and the rows of every function family.
common::convert::FuncTable<FuncHandlerFn> withFamilyRows(std::initializer_list<FuncRow> rows) {
  common::convert::FuncTable<FuncHandlerFn> t(rows);
  for (auto family : {DateFuncRows(), StringFuncRows(), NumericFuncRows(), RegexpFuncRows(),
                      AggregateFuncRows(), SequenceFuncRows()}) {
    t.Add(family);
  }
  return t;
}

const common::convert::FuncTable<FuncHandlerFn>& MysqlFuncList() {
  static const common::convert::FuncTable<FuncHandlerFn> table = withFamilyRows({
      FuncRow{kDefaultFunc, MysqlCommonHandler},
      FuncRow{"ascii", MysqlCommonHandler},
      FuncRow{"current_timestamp", MysqlCommonHandler},
      FuncRow{"'veza`.(dateliteral", MysqlCommonHandler},
      FuncRow{"extract", MysqlCommonHandler},
      FuncRow{"trim", MysqlCommonHandler},
      FuncRow{kDefaultColumn, MysqlDefaultColumnNameExprHandler},
      FuncRow{kDefaultWindow, MysqlDefaultWindowFuncExprHandler},
      FuncRow{kDefaultAggregate, MysqlDefaultAggregationFuncExprHandler},
      FuncRow{"avg", MysqlDefaultAggregationFuncExprHandler},
      FuncRow{"rollup", MysqlRollupHandler},
  });
  return table;
}

// The default rows of the node kinds, looked up once in the table.
struct DefaultRows {
  FuncHandlerFn Func;
  FuncHandlerFn Column;
  FuncHandlerFn Window;
  FuncHandlerFn Aggregate;
  FuncHandlerFn Pipes;
};

const DefaultRows& defaultRows() {
  static const DefaultRows rows = [] {
    auto of = [](std::string_view key) { return MysqlFuncList().Find(key)->Fn; };
    const FuncRow* pipes = MysqlFuncList().Find("Pipes");
    return DefaultRows{
        .Func = of(kDefaultFunc),
        .Column = of(kDefaultColumn),
        .Window = of(kDefaultWindow),
        .Aggregate = of(kDefaultAggregate),
        .Pipes = pipes != nullptr ? pipes->Fn : of(kDefaultFunc),
    };
  }();
  return rows;
}

FuncHandlerFn handlerOf(std::string_view key, FuncHandlerFn fallback) {
  const FuncRow* row = MysqlFuncList().Find(key);
  return row == nullptr ? fallback : row->Fn;
}

// A handler that does not convert this kind of node leaves it to the
// default conversion of its kind.
Result<core::ExprNode*> orDefault(FuncConverterVisitor& v, core::ExprNode* e, FuncHandlerFn h,
                                  FuncHandlerFn fallback) {
  QUORIN_TRY(core::ExprNode * out, h(v, e));
  if (out != nullptr) return out;
  return fallback(v, e);
}

}  // namespace

Result<core::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  Arena& a = v.A();
  const DefaultRows& d = defaultRows();
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    FuncHandlerFn h = d.Column;
    if (c->Name != nullptr && !c->Name->Name.Get().DoubleQuoted) {
      std::string_view key = c->Name->Name.L();
      const FuncRow* row = MysqlFuncList().Find(key);
      bool random = key == "value" || key == "random";
      if (row != nullptr && (!random || common::LowerIn(a, c->Name->Table.O()) == "dbms_random")) {
        h = row->Fn;
      }
    }
    return orDefault(v, e, h, d.Column);
  }
  if (core::isa<oracle::BinaryOperationExpr>(e)) return d.Pipes(v, e);
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, w->F), d.Window), d.Window);
  }
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, g->F), d.Aggregate), d.Aggregate);
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, f->FnName.O), d.Func), d.Func);
  }
  return std::unexpected(UnsupportedExprType(e));
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
