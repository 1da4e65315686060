// Expression conversion: one converter per node kind of the MySQL tree into
// the Oracle tree; calls, aggregates, interval calls and binary operations
// through the FuncConv slot of the target's handler set.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/chain.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace valueop = common::valueop;

namespace {

struct MysqlExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(mysql)
};
struct OracleExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(oracle)
};
using SameShape = common::convert::SameShapeExprs<MysqlExprRow, OracleExprRow>;

Result<core::ExprNode*> emptyIn(FuncConverterVisitor& v, oracle::PatternInExpr* in);
bool isEmptyText(core::ExprNode* x);
oracle::IsNullExpr* isNullOf(Arena& a, core::ExprNode* x, bool negated);
Error emptyOnlyRefused(std::string_view form);

// Whether a divisor is guarded with null_if_zero: anything but a literal,
// and a literal whose value is zero.
bool guardedDivisor(core::ExprNode* r) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(r);
  if (lit == nullptr || core::isa<valueop::ParamMarkerExpr>(r)) return true;
  const valueop::Datum& d = lit->datum;
  auto zeroText = [](std::string s) {
    if (s.empty()) return false;
    char* end = nullptr;
    double x = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && x == 0;
  };
  switch (d.Kind()) {
    case valueop::KindInt64:
    case valueop::KindUint64:
      return d.GetInt64() == 0;
    case valueop::KindFloat32:
    case valueop::KindFloat64:
      return d.GetFloat64() == 0;
    case valueop::KindString:
      return zeroText(std::string(d.GetString()));
    case valueop::KindMysqlDecimal: {
      const valueop::MyDecimal* m = d.GetMysqlDecimal();
      return m != nullptr && zeroText(m->ToString());
    }
    default:
      return false;
  }
}

// Whether a literal of this record and datum is the boolean that converts to
// TRUE or FALSE.
bool booleanLiteral(const valueop::ValueExpr& src, const FieldType& tp) {
  return !tp.Array && tp.GetType() == common::dbbase::TypeBoolean &&
         src.datum.Kind() == valueop::KindInt64 &&
         (src.datum.GetInt64() == 0 || src.datum.GetInt64() == 1);
}

// MySQL escapes LIKE patterns with a backslash by default; a target whose
// LIKE has no default escape is told so, unless the pattern is a text
// without one.
bool likeEscapeWritten(FuncConverterVisitor& v, const mysql::PatternLikeExpr* in) {
  if (v.Target().LikeEscapesWithBackslash) return false;
  if (in->LikeEscape || in->Escape != '\\' || v.Target().LikeEscapeAlwaysWritten) return true;
  auto* lit = core::dyn_cast<valueop::ValueExpr>(in->Pattern);
  if (lit == nullptr || core::isa<valueop::ParamMarkerExpr>(in->Pattern) ||
      lit->datum.Kind() != valueop::KindString) {
    return true;
  }
  return lit->datum.GetString().find('\\') != std::string_view::npos;
}

[[gnu::noinline]] Result<core::ExprNode*> depthFailure() {
  return std::unexpected(common::StackDepthError());
}

Result<core::ExprNode*> viaSlot(FuncConverterVisitor& v, core::ExprNode* e) {
  return v.InitConvHandle->FuncConv(v, e);
}

// A date text compared with a column of a known date or timestamp type as
// that type's literal: Oracle reads a plain text by the session's format.
core::ExprNode* datedBy(FuncConverterVisitor& v, core::ExprNode* column, core::ExprNode* value) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(column);
  auto* text = core::dyn_cast<valueop::ValueExpr>(value);
  if (!v.Target().DateTextAsTypedLiteral || c == nullptr || c->Name == nullptr || text == nullptr ||
      core::isa<valueop::ParamMarkerExpr>(value) || text->datum.Kind() != valueop::KindString ||
      DateTextFormOf(text->datum.GetString()) == DateTextForm::None) {
    return value;
  }
  const std::string type = DateColumnType(v, *c->Name);
  return type.empty() ? value : TypedDateLiteral(v, type, value);
}

// The arguments of a call that reads them as text: a column the registry
// types as DATE or as NUMBER(p,s) with s > 0 reads through TO_CHAR in
// MySQL's form (2020-02-29, 120.50), not the target's (the session's date
// format, 120.5).
void mysqlTextForms(FuncConverterVisitor& v, core::List<core::ExprNode*>& args) {
  for (core::ExprNode*& x : args) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(x);
    if (c == nullptr || c->Name == nullptr) continue;
    const std::string type = DateColumnType(v, *c->Name);
    std::string model;
    if (type == "date") {
      model = "YYYY-MM-DD";
    } else if (type.starts_with("number(") || type.starts_with("decimal(") ||
               type.starts_with("numeric(")) {
      // number(p,s): FM, p-s-1 nines, 0, the point and s zeros.
      int p = 0;
      int sc = 0;
      if (std::sscanf(type.c_str() + type.find('(') + 1, "%d,%d", &p, &sc) != 2 || sc <= 0 ||
          p < sc || p > 38) {
        continue;
      }
      model = "FM" + std::string(static_cast<size_t>(std::max(p - sc - 1, 0)), '9') + "0." +
              std::string(static_cast<size_t>(sc), '0');
    } else {
      continue;
    }
    auto* f = v.A().New<mysql::FuncCallExpr>();
    f->FnName = common::CIStr{"to_char", "to_char"};
    f->Args.push_back(v.A(), x);
    f->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), v.A().CopyText(model)));
    x = f;
  }
}

// The TO_CHAR, TO_DATE or TO_TIMESTAMP of a MySQL format whose model names days, months
// or AM/PM writes and reads MySQL's English names, whatever the session's
// language.
void englishDateNames(FuncConverterVisitor& v, core::ExprNode* o) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(o);
  if (f == nullptr ||
      (f->FnName.L != "to_char" && f->FnName.L != "to_date" && f->FnName.L != "to_timestamp") ||
      f->Args.size() != 2) {
    return;
  }
  auto* model = core::dyn_cast<valueop::ValueExpr>(f->Args[1]);
  if (model == nullptr || core::isa<valueop::ParamMarkerExpr>(f->Args[1]) ||
      model->datum.Kind() != valueop::KindString) {
    return;
  }
  std::string bare;
  bool quoted = false;
  for (char c : model->datum.GetString()) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      bare.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  for (std::string_view name : {"DAY", "DY", "MON", "AM", "PM"}) {
    if (bare.find(name) != std::string::npos) {
      f->Args.push_back(v.A(),
                        common::convert::NewStringLiteral(v.A(), "NLS_DATE_LANGUAGE=ENGLISH"));
      return;
    }
  }
}

[[gnu::noinline]] Result<core::ExprNode*> convNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (common::StackRunsShort()) return depthFailure();
  if (core::isa<core::DummyExprNode>(e)) return e;
  if (core::TreeOf(e->Kind()) != core::TreeId::MySql) {
    return std::unexpected(UnsupportedExprType(e));
  }
  switch (e->Kind()) {
    case mysql::FuncCallExpr::kKind: {
      if (v.Target().TextFormsAsMysql) {
        auto* f = static_cast<mysql::FuncCallExpr*>(e);
        if (f->FnName.L == "concat" || f->FnName.L == "concat_ws") mysqlTextForms(v, f->Args);
      }
      QUORIN_TRY(core::ExprNode * o, viaSlot(v, e));
      const std::string_view name = static_cast<mysql::FuncCallExpr*>(e)->FnName.L;
      if (v.Target().DateNamesInEnglish &&
          (name == "date_format" || name == "time_format" || name == "str_to_date")) {
        englishDateNames(v, o);
      }
      return o;
    }
    case mysql::AggregateFuncExpr::kKind: {
      auto* f = static_cast<mysql::AggregateFuncExpr*>(e);
      if (v.Target().TextFormsAsMysql && common::ToLower(f->F) == "group_concat") {
        mysqlTextForms(v, f->Args);
      }
      return viaSlot(v, e);
    }
    case mysql::BinaryOperationExpr::kKind:
    case mysql::IntervalFuncCallExpr::kKind:
      return viaSlot(v, e);
    case mysql::WindowFuncExpr::kKind: {
      QUORIN_TRY(oracle::WindowFuncExpr * w,
                 ConvWindowFuncExpr(v, static_cast<mysql::WindowFuncExpr*>(e)));
      return w;
    }
    case mysql::FuncCastExpr::kKind:
      return ConvFuncCastExpr(v, static_cast<mysql::FuncCastExpr*>(e));
    case mysql::SubqueryExpr::kKind: {
      OpenClobScope(v);
      Result<oracle::SubqueryExpr*> s = ConvSubqueryExpr(v, static_cast<mysql::SubqueryExpr*>(e));
      CloseClobScope(v, nullptr);
      if (!s) return std::unexpected(s.error());
      return *s;
    }
    case mysql::PatternInExpr::kKind: {
      QUORIN_TRY(core::ExprNode * o, SameShape::Convert(v, e, [](core::ExprNode* x) {
                   return UnsupportedExprType(x);
                 }));
      if (auto* in = core::dyn_cast<oracle::PatternInExpr>(o)) {
        auto* src = static_cast<mysql::PatternInExpr*>(e);
        in->Expr = AsValue(v, src->Expr, in->Expr);
        for (std::size_t i = 0; i < in->List.size() && i < src->List.size(); i++) {
          in->List[i] = datedBy(v, in->Expr, AsValue(v, src->List[i], in->List[i]));
        }
        if (core::ExprNode* r = ClobIn(v, in)) return r;
        if (v.Target().EmptyTextComparesAsNull) {
          QUORIN_TRY(core::ExprNode * r, emptyIn(v, in));
          if (r != nullptr) return r;
        }
      }
      return o;
    }
    case mysql::PatternLikeExpr::kKind: {
      auto* in = static_cast<mysql::PatternLikeExpr*>(e);
      QUORIN_TRY(oracle::PatternLikeExpr * o, SameShape::PatternLike(v, in));
      o->Expr = AsTextValue(v, in->Expr, o->Expr);
      o->Pattern = AsTextValue(v, in->Pattern, o->Pattern);
      o->Escape = in->Escape;
      o->HasEscape = likeEscapeWritten(v, in);
      // LIKE '' reads only the empty text, NOT LIKE '' every other text.
      if (v.Target().EmptyTextComparesAsNull && isEmptyText(o->Pattern)) {
        if (!o->Not) return std::unexpected(emptyOnlyRefused("LIKE ''"));
        return isNullOf(v.A(), o->Expr, true);
      }
      return o;
    }
    case mysql::BetweenExpr::kKind: {
      auto* in = static_cast<mysql::BetweenExpr*>(e);
      QUORIN_TRY(core::ExprNode * o, SameShape::Convert(v, e, [](core::ExprNode* x) {
                   return UnsupportedExprType(x);
                 }));
      if (auto* b = core::dyn_cast<oracle::BetweenExpr>(o)) {
        b->Expr = AsValue(v, in->Expr, b->Expr);
        b->Left = datedBy(v, b->Expr, AsValue(v, in->Left, b->Left));
        b->Right = datedBy(v, b->Expr, AsValue(v, in->Right, b->Right));
        // No text is below '': BETWEEN '' AND y is x <= y; BETWEEN x AND ''
        // reads only the empty text.
        if (v.Target().EmptyTextComparesAsNull) {
          if (isEmptyText(b->Right)) {
            if (!b->Not) return std::unexpected(emptyOnlyRefused("BETWEEN ... AND ''"));
            // NOT BETWEEN x AND '' reads the texts below x and above '': the
            // target's upper bound is NULL, which reads none of those above x.
            return std::unexpected(NotSupport(
                "目标库把空串读作 NULL，NOT BETWEEN ... AND '' 在目标库中读不到不小于下界的行，"
                "建议：改写为 x IS NOT NULL（空串在目标库中为 NULL）"));
          } else if (isEmptyText(b->Left)) {
            return Compare(v.A(), b->Not ? oracle_op::GT : oracle_op::LE, b->Expr, b->Right);
          }
        }
      }
      return o;
    }
    case mysql::IsNullExpr::kKind: {
      auto* in = static_cast<mysql::IsNullExpr*>(e);
      QUORIN_TRY(core::ExprNode * o, SameShape::Convert(v, e, [](core::ExprNode* x) {
                   return UnsupportedExprType(x);
                 }));
      if (auto* n = core::dyn_cast<oracle::IsNullExpr>(o)) n->Expr = AsValue(v, in->Expr, n->Expr);
      return o;
    }
    case mysql::IsTruthExpr::kKind: {
      auto* in = static_cast<mysql::IsTruthExpr*>(e);
      if (v.Target().MysqlOnlyCallsRewritten) return MysqlOnlyTruthTest(v, in);
      return SameShape::Convert(v, e, [](core::ExprNode* x) { return UnsupportedExprType(x); });
    }
    case mysql::PriorExpr::kKind:
      return SameShape::Whole<oracle::PriorExpr>(v, static_cast<mysql::PriorExpr*>(e));
    case mysql::TableNameExpr::kKind:
      return SameShape::Whole<oracle::TableNameExpr>(v, static_cast<mysql::TableNameExpr*>(e));
    case mysql::ValuesExpr::kKind:
      return SameShape::Whole<oracle::ValuesExpr>(v, static_cast<mysql::ValuesExpr*>(e));
    case mysql::CaseExpr::kKind: {
      auto* in = static_cast<mysql::CaseExpr*>(e);
      auto* o = v.A().New<oracle::CaseExpr>();
      QUORIN_TRY(o->Value, ConvValue(v, in->Value));
      QUORIN_PASS(SameShape::WhenClauses(v, in, o));
      for (std::size_t i = 0; i < o->WhenClauses.size() && i < in->WhenClauses.size(); i++) {
        mysql::WhenClause* w = in->WhenClauses[i];
        oracle::WhenClause* ow = o->WhenClauses[i];
        if (w == nullptr || ow == nullptr) continue;
        // CASE x WHEN y compares values; a searched WHEN tests a condition.
        if (in->Value != nullptr) {
          ow->Expr = AsValue(v, w->Expr, ow->Expr);
        } else {
          QUORIN_TRY(ow->Expr, AsCondition(v, w->Expr, ow->Expr));
        }
        ow->Result = AsValue(v, w->Result, ow->Result);
      }
      QUORIN_TRY(o->ElseClause, ConvValue(v, in->ElseClause));
      return o;
    }
    case mysql::UnaryOperationExpr::kKind: {
      auto* in = static_cast<mysql::UnaryOperationExpr*>(e);
      QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->V));
      if (in->Op != mysql_op::Not && in->Op != mysql_op::Not2) x = AsValue(v, in->V, x);
      if (v.Target().MysqlOnlyCallsRewritten) {
        QUORIN_TRY(core::ExprNode * r, MysqlOnlyUnary(v, in, x));
        if (r != nullptr) return r;
      }
      auto* o = v.A().New<oracle::UnaryOperationExpr>();
      o->Op = static_cast<oracle_op::Op>(in->Op);
      o->V = x;
      return o;
    }
    case mysql::CursorExpr::kKind: {
      auto* in = static_cast<mysql::CursorExpr*>(e);
      auto* o = v.A().New<oracle::CursorExpr>();
      if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
        QUORIN_TRY(o->Select, ConvSelectStmt(v, s));
      }
      return o;
    }
    default:
      return SameShape::Convert(v, e, [](core::ExprNode* x) { return UnsupportedExprType(x); });
  }
}

}  // namespace

Error UnsupportedExprType(const core::Node* n) {
  std::string_view name = n == nullptr ? "<nil>" : mysql::TypeNameOf(n->Kind());
  if (name.empty()) name = "ExprNode";
  return NotSupport(std::string("表达式类型 ").append(name));
}

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (core::isa<core::ValueExpr>(e)) return ConvValueExpr(v, e);
  if (v.Target().VariablesRefused && core::isa<mysql::VariableExpr>(e)) {
    return std::unexpected(NotSupport(
        "目标库没有 MySQL 的用户变量或系统变量（@name、@@name），建议：改用 PL/SQL 变量、"
        "把值写入表中，或去掉该变量"));
  }
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    // A bare double-quoted name is a text where the target reads it so; a
    // qualified one is a name.
    if (c->Name != nullptr) {
      common::CIStrPro name = c->Name->Name.Get();
      name.DoubleConvertSingle = v.Target().DoubleQuotedNameAsString && name.DoubleQuoted &&
                                 c->Name->Table.Get().O.empty() && c->Name->Schema.Get().O.empty();
      c->Name->Name = name;
    }
    QUORIN_TRY(core::ColumnNameExpr * o, ConvColumnNameExpr(v, c));
    return o;
  }
  return convNode(v, e);
}

Result<core::ExprNode*> ConvValue(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * o, ConvExprNode(v, e));
  return AsValue(v, e, o);
}

Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    valueop::ParamMarkerExpr* o = common::convert::CopyParamMarker(v.A(), *p);
    o->Value = p->Value;
    return o;
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(e));
  valueop::Value val = booleanLiteral(*src, src->GetType())
                           ? valueop::Value(src->datum.GetInt64() == 1)
                           : src->GetValue();
  return common::convert::CopyLiteral(v.A(), *src, val, "ConvValueExpr MyDecimal");
}

core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  return common::convert::CopyMarkedColumnName(v, n);
}

Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  auto* o = v.A().New<core::ColumnNameExpr>();
  o->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(o->Refer, ConvResultField(v, e->Refer));
  return o;
}

Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f) {
  return common::convert::CopyResultField(v, f, ConvExprNode, ConvTableName);
}

namespace {

Result<core::ExprNode*> convChainLeft(FuncConverterVisitor& v, mysql::BinaryOperationExpr* e) {
  return common::convert::ConvChainLeft(v, e,
                                        [&v](core::ExprNode* x) { return ConvExprNode(v, x); });
}

}  // namespace

namespace {

oracle::IsNullExpr* isNullOf(Arena& a, core::ExprNode* x, bool negated) {
  auto* n = a.New<oracle::IsNullExpr>();
  n->Expr = x;
  n->Not = negated;
  return n;
}

// c = ? on a character column that quorin.null.table.columns lists: the
// parameter's NULL matches the column's NULL too.
core::ExprNode* nullSafeParam(FuncConverterVisitor& v, core::ColumnNameExpr* col,
                              valueop::ParamMarkerExpr* p, core::ExprNode* eq) {
  if (v.AsNameToTableName.empty() || col->Name == nullptr) return nullptr;
  Arena& a = v.A();
  const core::ColumnName& n = *col->Name;
  common::CIStrPro name = n.Name.Get();
  common::CIStrPro table = n.Table.Get();
  common::CIStrPro schema = n.Schema.Get();
  auto [type, found] = common::rewrite::IsCharType(v.Target().Code, common::rewrite::CharTypeMap(),
                                                   v.AsNameToTableName, name.RealString(),
                                                   table.RealString(), schema.L, v.DbTxHandler);
  if (!found) return nullptr;
  auto* tp = a.New<FieldType>();
  tp->SetType(common::types::StrToCharType(type));
  tp->SetFlen(-1);
  tp->SetDecimal(-1);
  auto* cast = a.New<oracle::FuncCastExpr>();
  cast->FunctionType = oracle::CastFunction;
  cast->Expr = p;
  cast->Tp = tp;
  auto* both = Compare(a, oracle_op::LogicAnd, isNullOf(a, cast, false), isNullOf(a, col, false));
  auto* inner = a.New<oracle::ParenthesesExpr>();
  inner->Expr = both;
  auto* outer = a.New<oracle::ParenthesesExpr>();
  outer->Expr = Compare(a, oracle_op::LogicOr, eq, inner);
  return outer;
}

// An empty text: '' or an empty double-quoted name.
bool isEmptyText(core::ExprNode* x) {
  if (x == nullptr || core::isa<valueop::ParamMarkerExpr>(x)) return false;
  if (auto* lit = core::dyn_cast<valueop::ValueExpr>(x)) {
    return lit->datum.Kind() == valueop::KindString && lit->datum.GetString().empty();
  }
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(x); c != nullptr && c->Name != nullptr) {
    const core::ColumnName& n = *c->Name;
    return n.Schema.Get().L.empty() && n.Table.Get().L.empty() && n.Name.Get().L.empty();
  }
  return false;
}

// Whether x is never NULL on the target where MySQL's x is '': a column of
// the written table the registry declares NOT NULL (then it holds no ''
// either), or COALESCE or IFNULL ending in '' (NULL and '' alike in MySQL).
bool emptyMeansEmpty(FuncConverterVisitor& v, core::ExprNode* x) {
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(x)) {
    const std::string_view name = f->FnName.L;
    return (name == "coalesce" || name == "nvl" || name == "ifnull") && !f->Args.empty() &&
           isEmptyText(f->Args[f->Args.size() - 1]);
  }
  auto* col = core::dyn_cast<core::ColumnNameExpr>(x);
  const WrittenRows& w = *v.Writes;
  if (col == nullptr || col->Name == nullptr || w.Table.empty()) return false;
  const std::string q = common::ToLower(col->Name->Table.Get().O);
  if (!q.empty() && q != w.Qualifier) return false;
  auto entity = EntityOf(v, w.Schema);
  return common::rewrite::GetStrValue(entity->AllColumnsIsNullableMap, w.Table,
                                      RegistryName(v, col->Name->Name.Get()))
             .first == "NO";
}

// x = '' in the condition of an UPDATE or DELETE reaches the rows that were
// NULL too, unless x cannot be NULL there.
Status emptyCompareWrites(FuncConverterVisitor& v, core::ExprNode* x) {
  if (v.Writes == nullptr || emptyMeansEmpty(v, x)) return Status();
  auto* col = core::dyn_cast<core::ColumnNameExpr>(x);
  const std::string c =
      col != nullptr && col->Name != nullptr ? std::string(col->Name->Name.Get().O) : "该表达式";
  const bool del = v.Writes->Stmt == "DELETE";
  return NotSupport(common::strfmt::Sprintf(
      "目标库把空串读作 NULL，%s 中的 %s = '' 会同时%s原为 NULL 的行，建议：加载元数据声明列 %s 为 "
      "NOT NULL，或改写为 %s IS NULL",
      v.Writes->Stmt, c, del ? "删除" : "更新", c, c));
}

// x = '' and x != '' (either side, also against an empty name) test for
// NULL, and c = ? on a listed column matches NULL too; the operands
// converted, and the rewrite or null.
Result<core::ExprNode*> emptyCompare(FuncConverterVisitor& v, mysql_op::Op op, core::ExprNode* l,
                                     core::ExprNode* r) {
  if (l == nullptr || r == nullptr) return nullptr;
  const bool negated = op == mysql_op::NE;
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(r)) {
    auto* col = core::dyn_cast<core::ColumnNameExpr>(l);
    if (negated || col == nullptr) return nullptr;
    return nullSafeParam(v, col, p, Compare(v.A(), oracle_op::EQ, l, r));
  }
  core::ExprNode* x = isEmptyText(r) ? l : isEmptyText(l) ? r : nullptr;
  if (x == nullptr) return nullptr;
  if (!negated) QUORIN_PASS(emptyCompareWrites(v, x));
  return isNullOf(v.A(), x, negated);
}

Error emptyOnlyRefused(std::string_view form) {
  return NotSupport(common::strfmt::Sprintf(
      "目标库把空串读作 NULL，%s 在 MySQL 中只读取空串，目标库中读不到任何行，建议：改写为 IS "
      "NULL 或去掉该条件",
      std::string(form)));
}

// x > '' and x >= '' (or '' < x, '' <= x) read every text but the empty one
// and every text: IS NOT NULL where the empty text is NULL; x <= '' reads
// only the empty text; x < '' reads nothing on both sides.
Result<core::ExprNode*> emptyOrdered(FuncConverterVisitor& v, mysql_op::Op op, core::ExprNode* l,
                                     core::ExprNode* r) {
  if (op != mysql_op::GT && op != mysql_op::GE && op != mysql_op::LT && op != mysql_op::LE) {
    return nullptr;
  }
  core::ExprNode* x = nullptr;
  if (isEmptyText(r) && !isEmptyText(l)) {
    x = l;
  } else if (isEmptyText(l) && !isEmptyText(r)) {
    x = r;
    op = op == mysql_op::GT   ? mysql_op::LT
         : op == mysql_op::GE ? mysql_op::LE
         : op == mysql_op::LT ? mysql_op::GT
                              : mysql_op::GE;
  } else {
    return nullptr;
  }
  if (op == mysql_op::GT || op == mysql_op::GE) return isNullOf(v.A(), x, true);
  if (op == mysql_op::LE) return std::unexpected(emptyOnlyRefused("<= ''"));
  return nullptr;
}

// x [NOT] IN a list holding '': the '' as IS [NOT] NULL beside the rest.
Result<core::ExprNode*> emptyIn(FuncConverterVisitor& v, oracle::PatternInExpr* in) {
  if (in->Sel != nullptr || in->Expr == nullptr) return nullptr;
  Arena& a = v.A();
  core::List<core::ExprNode*> rest;
  bool empty = false;
  for (core::ExprNode* x : in->List) {
    if (isEmptyText(x)) {
      empty = true;
    } else {
      rest.push_back(a, x);
    }
  }
  if (!empty) return nullptr;
  if (!in->Not) QUORIN_PASS(emptyCompareWrites(v, in->Expr));
  core::ExprNode* isNull = isNullOf(a, in->Expr, in->Not);
  if (rest.empty()) return isNull;
  in->List = rest;
  return Parens(a, Compare(a, in->Not ? oracle_op::LogicAnd : oracle_op::LogicOr, isNull, in));
}

// a DIV b as trunc(a / b), a % b as mod(a, b); a divisor that may be 0
// reads through nullif (MySQL gives NULL, the target fails or gives a).
core::ExprNode* intDivOrMod(FuncConverterVisitor& v, mysql_op::Op op, core::ExprNode* l,
                            core::ExprNode* r) {
  Arena& a = v.A();
  if (guardedDivisor(r)) {
    auto* nullIf = a.New<oracle::FuncCallExpr>();
    nullIf->Tp = oracle::FuncCallExprTypeKeyword;
    nullIf->FnName = common::CIStr{"nullif", "nullif"};
    nullIf->Args.push_back(a, r);
    nullIf->Args.push_back(a, common::convert::NewIntLiteral(a, 0));
    r = nullIf;
  }
  auto* f = a.New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeKeyword;
  if (op == mysql_op::Mod) {
    f->FnName = common::CIStr{"mod", "mod"};
    f->Args.push_back(a, l);
    f->Args.push_back(a, r);
    return f;
  }
  f->FnName = common::CIStr{"trunc", "trunc"};
  f->Args.push_back(a, Compare(a, oracle_op::Div, l, r));
  return f;
}

}  // namespace

Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                mysql::BinaryOperationExpr* e) {
  const bool compare = e->Op == mysql_op::EQ || e->Op == mysql_op::NE;
  QUORIN_TRY(core::ExprNode * l, compare ? ConvExprNode(v, e->L) : convChainLeft(v, e));
  core::ExprNode* r = e->R;
  if (v.Target().DivisionGuarded && e->Op == mysql_op::Div && r != nullptr && guardedDivisor(r)) {
    auto* call = v.A().New<mysql::FuncCallExpr>();
    call->Schema = common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
    call->FnName = common::CIStr{"null_if_zero", "null_if_zero"};
    call->Args.push_back(v.A(), e->R);
    r = call;
  }
  core::ExprNode* rSource = r;
  QUORIN_TRY(r, ConvExprNode(v, r));
  // The operands of AND and OR are conditions, of another operator but XOR
  // values.
  if (e->Op == mysql_op::LogicAnd || e->Op == mysql_op::LogicOr) {
    QUORIN_TRY(l, AsCondition(v, e->L, l));
    QUORIN_TRY(r, AsCondition(v, rSource, r));
  } else if (e->Op != mysql_op::LogicXor) {
    l = AsValue(v, e->L, l);
    r = AsValue(v, rSource, r);
  }
  if (e->Op == mysql_op::EQ || e->Op == mysql_op::NE || e->Op == mysql_op::LT ||
      e->Op == mysql_op::LE || e->Op == mysql_op::GT || e->Op == mysql_op::GE ||
      e->Op == mysql_op::NullEQ) {
    r = datedBy(v, l, r);
    l = datedBy(v, r, l);
  }
  if (v.Target().MysqlOnlyCallsRewritten) {
    if (e->Op == mysql_op::IntDiv || e->Op == mysql_op::Mod) return intDivOrMod(v, e->Op, l, r);
    QUORIN_TRY(core::ExprNode * x, MysqlOnlyOperator(v, e->Op, e->L, l, rSource, r));
    if (x != nullptr) return x;
  }
  if (compare && v.Target().EmptyTextComparesAsNull) {
    QUORIN_TRY(core::ExprNode * rewritten, emptyCompare(v, e->Op, l, r));
    if (rewritten != nullptr) return rewritten;
  }
  if (v.Target().EmptyTextComparesAsNull) {
    QUORIN_TRY(core::ExprNode * rewritten, emptyOrdered(v, e->Op, l, r));
    if (rewritten != nullptr) return rewritten;
  }
  if (compare) {
    if (core::ExprNode* rewritten = ClobCompare(v, e->Op, l, r)) return rewritten;
  }
  return Compare(v.A(), static_cast<oracle_op::Op>(e->Op), l, r);
}

Result<oracle::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, mysql::FuncCallExpr* e) {
  QUORIN_TRY(core::ExprNode * r, v.InitConvHandle->FuncConv(v, e));
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(r);
  if (f == nullptr) return std::unexpected(UnexpectedErr("函数转换结果不是函数调用"));
  return f;
}

Result<core::ExprNode*> BvOraCommonHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::FuncCallExpr>();
  o->Tp = static_cast<oracle::FuncCallExprType>(in->Tp);
  o->Schema = in->Schema;
  o->FnName = common::CIStr{in->FnName.O, common::LowerIn(v.A(), in->FnName.O)};
  o->FnNameQuoted = in->FnNameQuoted;
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Args, o->Args,
                                        [&v](core::ExprNode* x) { return ConvExprNode(v, x); }));
  // LNNVL is the one call whose argument is a condition.
  for (std::size_t i = 0; o->FnName.L != "lnnvl" && i < o->Args.size() && i < in->Args.size();
       i++) {
    o->Args[i] = AsValue(v, in->Args[i], o->Args[i]);
  }
  o->Distinct = in->Distinct;
  return o;
}

namespace {

Result<oracle::FrameBound*> convFrameBound(FuncConverterVisitor& v, mysql::FrameBound* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::FrameBound>();
  o->Type = static_cast<oracle::BoundType>(in->Type);
  o->UnBounded = in->UnBounded;
  QUORIN_TRY(o->Expr, ConvExprNode(v, in->Expr));
  o->Unit = static_cast<decltype(o->Unit)>(in->Unit);
  return o;
}

// The frame changes which rows a window reads: it is carried.
Result<oracle::FrameClause*> convFrame(FuncConverterVisitor& v, mysql::FrameClause* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::FrameClause>();
  o->Type = static_cast<oracle::FrameType>(in->Type);
  QUORIN_TRY(o->Extent.Start, convFrameBound(v, in->Extent.Start));
  QUORIN_TRY(o->Extent.End, convFrameBound(v, in->Extent.End));
  return o;
}

}  // namespace

Result<oracle::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, mysql::WindowSpec* in) {
  QUORIN_TRY(oracle::WindowSpec * o, Clauses::Window(v, in));
  QUORIN_TRY(o->Frame, convFrame(v, in->Frame));
  // The position marks the window as written, so that an OVER () stays.
  o->SetOriginTextPosition(in->OriginTextPosition());
  return o;
}

Result<oracle::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                         mysql::AggregateFuncExpr* e) {
  QUORIN_TRY(oracle::AggregateFuncExpr * o, SameShape::AggregateCall(v, e));
  for (std::size_t i = 0; i < o->Args.size() && i < e->Args.size(); i++) {
    o->Args[i] = AsValue(v, e->Args[i], o->Args[i]);
  }
  o->WithinGroup = e->WithinGroup;
  o->Overflow = e->Overflow;
  if (e->Spec != nullptr && (!e->Spec->IsEmpty() || e->NoPartitionBy)) {
    QUORIN_TRY(o->Spec, ConvWindowSpec(v, e->Spec));
    // OVER () is a window over every row: it keeps its text.
    if (o->Spec->IsEmpty()) o->Spec->SetOriginTextPosition(1);
  }
  return o;
}

Result<oracle::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                   mysql::WindowFuncExpr* e) {
  QUORIN_TRY(oracle::WindowFuncExpr * o, SameShape::WindowCall(v, e));
  if (e->Spec != nullptr) {
    QUORIN_TRY(o->Spec, ConvWindowSpec(v, e->Spec));
  }
  return o;
}

Result<oracle::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, mysql::SubqueryExpr* e) {
  return SameShape::Subquery(v, e, "", [](core::Node*) -> Result<core::Node*> {
    return std::unexpected(common::constant::NewQuorinError(
        common::constant::ConvertError, "不能转为ResultSetNode，转换后没有resultset"));
  });
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
