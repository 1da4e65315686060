// Function-call dispatch: the function table by lower-case name and the
// generic handlers it falls back on.
#include <string>

#include "common/convert/func_table.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

Result<cast::ExprNode*> MysqlCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(my::FuncCallExpr * out, CommonCopy(v, in));
  return out;
}

Result<cast::ExprNode*> MysqlRollupHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<my::WithRollupExpr>();
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Args, out->Values,
                                        [&](cast::ExprNode* x) { return ConvExprNode(v, x); }));
  return out;
}

Result<cast::ExprNode*> MysqlDefaultColumnNameExprHandler(FuncConverterVisitor& v,
                                                          cast::ExprNode* e) {
  auto* in = cast::dyn_cast<cast::ColumnNameExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(cast::ColumnNameExpr * out, ConvColumnNameExpr(v, in));
  return out;
}

Result<cast::ExprNode*> MysqlDefaultWindowFuncExprHandler(FuncConverterVisitor& v,
                                                          cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::WindowFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(my::WindowFuncExpr * out, ConvWindowFuncExpr(v, in));
  return out;
}

Result<cast::ExprNode*> MysqlDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                               cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(my::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, in));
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
Result<cast::ExprNode*> orDefault(FuncConverterVisitor& v, cast::ExprNode* e, FuncHandlerFn h,
                                  FuncHandlerFn fallback) {
  QUORIN_TRY(cast::ExprNode * out, h(v, e));
  if (out != nullptr) return out;
  return fallback(v, e);
}

}  // namespace

Result<cast::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  Arena& a = v.A();
  const DefaultRows& d = defaultRows();
  if (auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e)) {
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
  if (cast::isa<ora::BinaryOperationExpr>(e)) return d.Pipes(v, e);
  if (auto* w = cast::dyn_cast<ora::WindowFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, w->F), d.Window), d.Window);
  }
  if (auto* g = cast::dyn_cast<ora::AggregateFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, g->F), d.Aggregate), d.Aggregate);
  }
  if (auto* f = cast::dyn_cast<ora::FuncCallExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, f->FnName.O), d.Func), d.Func);
  }
  return std::unexpected(UnsupportedExprType(e));
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
