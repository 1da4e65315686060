// Printing of the function-call nodes both parser trees have.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   CheckBareWord(word, where)  operator words printed bare (function names
//                               go through WriteFuncName and WriteFuncWord)
//   kAtTimeZone                 "timezone"(a, b) prints a AT TIME ZONE b
//   kConvertUsing               CONVERT(a USING b) where the target row keeps USING
//   kUnknownCastFails           a cast form outside the enumeration fails
//                               (else it prints nothing)
//   kCastTypeInCast             the CAST type prints with ctx.IsInCast set
//   kCastTypeAsCastForm         (optional) the CAST and CONVERT type prints in
//                               its cast form (RestoreAsCastType), not as a
//                               column type
//   kBareVarcharCastAsChar      (optional) a CAST or CONVERT to VARCHAR with no
//                               length prints the type as CHAR (no length
//                               bound either), as a bare VARCHAR does not parse;
//                               one with a length too where the target's row
//                               has CastHasNoVarchar
//   kOverflowDetails            ON OVERFLOW TRUNCATE '' WITHOUT COUNT
//   kNoPartitionByOver          AggregateFuncExpr.NoPartitionBy adds OVER()
//   kGroupConcatClauses         GROUP_CONCAT prints its ORDER BY and its last
//                               argument after SEPARATOR
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/ast/expr_print.h"
#include "common/ast/node.h"
#include "common/ast/time_unit.h"
#include "common/dbbase/type.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"

namespace quorin::common::ast::print {

// Restore of argument i, which the call's form needs.
inline Status RestoreArg(const List<ExprNode*>& args, std::size_t i, RestoreCtx& ctx,
                         std::string_view where) {
  if (i >= args.size()) return Absent(where);
  return RestoreChild(args[i], ctx, where);
}

inline bool IsNullLiteral(const ExprNode* n) {
  const auto* v = dyn_cast<valueop::ValueExpr>(n);
  return v != nullptr && v->IsNull();
}

constexpr std::string_view kArg0 = "An error occurred while restore FuncCallExpr.Args[0]";
constexpr std::string_view kArg1 = "An error occurred while restore FuncCallExpr.Args[1]";
constexpr std::string_view kArg2 = "An error occurred while restore FuncCallExpr.Args[2]";

// TRIM([[direction] [chars] FROM] s): three arguments print the direction,
// two the characters (left out for NULL), then FROM and the string.
inline Status RestoreTrimArgs(const List<ExprNode*>& args, RestoreCtx& ctx) {
  switch (args.size()) {
    case 3:
      if (Status st = RestoreArg(args, 2, ctx, "FuncCallExpr.Args[2]"); !st.ok()) {
        return Annotate(st, kArg2);
      }
      ctx.WritePlain(" ");
      [[fallthrough]];
    case 2:
      if (!IsNullLiteral(args[1])) {
        if (Status st = RestoreArg(args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
          return Annotate(st, kArg1);
        }
        ctx.WritePlain(" ");
      }
      ctx.WriteKeyWord("FROM ");
      [[fallthrough]];
    case 1:
      return Annotate(RestoreArg(args, 0, ctx, "FuncCallExpr.Args[0]"), kArg0);
    default:
      return Status::OK();
  }
}

inline bool IsDateArith(std::string_view lower) {
  return lower == "date_add" || lower == "date_sub" || lower == "adddate" || lower == "subdate";
}

inline void FormatArg(const List<ExprNode*>& args, std::size_t i, std::string& out) {
  if (i >= args.size() || args[i] == nullptr) {
    throw std::logic_error("a call argument the form needs is absent");
  }
  args[i]->Format(out);
}

inline void FormatCall(std::string_view lower, const List<ExprNode*>& args, std::string& out) {
  out.append(lower).append("(");
  for (std::size_t i = 0; i < args.size(); i++) {
    if (i > 0) out.append(", ");
    FormatArg(args, i, out);
  }
  out.append(")");
}

template <class E>
std::string_view TrimDirectionName(E d) {
  switch (d) {
    case E::TrimBothDefault:
    case E::TrimBoth:
      return "BOTH";
    case E::TrimLeading:
      return "LEADING";
    case E::TrimTrailing:
      return "TRAILING";
  }
  return {};
}

template <class E>
std::string_view GetFormatSelectorName(E s) {
  switch (s) {
    case E::GetFormatSelectorDate:
      return "DATE";
    case E::GetFormatSelectorTime:
      return "TIME";
    case E::GetFormatSelectorDatetime:
      return "DATETIME";
  }
  return {};
}

// The unit's keyword; a unit without one is no SQL.
template <class U>
Status RestoreTimeUnit(U u, RestoreCtx& ctx) {
  std::string_view unit = TimeUnitName(u);
  if (unit.empty()) {
    return NotSupported(strfmt::Sprintf("不支持的时间单位 %d", static_cast<int64_t>(u)));
  }
  ctx.WriteKeyWord(unit);
  return Status::OK();
}

// Whether name stands bare in the target as a function's name: each of its
// parts between "." and "@" (a package, a database link) is a plain
// identifier there.
inline bool StandsAsFuncWord(const RestoreCtx& ctx, std::string_view name) {
  std::size_t from = 0;
  while (from <= name.size()) {
    std::size_t to = name.find_first_of(".@", from);
    if (to == std::string_view::npos) to = name.size();
    std::string_view part = name.substr(from, to - from);
    if ((part.empty() && !name.empty()) || !ctx.IsPlainName(part)) return false;
    from = to + 1;
  }
  return true;
}

// A built-in function's name: as a keyword where it stands as one word of
// the target, else through the name writer, which quotes it.
inline void WriteFuncWord(RestoreCtx& ctx, std::string_view name) {
  if (StandsAsFuncWord(ctx, name)) {
    ctx.WriteKeyWord(name);
  } else {
    ctx.WriteName(name);
  }
}

// The names the parsers give their own calls (typed and national literals)
// start so; no target has such a function.
inline constexpr std::string_view kInternalCallPrefix = "'veza`.";

// A call's function name: one quoted in the source quoted as written, a
// generic call's through the name writer, another one's as a built-in's. A
// parser's own call that reaches a printer without a form of its own is
// refused.
template <class N>
Status WriteFuncName(const N& n, RestoreCtx& ctx) {
  using CallType = decltype(n.Tp);
  if (!n.FnNameQuoted && n.FnName.O.starts_with(kInternalCallPrefix)) {
    return NotSupported("不能原样输出的名称: FuncCallExpr.FnName");
  }
  if (n.FnNameQuoted) {
    ctx.WriteQuotedName(n.FnName.O);
  } else if (n.Tp == CallType::FuncCallExprTypeGeneric) {
    ctx.WriteName(n.FnName.O);
  } else {
    WriteFuncWord(ctx, n.FnName.O);
  }
  return Status::OK();
}

// The keyword a datetime literal's internal call prints before its text
// ("DATE " ...), empty for another name.
inline std::string_view DatetimeLiteralKeyword(std::string_view lower) {
  if (lower == "'veza`.(dateliteral") return "DATE ";
  if (lower == "'veza`.(timeliteral") return "TIME ";
  if (lower == "'veza`.(timestampliteral") return "TIMESTAMP ";
  return {};
}

// JSON_MEMBEROF(a, b) as a MEMBER OF (b).
template <class N>
Status RestoreMemberOf(N& n, RestoreCtx& ctx) {
  if (Status st = RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr.(MEMBER OF).Args[0]");
  }
  ctx.WriteKeyWord(" MEMBER OF ");
  ctx.WritePlain("(");
  if (Status st = RestoreArg(n.Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr.(MEMBER OF).Args[1]");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// A name-keyed form whose argument positions are absent fails with the
// not-supported state.
template <class Tree, class N>
Status RestoreFuncCallExpr(N& n, RestoreCtx& ctx) {
  const std::string_view lower = n.FnName.L;
  const std::string_view literal = DatetimeLiteralKeyword(lower);
  if (!literal.empty()) {
    ctx.WritePlain(literal);
    return Annotate(RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Expr"),
                    "An error occurred while restore FuncCallExpr.Expr");
  }
  // A call in a schema is that schema's function: no built-in's form.
  const bool qualified = !n.Schema.O.empty();
  if (lower == "json_memberof" && !qualified) return RestoreMemberOf(n, ctx);
  if constexpr (Tree::kAtTimeZone) {
    if (lower == "timezone" && !qualified) {
      if (Status st = RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCallExpr.(TIMEZONE).Args[0]");
      }
      ctx.WriteKeyWord(" AT TIME ZONE ");
      if (Status st = RestoreArg(n.Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCallExpr.(TIMEZONE).Args[1]");
      }
      return Status::OK();
    }
  }

  if (qualified) {
    ctx.WriteCiStr(n.Schema);
    ctx.WritePlain(".");
  }
  using CallType = decltype(n.Tp);
  if (Status st = WriteFuncName(n, ctx); !st.ok()) return st;
  ctx.WritePlain("(");
  if (n.Distinct) ctx.WriteKeyWord("DISTINCT ");
  if (n.JsonArgsPresent) {
    if (Status st = RestoreList(n.JsonArgs, ctx, ", ", "FuncCallExpr.JsonArgs",
                                "An error occurred while restore FuncCallExpr.JsonArgs %d");
        !st.ok()) {
      return st;
    }
  } else if (qualified) {
    if (Status st = RestoreList(n.Args, ctx, ", ", "FuncCallExpr.Args",
                                "An error occurred while restore FuncCallExpr.Args %d");
        !st.ok()) {
      return st;
    }
  } else if (lower == "trim") {
    if (Status st = RestoreTrimArgs(n.Args, ctx); !st.ok()) return st;
  } else if (lower == "extract" || lower == "position") {
    bool extract = lower == "extract";
    std::string_view err0 = extract ? kArg0 : "An error occurred while restore FuncCallExpr";
    std::string_view err1 = extract ? kArg1 : "An error occurred while restore FuncCallExpr";
    if (Status st = RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, err0);
    }
    ctx.WriteKeyWord(extract ? " FROM " : " IN ");
    if (Status st = RestoreArg(n.Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, err1);
    }
  } else if (Tree::kConvertUsing && lower == "convert" && n.UsingCharSet &&
             ctx.Dialect.ConvertUsing) {
    if (n.Args.size() != 2) {
      return Status(errors::New("convert 函数转换失败,convert函数最多为两个参数"));
    }
    if (Status st = RestoreList(n.Args, ctx, " USING ", "FuncCallExpr.Args",
                                "An error occurred while restore FuncCallExpr.Args %d");
        !st.ok()) {
      return st;
    }
  } else if (IsDateArith(lower)) {
    if (Status st = RestoreArg(n.Args, 0, ctx, "FuncCallExpr.Args[0]"); !st.ok()) {
      return Annotate(st, kArg0);
    }
    ctx.WritePlain(", ");
    const bool dateOperation = n.Tp == CallType::FuncCallExprTypeDateOperation;
    if (!dateOperation) ctx.WriteKeyWord("INTERVAL ");
    if (Status st = RestoreArg(n.Args, 1, ctx, "FuncCallExpr.Args[1]"); !st.ok()) {
      return Annotate(st, kArg1);
    }
    ctx.WritePlain(dateOperation ? ", " : " ");
    if (Status st = RestoreArg(n.Args, 2, ctx, "FuncCallExpr.Args[2]"); !st.ok()) {
      return Annotate(st, kArg2);
    }
  } else {
    bool setval = lower == "setval";
    for (std::size_t i = 0; i < n.Args.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      Status st;
      if (setval && i == 0) {
        // The sequence name is a string literal: its printed text, quoted.
        std::string name;
        RestoreCtx sub = ctx.NewSubCtx(&name);
        st = RestoreChild(n.Args[i], sub, "FuncCallExpr.Args");
        if (st.ok()) {
          format::RestoreFlags flags = ctx.Flags;
          ctx.Flags |= format::RestoreStringSingleQuotes;
          ctx.WriteString(name);
          ctx.Flags = flags;
        }
      } else {
        st = RestoreChild(n.Args[i], ctx, "FuncCallExpr.Args");
      }
      if (!st.ok()) {
        return Annotatef(st, "An error occurred while restore FuncCallExpr.Args %d",
                         static_cast<int64_t>(i));
      }
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class N>
void FormatFuncCallExpr(const N& n, std::string& out) {
  const std::string_view lower = n.FnName.L;
  if (IsDateArith(lower)) {
    out.append(lower).append("(");
    FormatArg(n.Args, 0, out);
    out.append(", INTERVAL ");
    FormatArg(n.Args, 1, out);
    out.append(" ");
    FormatArg(n.Args, 2, out);
    out.append(")");
    return;
  }
  if (lower == "json_memberof") {
    FormatArg(n.Args, 0, out);
    out.append(" MEMBER OF  (");
    FormatArg(n.Args, 1, out);
    out.append(")");
    return;
  }
  FormatCall(lower, n.Args, out);
}

// The target type of a CAST or CONVERT.
template <class Tree, class N>
Status RestoreCastTarget(N& n, RestoreCtx& ctx) {
  if constexpr (requires { Tree::kCastTypeAsCastForm; }) {
    if constexpr (Tree::kCastTypeAsCastForm) return n.Tp->RestoreAsCastType(ctx, n.ExplicitCharSet);
  }
  if constexpr (requires { Tree::kBareVarcharCastAsChar; }) {
    if (Tree::kBareVarcharCastAsChar && n.Tp->GetType() == dbbase::TypeVarchar &&
        (n.Tp->GetFlen() == -1 || ctx.Dialect.CastHasNoVarchar)) {
      std::remove_cvref_t<decltype(*n.Tp)> asChar = *n.Tp;
      asChar.SetType(dbbase::TypeString);
      return asChar.Restore(ctx);
    }
  }
  return n.Tp->Restore(ctx);
}

template <class Tree, class N>
Status RestoreFuncCastExpr(N& n, RestoreCtx& ctx) {
  using F = decltype(n.FunctionType);
  if (n.FunctionType != F::CastFunction && n.FunctionType != F::CastConvertFunction &&
      n.FunctionType != F::CastBinaryOperator) {
    if constexpr (Tree::kUnknownCastFails) {
      return NotSupported(
          strfmt::Sprintf("不支持的类型转换形式 %d", static_cast<int64_t>(n.FunctionType)));
    } else {
      return Status::OK();
    }
  }
  if (n.FunctionType != F::CastBinaryOperator && n.Tp == nullptr) return Absent("FuncCastExpr.Tp");
  switch (n.FunctionType) {
    case F::CastFunction: {
      ctx.WriteKeyWord("CAST");
      ctx.WritePlain("(");
      if (Status st = RestoreChild(n.Expr, ctx, "FuncCastExpr.Expr"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Expr");
      }
      ctx.WriteKeyWord(" AS ");
      const bool wasInCast = ctx.IsInCast;
      if constexpr (Tree::kCastTypeInCast) ctx.IsInCast = true;
      Status st = RestoreCastTarget<Tree>(n, ctx);
      ctx.IsInCast = wasInCast;
      if (!st.ok()) return Annotate(st, "An error occurred while restore FuncCastExpr.Tp");
      ctx.WritePlain(")");
      return Status::OK();
    }
    case F::CastConvertFunction: {
      ctx.WriteKeyWord("CONVERT");
      ctx.WritePlain("(");
      if (Status st = RestoreChild(n.Expr, ctx, "FuncCastExpr.Expr"); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Expr");
      }
      ctx.WritePlain(", ");
      if (Status st = RestoreCastTarget<Tree>(n, ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore FuncCastExpr.Tp");
      }
      ctx.WritePlain(")");
      return Status::OK();
    }
    default:
      ctx.WriteKeyWord("BINARY ");
      return Annotate(RestoreChild(n.Expr, ctx, "FuncCastExpr.Expr"),
                      "An error occurred while restore FuncCastExpr.Expr");
  }
}

template <class N>
void FormatFuncCastExpr(const N& n, std::string& out) {
  using F = decltype(n.FunctionType);
  auto typeText = [&] {
    if (n.Tp == nullptr) throw std::logic_error("FuncCastExpr.Tp is absent");
    Status st = n.Tp->FormatAsCastType(out, n.ExplicitCharSet);
    if (!st.ok()) throw std::logic_error(st.error().Text());
  };
  auto expr = [&] {
    if (n.Expr == nullptr) throw std::logic_error("FuncCastExpr.Expr is absent");
    n.Expr->Format(out);
  };
  switch (n.FunctionType) {
    case F::CastFunction:
      out.append("CAST(");
      expr();
      out.append(" AS ");
      typeText();
      out.append(")");
      return;
    case F::CastConvertFunction:
      out.append("CONVERT(");
      expr();
      out.append(", ");
      typeText();
      out.append(")");
      return;
    case F::CastBinaryOperator:
      out.append("BINARY ");
      expr();
      return;
  }
}

// GROUP_CONCAT keeps its separator as its last argument; a call that has
// the values and the separator prints the SEPARATOR form.
template <class Tree, class N>
bool IsGroupConcatForm(const N& n) {
  if constexpr (!Tree::kGroupConcatClauses) {
    return false;
  } else {
    constexpr std::string_view name = "group_concat";
    if (n.Args.size() < 2 || n.F.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); i++) {
      char c = n.F[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != name[i]) return false;
    }
    return true;
  }
}

// The values, the ORDER BY when order is set, then SEPARATOR and the last
// argument.
template <class O>
Status RestoreGroupConcatArgs(const List<ExprNode*>& args, O* order, RestoreCtx& ctx,
                              std::string_view where, std::string_view elemFormat) {
  const std::size_t last = args.size() - 1;
  for (std::size_t i = 0; i < last; i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(args[i], ctx, where); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  if (order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore AggregateFuncExpr.Args Order");
    }
  }
  ctx.WriteKeyWord(" SEPARATOR ");
  if (Status st = RestoreChild(args[last], ctx, where); !st.ok()) {
    return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(last));
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreAggregateFuncExpr(N& n, RestoreCtx& ctx) {
  WriteFuncWord(ctx, n.F);
  ctx.WritePlain("(");
  if (n.Distinct) ctx.WriteKeyWord("DISTINCT ");
  if (IsGroupConcatForm<Tree>(n)) {
    if (Status st = RestoreGroupConcatArgs(
            n.Args, n.WithinGroup ? nullptr : n.Order, ctx, "AggregateFuncExpr.Args",
            "An error occurred while restore AggregateFuncExpr.Args[%d]");
        !st.ok()) {
      return st;
    }
  } else {
    if (Status st = RestoreList(n.Args, ctx, ", ", "AggregateFuncExpr.Args",
                                "An error occurred while restore AggregateFuncExpr.Args[%d]");
        !st.ok()) {
      return st;
    }
    // An ordered aggregate outside WITHIN GROUP: string_agg(x, s ORDER BY y).
    if (!n.WithinGroup && n.Order != nullptr) {
      ctx.WritePlain(" ");
      if (Status st = n.Order->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occur while restore AggregateFuncExpr.Args Order");
      }
    }
  }
  if (!n.Args.empty() && n.Overflow) {
    ctx.WriteKeyWord(" ON OVERFLOW TRUNCATE");
    if constexpr (Tree::kOverflowDetails) {
      if (n.OverflowTrancateEmptyIndicator) {
        ctx.WritePlain(" ");
        ctx.WriteString("");
      }
      if (n.OverflowTrancateWithoutCount) ctx.WriteKeyWord(" WITHOUT COUNT");
    }
  }
  ctx.WritePlain(")");
  if (n.WithinGroup && n.Order != nullptr) {
    ctx.WriteKeyWord(" WITHIN GROUP ");
    ctx.WritePlain("(");
    if (Status st = n.Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore AggregateFuncExpr.Args Order");
    }
    ctx.WritePlain(")");
  }
  if (n.Spec != nullptr && !n.Spec->IsEmpty()) {
    ctx.WritePlain(" OVER");
    if (Status st = n.Spec->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore listagg over()");
    }
  }
  if constexpr (Tree::kNoPartitionByOver) {
    if (n.NoPartitionBy) ctx.WritePlain(" OVER()");
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreWindowFuncExpr(N& n, RestoreCtx& ctx) {
  WriteFuncWord(ctx, n.F);
  ctx.WritePlain("(");
  if (n.Distinct && !n.Args.empty()) ctx.WriteKeyWord("DISTINCT ");
  if (IsGroupConcatForm<Tree>(n)) {
    using Order = std::remove_pointer_t<decltype(n.Spec->OrderBy)>;
    if (Status st =
            RestoreGroupConcatArgs(n.Args, static_cast<Order*>(nullptr), ctx, "WindowFuncExpr.Args",
                                   "An error occurred while restore WindowFuncExpr.Args[%d]");
        !st.ok()) {
      return st;
    }
  } else if (Status st = RestoreList(n.Args, ctx, ", ", "WindowFuncExpr.Args",
                                     "An error occurred while restore WindowFuncExpr.Args[%d]");
             !st.ok()) {
    return st;
  }
  if (!n.Args.empty() && n.Overflow) ctx.WriteKeyWord(" ON OVERFLOW TRUNCATE");
  ctx.WritePlain(")");
  if (n.FromLast) ctx.WriteKeyWord(" FROM LAST");
  if (n.IgnoreNull) ctx.WriteKeyWord(" IGNORE NULLS");
  ctx.WriteKeyWord(" OVER ");
  if (n.Spec == nullptr) {
    ctx.WritePlain("()");
    return Status::OK();
  }
  return Annotate(n.Spec->Restore(ctx), "An error occurred while restore WindowFuncExpr.Spec");
}

template <class Tree, class N>
Status RestoreDirectFuncCallExpr(N& n, RestoreCtx& ctx) {
  WriteFuncWord(ctx, n.FnName.O);
  ctx.WritePlain("(");
  if (Status st = RestoreArg(n.Args, 0, ctx, "DirectFuncCallExpr.Args[0]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr");
  }
  ctx.WritePlain(" ");
  if (Status st = Tree::CheckBareWord(n.OpType, "DirectFuncCallExpr.OpType"); !st.ok()) return st;
  ctx.WriteKeyWord(n.OpType);
  ctx.WritePlain(" ");
  if (Status st = RestoreArg(n.Args, 1, ctx, "DirectFuncCallExpr.Args[1]"); !st.ok()) {
    return Annotate(st, "An error occurred while restore FuncCallExpr");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreTrimFuncCallExpr(N& n, RestoreCtx& ctx) {
  WriteFuncWord(ctx, n.FnName.O);
  ctx.WritePlain("(");
  if (n.FnName.L == "trim") {
    if (Status st = RestoreTrimArgs(n.Args, ctx); !st.ok()) return st;
  } else if (Status st = RestoreList(n.Args, ctx, ", ", "FuncCallExpr.Args",
                                     "An error occurred while restore FuncCallExpr.Args %d");
             !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreIntervalFuncCallExpr(N& n, RestoreCtx& ctx) {
  if (!n.Schema.O.empty()) {
    ctx.WriteCiStr(n.Schema);
    ctx.WritePlain(".");
  }
  WriteFuncWord(ctx, n.FnName.O);
  ctx.WritePlain(" ");
  if (Status st = RestoreChild(n.Args, ctx, "IntervalFuncCallExpr.Args"); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.Args");
  }
  ctx.WritePlain(" ");
  if (Status st = RestoreTimeUnit(n.UnitToLeft, ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.UnitToLeft");
  }
  if (!n.ArgsUnitToLeft.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(n.ArgsUnitToLeft, ctx, ", ", "IntervalFuncCallExpr",
                        "An error occurred while restore IntervalFuncCallExpr.ArgsUnitToLeft %d");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (n.UnitToRight != decltype(n.UnitToRight)::TimeUnitInvalid) {
    ctx.WriteKeyWord(" TO ");
    if (Status st = RestoreTimeUnit(n.UnitToRight, ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore IntervalFuncCallExpr.UnitToRight");
    }
    if (!n.ArgsUnitToRight.empty()) {
      ctx.WritePlain("(");
      if (Status st = RestoreList(
              n.ArgsUnitToRight, ctx, ", ", "IntervalFuncCallExpr",
              "An error occurred while restore IntervalFuncCallExpr.ArgsUnitToRight %d");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
    }
  }
  return Status::OK();
}

template <class N>
void FormatIntervalFuncCallExpr(const N& n, std::string& out) {
  if (n.Args == nullptr) throw std::logic_error("IntervalFuncCallExpr.Args is absent");
  out.append(n.FnName.L).append("(");
  n.Args->Format(out);
  for (const List<ExprNode*>* part : {&n.ArgsUnitToLeft, &n.ArgsUnitToRight}) {
    for (std::size_t i = 0; i < part->size(); i++) {
      out.append(", ");
      FormatArg(*part, i, out);
    }
  }
  out.append(")");
}

template <class N>
Status RestoreJsonArgs(N& n, RestoreCtx& ctx) {
  if (n.IsExistKeyFlag) ctx.WriteKeyWord("KEY ");
  if (n.Key != nullptr) {
    if (Status st = n.Key->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.JsonArgs.Key");
    }
  }
  if (n.Value != nullptr) {
    // A key that ends in a name or number byte would run into VALUE.
    if (n.IsKeyValueFlag && ctx.In != nullptr && !ctx.In->empty()) {
      unsigned char last = static_cast<unsigned char>(ctx.In->back());
      bool word = (last >= '0' && last <= '9') || ((last | 0x20) >= 'a' && (last | 0x20) <= 'z') ||
                  last == '_' || last == '$' || last == '#' || last >= 0x80;
      if (word) ctx.WritePlain(' ');
    }
    ctx.WriteKeyWord(n.IsKeyValueFlag ? "VALUE " : ": ");
    if (Status st = n.Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore FuncCallExpr.JsonArgs.Value");
    }
  }
  return Status::OK();
}

}  // namespace quorin::common::ast::print
