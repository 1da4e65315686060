// Expression conversion: one converter per node kind; function calls,
// aggregates, column references and || through the FuncConv strategy.
#include <string>

#include "common/ast/trees.h"
#include "common/convert/chain.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/func_call.h"
#include "common/convert/literals.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/builders.h"
#include "family/to_mysql/source.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace valueop = common::valueop;

namespace {

struct MysqlExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(mysql)
};
struct OutExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(mysql_out)
};
using SameShape = common::convert::SameShapeExprs<MysqlExprRow, OutExprRow>;

Result<core::ExprNode*> viaSlot(FuncConverterVisitor& v, core::ExprNode* e) {
  return v.InitConvHandle->FuncConv(v, e);
}

Result<mysql_out::FrameBound*> convFrameBound(FuncConverterVisitor& v, mysql::FrameBound* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<mysql_out::FrameBound>();
  o->Type = static_cast<decltype(o->Type)>(in->Type);
  o->UnBounded = in->UnBounded;
  QUORIN_TRY(o->Expr, ConvExprNode(v, in->Expr));
  o->Unit = static_cast<decltype(o->Unit)>(in->Unit);
  return o;
}

// The frame changes which rows a window reads: it is carried.
Result<mysql_out::FrameClause*> convFrame(FuncConverterVisitor& v, mysql::FrameClause* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<mysql_out::FrameClause>();
  o->Type = static_cast<decltype(o->Type)>(in->Type);
  QUORIN_TRY(o->Extent.Start, convFrameBound(v, in->Extent.Start));
  QUORIN_TRY(o->Extent.End, convFrameBound(v, in->Extent.End));
  return o;
}

Result<mysql_out::WindowSpec*> convWindowSpec(FuncConverterVisitor& v, mysql::WindowSpec* in) {
  QUORIN_TRY(mysql_out::WindowSpec * o, Clauses::Window(v, in));
  QUORIN_TRY(o->Frame, convFrame(v, in->Frame));
  o->SetOriginTextPosition(in->OriginTextPosition());
  return o;
}

[[gnu::noinline]] Result<core::ExprNode*> convNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (core::TreeOf(e->Kind()) != core::TreeId::MySql) {
    return std::unexpected(UnsupportedExprType(e));
  }
  switch (e->Kind()) {
    case mysql::FuncCallExpr::kKind:
    case mysql::AggregateFuncExpr::kKind:
    case mysql::WindowFuncExpr::kKind:
      return viaSlot(v, e);
    case mysql::BinaryOperationExpr::kKind: {
      auto* b = static_cast<mysql::BinaryOperationExpr*>(e);
      if (b->Op == mysql_op::Pipes) return viaSlot(v, e);
      return ConvBinaryOperationExpr(v, b);
    }
    case mysql::SubqueryExpr::kKind: {
      QUORIN_TRY(mysql_out::SubqueryExpr * s,
                 ConvSubqueryExpr(v, static_cast<mysql::SubqueryExpr*>(e)));
      return s;
    }
    case mysql::PatternInExpr::kKind: {
      auto* in = static_cast<mysql::PatternInExpr*>(e);
      // The target reads no LIMIT inside IN (SELECT ...): the subquery is
      // read through a derived table, unless it is correlated (a derived
      // table cannot read the outer query's tables).
      if (auto* sub = core::dyn_cast<mysql::SubqueryExpr>(in->Sel)) {
        auto* sel = core::dyn_cast<mysql::SelectStmt>(sub->Query);
        if (sel != nullptr &&
            !family::to_mysql::ReadsOuterTablesOf<SourceTree>(sel, v.OuterReads)) {
          sub->Query = BuildDerivedSelectForIn(v.A(), sel);
        }
      }
      return SameShape::Whole<mysql_out::PatternInExpr>(v, in);
    }
    case mysql::PatternLikeExpr::kKind: {
      auto* in = static_cast<mysql::PatternLikeExpr*>(e);
      QUORIN_TRY(mysql_out::PatternLikeExpr * o, SameShape::PatternLike(v, in));
      o->Escape = in->Escape;
      o->HasEscape = in->Escape != '\\';
      return o;
    }
    case mysql::PriorExpr::kKind:
      return std::unexpected(NotSupport("不支持 PRIOR 运算符，建议使用其他语法实现"));
    case mysql::ValuesExpr::kKind:
      return SameShape::Whole<mysql_out::ValuesExpr>(v, static_cast<mysql::ValuesExpr*>(e));
    case mysql::FuncCastExpr::kKind: {
      auto* in = static_cast<mysql::FuncCastExpr*>(e);
      auto* o = v.A().New<mysql_out::FuncCastExpr>();
      QUORIN_TRY(o->Expr, ConvExprNode(v, in->Expr));
      QUORIN_TRY(o->Tp, ConvCastType(v, in->Tp));
      o->FunctionType = static_cast<mysql_out::CastFunctionType>(in->FunctionType);
      o->ExplicitCharSet = in->ExplicitCharSet;
      return o;
    }
    default:
      return SameShape::Convert(v, e, [](core::ExprNode* x) { return UnsupportedExprType(x); });
  }
}

}  // namespace

mysql::SelectStmt* BuildDerivedSelectForIn(Arena& a, mysql::SelectStmt* s) {
  return family::to_mysql::DerivedSelectOver<SourceTree>(a, s);
}

Error UnsupportedExprType(const core::Node* n) {
  std::string_view name = n == nullptr ? "<nil>" : mysql::TypeNameOf(n->Kind());
  if (name.empty()) name = "ExprNode";
  return NotSupport(std::string("表达式类型 ").append(name).append("，建议使用其他表达式实现"));
}

Error NotConvertedYet(std::string_view what) {
  return NotSupport(std::string("暂不支持该转换: ").append(what));
}

bool IsRownumColumn(const core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->Table.O().empty() &&
         c->Name->Name.L() == "rownum";
}

Error RownumNotSupported(const FuncConverterVisitor& v) {
  return NotSupport(common::strfmt::Sprintf(
      "在目标转换语句[%s]中不支持 ROWNUM！建议使用其他语法实现", v.TargetDialect));
}

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (core::isa<core::ValueExpr>(e) || core::isa<core::ParamMarkerExpr>(e)) {
    return ConvValueExpr(v, e);
  }
  if (core::isa<core::ColumnNameExpr>(e)) return viaSlot(v, e);
  return convNode(v, e);
}

Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    valueop::ParamMarkerExpr* o = common::convert::CopyParamMarker(v.A(), *p);
    o->Value = p->Value;
    return o;
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(e));
  // A text keeps its character set: _binary'..' compares byte by byte.
  const std::string_view cs = src->GetType().GetCharset();
  if (src->datum.Kind() == valueop::KindString && !cs.empty() && cs != "utf8mb4") {
    return common::ast::NewValueExpr(v.A(), src->GetValue(), cs, src->GetType().GetCollate());
  }
  return common::convert::CopyLiteral(v.A(), *src, src->GetValue(), "ConvValueExpr MyDecimal");
}

core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  if (n == nullptr) return nullptr;
  auto* o = v.A().New<core::ColumnName>();
  o->Schema = n->Schema;
  o->Table = n->Table;
  o->Name = n->Name;
  if (v.InitConvHandle != nullptr && v.InitConvHandle->MergeRemovePrefix != nullptr) {
    v.InitConvHandle->MergeRemovePrefix(v, o);
  }
  return o;
}

Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  // ROWNUM is no column of the target, whatever the letter case.
  if (IsRownumColumn(e)) return std::unexpected(RownumNotSupported(v));
  // A (+) mark its query block's rewrite left has no join to become: without
  // it the outer join would read as an inner one.
  if (e->Name != nullptr && e->Name->BracketsPlus) {
    return std::unexpected(NotSupport(std::string(kPlusLeftOver)));
  }
  auto* o = v.A().New<core::ColumnNameExpr>();
  o->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(o->Refer, ConvResultField(v, e->Refer));
  return o;
}

Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f) {
  return common::convert::CopyResultField(v, f, ConvExprNode, ConvTableName);
}

namespace {

// The converted current time (CURRENT_TIMESTAMP, SYSDATE), through its
// parentheses; else null.
core::ExprNode* currentTime(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<mysql_out::ParenthesesExpr>(e)) e = p->Expr;
  auto* now = core::dyn_cast<mysql_out::FuncCallExpr>(e);
  return now != nullptr && now->FnName.L == "current_timestamp" ? e : nullptr;
}

// A number of days n as seconds: 86400 multiplies the dividend of every
// division in n, since MySQL's "/" keeps four decimals only (86400*1/24 is
// 3600, 1/24*86400 is 3599.9999).
core::ExprNode* daysAsSeconds(Arena& a, core::ExprNode* n) {
  common::CheckStackDepth();
  if (auto* p = core::dyn_cast<mysql_out::ParenthesesExpr>(n)) {
    auto* out = a.New<mysql_out::ParenthesesExpr>();
    out->Expr = daysAsSeconds(a, p->Expr);
    return out;
  }
  if (auto* b = core::dyn_cast<mysql_out::BinaryOperationExpr>(n)) {
    const bool sum = b->Op == mysql_op::Plus || b->Op == mysql_op::Minus;
    if (sum || b->Op == mysql_op::Div || b->Op == mysql_op::Mul) {
      auto* out = a.New<mysql_out::BinaryOperationExpr>();
      out->Op = b->Op;
      out->L = daysAsSeconds(a, b->L);
      out->R = sum ? daysAsSeconds(a, b->R) : b->R;
      return out;
    }
  }
  if (auto* u = core::dyn_cast<mysql_out::UnaryOperationExpr>(n);
      u != nullptr && u->Op == mysql_op::Minus) {
    auto* out = a.New<mysql_out::UnaryOperationExpr>();
    out->Op = u->Op;
    out->V = daysAsSeconds(a, u->V);
    return out;
  }
  auto* out = a.New<mysql_out::BinaryOperationExpr>();
  out->Op = mysql_op::Mul;
  out->L = common::convert::NewIntLiteral(a, 86400);
  out->R = n;
  if (!core::isa<core::ValueExpr>(n) && !core::isa<core::ColumnNameExpr>(n) &&
      !core::isa<mysql_out::FuncCallExpr>(n)) {
    auto* p = a.New<mysql_out::ParenthesesExpr>();
    p->Expr = n;
    out->R = p;
  }
  return out;
}

// now + n, n + now or now - n as Oracle reads them, n days from the time
// now: date_add(now, INTERVAL n SECOND) with n in seconds (a whole number
// literal stays n DAY); null for any other operation.
core::ExprNode* plusDays(Arena& a, mysql::BinaryOperationExpr* e, core::ExprNode* l,
                         core::ExprNode* r) {
  core::ExprNode* now = currentTime(l);
  core::ExprNode* n = r;
  if (now == nullptr && e->Op == mysql_op::Plus) {
    now = currentTime(r);
    n = l;
  }
  if (now == nullptr || currentTime(n) != nullptr ||
      (e->Op != mysql_op::Plus && e->Op != mysql_op::Minus)) {
    return nullptr;
  }
  auto* out = family::to_mysql::NewMyCall(a, e->Op == mysql_op::Plus ? "date_add" : "date_sub");
  auto* unit = a.New<mysql_out::TimeUnitExpr>();
  auto* lit = core::dyn_cast<valueop::ValueExpr>(n);
  const bool wholeDays = lit != nullptr && (lit->datum.Kind() == valueop::KindInt64 ||
                                            lit->datum.Kind() == valueop::KindUint64);
  unit->Unit = wholeDays ? mysql_out::TimeUnitDay : mysql_out::TimeUnitSecond;
  out->Args.push_back(a, now);
  out->Args.push_back(a, wholeDays ? n : daysAsSeconds(a, n));
  out->Args.push_back(a, unit);
  return out;
}

}  // namespace

Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                mysql::BinaryOperationExpr* e) {
  QUORIN_TRY(core::ExprNode * l, common::convert::ConvChainLeft(
                                     v, e, [&v](core::ExprNode* x) { return ConvExprNode(v, x); }));
  auto* o = v.A().New<mysql_out::BinaryOperationExpr>();
  o->Op = static_cast<decltype(o->Op)>(e->Op);
  o->L = l;
  QUORIN_TRY(o->R, ConvExprNode(v, e->R));
  if (v.Target().CurrentTimestampPlusDays) {
    if (core::ExprNode* days = plusDays(v.A(), e, l, o->R)) return days;
  }
  return o;
}

Result<mysql_out::FuncCallExpr*> CommonCopy(FuncConverterVisitor& v, mysql::FuncCallExpr* in) {
  Arena& a = v.A();
  QUORIN_TRY(mysql_out::FuncCallExpr * out,
             common::convert::CopyCall<mysql_out::FuncCallExpr>(
                 a, in, [&v](core::ExprNode* x) { return ConvExprNode(v, x); }));
  out->Tp = static_cast<mysql_out::FuncCallExprType>(in->Tp);
  out->Schema = in->Schema;
  return out;
}

Status CheckWindow(FuncConverterVisitor&, mysql::WindowSpec*) { return Status(); }
Status RewriteWindow(FuncConverterVisitor&, mysql::WindowSpec*, mysql_out::WindowSpec*) {
  return Status();
}

Result<mysql_out::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                            mysql::AggregateFuncExpr* e) {
  QUORIN_TRY(mysql_out::AggregateFuncExpr * o, SameShape::AggregateCall(v, e));
  if (e->Spec != nullptr && (!e->Spec->IsEmpty() || e->NoPartitionBy)) {
    QUORIN_TRY(o->Spec, convWindowSpec(v, e->Spec));
    // OVER () is a window over every row: it keeps its text.
    if (o->Spec->IsEmpty()) o->Spec->SetOriginTextPosition(1);
  }
  return o;
}

Result<mysql_out::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                      mysql::WindowFuncExpr* e) {
  QUORIN_TRY(mysql_out::WindowFuncExpr * o, SameShape::WindowCall(v, e));
  if (e->Spec != nullptr) {
    QUORIN_TRY(o->Spec, convWindowSpec(v, e->Spec));
  }
  return o;
}

Result<mysql_out::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, mysql::SubqueryExpr* e) {
  // A query block may become a set operation (ConvQueryBlock).
  if (auto* s = e == nullptr ? nullptr : core::dyn_cast<mysql::SelectStmt>(e->Query)) {
    auto* out = v.A().New<mysql_out::SubqueryExpr>();
    QUORIN_TRY(out->Query, ConvQueryBlock(v, s));
    out->Evaluated = e->Evaluated;
    out->Correlated = e->Correlated;
    out->MultiRows = e->MultiRows;
    out->Exists = e->Exists;
    return out;
  }
  return SameShape::Subquery(v, e, "当前子查询语句，建议：检查子查询是否符合数据库规范");
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
