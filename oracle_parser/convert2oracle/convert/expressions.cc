// Expression conversion: one converter per node kind, function calls,
// binary operations, INTERVAL literals and aggregates through the FuncConv
// slot of the target's handler set.
#include <cstdlib>
#include <string>
#include <vector>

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
    QUORIN_TRY(auto c, ConvExprNode(v, e));
    out.push_back(v.A(), c);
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
        QUORIN_TRY(*dst, ConvExprNode(v, src));
      }
      out->Not = in->Not;
      return out;
    }
    case ast::kCaseExpr: {
      auto* in = static_cast<ast::CaseExpr*>(e);
      auto* out = a.New<ast::CaseExpr>();
      QUORIN_TRY(out->Value, ConvExprNode(v, in->Value));
      for (ast::WhenClause* w : in->WhenClauses) {
        auto* nw = a.New<ast::WhenClause>();
        QUORIN_TRY(nw->Expr, ConvExprNode(v, w->Expr));
        QUORIN_TRY(nw->Result, ConvExprNode(v, w->Result));
        out->WhenClauses.push_back(a, nw);
      }
      QUORIN_TRY(out->ElseClause, ConvExprNode(v, in->ElseClause));
      return out;
    }
    case ast::kIsNullExpr: {
      auto* in = static_cast<ast::IsNullExpr*>(e);
      auto* out = a.New<ast::IsNullExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      out->Not = in->Not;
      return out;
    }
    case ast::kIsTruthExpr: {
      auto* in = static_cast<ast::IsTruthExpr*>(e);
      auto* out = a.New<ast::IsTruthExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      out->Not = in->Not;
      out->True = in->True;
      return out;
    }
    case ast::kSetCollationExpr: {
      auto* in = static_cast<ast::SetCollationExpr*>(e);
      auto* out = a.New<ast::SetCollationExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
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
      QUORIN_TRY(out->Sel, ConvExprNode(v, in->Sel));
      out->Not = in->Not;
      return out;
    }
    case ast::kCompareSubqueryExpr: {
      auto* in = static_cast<ast::CompareSubqueryExpr*>(e);
      auto* out = a.New<ast::CompareSubqueryExpr>();
      QUORIN_TRY(out->L, ConvExprNode(v, in->L));
      QUORIN_TRY(out->R, ConvExprNode(v, in->R));
      out->All = in->All;
      out->Op = in->Op;
      return out;
    }
    case ast::kUnaryOperationExpr: {
      auto* in = static_cast<ast::UnaryOperationExpr*>(e);
      auto* out = a.New<ast::UnaryOperationExpr>();
      out->Op = in->Op;
      QUORIN_TRY(out->V, ConvExprNode(v, in->V));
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
      QUORIN_TRY(out->P, ConvExprNode(v, in->P));
      QUORIN_TRY(out->Refer, ConvResultField(v, in->Refer));
      return out;
    }
    case ast::kPatternInExpr: {
      auto* in = static_cast<ast::PatternInExpr*>(e);
      auto* out = a.New<ast::PatternInExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      QUORIN_PASS(convList(v, in->List, out->List));
      out->Not = in->Not;
      QUORIN_TRY(out->Sel, ConvExprNode(v, in->Sel));
      return out;
    }
    case ast::kRowExpr: {
      auto* in = static_cast<ast::RowExpr*>(e);
      auto* out = a.New<ast::RowExpr>();
      QUORIN_PASS(convList(v, in->Values, out->Values));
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
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      QUORIN_TRY(out->Pattern, ConvExprNode(v, in->Pattern));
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
      QUORIN_TRY(out->Value, ConvExprNode(v, in->Value));
      return out;
    }
    case ast::kPriorExpr: {
      auto* in = static_cast<ast::PriorExpr*>(e);
      auto* out = a.New<ast::PriorExpr>();
      if (in->Expr != nullptr) {
        QUORIN_TRY(out->Expr, ConvColumnNameExpr(v, in->Expr));
      }
      return out;
    }
    case ast::kTableNameExpr: {
      auto* out = a.New<ast::TableNameExpr>();
      QUORIN_TRY(out->Name, ConvTableName(v, static_cast<ast::TableNameExpr*>(e)->Name));
      return out;
    }
    case ast::kMaxValueExpr:
      return a.New<ast::MaxValueExpr>();
    case ast::kCursorExpr: {
      auto* in = static_cast<ast::CursorExpr*>(e);
      auto* out = a.New<ast::CursorExpr>();
      if (auto* s = cast::dyn_cast<ast::SelectStmt>(in->Select)) {
        QUORIN_TRY(out->Select, ConvSelectStmt(v, s));
      } else if (in->Select != nullptr) {
        return std::unexpected(NotSupport("暂不支持转换 CURSOR 表达式中的非 SELECT 查询"));
      }
      return out;
    }
    case ast::kValuesExpr: {
      auto* in = static_cast<ast::ValuesExpr*>(e);
      auto* out = a.New<ast::ValuesExpr>();
      if (in->Column != nullptr) {
        QUORIN_TRY(out->Column, ConvColumnNameExpr(v, in->Column));
      }
      return out;
    }
    default:
      return std::unexpected(UnsupportedExprType(" ", e));
  }
}

}  // namespace

Result<ast::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, ast::WindowSpec* in) {
  auto* out = v.A().New<ast::WindowSpec>();
  out->Name = common::CIStr{in->Name.O, common::LowerIn(v.A(), in->Name.O)};
  out->Ref = common::CIStr{in->Ref.O, common::LowerIn(v.A(), in->Ref.O)};
  QUORIN_TRY(out->PartitionBy, ConvPartitionByClause(v, in->PartitionBy));
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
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
  return std::unexpected(UnsupportedExprType(" ", e));
}

Result<cast::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (auto* p = cast::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    auto* out = static_cast<valueop::ParamMarkerExpr*>(cast::NewParamMarkerExpr(v.A(), p->Offset));
    out->Order = p->Order;
    out->Value = p->Value;
    return out;
  }
  auto* src = cast::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(" ", e));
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
  QUORIN_TRY(out->Refer, ConvResultField(v, e->Refer));
  return out;
}

namespace {

// The link below e of a left-deep chain of e's operator; null where the chain ends.
ast::BinaryOperationExpr* sameOpLeft(ast::BinaryOperationExpr* e) {
  auto* l = cast::dyn_cast<ast::BinaryOperationExpr>(e->L);
  return l != nullptr && l->Op == e->Op ? l : nullptr;
}

// The converted left operand of e. Below e, a chain of its operator converts
// in a loop from the innermost link out, each link through ConvExprNode as
// it would recurse, with its left operand handed over already converted.
Result<cast::ExprNode*> convChainLeft(FuncConverterVisitor& v, ast::BinaryOperationExpr* e) {
  if (v.ChainLeftSource != nullptr && v.ChainLeftSource == e->L) {
    v.ChainLeftSource = nullptr;
    return v.ChainLeft;
  }
  if (sameOpLeft(e) == nullptr) return ConvExprNode(v, e->L);
  cast::ChainStack<ast::BinaryOperationExpr*> links;
  for (ast::BinaryOperationExpr* l = sameOpLeft(e); l != nullptr; l = sameOpLeft(l)) {
    links.push_back(l);
  }
  cast::ExprNode* conv = nullptr;
  for (std::size_t i = links.size(); i-- > 0;) {
    if (i + 1 < links.size()) {
      v.ChainLeftSource = links[i]->L;
      v.ChainLeft = conv;
    }
    auto r = ConvExprNode(v, links[i]);
    v.ChainLeftSource = nullptr;
    if (!r) return r;
    conv = *r;
  }
  return conv;
}

}  // namespace

Result<cast::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ast::BinaryOperationExpr* e) {
  auto* out = v.A().New<ast::BinaryOperationExpr>();
  out->Op = e->Op;
  QUORIN_TRY(out->L, convChainLeft(v, e));
  if (v.Target().GaussDBOracleRewrites && e->Op == opcode::Div && e->R != nullptr &&
      guardedDivisor(e->R)) {
    auto* call = v.A().New<ast::FuncCallExpr>();
    call->Tp = ast::FuncCallExprTypeKeyword;
    call->Schema = common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
    call->FnName = common::CIStr{"null_if_zero", "null_if_zero"};
    call->Args.push_back(v.A(), e->R);
    QUORIN_TRY(out->R, ConvExprNode(v, call));
    return out;
  }
  QUORIN_TRY(out->R, ConvExprNode(v, e->R));
  return out;
}

Result<ast::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ast::FuncCallExpr* e) {
  QUORIN_TRY(auto r, v.InitConvHandle.FuncConv(v, e));
  auto* f = cast::dyn_cast<ast::FuncCallExpr>(r);
  if (f == nullptr) return std::unexpected(UnexpectedErr("函数转换结果不是函数调用"));
  return f;
}

Result<ast::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                      ast::AggregateFuncExpr* e) {
  auto* out = v.A().New<ast::AggregateFuncExpr>();
  QUORIN_PASS(convList(v, e->Args, out->Args));
  out->F = e->F;
  out->Distinct = e->Distinct;
  out->WithinGroup = e->WithinGroup;
  out->Overflow = e->Overflow;
  out->OverflowTrancateWithoutCount = e->OverflowTrancateWithoutCount;
  out->OverflowTrancateEmptyIndicator = e->OverflowTrancateEmptyIndicator;
  QUORIN_TRY(out->Order, ConvOrderByClause(v, e->Order));
  if (e->Spec != nullptr && !e->Spec->IsEmpty()) {
    QUORIN_TRY(auto s, ConvWindowSpec(v, e->Spec));
    // The position marks the window as written, so that an OVER () stays.
    s->SetOriginTextPosition(e->Spec->OriginTextPosition());
    out->Spec = s;
  }
  return out;
}

Result<ast::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ast::WindowFuncExpr* e) {
  auto* out = v.A().New<ast::WindowFuncExpr>();
  out->F = e->F;
  QUORIN_PASS(convList(v, e->Args, out->Args));
  out->Distinct = e->Distinct;
  out->IgnoreNull = e->IgnoreNull;
  out->FromLast = e->FromLast;
  if (e->Spec != nullptr) {
    QUORIN_TRY(out->Spec, ConvWindowSpec(v, e->Spec));
  }
  return out;
}

Result<ast::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ast::SubqueryExpr* e) {
  if (e == nullptr) return nullptr;
  auto* out = v.A().New<ast::SubqueryExpr>();
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(e->Query)) {
    QUORIN_TRY(out->Query, ConvSelectStmt(v, s));
  } else if (auto* so = cast::dyn_cast<ast::SetOprStmt>(e->Query)) {
    QUORIN_TRY(out->Query, ConvSetOprStmt(v, so));
  } else if (auto* u = cast::dyn_cast<ast::UpdateStmt>(e->Query)) {
    QUORIN_TRY(out->Query, ConvUpdateStmt(v, u));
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
  QUORIN_TRY(out->Expr, ConvExprNode(v, e->Expr));
  if (v.Target().ScalesTypeLengths) {
    QUORIN_TRY(e->Tp, visitor::TypeLenScaleChange(visitor::LengthScaleRowOf(v.Target(), v.Source()),
                                                  v.DbTxHandler, e->Tp));
  }
  QUORIN_TRY(out->Tp, ConvFieldType(v, e->Tp));
  out->FunctionType = e->FunctionType;
  out->ExplicitCharSet = e->ExplicitCharSet;
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
