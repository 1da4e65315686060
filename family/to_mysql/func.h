// Pieces of the function handlers that the Oracle and the MySQL converters
// to the MySQL family share: templates over the input tree's call, whose
// shape the two trees share, and builders of output calls. The converters
// the templates call (ConvExprNode, CommonCopy) are found beside the
// visitor's type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/convert/errors.h"
#include "common/convert/literals.h"
#include "common/convert/result.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/builders.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// LISTAGG's separator as GROUP_CONCAT takes it, a text literal: '' (NULL in
// Oracle) is no separator and an integer is its digits, as Oracle reads
// them; any other separator is refused. in is the source's argument, out
// its conversion.
inline Status ListaggSeparator(common::Arena& a, core::ExprNode* in, core::ExprNode*& out) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(in);
  if (lit == nullptr) {
    return common::convert::NotSupport(
        "LISTAGG 的分隔符只能是文本常量（目标库的 GROUP_CONCAT 只接受文本常量作分隔符）,"
        "建议：改用文本常量作分隔符.");
  }
  const uint8_t kind = lit->datum.Kind();
  if (kind == common::valueop::KindNull ||
      (kind == common::valueop::KindString && lit->datum.GetString().empty())) {
    out = common::convert::NewStringLiteral(a, "");
  } else if (kind == common::valueop::KindInt64) {
    out = common::convert::NewStringLiteral(a, std::to_string(lit->datum.GetInt64()));
  } else if (kind == common::valueop::KindUint64) {
    out = common::convert::NewStringLiteral(a, std::to_string(lit->datum.GetUint64()));
  } else if (kind != common::valueop::KindString) {
    return common::convert::NotSupport(
        "LISTAGG 的分隔符只能是文本常量（目标库的 GROUP_CONCAT 只接受文本常量作分隔符）,"
        "建议：改用文本常量作分隔符.");
  }
  return Status();
}

// A call of the name and kind in the configured support schema.
template <class V>
mysql_out::FuncCallExpr* SupportCall(V& v, std::string_view name, mysql_out::FuncCallExprType tp) {
  common::Arena& a = v.A();
  auto* out = NewMyCall(a, name);
  out->Tp = tp;
  std::string_view schema = a.CopyText(common::ConfigOf(v.DbTxHandler)->Schema());
  out->Schema = common::NewCIStrPro(a, schema, false);
  return out;
}

// Appends to out, for each position from first to the one before end, the
// converted argument of in, or fill() where in has no argument there.
template <class V, class In, class Fill>
Status AppendArgsOr(V& v, In* in, mysql_out::FuncCallExpr* out, std::size_t first, std::size_t end,
                    Fill fill) {
  for (std::size_t i = first; i < end; i++) {
    if (i < in->Args.size()) {
      QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[i]));
      out->Args.push_back(v.A(), x);
    } else {
      out->Args.push_back(v.A(), fill());
    }
  }
  return Status();
}

// DECODE(x, s1, r1, s2, r2 ..., default) as CASE WHEN match(x, s1) THEN r1
// ... ELSE default END.
template <class V, class In, class Match>
Result<core::ExprNode*> DecodeCase(V& v, In* in, Match match) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::CaseExpr>();
  const std::size_t n = in->Args.size();
  for (std::size_t i = 1; i < n; i += 2) {
    if (i + 1 == n) {
      QUORIN_TRY(out->ElseClause, ConvExprNode(v, in->Args[i]));
      break;
    }
    auto* when = a.New<mysql_out::WhenClause>();
    QUORIN_TRY(when->Expr, match(in->Args[0], in->Args[i]));
    QUORIN_TRY(when->Result, ConvExprNode(v, in->Args[i + 1]));
    out->WhenClauses.push_back(a, when);
  }
  return out;
}

// The converted text x of a TO_DATE or TO_TIMESTAMP read by its translated
// MySQL format: str_to_date (a call of sameKind) cast to DATETIME, with
// microseconds for a TIMESTAMP; where the format lacks the year, month or
// day (missing: the letters Y, M, D of those), the support function
// quorin_to_date of kind tp, which takes Oracle's defaults for them.
template <class V, class SameKind>
core::ExprNode* ParsedDate(V& v, SameKind sameKind, mysql_out::FuncCallExprType tp,
                           core::ExprNode* x, std::string_view format, std::string_view missing,
                           bool timestamp) {
  common::Arena& a = v.A();
  if (!missing.empty()) {
    auto* out = SupportCall(v, "quorin_to_date", tp);
    out->Args.push_back(a, x);
    out->Args.push_back(a, common::convert::NewStringLiteral(a, format));
    out->Args.push_back(a, common::convert::NewStringLiteral(a, missing));
    return out;
  }
  mysql_out::FuncCallExpr* parse = sameKind("str_to_date");
  parse->Args.push_back(a, x);
  parse->Args.push_back(a, common::convert::NewStringLiteral(a, format));
  return NewMyCast(a, parse, common::dbbase::TypeDatetime, -1, timestamp ? 6 : -1);
}

// The call as current_timestamp(0): CURRENT_DATE and SYSDATE read the
// clock to the second.
template <class V, class In>
Result<core::ExprNode*> CurrentTimestampCall(V& v, In* in) {
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  out->FnName = common::CIStr{"current_timestamp", "current_timestamp"};
  out->Args.clear();
  out->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), 0));
  return out;
}

// LAST_DAY(d) at the time of day of d, as in Oracle.
template <class V, class In>
Result<core::ExprNode*> LastDayCall(V& v, In* in) {
  QUORIN_TRY(mysql_out::FuncCallExpr * last, CommonCopy(v, in));
  last->FnName = common::CIStr{"last_day", "last_day"};
  QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[0]));
  return AtTimeOfDay(v.A(), last, d);
}

// ADD_MONTHS(d, n) through the support function: the last day of a month
// gives the last day of the result's month, as in Oracle.
template <class V, class In>
Result<core::ExprNode*> AddMonthsCall(V& v, In* in) {
  common::Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * d, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[1]));
  auto* out = SupportCall(v, "quorin_add_months", mysql_out::FuncCallExprTypeGeneric);
  out->Args.push_back(a, d);
  out->Args.push_back(a, n);
  return out;
}

// MOD(m, n) as Oracle reads it: m where n is 0, else the call's copy.
template <class V, class In>
Result<core::ExprNode*> ModCall(V& v, In* in) {
  common::Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * m, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(mysql_out::FuncCallExpr * mod, CommonCopy(v, in));
  // The value is tested, so that 0.0 and a DECIMAL 0.00 count as 0 too.
  return NewMyIf(a, NewMyBinary(a, mysql_op::EQ, n, common::convert::NewIntLiteral(a, 0)), m, mod);
}

// DBMS_RANDOM.RANDOM: an integer from -2^31 to 2^31 - 1.
inline core::ExprNode* RandomInteger(common::Arena& a) {
  auto power = [&](int64_t b, int64_t x) {
    auto* p = NewMyCall(a, "power");
    p->Args.push_back(a, common::convert::NewIntLiteral(a, b));
    p->Args.push_back(a, common::convert::NewIntLiteral(a, x));
    return p;
  };
  auto* out = NewMyCall(a, "floor");
  out->Args.push_back(
      a, NewMyBinary(a, mysql_op::Plus, power(-2, 31),
                     NewMyBinary(a, mysql_op::Mul, NewMyCall(a, "rand"), power(2, 32))));
  return out;
}

// DBMS_RANDOM.VALUE: rand(), and VALUE(lo, hi) lo + rand() * (hi - lo).
template <class V, class In>
Result<core::ExprNode*> RandomValue(V& v, In* in) {
  common::Arena& a = v.A();
  auto* rand = NewMyCall(a, "rand");
  if (in == nullptr || in->Args.size() != 2) return rand;
  QUORIN_TRY(core::ExprNode * lo, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * hi, ConvExprNode(v, in->Args[1]));
  QUORIN_TRY(core::ExprNode * lo2, ConvExprNode(v, in->Args[0]));
  auto* span = a.New<mysql_out::ParenthesesExpr>();
  span->Expr = NewMyBinary(a, mysql_op::Minus, hi, lo2);
  return NewMyBinary(a, mysql_op::Plus, lo, NewMyBinary(a, mysql_op::Mul, rand, span));
}

// The letters Y, M and D of the parts a date format lacks.
inline std::string MissingDateParts(bool year, bool month, bool day) {
  std::string missing;
  if (!year) missing.push_back('Y');
  if (!month) missing.push_back('M');
  if (!day) missing.push_back('D');
  return missing;
}

// date_add(last, date_format(d, '%H:%i:%s'), HOUR_SECOND): the day of last
// at the time of day of d.
mysql_out::FuncCallExpr* AtTimeOfDay(common::Arena& a, core::ExprNode* last, core::ExprNode* d);

// LPAD and RPAD of three arguments: name(s, n, NULL) where the pad is NULL
// or empty, as in Oracle, else the call's copy.
template <class V, class In>
Result<core::ExprNode*> PadOrNull(V& v, In* in, std::string_view name) {
  common::Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * p, ConvExprNode(v, in->Args[2]));
  QUORIN_TRY(core::ExprNode * p2, ConvExprNode(v, in->Args[2]));
  auto* isNull = a.New<mysql_out::IsNullExpr>();
  isNull->Expr = p;
  auto* empty = NewMyBinary(a, mysql_out::opcode::EQ, NewMyLength(a, p2),
                            common::convert::NewIntLiteral(a, 0));
  auto* nullPad = NewMyCall(a, name);
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(core::ExprNode * n, ConvExprNode(v, in->Args[1]));
  nullPad->Args.push_back(a, s);
  nullPad->Args.push_back(a, n);
  nullPad->Args.push_back(
      a, core::NewValueExpr(a, common::valueop::Value(), "utf8mb4", "utf8mb4_bin"));
  QUORIN_TRY(mysql_out::FuncCallExpr * pad, CommonCopy(v, in));
  return NewMyIf(a, NewMyBinary(a, mysql_out::opcode::LogicOr, isNull, empty), nullPad, pad);
}

}  // namespace quorin::family::to_mysql
