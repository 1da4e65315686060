// The handler registry and the function tables: built once, read without
// locks afterwards.
#include "mysql_parser/convert2oracle/convert/singleton.h"

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/convert2oracle/convert/ddl_create.h"
#include "mysql_parser/convert2oracle/convert/func_date.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace constant = common::constant;

namespace {

constexpr common::convert::ConverterId kConverter = common::convert::ConverterId::MySQLToOracle;

void bvOraSetIgnoreHandle(FuncConverterVisitor& v) { v.ConvertCtx.ReturnSourceSql = false; }
void bvOraSelectFieldAsName(FuncConverterVisitor&, oracle::SelectField*) {}
oracle::JoinType bvOraCrossJoinConv(FuncConverterVisitor&, oracle::JoinType t) { return t; }
void bvOraUnpivotRestore(FuncConverterVisitor&, core::UnpivotClause* out) {
  out->UnpivotRestoreChangeFlag = true;
}
void bvOraPartitionNameRename(FuncConverterVisitor& v, const core::TableName& in,
                              core::TableName& out) {
  if (in.Name.NotBlank() && in.PartitionName().NotBlank()) {
    out.SetPartitionNameChangeFlag(v.A(), true);
  }
}

constexpr ConvHandle kBvOra{
    .SetIgnoreHandle = bvOraSetIgnoreHandle,
    .TypeConv = BvOraTypeHandler,
    .CreateTableStmt = BvOraCreateTableStmtHandler,
    .ConvAlterTableNameStmt = BvOraAlterTableNameStmtHandler,
    .LoggingClause = BvOraLoggingClauseHandler,
    .ConvIndexOptionIndexName = BvOraConvIndexOptionIndexNameHandler,
    .FuncConv = BvOraFuncConvHandler,
    .AlterIndexOption = BvOraAlterIndexOptionHandler,
    .AlterStatementConvPartition = BvOraAlterStatementConvPartitionHandler,
    .AlterTableModifyColumn = BvOraAlterTableModifyColumnHandler,
    .SelectFieldAsName = bvOraSelectFieldAsName,
    .CreateTableConv = BvOraCreateTableConvHandler,
    .CrossJoinConv = bvOraCrossJoinConv,
    .UnpivotRestoreHandle = bvOraUnpivotRestore,
    .PartitionNameRenameHandle = bvOraPartitionNameRename,
    .ConstraintTypeCheck = BvOraConstraintTypeCheckHandler,
    .AlterTableTruncatePartition = BvOraAlterTableTruncatePartitionHandler,
    .AlterTableDropPartition = BvOraAlterTableDropPartitionHandler,
};
// ORACLE_19C differs from the base set in its call dispatcher only.
constexpr ConvHandle kOra19c = [] {
  ConvHandle h = kBvOra;
  h.FuncConv = Ora19cFuncConvHandler;
  return h;
}();
// OCEAN_BASE_ORACLE converts calls as the base set does; its own slots are
// the DDL ones.
constexpr ConvHandle kObOracle = kBvOra;

struct OwnSet {
  constant::DbType Target;
  const ConvHandle* Set;
};
constexpr OwnSet kOwnSets[] = {
    {constant::ORACLE_19C, &kOra19c},
    {constant::OCEAN_BASE_ORACLE, &kObOracle},
};

using FuncList = common::convert::FuncTable<FuncHandler>;
using FuncRow = common::convert::FuncRow<FuncHandler>;

// The keys every call table has; the function handlers add theirs.
constexpr FuncRow kDefaultRows[] = {
    {"DefaultFuncHandler", BvOraCommonHandler},
    // The calls the parser makes of DATE, TIME and TIMESTAMP literals.
    {"'veza`.(dateliteral", BvOraCommonHandler},
    {"'veza`.(timeliteral", BvOraCommonHandler},
    {"'veza`.(timestampliteral", BvOraCommonHandler},
};
constexpr FuncRow kDefaultAggregateRows[] = {
    {"DefaultAggregateFuncExprHandler", BvOraDefaultAggregationFuncExprHandler},
};

// The tables of one node kind each: a handler is given only the node it is
// written for, whatever the name says. The base set and 19c dispatch over
// the same rows.
struct FuncLists {
  FuncList Calls;
  FuncList Aggregates;
  FuncList Intervals;
};

const FuncLists& funcLists() {
  static const FuncLists lists = [] {
    FuncLists l;
    l.Calls.Add(kDefaultRows);
    l.Calls.Add(DateFuncRows());
    l.Calls.Add(NullFuncRows());
    l.Calls.Add(BuiltinFuncRows());
    l.Calls.Add(StringFuncRows());
    l.Calls.Add(AggregateFuncRows());
    l.Aggregates.Add(kDefaultAggregateRows);
    l.Aggregates.Add(AggregateExprRows());
    l.Intervals.Add(IntervalFuncRows());
    return l;
  }();
  return lists;
}

// lowerAgain: the 19c dispatcher folds the stored lower-case name once more.
Result<core::ExprNode*> dispatch(FuncConverterVisitor& v, core::ExprNode* e, const FuncLists& lists,
                                 bool lowerAgain) {
  auto key = [&](std::string_view l) -> std::string_view {
    return lowerAgain ? common::LowerIn(v.A(), l) : l;
  };
  auto call = [&](const FuncList& list, std::string_view k,
                  std::string_view fallback) -> Result<core::ExprNode*> {
    const FuncRow* row = list.Find(k);
    if (row == nullptr) row = list.Find(fallback);
    if (auto* f = core::dyn_cast<mysql::FuncCallExpr>(e); f != nullptr && row->Rule != nullptr) {
      QUORIN_PASS(common::convert::CheckArity(*row->Rule, f->FnName.L, f->Args.size()));
    }
    return row->Fn == nullptr ? BvOraCommonHandler(v, e) : row->Fn(v, e);
  };
  switch (e->Kind()) {
    case mysql::FuncCallExpr::kKind: {
      auto* f = static_cast<mysql::FuncCallExpr*>(e);
      // A schema's own function is copied.
      if (common::convert::IsUserFuncCall(f->Schema.O, f->FnName.L)) {
        return BvOraCommonHandler(v, e);
      }
      if (v.Target().MysqlOnlyCallsRewritten) {
        QUORIN_TRY(core::ExprNode * r, MysqlOnlyCall(v, f));
        if (r != nullptr) return r;
      }
      return call(lists.Calls, key(f->FnName.L), "DefaultFuncHandler");
    }
    case mysql::AggregateFuncExpr::kKind:
      if (v.Target().MysqlOnlyCallsRewritten) {
        QUORIN_PASS(MysqlOnlyAggregate(v, static_cast<mysql::AggregateFuncExpr*>(e)->F));
      }
      return call(lists.Aggregates,
                  common::LowerIn(v.A(), static_cast<mysql::AggregateFuncExpr*>(e)->F),
                  "DefaultAggregateFuncExprHandler");
    case mysql::IntervalFuncCallExpr::kKind: {
      auto* f = static_cast<mysql::IntervalFuncCallExpr*>(e);
      const FuncRow* row = lists.Intervals.Find(key(f->FnName.L));
      if (row == nullptr)
        return std::unexpected(NotSupport(std::string("interval 函数").append(f->FnName.L)));
      return row->Fn(v, e);
    }
    case mysql::BinaryOperationExpr::kKind:
      return BvOraBinaryOperationExprHandler(v, e);
    case mysql::WindowFuncExpr::kKind: {
      QUORIN_TRY(oracle::WindowFuncExpr * w,
                 ConvWindowFuncExpr(v, static_cast<mysql::WindowFuncExpr*>(e)));
      return w;
    }
    default:
      return std::unexpected(UnsupportedExprType(e));
  }
}

}  // namespace

Result<core::ExprNode*> BvOraFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dispatch(v, e, funcLists(), false);
}

Result<core::ExprNode*> Ora19cFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dispatch(v, e, funcLists(), true);
}

Result<core::ExprNode*> BvOraDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                               core::ExprNode* e) {
  auto* a = core::dyn_cast<mysql::AggregateFuncExpr>(e);
  if (a == nullptr) return nullptr;
  QUORIN_TRY(oracle::AggregateFuncExpr * out, ConvAggregateFuncExpr(v, a));
  return out;
}

Result<core::ExprNode*> BvOraBinaryOperationExprHandler(FuncConverterVisitor& v,
                                                        core::ExprNode* e) {
  auto* b = static_cast<mysql::BinaryOperationExpr*>(e);
  if (b->Op == mysql_op::Pipes) {
    if (v.Target().PipesAsOr) {
      b->Op = mysql_op::LogicOr;
      return ConvBinaryOperationExpr(v, b);
    }
    QUORIN_TRY(core::ExprNode * c, ConvBinaryOperationExpr(v, b));
    // A converted text converts to itself: (a || b) keeps one pair.
    auto* p = v.A().New<oracle::ParenthesesExpr>();
    p->Expr = c;
    return p;
  }
  QUORIN_TRY(core::ExprNode * c, ConvBinaryOperationExpr(v, b));
  auto* r = core::dyn_cast<oracle::BinaryOperationExpr>(c);
  if (r == nullptr || r->Op != oracle_op::Minus) return c;
  auto* l = core::dyn_cast<oracle::FuncCallExpr>(r->L);
  if (l == nullptr || l->FnName.L != "to_date") return c;
  if (auto* rf = core::dyn_cast<oracle::FuncCallExpr>(r->R);
      rf != nullptr && (rf->FnName.L == "numtodsinterval" || rf->FnName.L == "numtoyminterval")) {
    return c;
  }
  auto* wrap = v.A().New<oracle::FuncCallExpr>();
  wrap->FnName = common::CIStr{"to_number", "to_number"};
  wrap->Args.push_back(v.A(), c);
  return wrap;
}

const Singleton& GetInstance() {
  static const Singleton instance = [] {
    Singleton s;
    for (constant::DbType t : common::convert::TargetsOf(kConverter)) {
      const ConvHandle* set = &kBvOra;
      for (const OwnSet& o : kOwnSets) {
        if (o.Target == t) set = o.Set;
      }
      s.Add(constant::GetDbTypeName(t), set);
    }
    return s;
  }();
  return instance;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
