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
