// IFNULL, NVL and DECODE.
#include <span>
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace db = common::dbbase;
namespace valueop = common::valueop;
using common::convert::kAtLeast3;
using common::convert::kExactly2;

namespace {

bool stringLiteral(core::ExprNode* e, bool orNull) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr || core::isa<valueop::ParamMarkerExpr>(e)) return false;
  uint8_t k = lit->datum.Kind();
  return k == valueop::KindString || (orNull && k == valueop::KindNull);
}

bool oneBlank(core::ExprNode* e) {
  return stringLiteral(e, false) &&
         static_cast<valueop::ValueExpr*>(e)->datum.GetString() == std::string_view(" ");
}

// A one-blank replacement reads the first argument as text: to_char(x).
template <class Call>
void blankReplacementToChar(FuncConverterVisitor& v, Call* f) {
  if (!v.Target().BlankReplacementToChar || f->Args.size() < 2 || !oneBlank(f->Args[1])) return;
  auto* c = v.A().New<Call>();
  c->FnName = common::CIStr{"to_char", "to_char"};
  c->Args.push_back(v.A(), f->Args[0]);
  f->Args[0] = c;
}

Result<core::ExprNode*> IfNullHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<my::FuncCallExpr*>(e);
  if (v.Target().QualifiedIfNullKept) {
    QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
    auto* o = static_cast<ora::FuncCallExpr*>(c);
    if (o->Schema.O.empty()) o->FnName = common::CIStr{"nvl", "nvl"};
    return o;
  }
  // The blank rule needs both arguments.
  if (v.Target().BlankReplacementToChar) {
    QUORIN_PASS(common::convert::CheckArity(kExactly2, f->FnName.L, f->Args.size()));
  }
  f->FnName = common::CIStr{"nvl", "nvl"};
  blankReplacementToChar(v, f);
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> BvOraNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<ora::FuncCallExpr*>(c);
  QUORIN_PASS(common::convert::CheckArity(kExactly2, o->FnName.L, o->Args.size()));
  blankReplacementToChar(v, o);
  return o;
}

// The name of a converted DECODE argument compared with the configured
// names; empty: none.
std::string_view decodeArgName(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* f = core::dyn_cast<ora::FuncCallExpr>(e)) return f->FnName.L;
  if (auto* g = core::dyn_cast<ora::AggregateFuncExpr>(e)) return common::LowerIn(v.A(), g->F);
  if (auto* w = core::dyn_cast<ora::WindowFuncExpr>(e)) return common::LowerIn(v.A(), w->F);
  if (core::isa<ora::FuncCastExpr>(e)) return "cast";
  return {};
}

core::ExprNode* asText(Arena& a, core::ExprNode* x) {
  auto* c = a.New<ora::FuncCastExpr>();
  c->Expr = x;
  c->Tp = a.New<FieldType>(db::TypeText);
  c->FunctionType = ora::CastFunction;
  return c;
}

Result<core::ExprNode*> BvOraDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<ora::FuncCallExpr*>(c);
  if (!v.Target().DecodeTextForConfiguredNames) return o;
  auto cfg = common::ConfigOf(v.DbTxHandler);
  auto listed = cfg->DecodeParametersFuncnames();
  if (listed == nullptr) return o;
  bool match = false;
  for (core::ExprNode* x : o->Args) {
    std::string_view name = decodeArgName(v, x);
    if (name.empty()) continue;
    std::string lower = common::ToLower(name);
    for (const std::string& w : *listed) match = match || common::ToLower(w) == lower;
  }
  if (!match) return o;
  for (std::size_t i = 0; i < o->Args.size(); i++) {
    if (i == 1 || i == 2) {
      if (stringLiteral(o->Args[i], true)) o->Args[i] = asText(v.A(), o->Args[i]);
    } else {
      o->Args[i] = asText(v.A(), o->Args[i]);
    }
  }
  o->Schema = common::NewCIStrPro(v.A(), cfg->Schema(), false);
  return o;
}

using Row = common::convert::FuncRow<FuncHandler>;
constexpr Row kRows[] = {
    {"ifnull", IfNullHandler},
    {"nvl", BvOraNvlHandler},
    {"decode", BvOraDecodeHandler, &kAtLeast3},
};

}  // namespace

std::span<const Row> NullFuncRows() { return kRows; }

}  // namespace quorin::mysql_parser::convert2oracle::convert
