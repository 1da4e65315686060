// Expression conversion: one converter per node kind; function calls,
// aggregates, window functions, column references and || through the
// FuncConv strategy.
#include <string>

#include "common/ast/chain_stack.h"
#include "common/ast/hooks.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/literals.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace valueop = common::valueop;
namespace oraop = oracle_parser::opcode;
namespace myop = my::opcode;

namespace {

constexpr std::string_view kCurrentTimestampDays =
    "不支持 CURRENT_TIMESTAMP 加减天数,建议：改用日期函数计算.";

// A LIKE pattern whose backslashes match themselves where a backslash
// escapes by default: a literal's are doubled, any other pattern is read
// through replace(p, '\\', '\\\\'). An escape clause cannot say "none" on
// every such target (MariaDB reads ESCAPE '' as the backslash).
cast::ExprNode* literalBackslashes(Arena& a, cast::ExprNode* pattern) {
  if (auto* lit = cast::dyn_cast<valueop::ValueExpr>(pattern)) {
    if (lit->datum.Kind() != valueop::KindString) return pattern;
    std::string_view text = lit->datum.b;
    if (text.find('\\') == std::string_view::npos) return pattern;
    std::string doubled;
    doubled.reserve(text.size() + 8);
    for (char c : text) {
      if (c == '\\') doubled.push_back('\\');
      doubled.push_back(c);
    }
    return common::convert::NewStringLiteral(a, doubled);
  }
  auto* call = a.New<my::FuncCallExpr>();
  call->Tp = my::FuncCallExprTypeKeyword;
  call->FnName = common::CIStr{"replace", "replace"};
  call->Args.push_back(a, pattern);
  call->Args.push_back(a, common::convert::NewStringLiteral(a, "\\"));
  call->Args.push_back(a, common::convert::NewStringLiteral(a, "\\\\"));
  return call;
}

constexpr std::string_view kMultiRow =
    "不支持多行条件。建议：若需表达多行逻辑关系，可将多行条件拆分为单行条件并使用逻辑运算符连接.";
constexpr std::string_view kRownumOps =
    "ROWNUM只支持[<=，<，=],建议：若需使用其他比较运算符（如 >、>=、BETWEEN "
    "等），可通过子查询先获取带 "
    "ROWNUM 的结果集，再在外层查询中使用所需运算符.";

Status countRownum(FuncConverterVisitor& v) {
  if (v.RownumCtx == nullptr) return Status();
  if (++v.RownumCtx->RownumCount > 1) return NotSupport(std::string(kMultiRow));
  return Status();
}

// The ROWNUM rules of one comparison; may rewrite the Oracle node.
Status rownumRules(FuncConverterVisitor& v, ora::BinaryOperationExpr* e) {
  if (IsRownumColumn(e->L)) {
    QUORIN_PASS(countRownum(v));
    if (e->Op != oraop::LE && e->Op != oraop::EQ && e->Op != oraop::LT) {
      return NotSupport(std::string(kRownumOps));
    }
  }
  if (IsRownumColumn(e->R)) {
    QUORIN_PASS(countRownum(v));
    e->OracleRowNum = true;
    switch (e->Op) {
      case oraop::GE:
        e->Op = oraop::LE;
        break;
      case oraop::EQ:
        break;
      case oraop::GT:
        e->Op = oraop::LT;
        break;
      default:
        return NotSupport(std::string(kRownumOps));
    }
    std::swap(e->L, e->R);
  }
  return Status();
}

// The output operation of e over its converted left operand.
Result<cast::ExprNode*> finishBinary(FuncConverterVisitor& v, ora::BinaryOperationExpr* e,
                                     cast::ExprNode* left) {
  Arena& a = v.A();
  QUORIN_TRY(cast::ExprNode * right, ConvExprNode(v, e->R));
  auto* call = cast::dyn_cast<my::FuncCallExpr>(left);
  if (call != nullptr && call->FnName.L == "current_timestamp" &&
      (e->Op == oraop::Plus || e->Op == oraop::Minus)) {
    // A number added to a time is a number there, not a day later.
    if (!v.Target().CurrentTimestampDayArithmetic) {
      return std::unexpected(NotSupport(std::string(kCurrentTimestampDays)));
    }
    std::string_view name = e->Op == oraop::Plus ? "date_add" : "date_sub";
    auto* out = a.New<my::FuncCallExpr>();
    out->Tp = my::FuncCallExprTypeKeyword;
    out->FnName = common::CIStr{name, name};
    auto* unit = a.New<my::TimeUnitExpr>();
    unit->Unit = my::TimeUnitDay;
    out->Args.push_back(a, left);
    out->Args.push_back(a, right);
    out->Args.push_back(a, unit);
    return out;
  }
  auto* out = a.New<my::BinaryOperationExpr>();
  out->Op = static_cast<myop::Op>(e->Op);
  out->L = left;
  out->R = right;
  return out;
}

struct OracleExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(ora)
};
struct MysqlExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(my)
};
using SameShape = common::convert::SameShapeExprs<OracleExprRow, MysqlExprRow>;

// Inlined into ConvExprNode, so that a nesting level costs one frame.
[[gnu::always_inline]] inline Result<cast::ExprNode*> convOracle(FuncConverterVisitor& v,
                                                                 cast::ExprNode* e) {
  Arena& a = v.A();
  switch (e->Kind() & 0x0FFF) {
    case ora::kFuncCallExpr:
    case ora::kAggregateFuncExpr:
    case ora::kWindowFuncExpr:
      return v.InitConvHandle->FuncConv(v, e);
    case ora::kBinaryOperationExpr: {
      auto* b = static_cast<ora::BinaryOperationExpr*>(e);
      if (b->Op == oraop::Pipes) return v.InitConvHandle->FuncConv(v, e);
      return ConvBinaryOperationExpr(v, b);
    }
    case ora::kSubqueryExpr:
      return ConvSubqueryExpr(v, static_cast<ora::SubqueryExpr*>(e));
    case ora::kPatternInExpr: {
      auto* in = static_cast<ora::PatternInExpr*>(e);
      if (auto* sub = cast::dyn_cast<ora::SubqueryExpr>(in->Sel)) {
        if (auto* sel = cast::dyn_cast<ora::SelectStmt>(sub->Query)) {
          sub->Query = buildNewSelectStmtForSubQueryInWhereClause(a, sel);
        }
      }
      return SameShape::Whole<my::PatternInExpr>(v, in);
    }
    case ora::kPatternLikeExpr: {
      auto* in = static_cast<ora::PatternLikeExpr*>(e);
      QUORIN_TRY(auto* out, SameShape::PatternLike(v, in));
      out->Escape = in->Escape;
      out->HasEscape = in->HasEscape;
      // Oracle has no default escape character.
      if (!in->HasEscape && v.Target().LikeBackslashEscape) {
        out->Pattern = literalBackslashes(a, out->Pattern);
      }
      return out;
    }
    case ora::kValuesExpr:
      return SameShape::Whole<my::ValuesExpr>(v, static_cast<ora::ValuesExpr*>(e));
    case ora::kFuncCastExpr: {
      auto* in = static_cast<ora::FuncCastExpr*>(e);
      auto* out = a.New<my::FuncCastExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      QUORIN_TRY(out->Tp, ConvCastType(v, in->Tp));
      out->FunctionType = static_cast<my::CastFunctionType>(in->FunctionType);
      out->ExplicitCharSet = in->ExplicitCharSet;
      return out;
    }
    default:
      return SameShape::Convert(v, e, [](cast::ExprNode* x) { return UnsupportedExprType(x); });
  }
}

}  // namespace

Error NotConvertedYet(std::string_view what) {
  return NotSupport(std::string("暂不支持将 ")
                        .append(what)
                        .append(" 转换到 MySQL 系列目标库,建议：改写该部分后再转换."));
}

Error UnsupportedExprType(const cast::Node* n) {
  std::string_view name = ora::TypeNameOf(n->Kind());
  if (name.empty()) name = my::TypeNameOf(n->Kind());
  return NotSupport(std::string("表达式类型 ").append(name));
}

Result<cast::ExprNode*> ConvExprNode(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (cast::isa<cast::ValueExpr>(e) || cast::isa<cast::ParamMarkerExpr>(e)) {
    return ConvValueExpr(v, e);
  }
  if (cast::isa<cast::ColumnNameExpr>(e)) return v.InitConvHandle->FuncConv(v, e);
  if (cast::TreeOf(e->Kind()) == cast::TreeId::Oracle) return convOracle(v, e);
  return std::unexpected(UnsupportedExprType(e));
}

Result<cast::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (auto* p = cast::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    return common::convert::CopyParamMarker(v.A(), *p);
  }
  auto* src = cast::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(e));
  return common::convert::CopyLiteral(v.A(), *src, src->GetValue(),
                                      "Not Support:ConvValueExpr MyDecimal");
}

cast::ColumnName* ConvColumnName(FuncConverterVisitor& v, cast::ColumnName* n) {
  return common::convert::CopyColumnName(v, n);
}

Result<cast::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, cast::ColumnNameExpr* e) {
  if (IsRownumColumn(e)) v.RownumSeen = true;
  auto* out = v.A().New<cast::ColumnNameExpr>();
  out->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(out->Refer, ConvResultField(v, e->Refer));
  return out;
}

Result<cast::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ora::BinaryOperationExpr* e) {
  // A left-deep chain (a + b + c ...) converts in a loop from its innermost
  // link out, so its length costs no stack.
  cast::ChainStack<ora::BinaryOperationExpr*> spine;
  for (ora::BinaryOperationExpr* cur = e;;) {
    QUORIN_PASS(rownumRules(v, cur));
    spine.push_back(cur);
    auto* l = cast::dyn_cast<ora::BinaryOperationExpr>(cur->L);
    if (l == nullptr || l->Op == oraop::Pipes) break;
    cur = l;
  }
  QUORIN_TRY(cast::ExprNode * left, ConvExprNode(v, spine.back()->L));
  for (std::size_t i = spine.size(); i-- > 0;) {
    QUORIN_TRY(left, finishBinary(v, spine[i], left));
  }
  return left;
}

Result<my::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                     ora::AggregateFuncExpr* e) {
  return SameShape::AggregateCall(v, e);
}

Result<my::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ora::WindowFuncExpr* e) {
  QUORIN_TRY(my::WindowFuncExpr * out, SameShape::WindowCall(v, e));
  if (ora::WindowSpec* in = e->Spec; in != nullptr) {
    // Dropping the frame would change what the window computes.
    if (in->Frame != nullptr) {
      return std::unexpected(
          NotSupport("不支持窗口的 ROWS/RANGE 子句，建议：去掉该子句或改用子查询"));
    }
    QUORIN_TRY(out->Spec, SameShape::Window(v, in));
  }
  return out;
}

Result<my::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ora::FuncCallExpr* e) {
  QUORIN_TRY(cast::ExprNode * r, v.InitConvHandle->FuncConv(v, e));
  auto* f = cast::dyn_cast<my::FuncCallExpr>(r);
  if (f == nullptr) {
    return std::unexpected(ConversionFailure(
        common::strfmt::Sprintf("不支持 CALL %s，建议：过程名不要与内置函数同名", e->FnName.O)));
  }
  return f;
}

Result<my::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ora::SubqueryExpr* e) {
  return SameShape::Subquery(v, e, "当前子查询语句,建议：检查子查询是否符合数据库规范.");
}

Result<cast::ResultField*> ConvResultField(FuncConverterVisitor& v, cast::ResultField* f) {
  if (f == nullptr) return nullptr;
  auto* out = v.A().New<cast::ResultField>();
  out->ColumnAsName = f->ColumnAsName;
  out->TableAsName = f->TableAsName;
  out->TableNoneAsName = f->TableNoneAsName;
  out->DBName = f->DBName;
  QUORIN_TRY(out->Expr, ConvExprNode(v, f->Expr));
  if (f->TableName != nullptr) out->TableName = ConvTableName(v, f->TableName);
  return out;
}

Result<cast::Node*> ConvResultSetNode(FuncConverterVisitor& v, cast::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  auto up = [](auto r) -> Result<cast::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<cast::Node*>(*r);
  };
  if (auto* s = cast::dyn_cast<ora::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = cast::dyn_cast<ora::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* t = cast::dyn_cast<cast::TableName>(n)) return ConvTableName(v, t);
  if (auto* j = cast::dyn_cast<ora::Join>(n)) return up(ConvJoin(v, j));
  if (auto* s = cast::dyn_cast<ora::SelectStmt>(n)) return up(ConvSelectStmt(v, s));
  if (auto* t = cast::dyn_cast<ora::TableSource>(n)) return up(ConvTableSource(v, t));
  return std::unexpected(NotSupport("ConvResultSetNode"));
}

ora::SelectStmt* buildNewSelectStmtForSubQueryInWhereClause(Arena& a, ora::SelectStmt* s) {
  auto* field = a.New<ora::SelectField>();
  field->WildCard = a.New<ora::WildCardField>();
  auto* fields = a.New<ora::FieldList>();
  fields->Fields.push_back(a, field);
  auto* ts = a.New<ora::TableSource>();
  ts->Source = s;
  ts->AsName = common::NewCIStrPro(a, "quosub", false);
  auto* join = a.New<ora::Join>();
  join->Left = ts;
  auto* from = a.New<ora::TableRefsClause>();
  from->TableRefs = join;
  auto* out = a.New<ora::SelectStmt>();
  out->Kind = ora::SelectStmtKindSelect;
  out->SelectStmtOpts = a.New<ora::SelectStmtOpts>();
  out->Fields = fields;
  out->From = from;
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
