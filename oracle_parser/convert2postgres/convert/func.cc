// Function-call dispatch: the name-keyed table PgFuncList, the call copy,
// the default handlers of the four node kinds and the || handler.
//
// A handler answers a node kind it does not take with no node and no error;
// the dispatch then uses the default handler of the node's kind, so a
// column named like a function stays a column. The keys whose handlers come
// later answer the not-supported state naming the function.
#include <algorithm>
#include <string>
#include <vector>

#include "common/cistr.h"
#include "common/convert/func_table.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

using Handler = Result<cast::ExprNode*> (*)(FuncConverterVisitor&, cast::ExprNode*);
using Row = common::convert::FuncRow<Handler>;

Error unsupportedKind(const cast::Node* e) {
  return NotSupport(std::string("表达式类型").append(TypeNameOf(e)));
}

// ---- the call copy and the defaults ----

Result<cast::ExprNode*> PgCommonHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::FuncCallExpr>();
  out->Tp = in->Tp == ora::FuncCallExprTypeGeneric ? pg::FuncCallExprTypeGeneric
                                                   : pg::FuncCallExprTypeKeyword;
  out->Schema = in->Schema;
  out->FnName = common::CIStr{in->FnName.O, common::LowerIn(v.A(), in->FnName.O)};
  out->Args.reserve(v.A(), static_cast<uint32_t>(in->Args.size()));
  for (cast::ExprNode* a : in->Args) {
    QUORIN_TRY(auto c, ConvExprNode(v, a));
    out->Args.push_back(v.A(), c);
  }
  return out;
}

Result<cast::ExprNode*> PgDefaultColumnNameExprHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<cast::ColumnNameExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(cast::ExprNode * out, ConvColumnNameExpr(v, in));
  return out;
}

Result<cast::ExprNode*> PgDefaultWindowFuncExprHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::WindowFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(cast::ExprNode * out, ConvWindowFuncExpr(v, in));
  return out;
}

Result<cast::ExprNode*> PgDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                            cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::AggregateFuncExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(cast::ExprNode * out, ConvAggregateFuncExpr(v, in));
  return out;
}

// a || b || c as concat(concat(a, b), c); the left-deep chain converts in a
// loop from its innermost link.
Result<cast::ExprNode*> PgBinaryOperationPipesHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  auto* in = cast::dyn_cast<ora::BinaryOperationExpr>(e);
  if (in == nullptr || in->Op != oraop::Pipes) return nullptr;
  std::vector<ora::BinaryOperationExpr*> links{in};
  for (auto* l = cast::dyn_cast<ora::BinaryOperationExpr>(in->L);
       l != nullptr && l->Op == oraop::Pipes; l = cast::dyn_cast<ora::BinaryOperationExpr>(l->L)) {
    links.push_back(l);
  }
  QUORIN_TRY(cast::ExprNode * acc, ConvExprNode(v, links.back()->L));
  for (std::size_t i = links.size(); i-- > 0;) {
    QUORIN_TRY(auto r, ConvExprNode(v, links[i]->R));
    auto* call = v.A().New<pg::FuncCallExpr>();
    call->Tp = pg::FuncCallExprTypeKeyword;
    call->FnName = common::CIStr{"concat", "concat"};
    call->Args.push_back(v.A(), acc);
    call->Args.push_back(v.A(), r);
    acc = call;
  }
  return acc;
}

// ---- handlers still to come ----

std::string_view nameOf(const cast::ExprNode* e) {
  if (auto* f = cast::dyn_cast<ora::FuncCallExpr>(e)) return f->FnName.L;
  if (auto* f = cast::dyn_cast<ora::IntervalFuncCallExpr>(e)) return f->FnName.L;
  if (auto* f = cast::dyn_cast<ora::AggregateFuncExpr>(e)) return f->F;
  if (auto* f = cast::dyn_cast<ora::WindowFuncExpr>(e)) return f->F;
  if (auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e)) {
    return c->Name == nullptr ? std::string_view() : c->Name->Name.L();
  }
  return {};
}

Error functionNotYet(FuncConverterVisitor& v, const cast::ExprNode* e) {
  return FormNotSupported(std::string("函数 ").append(common::LowerIn(v.A(), nameOf(e))));
}

// Takes calls of any kind.
Result<cast::ExprNode*> laterCall(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (cast::isa<cast::ColumnNameExpr>(e)) return nullptr;
  return std::unexpected(functionNotYet(v, e));
}
// Takes calls and bare names (sysdate, t.rowid, seq.nextval ...).
Result<cast::ExprNode*> laterCallOrColumn(FuncConverterVisitor& v, cast::ExprNode* e) {
  return std::unexpected(functionNotYet(v, e));
}

constexpr Row kRows[] = {
    {"DefaultFuncHandler", PgCommonHandler},
    {"DefaultColumnNameExprHandler", PgDefaultColumnNameExprHandler},
    {"user", PgDefaultColumnNameExprHandler},
    {"DefaultWindowFuncExprHandler", PgDefaultWindowFuncExprHandler},
    {"DefaultAggregateFuncExprHandler", PgDefaultAggregationFuncExprHandler},
    {"Pipes", PgBinaryOperationPipesHandler},
    {"'veza`.(dateliteral", PgCommonHandler},
    {"'veza`.(timeliteral", PgCommonHandler},
    {"'veza`.(timestampliteral", PgCommonHandler},
    {"abs", laterCall},
    {"add_months", laterCall},
    {"ascii", laterCall},
    {"bin_to_num", laterCall},
    {"bitand", laterCall},
    {"ceil", laterCall},
    {"chr", laterCall},
    {"coalesce", laterCall},
    {"concat", laterCall},
    {"convert", laterCall},
    {"current_date", laterCallOrColumn},
    {"current_timestamp", laterCallOrColumn},
    {"currval", laterCallOrColumn},
    {"date_add", laterCall},
    {"date_sub", laterCall},
    {"decode", laterCall},
    {"empty_blob", laterCall},
    {"empty_clob", laterCall},
    {"exp", laterCall},
    {"extract", laterCall},
    {"floor", laterCall},
    {"greatest", laterCall},
    {"initcap", laterCall},
    {"instr", laterCall},
    {"interval", laterCall},
    {"last_day", laterCall},
    {"least", laterCall},
    {"length", laterCall},
    {"lengthb", laterCall},
    {"listagg", laterCall},
    {"ln", laterCall},
    {"log", laterCall},
    {"lower", laterCall},
    {"lpad", laterCall},
    {"ltrim", laterCall},
    {"median", laterCall},
    {"mod", laterCall},
    {"months_between", laterCall},
    {"nextval", laterCallOrColumn},
    {"nullif", laterCall},
    {"numtodsinterval", laterCall},
    {"nvl", laterCall},
    {"position", laterCall},
    {"power", laterCall},
    {"random", laterCallOrColumn},
    {"regexp_instr", laterCall},
    {"regexp_like", laterCall},
    {"regexp_replace", laterCall},
    {"regexp_substr", laterCall},
    {"replace", laterCall},
    {"reverse", laterCall},
    {"rollup", laterCall},
    {"round", laterCall},
    {"rowid", laterCallOrColumn},
    {"rowidtochar", laterCall},
    {"rpad", laterCall},
    {"rtrim", laterCall},
    {"sign", laterCall},
    {"sqrt", laterCall},
    {"substr", laterCall},
    {"substrb", laterCall},
    {"substring_index", laterCall},
    {"sys_guid", laterCall},
    {"sysdate", laterCallOrColumn},
    {"systimestamp", laterCallOrColumn},
    {"to_char", laterCall},
    {"to_clob", laterCall},
    {"to_date", laterCall},
    {"to_dsinterval", laterCall},
    {"to_nchar", laterCall},
    {"to_number", laterCall},
    {"to_timestamp", laterCall},
    {"to_yminterval", laterCall},
    {"trim", laterCall},
    {"trunc", laterCall},
    {"upper", laterCall},
    {"value", laterCallOrColumn},
    {"wm_concat", laterCall},
};

const common::convert::FuncTable<Handler>& PgFuncList() {
  static const common::convert::FuncTable<Handler> table = [] {
    common::convert::FuncTable<Handler> t;
    t.Add(kRows);
    return t;
  }();
  return table;
}

Handler handlerOf(std::string_view key) {
  const Row* r = PgFuncList().Find(key);
  return r == nullptr ? nullptr : r->Fn;
}

// The argument of these calls that is a column or call reads '' as NULL.
bool emptyStringArgs(std::string_view name) {
  static constexpr std::string_view kNames[] = {"nvl",      "decode",      "lpad",    "rpad",
                                                "instr",    "length",      "lengthb", "to_number",
                                                "coalesce", "regexp_instr"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The key's handler, then (on no node and no error) the kind's default.
Result<cast::ExprNode*> run(FuncConverterVisitor& v, cast::ExprNode* e, Handler h,
                            std::string_view fallbackKey) {
  if (h != nullptr) {
    QUORIN_TRY(cast::ExprNode * out, h(v, e));
    if (out != nullptr) return out;
  }
  Handler d = handlerOf(fallbackKey);
  QUORIN_TRY(cast::ExprNode * out, d(v, e));
  if (out == nullptr) return std::unexpected(unsupportedKind(e));
  return out;
}

}  // namespace

Result<cast::ExprNode*> PgFuncConvHandler(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e)) {
    Handler h = nullptr;
    if (c->Name != nullptr && !c->Name->Name.Get().DoubleQuoted) {
      std::string_view key = c->Name->Name.L();
      // value and random are DBMS_RANDOM's only.
      bool applies = (key != "value" && key != "random") || c->Name->Table.L() == "dbms_random";
      if (applies) h = handlerOf(key);
    }
    return run(v, e, h, "DefaultColumnNameExprHandler");
  }
  if (auto* b = cast::dyn_cast<ora::BinaryOperationExpr>(e)) {
    std::string_view key = oraop::String(b->Op);
    Handler h = handlerOf(key);
    if (h == nullptr) return std::unexpected(NotSupport(std::string("表达式类型").append(key)));
    QUORIN_TRY(cast::ExprNode * out, h(v, e));
    if (out == nullptr) return std::unexpected(unsupportedKind(e));
    return out;
  }
  if (auto* f = cast::dyn_cast<ora::IntervalFuncCallExpr>(e)) {
    Handler h = handlerOf(f->FnName.L);
    if (h == nullptr) {
      return std::unexpected(NotSupport(std::string("间隔函数").append(f->FnName.L)));
    }
    QUORIN_TRY(cast::ExprNode * out, h(v, e));
    if (out == nullptr) return std::unexpected(unsupportedKind(e));
    return out;
  }
  if (auto* w = cast::dyn_cast<ora::WindowFuncExpr>(e)) {
    return run(v, e, handlerOf(common::LowerIn(v.A(), w->F)), "DefaultWindowFuncExprHandler");
  }
  if (auto* a = cast::dyn_cast<ora::AggregateFuncExpr>(e)) {
    return run(v, e, handlerOf(common::LowerIn(v.A(), a->F)), "DefaultAggregateFuncExprHandler");
  }
  if (auto* f = cast::dyn_cast<ora::FuncCallExpr>(e)) {
    if (emptyStringArgs(f->FnName.L)) {
      for (cast::ExprNode*& a : f->Args) a = wrapOraCaseExprWithCastForEmptyStr(v, a, false);
    }
    return run(v, e, handlerOf(f->FnName.L), "DefaultFuncHandler");
  }
  return std::unexpected(unsupportedKind(e));
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
