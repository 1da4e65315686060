// Expression conversion: one converter per node kind, function calls,
// binary operations, INTERVAL literals and aggregates through the FuncConv
// slot of the target's handler set.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/convert/chain.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;

namespace {

// The charset and collation of the literals CopyLiteral makes.
constexpr std::string_view kLiteralCharset = "utf8mb4";
constexpr std::string_view kLiteralCollation = "utf8mb4_bin";

// A literal that its copy would repeat: no projection offset or flags, and
// the datum and record (tp) a new literal of its value gets.
bool literalAsWritten(const valueop::ValueExpr& src, const FieldType& tp) {
  return src.GetProjectionOffset() == -1 && src.GetFlag() == 0 &&
         valueop::IsDefaultLiteral(src.datum, tp, kLiteralCharset, kLiteralCollation);
}

// Whether ConvColumnName's copy of n would repeat it part for part (the copy
// leaves out EXCLUDED; the GaussDB rewrites change columns in place).
bool columnAsWritten(FuncConverterVisitor& v, const core::ColumnName* n) {
  return n != nullptr && !n->Excluded && !v.RemoveColumnsDoubleQuoted &&
         !v.Target().NodesChangedInPlace;
}

// Whether ConvColumnNameExpr keeps the reference e as it is.
bool referenceAsWritten(FuncConverterVisitor& v, const core::ColumnNameExpr* e) {
  return e->Refer == nullptr && columnAsWritten(v, e->Name);
}

// ConvColumnNameExpr of a reference it does not keep: a copy.
[[gnu::noinline]] Result<core::ColumnNameExpr*> copyColumnNameExpr(FuncConverterVisitor& v,
                                                                   core::ColumnNameExpr* e) {
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(out->Refer, ConvResultField(v, e->Refer));
  return out;
}

Result<core::ExprNode*> viaSlot(FuncConverterVisitor& v, core::ExprNode* e) {
  return v.InitConvHandle->FuncConv(v, e);
}

// Whether a divisor is guarded with null_if_zero on the GaussDB Oracle targets.
bool guardedDivisor(core::ExprNode* r) {
  // A divisor guarded already (a converted text converted again).
  if (auto* f = core::dyn_cast<ast::FuncCallExpr>(r);
      f != nullptr && f->FnName.L == "null_if_zero") {
    return false;
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>(r);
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

struct OracleExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(ast)
};
using SameShape = common::convert::SameShapeExprs<OracleExprRow, OracleExprRow>;

// The failures of ConvExprNode, made out of its frame.
[[gnu::noinline]] Result<core::ExprNode*> depthFailure() {
  return std::unexpected(common::StackDepthError());
}
[[gnu::noinline]] Result<core::ExprNode*> unsupportedExpr(core::ExprNode* e) {
  return std::unexpected(UnsupportedExprType(" ", e));
}

// Inlined into convNode, so that a nesting level costs one frame.
[[gnu::always_inline]] inline Result<core::ExprNode*> convOracle(FuncConverterVisitor& v,
                                                                 core::ExprNode* e) {
  Arena& a = v.A();
  switch (e->Kind() & 0x0FFF) {
    case ast::kFuncCallExpr:
    case ast::kBinaryOperationExpr:
    case ast::kAggregateFuncExpr:
    case ast::kIntervalFuncCallExpr:
      return viaSlot(v, e);
    case ast::kSubqueryExpr:
      return ConvSubqueryExpr(v, static_cast<ast::SubqueryExpr*>(e));
    case ast::kWindowFuncExpr:
      return ConvWindowFuncExpr(v, static_cast<ast::WindowFuncExpr*>(e));
    case ast::kFuncCastExpr:
      return ConvFuncCastExpr(v, static_cast<ast::FuncCastExpr*>(e));
    case ast::kPatternLikeExpr: {
      auto* in = static_cast<ast::PatternLikeExpr*>(e);
      QUORIN_TRY(auto* out, SameShape::PatternLike(v, in));
      out->Escape = in->Escape;
      out->HasEscape = in->HasEscape;
      return out;
    }
    case ast::kPriorExpr:
      return SameShape::Whole<ast::PriorExpr>(v, static_cast<ast::PriorExpr*>(e));
    case ast::kTableNameExpr:
      return SameShape::Whole<ast::TableNameExpr>(v, static_cast<ast::TableNameExpr*>(e));
    case ast::kValuesExpr:
      return SameShape::Whole<ast::ValuesExpr>(v, static_cast<ast::ValuesExpr*>(e));
    case ast::kCursorExpr: {
      auto* in = static_cast<ast::CursorExpr*>(e);
      auto* out = a.New<ast::CursorExpr>();
      if (auto* s = core::dyn_cast<ast::SelectStmt>(in->Select)) {
        QUORIN_TRY(out->Select, ConvSelectStmt(v, s));
      } else if (in->Select != nullptr) {
        return std::unexpected(NotSupport("暂不支持转换 CURSOR 表达式中的非 SELECT 查询"));
      }
      return out;
    }
    default:
      return SameShape::Convert(v, e,
                                [](core::ExprNode* x) { return UnsupportedExprType(" ", x); });
  }
}

}  // namespace

// The frame changes what the window computes, so it is kept.
Status RewriteWindow(FuncConverterVisitor&, ast::WindowSpec* in, ast::WindowSpec* out) {
  out->Frame = in->Frame;
  return Status();
}

Result<ast::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, ast::WindowSpec* in) {
  return Clauses::Window(v, in);
}

namespace {

// A literal, a column reference or nothing: converts without a frame of
// convNode.
bool leaf(const core::ExprNode* e) {
  return e == nullptr || core::isa<core::ValueExpr>(e) || core::isa<core::ColumnNameExpr>(e);
}

// A binary operation of two leaves converts through a few frames only (the
// parts of a column reference convert through ConvExprNode, which tests the
// stack again): it takes no stack test of its own.
bool leafOperands(const core::ExprNode* e) {
  auto* b = core::dyn_cast<ast::BinaryOperationExpr>(e);
  return b != nullptr && leaf(b->L) && leaf(b->R);
}

// ConvExprNode past its literals and unchanged column references: out of
// line, so that those take no frame of its size.
[[gnu::noinline]] Result<core::ExprNode*> convNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (!leafOperands(e) && common::StackRunsShort()) return depthFailure();
  // Parentheses nest as deep as the parser allows: they recurse here, through
  // this small frame only.
  if (auto* p = core::dyn_cast<ast::ParenthesesExpr>(e)) {
    auto x = ConvExprNode(v, p->Expr);
    if (!x) return x;
    // A concatenation comes back in parentheses of its own: (a || b) keeps
    // one pair, so that a converted text converts to itself.
    auto* b = core::dyn_cast<ast::BinaryOperationExpr>(p->Expr);
    if (b != nullptr && b->Op == opcode::Pipes && core::isa<ast::ParenthesesExpr>(*x)) return x;
    auto* out = v.A().New<ast::ParenthesesExpr>();
    out->Expr = *x;
    return out;
  }
  if (core::TreeOf(e->Kind()) == core::TreeId::Oracle) return convOracle(v, e);
  return unsupportedExpr(e);
}

}  // namespace

// Literals and column references take no stack test: a literal converts
// without recursion, and the parts of a column reference convert through
// here again.
Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (core::isa<core::ValueExpr>(e)) return ConvValueExpr(v, e);
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    if (referenceAsWritten(v, c)) return c;
    return copyColumnNameExpr(v, c);
  }
  return convNode(v, e);
}

namespace {

// Whether a literal of this record and datum is the boolean that converts to
// TRUE or FALSE.
bool booleanLiteral(const valueop::ValueExpr& src, const FieldType& tp) {
  uint8_t code = tp.Array ? common::dbbase::TypeJSON : tp.GetType();
  return code == common::dbbase::TypeBoolean && src.datum.Kind() == valueop::KindInt64 &&
         (src.datum.GetInt64() == 0 || src.datum.GetInt64() == 1);
}

// The other literals and the parameter markers: copies.
[[gnu::noinline]] Result<core::ExprNode*> copyValue(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    valueop::ParamMarkerExpr* out = common::convert::CopyParamMarker(v.A(), *p);
    out->Value = p->Value;
    return out;
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(" ", e));
  valueop::Value val = booleanLiteral(*src, src->GetType())
                           ? valueop::Value(src->datum.GetInt64() == 1)
                           : src->GetValue();
  return common::convert::CopyLiteral(
      v.A(), *src, val,
      "暂不支持转换 MyDecimal 字面量，建议：先在源端转成标准数字/字符串再执行迁移");
}

}  // namespace

// A literal its copy would repeat serves as it is.
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* src = core::dyn_cast<valueop::ValueExpr>(e)) {
    if (v.Target().NulInTextRefused && src->datum.Kind() == valueop::KindString &&
        src->datum.GetString().find('\0') != std::string_view::npos) {
      return std::unexpected(NotSupport(
          "字符串字面量中含有 NUL 字符，目标库的文本不能保存它，建议：去掉该字符或改用二进制类型"));
    }
    const FieldType& tp = src->GetType();
    if (!booleanLiteral(*src, tp) && literalAsWritten(*src, tp)) return src;
  }
  return copyValue(v, e);
}

core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  return common::convert::CopyMarkedColumnName(v, n);
}

void ConvInsertColumns(FuncConverterVisitor& v, const core::List<core::ColumnName*>& in,
                       core::List<core::ColumnName*>& out) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (core::ColumnName* c : in) {
    out.push_back(v.A(), columnAsWritten(v, c) ? c : ConvColumnName(v, c));
  }
}

Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  // A reference its copy would repeat part for part serves as it is.
  if (referenceAsWritten(v, e)) return e;
  return copyColumnNameExpr(v, e);
}

namespace {

ast::BinaryOperationExpr* newBinary(FuncConverterVisitor& v, opcode::Op op, core::ExprNode* l,
                                    core::ExprNode* r) {
  auto* out = v.A().New<ast::BinaryOperationExpr>();
  out->Op = op;
  out->L = l;
  out->R = r;
  return out;
}

// Whether the copy of e with its operands as they are would repeat it: no
// mark the copy leaves out, on a target whose later rewrites of the tree
// (outer joins, dictionary-view values) change no operation in place.
bool binaryAsWritten(FuncConverterVisitor& v, const ast::BinaryOperationExpr& e) {
  return !e.BracketsPlus && !e.OracleRowNum && e.GetFlag() == 0 &&
         !v.Target().NodesChangedInPlace && !v.Target().UpperDictionaryViewValues;
}

Result<core::ExprNode*> convChainLeft(FuncConverterVisitor& v, ast::BinaryOperationExpr* e) {
  return common::convert::ConvChainLeft(v, e,
                                        [&v](core::ExprNode* x) { return ConvExprNode(v, x); });
}

}  // namespace

Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ast::BinaryOperationExpr* e) {
  QUORIN_TRY(core::ExprNode * l, convChainLeft(v, e));
  core::ExprNode* r = e->R;
  const bool guarded =
      v.Target().DivisionGuarded && e->Op == opcode::Div && e->R != nullptr && guardedDivisor(e->R);
  if (guarded) {
    auto* call = v.A().New<ast::FuncCallExpr>();
    call->Tp = ast::FuncCallExprTypeKeyword;
    call->Schema = common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
    call->FnName = common::CIStr{"null_if_zero", "null_if_zero"};
    call->Args.push_back(v.A(), e->R);
    r = call;
  }
  QUORIN_TRY(r, ConvExprNode(v, r));
  if (!guarded && l == e->L && r == e->R && binaryAsWritten(v, *e)) return e;
  return newBinary(v, e->Op, l, r);
}

Result<ast::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ast::FuncCallExpr* e) {
  QUORIN_TRY(auto r, v.InitConvHandle->FuncConv(v, e));
  auto* f = core::dyn_cast<ast::FuncCallExpr>(r);
  if (f == nullptr) return std::unexpected(UnexpectedErr("函数转换结果不是函数调用"));
  return f;
}

Result<ast::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                      ast::AggregateFuncExpr* e) {
  QUORIN_TRY(ast::AggregateFuncExpr * out, SameShape::AggregateCall(v, e));
  out->WithinGroup = e->WithinGroup;
  out->Overflow = e->Overflow;
  out->OverflowTrancateWithoutCount = e->OverflowTrancateWithoutCount;
  out->OverflowTrancateEmptyIndicator = e->OverflowTrancateEmptyIndicator;
  if (e->Spec != nullptr && !e->Spec->IsEmpty()) {
    QUORIN_TRY(auto s, ConvWindowSpec(v, e->Spec));
    // The position marks the window as written, so that an OVER () stays.
    s->SetOriginTextPosition(e->Spec->OriginTextPosition());
    out->Spec = s;
  }
  return out;
}

Result<ast::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ast::WindowFuncExpr* e) {
  QUORIN_TRY(ast::WindowFuncExpr * out, SameShape::WindowCall(v, e));
  if (e->Spec != nullptr) {
    QUORIN_TRY(out->Spec, ConvWindowSpec(v, e->Spec));
  }
  return out;
}

Result<ast::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ast::SubqueryExpr* e) {
  return SameShape::Subquery(v, e, "暂不支持转换当前子查询类型，建议：改写为 SELECT 子查询",
                             [&v](core::Node* q) -> Result<core::Node*> {
                               auto* u = core::dyn_cast<ast::UpdateStmt>(q);
                               if (u == nullptr) return nullptr;
                               return ConvUpdateStmt(v, u);
                             });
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
