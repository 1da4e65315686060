// Function-call dispatch of the three handler sets and the function tables.
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/sql_state.h"
#include "common/dbbase/type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/convert2oracle/convert/func_handler.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;

namespace {

using FuncTable = common::convert::FuncTable<FuncHandler>;

constexpr std::string_view kDefaultFunc = "DefaultFuncHandler";
constexpr std::string_view kDefaultAggregate = "DefaultAggregateFuncExprHandler";

// A handler set's function table with its two default rows, found once.
struct FuncList {
  explicit FuncList(FuncTable t)
      : Table(std::move(t)),
        DefaultFunc(*Table.Find(kDefaultFunc)),
        DefaultAggregate(*Table.Find(kDefaultAggregate)) {}
  FuncTable Table;
  const FuncEntry& DefaultFunc;
  const FuncEntry& DefaultAggregate;
};

// Whether lower is the ASCII lower case of the ASCII text o.
bool asciiLowerOf(std::string_view o, std::string_view lower) {
  if (o.size() != lower.size()) return false;
  for (std::size_t i = 0; i < o.size(); i++) {
    char c = o[i];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != lower[i]) return false;
  }
  return true;
}

// The name with its lower case made again from its text (the name's own
// where that is what LowerIn would give).
common::CIStr relowered(Arena& a, const common::CIStr& name) {
  if (asciiLowerOf(name.O, name.L)) return name;
  return common::CIStr{name.O, common::LowerIn(a, name.O)};
}

// A new call of f's kind, schema, name and JSON mark, with room for f's
// arguments and none yet.
ast::FuncCallExpr* newCallLike(FuncConverterVisitor& v, const ast::FuncCallExpr* f) {
  auto* out = v.A().New<ast::FuncCallExpr>();
  out->Tp = f->Tp;
  out->Schema = f->Schema;
  out->FnName = relowered(v.A(), f->FnName);
  out->FnNameQuoted = f->FnNameQuoted;
  out->Args.reserve(v.A(), static_cast<uint32_t>(f->Args.size()));
  out->JsonArgsPresent = f->JsonArgsPresent;
  return out;
}

// A new call of the same kind, schema and name with converted arguments.
Result<ast::FuncCallExpr*> copyCall(FuncConverterVisitor& v, ast::FuncCallExpr* f) {
  ast::FuncCallExpr* out = newCallLike(v, f);
  for (core::ExprNode* a : f->Args) {
    QUORIN_TRY(auto c, ConvExprNode(v, a));
    out->Args.push_back(v.A(), c);
  }
  // The key/value arguments of a JSON constructor.
  for (ast::JsonArgs* j : f->JsonArgs) {
    if (j == nullptr) continue;
    auto* c = v.A().New<ast::JsonArgs>();
    c->IsKeyValueFlag = j->IsKeyValueFlag;
    c->IsExistKeyFlag = j->IsExistKeyFlag;
    QUORIN_TRY(c->Key, ConvExprNode(v, j->Key));
    QUORIN_TRY(c->Value, ConvExprNode(v, j->Value));
    out->JsonArgs.push_back(v.A(), c);
  }
  return out;
}

Result<core::ExprNode*> DMCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  QUORIN_TRY(auto out, copyCall(v, f));
  return out;
}

Result<core::ExprNode*> defaultAggregate(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* a = core::dyn_cast<ast::AggregateFuncExpr>(e);
  if (a == nullptr) return nullptr;
  QUORIN_TRY(auto r, ConvAggregateFuncExpr(v, a));
  return r;
}

Result<core::ExprNode*> BvOraDefaultColumnNameExprHandler(FuncConverterVisitor& v,
                                                          core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr) {
    return std::unexpected(
        common::errors::New("BvOraDefaultColumnNameExprHandler unexpected node type"));
  }
  QUORIN_TRY(auto r, ConvColumnNameExpr(v, c));
  return r;
}

constexpr std::string_view kIntervalUnsupported =
    "其他间隔字面量暂不支持，建议：改写为标准 ANSI INTERVAL 字面量或使用目标库兼容的表达式";

// The trailing precision of DAY TO SECOND, capped at 6; an unexpected
// failure when it is not an integer literal.
Result<core::ExprNode*> secondPrecision(FuncConverterVisitor& v, core::ExprNode* p) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(p);
  if (lit == nullptr ||
      (lit->datum.Kind() != valueop::KindInt64 && lit->datum.Kind() != valueop::KindUint64)) {
    return std::unexpected(UnexpectedErr("INTERVAL DAY TO SECOND 的秒精度不是整数"));
  }
  int64_t n = lit->datum.Kind() == valueop::KindUint64 && lit->datum.GetUint64() > 6
                  ? 6
                  : lit->datum.GetInt64();
  if (n >= 6 || n < 0) n = 6;
  return core::NewValueExpr(v.A(), valueop::Value(n), "utf8mb4", "utf8mb4_bin");
}

ast::IntervalFuncCallExpr* newInterval(FuncConverterVisitor& v, ast::IntervalFuncCallExpr* in) {
  auto* out = v.A().New<ast::IntervalFuncCallExpr>();
  out->Args = in->Args;
  out->FnName = in->FnName;
  out->UnitToLeft = in->UnitToLeft;
  return out;
}

// INTERVAL 'n' unit with one of Oracle's interval fields, as an operand.
bool singleFieldInterval(const ast::IntervalFuncCallExpr* in) {
  if (in->UnitToRight != ast::TimeUnitInvalid || !in->ArgsUnitToLeft.empty()) return false;
  switch (in->UnitToLeft) {
    case ast::TimeUnitYear:
    case ast::TimeUnitMonth:
    case ast::TimeUnitDay:
    case ast::TimeUnitHour:
    case ast::TimeUnitMinute:
    case ast::TimeUnitSecond:
      return true;
    default:
      return false;
  }
}

// On Oracle itself a leading precision other than the default 2 is kept: a
// literal wider than its precision is an error there.
void keepLeadingPrecision(FuncConverterVisitor& v, const ast::IntervalFuncCallExpr* in,
                          ast::IntervalFuncCallExpr* out) {
  if (!v.Target().IntervalLiteralKeepsPrecision || in->ArgsUnitToLeft.size() != 1) return;
  auto* lit = core::dyn_cast<valueop::ValueExpr>(in->ArgsUnitToLeft[0]);
  if (lit != nullptr && lit->datum.Kind() == valueop::KindInt64 && lit->datum.GetInt64() == 2) {
    return;
  }
  out->ArgsUnitToLeft.push_back(v.A(), in->ArgsUnitToLeft[0]);
}

Result<core::ExprNode*> BvIntervalExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<ast::IntervalFuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (singleFieldInterval(in)) return newInterval(v, in);
  if (in->UnitToLeft == ast::TimeUnitYear && in->UnitToRight == ast::TimeUnitMonth) {
    auto* out = newInterval(v, in);
    keepLeadingPrecision(v, in, out);
    out->UnitToRight = in->UnitToRight;
    return out;
  }
  if (in->UnitToLeft == ast::TimeUnitDay && in->UnitToRight == ast::TimeUnitSecond) {
    auto* out = newInterval(v, in);
    keepLeadingPrecision(v, in, out);
    out->UnitToRight = in->UnitToRight;
    if (in->ArgsUnitToRight.size() == 1) {
      QUORIN_TRY(auto p, secondPrecision(v, in->ArgsUnitToRight[0]));
      out->ArgsUnitToRight.push_back(v.A(), p);
    }
    return out;
  }
  return std::unexpected(NotSupport(std::string(kIntervalUnsupported)));
}

Result<core::ExprNode*> DMIntervalExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  v.ConvertCtx.ReturnSourceSql = false;
  auto* in = core::dyn_cast<ast::IntervalFuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  if (singleFieldInterval(in)) return newInterval(v, in);
  bool ym = in->UnitToLeft == ast::TimeUnitYear && in->UnitToRight == ast::TimeUnitMonth;
  bool ds = in->UnitToLeft == ast::TimeUnitDay && in->UnitToRight == ast::TimeUnitSecond;
  if (!(ym || ds) || in->ArgsUnitToLeft.size() != 1 || (ym && !in->ArgsUnitToRight.empty())) {
    return std::unexpected(NotSupport(std::string(kIntervalUnsupported)));
  }
  auto* out = newInterval(v, in);
  out->ArgsUnitToLeft.push_back(v.A(), in->ArgsUnitToLeft[0]);
  out->UnitToRight = in->UnitToRight;
  if (ds && in->ArgsUnitToRight.size() == 1) {
    QUORIN_TRY(auto p, secondPrecision(v, in->ArgsUnitToRight[0]));
    out->ArgsUnitToRight.push_back(v.A(), p);
  }
  return out;
}

Error argCount(std::string_view name) { return FuncArgCount(name, kArgsExactly1); }

Result<core::ExprNode*> DMToNcharHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  v.ConvertCtx.ReturnSourceSql = false;
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != 1) return std::unexpected(argCount(f->FnName.L));
  auto* out = v.A().New<ast::FuncCastExpr>();
  out->FunctionType = ast::CastFunction;
  out->Tp = v.A().New<FieldType>(common::dbbase::TypeNVarchar2);
  QUORIN_TRY(out->Expr, ConvExprNode(v, f->Args[0]));
  return out;
}

Result<core::ExprNode*> DMUserEnvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  v.ConvertCtx.ReturnSourceSql = false;
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != 1) return std::unexpected(argCount(f->FnName.L));
  auto* out = v.A().New<ast::FuncCallExpr>();
  out->Tp = f->Tp;
  out->Schema = f->Schema;
  out->FnName = common::CIStr{"sys_context", "sys_context"};
  out->Args.push_back(v.A(), NewStringLiteral(v, "USERENV"));
  QUORIN_TRY(auto x, ConvExprNode(v, f->Args[0]));
  out->Args.push_back(v.A(), x);
  return out;
}

Result<core::ExprNode*> DMJSONObjectHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  v.ConvertCtx.ReturnSourceSql = false;
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  auto* out = v.A().New<ast::FuncCallExpr>();
  out->Tp = f->Tp;
  out->Schema = f->Schema;
  out->FnName = relowered(v.A(), f->FnName);
  for (size_t i = 0; i < f->JsonArgs.size(); ++i) {
    ast::JsonArgs* j = f->JsonArgs[i];
    std::string head = std::string("在转换函数 ")
                           .append(f->FnName.L)
                           .append(" 时发生错误，因为JsonArgs[")
                           .append(std::to_string(i));
    if (j == nullptr || j->Key == nullptr)
      return std::unexpected(FuncParams(head.append("] 是空")));
    QUORIN_TRY(core::ExprNode * keyArg, ConvExprNode(v, j->Key));
    core::ExprNode* value = nullptr;
    if (j->Value == nullptr) {
      auto* col = core::dyn_cast<core::ColumnNameExpr>(keyArg);
      if (col == nullptr || col->Name == nullptr) {
        return std::unexpected(FuncParams(head.append("] KEY 类型仅支持 ColumnName 或 String")));
      }
      keyArg = NewStringLiteral(v, col->Name->Name.O());
      QUORIN_TRY(value, ConvExprNode(v, j->Key));
    } else {
      QUORIN_TRY(value, ConvExprNode(v, j->Value));
    }
    out->Args.push_back(v.A(), keyArg);
    out->Args.push_back(v.A(), value);
  }
  return out;
}

const FuncList& bvOraFuncList() {
  static const FuncList list([] {
    FuncTable t{
        {kDefaultFunc, BvOraCommonHandler},
        {kDefaultAggregate, defaultAggregate},
        {"'veza`.(dateliteral", BvOraCommonHandler},
        {"'veza`.(timeliteral", BvOraCommonHandler},
        {"'veza`.(timestampliteral", BvOraCommonHandler},
        {"to_timestamp", BvOraCommonHandler},
        {"user", BvOraDefaultColumnNameExprHandler},
        {"nextval", BvOraDefaultColumnNameExprHandler},
        {"interval", BvIntervalExprHandler},
    };
    t.Add(BuiltinFuncEntries());
    t.Add(DatetimeFuncEntries());
    t.Add(MySQLFuncEntries());
    return t;
  }());
  return list;
}

const FuncList& dmFuncList() {
  static const FuncList list(FuncTable{
      {kDefaultFunc, DMCommonHandler},
      {kDefaultAggregate, defaultAggregate},
      {"to_nchar", DMToNcharHandler},
      {"userenv", DMUserEnvHandler},
      {"json_object", DMJSONObjectHandler},
      {"interval", DMIntervalExprHandler},
  });
  return list;
}

// Both tables are built when the library loads.
[[maybe_unused]] const bool tablesBuilt = (bvOraFuncList(), dmFuncList(), true);

// Whether the copy BvOraCommonHandler makes of f would repeat it once its
// arguments convert to themselves: a name that is its own lower case, no
// JSON arguments (their copies are new nodes), no mark the copy leaves out,
// on a target whose later rewrites of the tree change no call in place.
bool callMayServe(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  return f != nullptr && !v.Target().NodesChangedInPlace && !v.Target().UpperDictionaryViewValues &&
         f->JsonArgs.empty() && !f->UsingCharSet && f->GetFlag() == 0 &&
         asciiLowerOf(f->FnName.O, f->FnName.L);
}

// BvOraCommonHandler as a row of the table runs it, for a call that may
// serve (callMayServe): the call itself when its arguments convert to
// themselves. (The handlers that call BvOraCommonHandler themselves change
// its copy.)
Result<core::ExprNode*> callOrCopy(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<ast::FuncCallExpr*>(e);
  // Made at the first argument that converts to another node.
  ast::FuncCallExpr* out = nullptr;
  const auto n = static_cast<uint32_t>(f->Args.size());
  for (uint32_t i = 0; i < n; i++) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, f->Args[i]));
    if (out == nullptr && c == f->Args[i]) continue;
    if (out == nullptr) {
      out = newCallLike(v, f);
      for (uint32_t j = 0; j < i; j++) out->Args.push_back(v.A(), f->Args[j]);
      out->Distinct = f->Distinct;
    }
    out->Args.push_back(v.A(), c);
  }
  if (out == nullptr) return f;
  return out;
}

// Runs a row: its argument-count rule first (on calls only), then its
// handler or the copy of the call.
Result<core::ExprNode*> runRow(const FuncEntry& row, FuncConverterVisitor& v, core::ExprNode* e) {
  FuncHandler fn = row.Fn != nullptr ? row.Fn : BvOraCommonHandler;
  if (fn == BvOraCommonHandler && callMayServe(v, e)) fn = callOrCopy;
  if (row.Rule == nullptr) return fn(v, e);
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!row.Rule->Holds(f->Args.size()))
    return std::unexpected(FuncArgCount(f->FnName.L, row.Rule->Suffix));
  return fn(v, e);
}

// The row of key, else the fallback row.
Result<core::ExprNode*> runKey(const FuncTable& t, std::string_view key, const FuncEntry& fallback,
                               FuncConverterVisitor& v, core::ExprNode* e) {
  const FuncEntry* row = t.Find(key);
  return runRow(row != nullptr ? *row : fallback, v, e);
}

// Calls, INTERVAL literals and aggregates (binary operations are taken
// before).
Result<core::ExprNode*> dispatch(const FuncList& l, FuncConverterVisitor& v, core::ExprNode* e,
                                 bool dm) {
  if (auto* f = core::dyn_cast<ast::FuncCallExpr>(e)) {
    // A schema's own function is copied; UUID's handler replaces any schema
    // by the support schema's.
    if (f->FnName.L != "uuid" &&
        common::convert::IsUserFuncCall(f->Schema.O, f->FnName.L,
                                        common::convert::kOracleSystemFuncs)) {
      return runRow(l.DefaultFunc, v, e);
    }
    return runKey(l.Table, f->FnName.L, l.DefaultFunc, v, e);
  }
  if (auto* i = core::dyn_cast<ast::IntervalFuncCallExpr>(e)) {
    const FuncEntry* row = l.Table.Find(i->FnName.L);
    if (row == nullptr)
      return std::unexpected(NotSupport(std::string("interval 函数").append(i->FnName.L)));
    return runRow(*row, v, e);
  }
  if (auto* a = core::dyn_cast<ast::AggregateFuncExpr>(e)) {
    // An ASCII name of up to 32 bytes is folded on the stack.
    char buf[32];
    std::string_view name = a->F;
    bool ascii = name.size() <= sizeof buf;
    for (std::size_t i = 0; ascii && i < name.size(); i++) {
      char c = name[i];
      ascii = static_cast<unsigned char>(c) < 0x80;
      buf[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    if (ascii) return runKey(l.Table, std::string_view(buf, name.size()), l.DefaultAggregate, v, e);
    std::string lower = common::ToLower(name);
    return runKey(l.Table, lower, l.DefaultAggregate, v, e);
  }
  return std::unexpected(UnsupportedExprType("", e, dm ? " " : ""));
}

}  // namespace

Result<core::ExprNode*> BvOraCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  QUORIN_TRY(auto out, copyCall(v, f));
  out->Distinct = f->Distinct;
  return out;
}

// A binary operation takes no table look-up: one that only a concatenation
// or a subtraction handler changes converts at once.
Result<core::ExprNode*> BvOraFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e->Kind() == ast::BinaryOperationExpr::kKind) {
    auto* b = static_cast<ast::BinaryOperationExpr*>(e);
    if (b->Op != opcode::Pipes && b->Op != opcode::Minus) return ConvBinaryOperationExpr(v, b);
    return BvOraBinaryOperationExprHandler(v, e);
  }
  return dispatch(bvOraFuncList(), v, e, false);
}

Result<core::ExprNode*> DMFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e->Kind() == ast::BinaryOperationExpr::kKind) {
    return ConvBinaryOperationExpr(v, static_cast<ast::BinaryOperationExpr*>(e));
  }
  return dispatch(dmFuncList(), v, e, true);
}

Result<core::ExprNode*> ObOracleFuncConvHandler(FuncConverterVisitor&, core::ExprNode* e) {
  return e;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
