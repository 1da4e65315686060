// Expression conversion: one converter per node kind, function calls,
// binary operations, INTERVAL literals and aggregates through the FuncConv
// slot of the target's handler set.
#include <cstdlib>
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;

namespace {

template <class T>
Result<cast::ExprNode*> up(Result<T*> r) {
  if (!r) return std::unexpected(r.error());
  return static_cast<cast::ExprNode*>(*r);
}

// Converts every element of in into a new list of the same length.
Status convList(FuncConverterVisitor& v, const cast::List<cast::ExprNode*>& in,
                cast::List<cast::ExprNode*>& out) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (cast::ExprNode* e : in) {
    auto c = ConvExprNode(v, e);
    if (!c) return c.error();
    out.push_back(v.A(), *c);
  }
  return Status();
}

Result<cast::ExprNode*> viaSlot(FuncConverterVisitor& v, cast::ExprNode* e) {
  return v.InitConvHandle.FuncConv(v, e);
}

// Whether a divisor is guarded with null_if_zero on the GaussDB Oracle targets.
bool guardedDivisor(cast::ExprNode* r) {
  auto* lit = cast::dyn_cast<valueop::ValueExpr>(r);
  if (lit == nullptr) return true;  // columns, placeholders, expressions
  const valueop::Datum& d = lit->datum;
  switch (d.Kind()) {
    case valueop::KindInt64:
    case valueop::KindUint64:
      return d.GetInt64() == 0;
    case valueop::KindFloat32:
    case valueop::KindFloat64:
      return d.GetFloat64() == 0;
    case valueop::KindString: {
      std::string s(d.GetString());
      if (s.empty()) return false;
      char* end = nullptr;
      double x = std::strtod(s.c_str(), &end);
      return end == s.c_str() + s.size() && x == 0;
    }
    case valueop::KindMysqlDecimal: {
      const valueop::MyDecimal* m = d.GetMysqlDecimal();
      if (m == nullptr) return false;
      std::string s = m->ToString();
      char* end = nullptr;
      double x = std::strtod(s.c_str(), &end);
      return end == s.c_str() + s.size() && x == 0;
    }
    default:
      return false;
  }
}

Result<cast::ExprNode*> convOracle(FuncConverterVisitor& v, cast::ExprNode* e) {
  Arena& a = v.A();
  switch (e->Kind() & 0x0FFF) {
    case ast::kFuncCallExpr:
    case ast::kBinaryOperationExpr:
    case ast::kAggregateFuncExpr:
    case ast::kIntervalFuncCallExpr:
      return viaSlot(v, e);
    case ast::kBetweenExpr: {
      auto* in = static_cast<ast::BetweenExpr*>(e);
      auto* out = a.New<ast::BetweenExpr>();
      for (auto [src, dst] : {std::pair{in->Expr, &out->Expr}, std::pair{in->Left, &out->Left},
                              std::pair{in->Right, &out->Right}}) {
        auto c = ConvExprNode(v, src);
        if (!c) return c;
        *dst = *c;
      }
      out->Not = in->Not;
      return out;
    }
    case ast::kCaseExpr: {
      auto* in = static_cast<ast::CaseExpr*>(e);
      auto* out = a.New<ast::CaseExpr>();
      auto val = ConvExprNode(v, in->Value);
      if (!val) return val;
      out->Value = *val;
      for (ast::WhenClause* w : in->WhenClauses) {
        auto* nw = a.New<ast::WhenClause>();
        auto x = ConvExprNode(v, w->Expr);
        if (!x) return x;
        nw->Expr = *x;
        auto r = ConvExprNode(v, w->Result);
        if (!r) return r;
        nw->Result = *r;
        out->WhenClauses.push_back(a, nw);
      }
      auto el = ConvExprNode(v, in->ElseClause);
      if (!el) return el;
      out->ElseClause = *el;
      return out;
    }
    case ast::kIsNullExpr: {
      auto* in = static_cast<ast::IsNullExpr*>(e);
      auto* out = a.New<ast::IsNullExpr>();
      auto x = ConvExprNode(v, in->Expr);
      if (!x) return x;
      out->Expr = *x;
      out->Not = in->Not;
      return out;
    }
    case ast::kIsTruthExpr: {
      auto* in = static_cast<ast::IsTruthExpr*>(e);
      auto* out = a.New<ast::IsTruthExpr>();
      auto x = ConvExprNode(v, in->Expr);
      if (!x) return x;
      out->Expr = *x;
      out->Not = in->Not;
      out->True = in->True;
      return out;
    }
    case ast::kSetCollationExpr: {
      auto* in = static_cast<ast::SetCollationExpr*>(e);
      auto* out = a.New<ast::SetCollationExpr>();
      auto x = ConvExprNode(v, in->Expr);
      if (!x) return x;
      out->Expr = *x;
      out->Collate = in->Collate;
      return out;
    }
    case ast::kSubqueryExpr:
      return up(ConvSubqueryExpr(v, static_cast<ast::SubqueryExpr*>(e)));
    case ast::kWindowFuncExpr:
      return up(ConvWindowFuncExpr(v, static_cast<ast::WindowFuncExpr*>(e)));
    case ast::kFuncCastExpr:
      return up(ConvFuncCastExpr(v, static_cast<ast::FuncCastExpr*>(e)));
    case ast::kExistsSubqueryExpr: {
      auto* in = static_cast<ast::ExistsSubqueryExpr*>(e);
      auto* out = a.New<ast::ExistsSubqueryExpr>();
      auto x = ConvExprNode(v, in->Sel);
      if (!x) return x;
      out->Sel = *x;
      out->Not = in->Not;
      return out;
    }
    case ast::kCompareSubqueryExpr: {
      auto* in = static_cast<ast::CompareSubqueryExpr*>(e);
      auto* out = a.New<ast::CompareSubqueryExpr>();
      auto l = ConvExprNode(v, in->L);
      if (!l) return l;
      out->L = *l;
      auto r = ConvExprNode(v, in->R);
      if (!r) return r;
      out->R = *r;
      out->All = in->All;
      out->Op = in->Op;
      return out;
    }
    case ast::kUnaryOperationExpr: {
      auto* in = static_cast<ast::UnaryOperationExpr*>(e);
      auto* out = a.New<ast::UnaryOperationExpr>();
      out->Op = in->Op;
      auto x = ConvExprNode(v, in->V);
      if (!x) return x;
      out->V = *x;
      return out;
    }
    case ast::kTrimDirectionExpr: {
      auto* out = a.New<ast::TrimDirectionExpr>();
      out->Direction = static_cast<ast::TrimDirectionExpr*>(e)->Direction;
      return out;
    }
    case ast::kPositionExpr: {
      auto* in = static_cast<ast::PositionExpr*>(e);
      auto* out = a.New<ast::PositionExpr>();
      out->N = in->N;
      auto p = ConvExprNode(v, in->P);
      if (!p) return p;
      out->P = *p;
      auto r = ConvResultField(v, in->Refer);
      if (!r) return std::unexpected(r.error());
      out->Refer = *r;
      return out;
    }
    case ast::kPatternInExpr: {
      auto* in = static_cast<ast::PatternInExpr*>(e);
      auto* out = a.New<ast::PatternInExpr>();
      auto x = ConvExprNode(v, in->Expr);
      if (!x) return x;
      out->Expr = *x;
      if (Status st = convList(v, in->List, out->List); !st.ok())
        return std::unexpected(st.error());
      out->Not = in->Not;
      auto s = ConvExprNode(v, in->Sel);
      if (!s) return s;
      out->Sel = *s;
      return out;
    }
    case ast::kRowExpr: {
      auto* in = static_cast<ast::RowExpr*>(e);
      auto* out = a.New<ast::RowExpr>();
      if (Status st = convList(v, in->Values, out->Values); !st.ok()) {
        return std::unexpected(st.error());
      }
      return out;
    }
    case ast::kDefaultExpr: {
      auto* out = a.New<ast::DefaultExpr>();
      out->Name = ConvColumnName(v, static_cast<ast::DefaultExpr*>(e)->Name);
      return out;
    }
    case ast::kTimeUnitExpr: {
      auto* out = a.New<ast::TimeUnitExpr>();
      out->Unit = static_cast<ast::TimeUnitExpr*>(e)->Unit;
      return out;
    }
    case ast::kPatternLikeExpr: {
      auto* in = static_cast<ast::PatternLikeExpr*>(e);
      auto* out = a.New<ast::PatternLikeExpr>();
      auto x = ConvExprNode(v, in->Expr);
      if (!x) return x;
      out->Expr = *x;
      auto p = ConvExprNode(v, in->Pattern);
      if (!p) return p;
      out->Pattern = *p;
      out->Not = in->Not;
      out->Escape = in->Escape;
      out->HasEscape = in->HasEscape;
      out->PatChars = in->PatChars;
      out->PatTypes = in->PatTypes;
      return out;
    }
    case ast::kVariableExpr: {
      auto* in = static_cast<ast::VariableExpr*>(e);
      auto* out = a.New<ast::VariableExpr>();
      out->Name = in->Name;
      auto x = ConvExprNode(v, in->Value);
      if (!x) return x;
      out->Value = *x;
      return out;
    }
    case ast::kPriorExpr: {
      auto* in = static_cast<ast::PriorExpr*>(e);
      auto* out = a.New<ast::PriorExpr>();
      if (in->Expr != nullptr) {
        auto c = ConvColumnNameExpr(v, in->Expr);
        if (!c) return std::unexpected(c.error());
        out->Expr = *c;
      }
      return out;
    }
    case ast::kTableNameExpr: {
      auto* out = a.New<ast::TableNameExpr>();
      auto t = ConvTableName(v, static_cast<ast::TableNameExpr*>(e)->Name);
      if (!t) return std::unexpected(t.error());
      out->Name = *t;
      return out;
    }
    case ast::kMaxValueExpr:
      return a.New<ast::MaxValueExpr>();
    case ast::kCursorExpr: {
      auto* in = static_cast<ast::CursorExpr*>(e);
      auto* out = a.New<ast::CursorExpr>();
      if (auto* s = cast::dyn_cast<ast::SelectStmt>(in->Select)) {
        auto c = ConvSelectStmt(v, s);
        if (!c) return std::unexpected(c.error());
        out->Select = *c;
      } else if (in->Select != nullptr) {
        return std::unexpected(NotSupport("暂不支持转换 CURSOR 表达式中的非 SELECT 查询"));
      }
      return out;
    }
    case ast::kValuesExpr: {
      auto* in = static_cast<ast::ValuesExpr*>(e);
      auto* out = a.New<ast::ValuesExpr>();
      if (in->Column != nullptr) {
        auto c = ConvColumnNameExpr(v, in->Column);
        if (!c) return std::unexpected(c.error());
        out->Column = *c;
      }
      return out;
    }
    default:
      return std::unexpected(NotSupport(std::string("表达式类型 ").append(TypeNameOf(e))));
  }
}

}  // namespace

Result<ast::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, ast::WindowSpec* in) {
  auto* out = v.A().New<ast::WindowSpec>();
  out->Name = common::CIStr{in->Name.O, common::LowerIn(v.A(), in->Name.O)};
  out->Ref = common::CIStr{in->Ref.O, common::LowerIn(v.A(), in->Ref.O)};
  auto p = ConvPartitionByClause(v, in->PartitionBy);
  if (!p) return std::unexpected(p.error());
  out->PartitionBy = *p;
  auto o = ConvOrderByClause(v, in->OrderBy);
  if (!o) return std::unexpected(o.error());
  out->OrderBy = *o;
  // The frame changes what the window computes, so it is kept.
  out->Frame = in->Frame;
  out->OnlyAlias = in->OnlyAlias;
  return out;
}

Result<cast::ExprNode*> ConvExprNode(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (cast::isa<cast::ValueExpr>(e)) return ConvValueExpr(v, e);
  if (auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e)) return up(ConvColumnNameExpr(v, c));
  // Parentheses nest as deep as the parser allows: they recurse here, through
  // this small frame only.
  if (auto* p = cast::dyn_cast<ast::ParenthesesExpr>(e)) {
    auto x = ConvExprNode(v, p->Expr);
    if (!x) return x;
    // A concatenation comes back in parentheses of its own: (a || b) keeps
    // one pair, so that a converted text converts to itself.
    auto* b = cast::dyn_cast<ast::BinaryOperationExpr>(p->Expr);
    if (b != nullptr && b->Op == opcode::Pipes && cast::isa<ast::ParenthesesExpr>(*x)) return x;
    auto* out = v.A().New<ast::ParenthesesExpr>();
    out->Expr = *x;
    return out;
  }
  if (cast::TreeOf(e->Kind()) == cast::TreeId::Oracle) return convOracle(v, e);
  return std::unexpected(NotSupport(std::string("表达式类型 ").append(TypeNameOf(e))));
}

Result<cast::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (auto* p = cast::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    auto* out = static_cast<valueop::ParamMarkerExpr*>(cast::NewParamMarkerExpr(v.A(), p->Offset));
    out->Order = p->Order;
    out->Value = p->Value;
    return out;
  }
  auto* src = cast::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr)
    return std::unexpected(NotSupport(std::string("表达式类型 ").append(TypeNameOf(e))));
  valueop::Value val = src->GetValue();
  const FieldType& tp = src->GetType();
  uint8_t code = tp.Array ? common::dbbase::TypeJSON : tp.GetType();
  if (code == common::dbbase::TypeBoolean && src->datum.Kind() == valueop::KindInt64 &&
      (src->datum.GetInt64() == 0 || src->datum.GetInt64() == 1)) {
    val = valueop::Value(src->datum.GetInt64() == 1);
  } else if (src->datum.Kind() == valueop::KindMysqlDecimal) {
    const valueop::MyDecimal* m = src->datum.GetMysqlDecimal();
    auto d = m == nullptr
                 ? Result<valueop::MyDecimal*>(std::unexpected(common::errors::New("no decimal")))
                 : cast::NewDecimal(v.A(), m->ToString());
    if (!d) {
      return std::unexpected(
          NotSupport("暂不支持转换 MyDecimal 字面量，建议：先在源端转成标准数字/字符串再执行迁移"));
    }
    val = valueop::Value(*d);
  }
  return cast::NewValueExpr(v.A(), val, "utf8mb4", "utf8mb4_bin");
}

cast::ColumnName* ConvColumnName(FuncConverterVisitor& v, cast::ColumnName* n) {
  if (n == nullptr) return nullptr;
  if (v.RemoveColumnsDoubleQuoted) {
    common::CIStrPro name = n->Name.Get();
    name.DoubleQuoted = false;
    n->Name = name;
  }
  auto* out = v.A().New<cast::ColumnName>();
  out->Schema = n->Schema;
  out->Table = n->Table;
  out->Name = n->Name;
  out->BracketsPlus = n->BracketsPlus;
  return out;
}

Result<cast::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, cast::ColumnNameExpr* e) {
  auto* out = v.A().New<cast::ColumnNameExpr>();
  out->Name = ConvColumnName(v, e->Name);
  auto r = ConvResultField(v, e->Refer);
  if (!r) return std::unexpected(r.error());
  out->Refer = *r;
  return out;
}

Result<cast::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ast::BinaryOperationExpr* e) {
  auto* out = v.A().New<ast::BinaryOperationExpr>();
  out->Op = e->Op;
  auto l = ConvExprNode(v, e->L);
  if (!l) return l;
  out->L = *l;
  if (v.GaussOracle() && e->Op == opcode::Div && e->R != nullptr && guardedDivisor(e->R)) {
    auto* call = v.A().New<ast::FuncCallExpr>();
    call->Tp = ast::FuncCallExprTypeKeyword;
    call->Schema = common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
    call->FnName = common::CIStr{"null_if_zero", "null_if_zero"};
    call->Args.push_back(v.A(), e->R);
    auto r = ConvExprNode(v, call);
    if (!r) return r;
    out->R = *r;
    return out;
  }
  auto r = ConvExprNode(v, e->R);
  if (!r) return r;
  out->R = *r;
  return out;
}

Result<ast::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ast::FuncCallExpr* e) {
  auto r = v.InitConvHandle.FuncConv(v, e);
  if (!r) return std::unexpected(r.error());
  auto* f = cast::dyn_cast<ast::FuncCallExpr>(*r);
  if (f == nullptr) return std::unexpected(UnexpectedErr("函数转换结果不是函数调用"));
  return f;
}

Result<ast::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                      ast::AggregateFuncExpr* e) {
  auto* out = v.A().New<ast::AggregateFuncExpr>();
  if (Status st = convList(v, e->Args, out->Args); !st.ok()) return std::unexpected(st.error());
  out->F = e->F;
  out->Distinct = e->Distinct;
  out->WithinGroup = e->WithinGroup;
  out->Overflow = e->Overflow;
  out->OverflowTrancateWithoutCount = e->OverflowTrancateWithoutCount;
  out->OverflowTrancateEmptyIndicator = e->OverflowTrancateEmptyIndicator;
  auto o = ConvOrderByClause(v, e->Order);
  if (!o) return std::unexpected(o.error());
  out->Order = *o;
  if (e->Spec != nullptr && !e->Spec->IsEmpty()) {
    auto s = ConvWindowSpec(v, e->Spec);
    if (!s) return std::unexpected(s.error());
    // The position marks the window as written, so that an OVER () stays.
    (*s)->SetOriginTextPosition(e->Spec->OriginTextPosition());
    out->Spec = *s;
  }
  return out;
}

Result<ast::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ast::WindowFuncExpr* e) {
  auto* out = v.A().New<ast::WindowFuncExpr>();
  out->F = e->F;
  if (Status st = convList(v, e->Args, out->Args); !st.ok()) return std::unexpected(st.error());
  out->Distinct = e->Distinct;
  out->IgnoreNull = e->IgnoreNull;
  out->FromLast = e->FromLast;
  if (e->Spec != nullptr) {
    auto s = ConvWindowSpec(v, e->Spec);
    if (!s) return std::unexpected(s.error());
    out->Spec = *s;
  }
  return out;
}

Result<ast::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ast::SubqueryExpr* e) {
  if (e == nullptr) return nullptr;
  auto* out = v.A().New<ast::SubqueryExpr>();
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(e->Query)) {
    auto c = ConvSelectStmt(v, s);
    if (!c) return std::unexpected(c.error());
    out->Query = *c;
  } else if (auto* so = cast::dyn_cast<ast::SetOprStmt>(e->Query)) {
    auto c = ConvSetOprStmt(v, so);
    if (!c) return std::unexpected(c.error());
    out->Query = *c;
  } else if (auto* u = cast::dyn_cast<ast::UpdateStmt>(e->Query)) {
    auto c = ConvUpdateStmt(v, u);
    if (!c) return std::unexpected(c.error());
    out->Query = *c;
  } else if (e->Query != nullptr) {
    return std::unexpected(NotSupport("暂不支持转换当前子查询类型，建议：改写为 SELECT 子查询"));
  }
  out->Evaluated = e->Evaluated;
  out->Correlated = e->Correlated;
  out->MultiRows = e->MultiRows;
  out->Exists = e->Exists;
  return out;
}

Result<ast::FuncCastExpr*> ConvFuncCastExpr(FuncConverterVisitor& v, ast::FuncCastExpr* e) {
  auto* out = v.A().New<ast::FuncCastExpr>();
  auto x = ConvExprNode(v, e->Expr);
  if (!x) return std::unexpected(x.error());
  out->Expr = *x;
  if (v.TargetCode() == constant::GAUSSDB_ORACLE) {
    auto scaled = visitor::TypeLenScaleChange(v.DbTxHandler, e->Tp);
    if (!scaled) return std::unexpected(scaled.error());
    e->Tp = *scaled;
  }
  auto t = ConvFieldType(v, e->Tp);
  if (!t) return std::unexpected(t.error());
  out->Tp = *t;
  out->FunctionType = e->FunctionType;
  out->ExplicitCharSet = e->ExplicitCharSet;
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
