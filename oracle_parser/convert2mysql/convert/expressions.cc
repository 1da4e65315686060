// Expression conversion: one converter per node kind; function calls,
// aggregates, window functions, column references and || through the
// FuncConv strategy.
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <system_error>

#include "common/ast/chain_stack.h"
#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/convert/column.h"
#include "common/convert/expr_cases.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/rewrite/catalogue_row.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/source.h"
#include "oracle_parser/ast/binary_floating.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace valueop = common::valueop;

namespace {

constexpr std::string_view kCurrentTimestampDays =
    "不支持 CURRENT_TIMESTAMP 加减天数,建议：改用日期函数计算.";

// A LIKE pattern whose backslashes match themselves where a backslash
// escapes by default: a literal's are doubled, any other pattern is read
// through replace(p, '\\', '\\\\'). An escape clause cannot say "none" on
// every such target (MariaDB reads ESCAPE '' as the backslash).
core::ExprNode* literalBackslashes(Arena& a, core::ExprNode* pattern) {
  if (auto* lit = core::dyn_cast<valueop::ValueExpr>(pattern)) {
    if (lit->datum.Kind() != valueop::KindString) return pattern;
    std::string_view text = lit->datum.GetString();
    if (text.find('\\') == std::string_view::npos) return pattern;
    std::string doubled;
    doubled.reserve(text.size() + 8);
    for (char c : text) {
      if (c == '\\') doubled.push_back('\\');
      doubled.push_back(c);
    }
    return common::convert::NewStringLiteral(a, doubled);
  }
  auto* call = a.New<mysql_out::FuncCallExpr>();
  call->Tp = mysql_out::FuncCallExprTypeKeyword;
  call->FnName = common::CIStr{"replace", "replace"};
  call->Args.push_back(a, pattern);
  call->Args.push_back(a, common::convert::NewStringLiteral(a, "\\"));
  call->Args.push_back(a, common::convert::NewStringLiteral(a, "\\\\"));
  return call;
}

// x LIKE p on a target whose LIKE ignores letter case: glob(p', x), p' the
// literal pattern with % as *, _ as ? and GLOB's own *, ? and [ in brackets;
// NOT LIKE is glob(...) = 0.
[[gnu::noinline]] Result<core::ExprNode*> likeAsGlob(FuncConverterVisitor& v,
                                                     oracle::PatternLikeExpr* in) {
  Arena& a = v.A();
  constexpr std::string_view kPatternNotLiteral =
      "带 ESCAPE 的匹配模式须是字符串常量,建议：改为字符串常量.";
  auto* lit = core::isa<core::ParamMarkerExpr>(in->Pattern)
                  ? nullptr
                  : core::dyn_cast<valueop::ValueExpr>(in->Pattern);
  core::ExprNode* pattern = nullptr;
  if (lit == nullptr && !in->HasEscape && !core::isa<core::ParamMarkerExpr>(in->Pattern)) {
    // Without an escape character the pattern translates by replace().
    QUORIN_TRY(pattern, ConvExprNode(v, in->Pattern));
    auto replaced = [&a](core::ExprNode* x, std::string_view from, std::string_view to) {
      auto* r = a.New<mysql_out::FuncCallExpr>();
      r->Tp = mysql_out::FuncCallExprTypeKeyword;
      r->FnName = common::CIStr{"replace", "replace"};
      r->Args.push_back(a, x);
      r->Args.push_back(a, common::convert::NewStringLiteral(a, from));
      r->Args.push_back(a, common::convert::NewStringLiteral(a, to));
      return r;
    };
    pattern = replaced(pattern, "[", "[[]");
    pattern = replaced(pattern, "*", "[*]");
    pattern = replaced(pattern, "?", "[?]");
    pattern = replaced(pattern, "%", "*");
    pattern = replaced(pattern, "_", "?");
  } else if (lit == nullptr ||
             (lit->datum.Kind() != valueop::KindString && lit->datum.Kind() != valueop::KindNull)) {
    return std::unexpected(NotSupport(std::string(kPatternNotLiteral)));
  } else if (lit->datum.Kind() == valueop::KindNull || lit->GetString().empty()) {
    pattern = core::NewValueExpr(a, valueop::Value(), "utf8mb4", "utf8mb4_bin");
  } else {
    std::string text = lit->GetString();
    std::string glob;
    glob.reserve(text.size() + 8);
    auto literalChar = [&glob](char c) {
      if (c == '*' || c == '?' || c == '[') {
        glob.push_back('[');
        glob.push_back(c);
        glob.push_back(']');
      } else {
        glob.push_back(c);
      }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (in->HasEscape && static_cast<uint8_t>(c) == in->Escape) {
        if (i + 1 >= text.size()) {
          return std::unexpected(
              NotSupport("LIKE 的匹配模式以转义字符结尾,建议：检查 ESCAPE 子句."));
        }
        literalChar(text[++i]);
      } else if (c == '%') {
        glob.push_back('*');
      } else if (c == '_') {
        glob.push_back('?');
      } else {
        literalChar(c);
      }
    }
    pattern = common::convert::NewStringLiteral(a, glob);
  }
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Expr));
  auto* out = a.New<mysql_out::FuncCallExpr>();
  out->Tp = mysql_out::FuncCallExprTypeKeyword;
  out->FnName = common::CIStr{"glob", "glob"};
  out->Args.push_back(a, pattern);
  out->Args.push_back(a, x);
  if (!in->Not) return out;
  auto* negated = a.New<mysql_out::BinaryOperationExpr>();
  negated->Op = mysql_op::EQ;
  negated->L = out;
  negated->R = common::convert::NewIntLiteral(a, 0);
  return negated;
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
Status rownumRules(FuncConverterVisitor& v, oracle::BinaryOperationExpr* e) {
  if (IsRownumColumn(e->L)) {
    QUORIN_PASS(countRownum(v));
    if (e->Op != oracle_op::LE && e->Op != oracle_op::EQ && e->Op != oracle_op::LT) {
      return NotSupport(std::string(kRownumOps));
    }
  }
  if (IsRownumColumn(e->R)) {
    QUORIN_PASS(countRownum(v));
    e->OracleRowNum = true;
    switch (e->Op) {
      case oracle_op::GE:
        e->Op = oracle_op::LE;
        break;
      case oracle_op::EQ:
        break;
      case oracle_op::GT:
        e->Op = oracle_op::LT;
        break;
      default:
        return NotSupport(std::string(kRownumOps));
    }
    std::swap(e->L, e->R);
  }
  return Status();
}

// A parenthesised chain of + and - whose value is a date: its leftmost
// operand a date with only numbers added or taken, or a number plus a date.
bool isDateArithmetic(FuncConverterVisitor& v, core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  if (b == nullptr || (b->Op != oracle_op::Plus && b->Op != oracle_op::Minus)) return false;
  core::ChainStack<oracle::BinaryOperationExpr*> spine;
  for (oracle::BinaryOperationExpr* cur = b; cur != nullptr;) {
    spine.push_back(cur);
    auto* l = core::dyn_cast<oracle::BinaryOperationExpr>(cur->L);
    cur = l != nullptr && (l->Op == oracle_op::Plus || l->Op == oracle_op::Minus) ? l : nullptr;
  }
  bool date = IsDate(v, spine.back()->L);
  for (std::size_t i = spine.size(); i-- > 0;) {
    bool right = IsDate(v, spine[i]->R);
    date = spine[i]->Op == oracle_op::Plus ? (date || right) : (date && !right);
  }
  return date;
}

constexpr std::string_view kDateArithmetic = "不支持日期加减天数,建议：改用日期函数计算.";
constexpr std::string_view kTimestampDifference =
    "不支持 TIMESTAMP 相减（Oracle 的结果是 INTERVAL DAY TO SECOND，目标库没有该类型）,建议：用 "
    "CAST(... AS DATE) 相减得到天数.";
constexpr std::string_view kDateMinusUnknown =
    "日期减去类型未知的值(是天数还是日期决定结果是日期还是天数),建议：加载目标库的元数据,或用 "
    "TO_NUMBER 或 TO_DATE 写明该值的类型.";
// The same for a target that takes no metadata.
constexpr std::string_view kDateMinusUnknownWithoutMetadata =
    "日期减去类型未知的值(是天数还是日期决定结果是日期还是天数),建议：用 TO_NUMBER 或 TO_DATE "
    "写明该值的类型.";

const core::Node* WithoutParentheses(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  return e;
}

// Whether links[from..] (a left-deep chain, outermost first) only add or
// take numbers from a leftmost operand of no known kind: compared with a
// date, that operand is a date.
bool daysFromUnknown(FuncConverterVisitor& v,
                     const core::ChainStack<oracle::BinaryOperationExpr*>& links,
                     std::size_t from) {
  if (from >= links.size()) return false;
  for (std::size_t i = from; i < links.size(); ++i) {
    if (links[i]->Op != oracle_op::Plus && links[i]->Op != oracle_op::Minus) return false;
    if (KindOf(v, links[i]->R) != ValueKind::Number) return false;
  }
  core::ExprNode* leftmost = links[links.size() - 1]->L;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(leftmost)) leftmost = p->Expr;
  // A column or a call (a nested chain would need the same reading inside).
  return (core::isa<core::ColumnNameExpr>(leftmost) || core::isa<oracle::FuncCallExpr>(leftmost)) &&
         KindOf(v, leftmost) == ValueKind::Unknown;
}

mysql_out::FuncCallExpr* dateCall(Arena& a, std::string_view name, core::ExprNode* d,
                                  core::ExprNode* days) {
  auto* out = a.New<mysql_out::FuncCallExpr>();
  out->Tp = mysql_out::FuncCallExprTypeKeyword;
  out->FnName = common::CIStr{name, name};
  out->Args.push_back(a, d);
  auto* unit = a.New<mysql_out::TimeUnitExpr>();
  auto* lit = core::dyn_cast<valueop::ValueExpr>(days);
  if (lit != nullptr &&
      (lit->datum.Kind() == valueop::KindInt64 || lit->datum.Kind() == valueop::KindUint64)) {
    unit->Unit = mysql_out::TimeUnitDay;
    out->Args.push_back(a, days);
    out->Args.push_back(a, unit);
    return out;
  }
  // Other days as whole seconds: a fraction of a day is a time of day.
  if (lit == nullptr && !core::isa<core::ColumnNameExpr>(days)) {
    auto* paren = a.New<mysql_out::ParenthesesExpr>();
    paren->Expr = days;
    days = paren;
  }
  auto* times = a.New<mysql_out::BinaryOperationExpr>();
  times->Op = mysql_op::Mul;
  times->L = days;
  times->R = common::convert::NewIntLiteral(a, 86400);
  auto* seconds = a.New<mysql_out::FuncCallExpr>();
  seconds->Tp = mysql_out::FuncCallExprTypeKeyword;
  seconds->FnName = common::CIStr{"round", "round"};
  seconds->Args.push_back(a, times);
  unit->Unit = mysql_out::TimeUnitSecond;
  out->Args.push_back(a, seconds);
  out->Args.push_back(a, unit);
  return out;
}

bool isComparison(oracle_parser::opcode::Op op) {
  switch (op) {
    case oracle_op::EQ:
    case oracle_op::NE:
    case oracle_op::LT:
    case oracle_op::LE:
    case oracle_op::GT:
    case oracle_op::GE:
      return true;
    default:
      return false;
  }
}

// A computed text (||, RPAD, LOWER ...: a text by its form that is no
// literal, bind value or column) compared with a value of no known kind, where text compares padded
// and letter case aside in the connection's collation: the computed side read as BINARY, which
// counts both, as Oracle's comparison does. False where it does not apply.
bool computedTextMet(FuncConverterVisitor& v, oracle::BinaryOperationExpr* e, ValueKind l,
                     ValueKind r, core::ExprNode*& left, core::ExprNode*& right) {
  auto computed = [](core::ExprNode* in, ValueKind k) {
    const core::Node* x = WithoutParentheses(in);
    return k == ValueKind::Text && !core::isa<core::ValueExpr>(x) &&
           !core::isa<core::ParamMarkerExpr>(x) && !core::isa<core::ColumnNameExpr>(x) &&
           !core::isa<oracle::VariableExpr>(x);
  };
  // A value of no known kind (a literal is read as BINARY by ExactText, a
  // text of known kind meets the computed text in exactTextComparison).
  auto other = [&v](core::ExprNode* in, ValueKind k) {
    return k == ValueKind::Unknown && !core::isa<core::ParamMarkerExpr>(WithoutParentheses(in)) &&
           FixedTextLength(v, in) == 0;
  };
  auto binary = [&v](core::ExprNode* x) {
    return NewMyCast(v.A(), x, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  };
  if (computed(e->R, r) && !computed(e->L, l) && other(e->L, l)) {
    right = binary(right);
    return true;
  }
  if (computed(e->L, l) && !computed(e->R, r) && other(e->R, r)) {
    left = binary(left);
    return true;
  }
  return false;
}

// Two texts of known type, neither a literal, where text compares padded
// (PAD SPACE collations): one side read as BINARY counts trailing blanks,
// as Oracle's VARCHAR2 comparison does. A column of an outer block compared
// with text reads its bytes from a column of that block's table instead: a
// server that caches a correlated subquery's answer by the outer values
// under their collation keeps values that differ in trailing blanks apart.
[[gnu::noinline]] void exactTextComparison(FuncConverterVisitor& v, oracle::BinaryOperationExpr* e,
                                           core::ExprNode*& left, core::ExprNode*& right) {
  const bool constants = core::isa<core::ValueExpr>(e->L) || core::isa<core::ValueExpr>(e->R) ||
                         core::isa<core::ParamMarkerExpr>(e->L) ||
                         core::isa<core::ParamMarkerExpr>(e->R);
  const bool nested = v.TablesCtx != nullptr && v.TablesCtx->Outer != nullptr;
  const ValueKind l = KindOf(v, e->L);
  const ValueKind r = KindOf(v, e->R);
  if (computedTextMet(v, e, l, r, left, right)) return;
  if (constants && !nested) return;
  bool outer = false;
  if (nested && r == ValueKind::Text) {
    if (core::ExprNode* bytes = OuterTextBytes(v, e->L)) {
      left = bytes;
      outer = true;
      NoteOuterText(v, bytes, -1);
    }
  }
  if (nested && l == ValueKind::Text) {
    if (core::ExprNode* bytes = OuterTextBytes(v, e->R)) {
      right = bytes;
      outer = true;
      NoteOuterText(v, bytes, -1);
    }
  }
  if (!outer && !constants && l == ValueKind::Text && r == ValueKind::Text) {
    // CHAR against CHAR ignores trailing blanks (the targets read both
    // without them); CHAR against other text counts its padding.
    const bool fixedL = FixedTextLength(v, e->L) > 0;
    const bool fixedR = FixedTextLength(v, e->R) > 0;
    if (fixedL && fixedR) return;
    if (fixedL) left = PaddedFixedText(v, e->L, left);
    if (fixedR) right = PaddedFixedText(v, e->R, right);
    left =
        NewMyCast(v.A(), left, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  }
}

// The decimal digits of an integer literal, signed or not; 0 for another
// operand.
int integerDigits(core::ExprNode* e) {
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e);
      u != nullptr && (u->Op == oracle_op::Minus || u->Op == oracle_op::Plus)) {
    e = u->V;
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return 0;
  uint64_t n = 0;
  if (lit->datum.Kind() == valueop::KindInt64) {
    const int64_t i = lit->datum.GetInt64();
    n = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  } else if (lit->datum.Kind() == valueop::KindUint64) {
    n = lit->datum.GetUint64();
  } else {
    return 0;
  }
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// Two integer literals whose product, sum or difference may leave the
// target's 64-bit integers (Oracle's NUMBER holds 38 digits).
bool wideIntegerArithmetic(oracle::BinaryOperationExpr* e) {
  const int l = integerDigits(e->L);
  const int r = integerDigits(e->R);
  if (l == 0 || r == 0) return false;
  if (e->Op == oracle_op::Mul) return l + r > 18;
  return (e->Op == oracle_op::Plus || e->Op == oracle_op::Minus) && std::max(l, r) > 18;
}

// The output operation of e over its converted left operand. leftDate says
// whether the left operand is a date; on return, whether the result is.
Result<core::ExprNode*> finishBinary(FuncConverterVisitor& v, oracle::BinaryOperationExpr* e,
                                     core::ExprNode* left, bool& leftDate) {
  Arena& a = v.A();
  if (isComparison(e->Op) && e->Op != oracle_op::EQ && e->Op != oracle_op::NE) {
    QUORIN_PASS(RowIdOrderRefusal(v, e->L));
    QUORIN_PASS(RowIdOrderRefusal(v, e->R));
  }
  const core::Node* compared = v.ComparedWithDate;
  if (isComparison(e->Op) && (leftDate || IsDate(v, e->L) || isDateArithmetic(v, e->L))) {
    v.ComparedWithDate = WithoutParentheses(e->R);
  }
  Result<core::ExprNode*> convertedRight = ConvExprNode(v, e->R);
  v.ComparedWithDate = compared;
  QUORIN_TRY(core::ExprNode * right, std::move(convertedRight));
  const bool plusMinus = e->Op == oracle_op::Plus || e->Op == oracle_op::Minus;
  const bool rightDate = plusMinus && IsDate(v, e->R);
  const bool wasDate = leftDate;
  leftDate = false;
  if (e->Op == oracle_op::Minus && wasDate && !rightDate &&
      !core::isa<core::ParamMarkerExpr>(e->R) && !core::isa<oracle::VariableExpr>(e->R) &&
      KindOf(v, e->R) != ValueKind::Number) {
    // d - x is a date when x is a number, a number of days when x is a date;
    // a host's bind value is taken as days, as before.
    return std::unexpected(
        NotSupport(std::string(common::rewrite::CatalogueRowOf(v.Target().Code).LoadsMetadata
                                   ? kDateMinusUnknown
                                   : kDateMinusUnknownWithoutMetadata)));
  }
  if (plusMinus && (wasDate || rightDate)) {
    // A number added to a date is a number there (YYYYMMDDhhmmss), not a
    // day later; two dates subtract to a number of days, and to an interval
    // where one is a TIMESTAMP.
    if (e->Op == oracle_op::Minus && wasDate && rightDate &&
        (IsTimestamp(v, e->L) || IsTimestamp(v, e->R))) {
      return std::unexpected(NotSupport(std::string(kTimestampDifference)));
    }
    if (v.Target().DaysByJulianDay) {
      leftDate = !(e->Op == oracle_op::Minus && wasDate && rightDate);
      return SqliteDayArithmetic(v, e->Op == oracle_op::Plus, left, wasDate, right, rightDate);
    }
    if (!v.Target().CurrentTimestampDayArithmetic) {
      auto* call = core::dyn_cast<mysql_out::FuncCallExpr>(left);
      bool now = call != nullptr && call->FnName.L == "current_timestamp";
      return std::unexpected(
          NotSupport(std::string(now && !rightDate ? kCurrentTimestampDays : kDateArithmetic)));
    }
    if (e->Op == oracle_op::Minus && wasDate && rightDate) {
      auto* diff = a.New<mysql_out::FuncCallExpr>();
      diff->Tp = mysql_out::FuncCallExprTypeKeyword;
      diff->FnName = common::CIStr{"timestampdiff", "timestampdiff"};
      auto* unit = a.New<mysql_out::TimeUnitExpr>();
      unit->Unit = mysql_out::TimeUnitSecond;
      diff->Args.push_back(a, unit);
      diff->Args.push_back(a, right);
      diff->Args.push_back(a, left);
      auto* days = a.New<mysql_out::BinaryOperationExpr>();
      days->Op = mysql_op::Div;
      days->L = diff;
      if (v.Target().QuotientScaleFromDividend) {
        days->L = NewMyCast(a, diff, common::dbbase::TypeNewDecimal, 65, 30);
      }
      days->R = common::convert::NewIntLiteral(a, 86400);
      auto* paren = a.New<mysql_out::ParenthesesExpr>();
      paren->Expr = days;
      return paren;
    }
    if (e->Op == oracle_op::Minus && !wasDate) {
      // n - d: Oracle refuses it too.
      return std::unexpected(NotSupport(std::string(kDateArithmetic)));
    }
    leftDate = true;
    if (wasDate)
      return dateCall(a, e->Op == oracle_op::Plus ? "date_add" : "date_sub", left, right);
    return dateCall(a, "date_add", right, left);
  }
  if (plusMinus && v.Target().DaysByJulianDay) {
    QUORIN_TRY(core::ExprNode * days, SqliteUnknownDayArithmetic(v, e, left, right));
    if (days != nullptr) return days;
  }
  if (e->Op == oracle_op::Div && v.Target().IntegerDivisionTruncates) {
    left = NewMyCast(a, left, common::dbbase::TypeDouble, -1, -1);
  }
  if (e->Op == oracle_op::Div && v.Target().QuotientScaleFromDividend &&
      !oracle::IsBinaryFloating(e->L) && !oracle::IsBinaryFloating(e->R)) {
    // A NUMBER quotient keeps its digits: 30 decimals at least.
    left = NewMyCast(a, left, common::dbbase::TypeNewDecimal, 65, 30);
  } else if (v.Target().IntegerLiteralsOverflow && wideIntegerArithmetic(e)) {
    left = NewMyCast(a, left, common::dbbase::TypeNewDecimal, 38, 0);
  }
  if (isComparison(e->Op)) {
    // Two text literals compare blank-padded, as CHAR values: trailing
    // blanks do not count.
    auto* l = core::dyn_cast<valueop::ValueExpr>(left);
    auto* r = core::dyn_cast<valueop::ValueExpr>(right);
    if (l != nullptr && r != nullptr && l->datum.Kind() == valueop::KindString &&
        r->datum.Kind() == valueop::KindString && !l->datum.GetString().empty() &&
        !r->datum.GetString().empty()) {
      for (valueop::ValueExpr* lit : {l, r}) {
        std::string_view t = lit->datum.GetString();
        std::size_t n = t.find_last_not_of(' ');
        lit->datum.SetString(a, t.substr(0, n == std::string_view::npos ? 1 : n + 1));
      }
    }
    core::ExprNode* exact = ExactText(v, right, e->L);
    if (exact == right) left = ExactText(v, left, e->R);
    right = exact;
    if (v.Target().TextComparesPadded) exactTextComparison(v, e, left, right);
  }
  auto* out = a.New<mysql_out::BinaryOperationExpr>();
  out->Op = static_cast<mysql_op::Op>(e->Op);
  out->L = left;
  out->R = right;
  return out;
}

struct OracleExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(oracle)
};
struct MysqlExprRow {
  QUORIN_SAME_SHAPE_EXPR_ROW(mysql_out)
};
using SameShape = common::convert::SameShapeExprs<OracleExprRow, MysqlExprRow>;

// The comparisons that text literals take part in, each out of line, so
// that their locals do not enlarge the frame of every nesting level.
// Text IN a query of one text column (the query as written): one side
// read as BINARY counts trailing blanks.
[[gnu::noinline]] bool exactTextIn(FuncConverterVisitor& v, oracle::PatternInExpr* in) {
  auto* sub = core::dyn_cast<oracle::SubqueryExpr>(in->Sel);
  auto* query = sub == nullptr ? nullptr : core::dyn_cast<oracle::SelectStmt>(sub->Query);
  return query != nullptr && v.Target().TextComparesPadded && query->Fields != nullptr &&
         query->Fields->Fields.size() == 1 && !core::isa<core::ParamMarkerExpr>(in->Expr) &&
         KindOf(v, in->Expr) == ValueKind::Text && IsTextColumnOf(v, query, 0);
}

// Whether x is text of a known type that is no literal or marker.
bool textOperand(FuncConverterVisitor& v, core::ExprNode* x) {
  return x != nullptr && !core::isa<core::ValueExpr>(x) && !core::isa<core::ParamMarkerExpr>(x) &&
         KindOf(v, x) == ValueKind::Text;
}

// The tested value of IN or BETWEEN, where it meets text operands that are
// no literals: read as BINARY, so that every comparison counts trailing
// blanks.
Result<core::ExprNode*> exactTested(FuncConverterVisitor& v, core::ExprNode* tested,
                                    core::ExprNode* converted,
                                    std::span<core::ExprNode* const> operands) {
  if (!v.Target().TextComparesPadded || KindOf(v, tested) != ValueKind::Text ||
      core::isa<core::ParamMarkerExpr>(tested)) {
    return converted;
  }
  bool text = false;
  bool fixed = FixedTextLength(v, tested) > 0;
  bool varying = !fixed;
  for (core::ExprNode* x : operands) {
    if (!textOperand(v, x)) continue;
    text = true;
    (FixedTextLength(v, x) > 0 ? fixed : varying) = true;
  }
  if (!text) return converted;
  // CHAR values meet each other with trailing blanks ignored, other text
  // with their padding: one list cannot do both.
  if (fixed && !varying) return converted;
  if (fixed) {
    return std::unexpected(
        NotSupport("IN 或 BETWEEN 中 CHAR 列与其他文本列一起比较,建议：拆成多个比较条件,并用 RPAD "
                   "补齐 CHAR 值的长度."));
  }
  if (core::isa<core::ValueExpr>(converted)) return ExactText(v, converted, nullptr);
  return NewMyCast(v.A(), converted, common::dbbase::TypeString, -1, -1,
                   mysql_out::CastBinaryOperator);
}

// The output tree's node types for the derived-table rewrites.
struct OutTree {
  using SelectStmt = mysql_out::SelectStmt;
  using SelectStmtOpts = mysql_out::SelectStmtOpts;
  using FieldList = mysql_out::FieldList;
  using SelectField = mysql_out::SelectField;
  using WildCardField = mysql_out::WildCardField;
  using TableSource = mysql_out::TableSource;
  using Join = mysql_out::Join;
  using TableRefsClause = mysql_out::TableRefsClause;
  static constexpr auto kSelectKind = mysql_out::SelectStmtKindSelect;
};

constexpr std::string_view kLimitedCorrelated =
    "不支持 IN/ALL/ANY/SOME 中限制行数（ROWNUM、FETCH）的相关子查询（目标库不接受这种子查询中的 "
    "LIMIT）,建议：改写为不限制行数的子查询或连接.";

// IN, ALL, ANY and SOME over a query with its own row limit, which the
// targets reject there: the query is read through a derived table, which a
// correlated query cannot be.
[[gnu::noinline]] Status limitedSubquery(FuncConverterVisitor& v, core::ExprNode* sel) {
  auto* sub = core::dyn_cast<mysql_out::SubqueryExpr>(sel);
  if (sub == nullptr || v.Target().LimitUnderInSubquery) return Status();
  Arena& a = v.A();
  bool limited = false;
  if (auto* q = core::dyn_cast<mysql_out::SelectStmt>(sub->Query)) limited = q->Limit != nullptr;
  if (auto* q = core::dyn_cast<mysql_out::SetOprStmt>(sub->Query)) limited = q->Limit != nullptr;
  if (!limited) return Status();
  if (family::to_mysql::ReadsOuterTables<OutTree>(sub->Query))
    return NotSupport(std::string(kLimitedCorrelated));
  mysql_out::SelectStmt* outer = family::to_mysql::NewQueryBlock<OutTree>(a);
  auto* field = a.New<mysql_out::SelectField>();
  field->SetWildCard(a, a.New<mysql_out::WildCardField>());
  outer->Fields->Fields.push_back(a, field);
  outer->From = family::to_mysql::DerivedFrom<OutTree>(a, sub->Query,
                                                       common::NewCIStrPro(a, "quosub", false));
  sub->Query = outer;
  return Status();
}

[[gnu::noinline]] Result<core::ExprNode*> convCompareSubquery(FuncConverterVisitor& v,
                                                              oracle::CompareSubqueryExpr* in) {
  QUORIN_TRY(core::ExprNode * r, SameShape::Whole<mysql_out::CompareSubqueryExpr>(v, in));
  if (auto* out = core::dyn_cast<mysql_out::CompareSubqueryExpr>(r)) {
    QUORIN_PASS(limitedSubquery(v, out->R));
  }
  return r;
}

[[gnu::noinline]] Result<core::ExprNode*> convPatternIn(FuncConverterVisitor& v,
                                                        oracle::PatternInExpr* in, bool exact) {
  QUORIN_TRY(core::ExprNode * r, SameShape::Whole<mysql_out::PatternInExpr>(v, in));
  if (auto* out = core::dyn_cast<mysql_out::PatternInExpr>(r)) {
    QUORIN_PASS(limitedSubquery(v, out->Sel));
    for (core::ExprNode*& x : out->List) x = ExactText(v, x, in->Expr);
    if (!exact && in->Sel == nullptr) {
      QUORIN_TRY(out->Expr,
                 exactTested(v, in->Expr, out->Expr, {in->List.begin(), in->List.end()}));
    }
    if (exact && core::isa<core::ValueExpr>(out->Expr)) {
      out->Expr = ExactText(v, out->Expr, nullptr);
    } else if (exact) {
      out->Expr = NewMyCast(v.A(), out->Expr, common::dbbase::TypeString, -1, -1,
                            mysql_out::CastBinaryOperator);
    }
  }
  return r;
}

[[gnu::noinline]] Result<core::ExprNode*> convBetween(FuncConverterVisitor& v,
                                                      oracle::BetweenExpr* in) {
  const core::Node* compared = v.ComparedWithDate;
  auto dated = [&v](core::ExprNode* x) { return IsDate(v, x) || isDateArithmetic(v, x); };
  if (dated(in->Left) || dated(in->Right)) v.ComparedWithDate = WithoutParentheses(in->Expr);
  Result<core::ExprNode*> converted =
      SameShape::Convert(v, in, [](core::ExprNode* x) { return UnsupportedExprType(x); });
  v.ComparedWithDate = compared;
  QUORIN_TRY(core::ExprNode * r, std::move(converted));
  if (auto* out = core::dyn_cast<mysql_out::BetweenExpr>(r)) {
    out->Left = ExactText(v, out->Left, in->Expr);
    out->Right = ExactText(v, out->Right, in->Expr);
    core::ExprNode* const bounds[] = {in->Left, in->Right};
    QUORIN_TRY(out->Expr, exactTested(v, in->Expr, out->Expr, bounds));
  }
  return r;
}

[[gnu::noinline]] Result<core::ExprNode*> convCase(FuncConverterVisitor& v, oracle::CaseExpr* in) {
  QUORIN_TRY(core::ExprNode * r,
             SameShape::Convert(v, in, [](core::ExprNode* x) { return UnsupportedExprType(x); }));
  auto* out = core::dyn_cast<mysql_out::CaseExpr>(r);
  if (out != nullptr && out->Value != nullptr) {
    for (mysql_out::WhenClause* w : out->WhenClauses) {
      if (w != nullptr) w->Expr = ExactText(v, w->Expr, in->Value);
    }
  }
  return r;
}

[[gnu::noinline]] void exactPattern(FuncConverterVisitor& v, oracle::PatternLikeExpr* in,
                                    mysql_out::PatternLikeExpr* out) {
  // BINARY matches by bytes, so that _ takes one byte of a multi-byte
  // character: a pattern with _ takes the binary collation in its place.
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(out->Pattern);
  const bool underscore = lit != nullptr && lit->datum.Kind() == common::valueop::KindString &&
                          lit->datum.GetString().find('_') != std::string_view::npos;
  out->Pattern = underscore && !v.Target().TextCollation.empty()
                     ? CaseExactPattern(v, out->Pattern)
                     : ExactText(v, out->Pattern, nullptr);
  // A CHAR value matches with its padding ('x   ' is not LIKE '%x').
  out->Expr = PaddedFixedText(v, in->Expr, out->Expr);
}

// LENGTH, INSTR and their kin, numbers read from a text's characters, and
// CONCAT, whose CHAR arguments Oracle joins with their padding.
bool readsTextPadded(const core::ExprNode* e) {
  static constexpr std::string_view kNames[] = {"length",       "lengthb",     "lengthc", "instr",
                                                "instrb",       "instrc",      "vsize",   "concat",
                                                "regexp_instr", "regexp_count"};
  auto* f = static_cast<const oracle::FuncCallExpr*>(e);
  if (f->Schema.NotBlank()) return false;
  for (std::string_view n : kNames) {
    if (common::textutil::EqualFoldASCII(f->FnName.O, n)) return true;
  }
  return false;
}

// A call or || whose CHAR arguments are read with their padding, as Oracle
// reads them, also inside a condition.
[[gnu::noinline]] Result<core::ExprNode*> convPadded(FuncConverterVisitor& v, core::ExprNode* e) {
  PadScope pad(v, v.TablesCtx);
  return v.InitConvHandle->FuncConv(v, e);
}

// A column, padded where the select list being converted reads CHAR
// columns padded. Out of line, as the padding paths below: ConvExprNode's
// frame is paid at every nesting level.
[[gnu::noinline]] Result<core::ExprNode*> convColumn(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * out, v.InitConvHandle->FuncConv(v, e));
  if (v.PadFixedIn != nullptr && v.PadFixedIn == v.TablesCtx) out = PaddedFixedText(v, e, out);
  return out;
}

bool isPredicate(const core::ExprNode* e) {
  switch (e->Kind() & 0x0FFF) {
    case oracle::kBinaryOperationExpr: {
      auto op = static_cast<const oracle::BinaryOperationExpr*>(e)->Op;
      return isComparison(op) || op == oracle_op::LogicAnd || op == oracle_op::LogicOr ||
             op == oracle_op::LogicXor;
    }
    case oracle::kPatternInExpr:
    case oracle::kCompareSubqueryExpr:
    case oracle::kBetweenExpr:
    case oracle::kPatternLikeExpr:
    case oracle::kPatternRegexpExpr:
    case oracle::kIsNullExpr:
    case oracle::kIsTruthExpr:
    case oracle::kExistsSubqueryExpr:
    case oracle::kUnaryOperationExpr:
      return true;
    default:
      return false;
  }
}

// Inlined into ConvExprNode, so that a nesting level costs one frame.
[[gnu::always_inline]] inline Result<core::ExprNode*> convOracle(FuncConverterVisitor& v,
                                                                 core::ExprNode* e) {
  Arena& a = v.A();
  switch (e->Kind() & 0x0FFF) {
    case oracle::kFuncCallExpr:
      if (v.Target().TextComparesPadded && readsTextPadded(e)) return convPadded(v, e);
      return v.InitConvHandle->FuncConv(v, e);
    case oracle::kAggregateFuncExpr:
    case oracle::kWindowFuncExpr:
      return v.InitConvHandle->FuncConv(v, e);
    case oracle::kBinaryOperationExpr: {
      auto* b = static_cast<oracle::BinaryOperationExpr*>(e);
      if (b->Op == oracle_op::Pipes) {
        if (v.Target().TextComparesPadded) return convPadded(v, e);
        return v.InitConvHandle->FuncConv(v, e);
      }
      return ConvBinaryOperationExpr(v, b);
    }
    case oracle::kSubqueryExpr:
      return ConvSubqueryExpr(v, static_cast<oracle::SubqueryExpr*>(e));
    case oracle::kPatternInExpr: {
      auto* in = static_cast<oracle::PatternInExpr*>(e);
      const bool exact = in->Sel != nullptr && exactTextIn(v, in);
      if (auto* sub = core::dyn_cast<oracle::SubqueryExpr>(in->Sel)) {
        // A correlated subquery stays as it is: a derived table cannot read
        // the outer query's tables.
        auto* sel = core::dyn_cast<oracle::SelectStmt>(sub->Query);
        if (sel != nullptr &&
            !family::to_mysql::ReadsOuterTablesOf<SourceTree>(sel, v.OuterReads)) {
          sub->Query = buildNewSelectStmtForSubQueryInWhereClause(a, sel);
        }
      }
      return convPatternIn(v, in, exact);
    }
    case oracle::kCompareSubqueryExpr:
      return convCompareSubquery(v, static_cast<oracle::CompareSubqueryExpr*>(e));
    case oracle::kBetweenExpr:
      return convBetween(v, static_cast<oracle::BetweenExpr*>(e));
    case oracle::kCaseExpr:
      return convCase(v, static_cast<oracle::CaseExpr*>(e));
    case oracle::kPatternLikeExpr: {
      auto* in = static_cast<oracle::PatternLikeExpr*>(e);
      if (v.Target().LikeIgnoresCase) return likeAsGlob(v, in);
      QUORIN_TRY(auto* out, SameShape::PatternLike(v, in));
      out->Escape = in->Escape;
      out->HasEscape = in->HasEscape;
      // Oracle has no default escape character.
      if (!in->HasEscape && v.Target().LikeBackslashEscape) {
        out->Pattern = literalBackslashes(a, out->Pattern);
      }
      exactPattern(v, in, out);
      return out;
    }
    case oracle::kValuesExpr:
      return SameShape::Whole<mysql_out::ValuesExpr>(v, static_cast<oracle::ValuesExpr*>(e));
    case oracle::kFuncCastExpr: {
      auto* in = static_cast<oracle::FuncCastExpr*>(e);
      auto* out = a.New<mysql_out::FuncCastExpr>();
      QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
      QUORIN_TRY(out->Tp, ConvCastType(v, in->Tp));
      out->FunctionType = static_cast<mysql_out::CastFunctionType>(in->FunctionType);
      out->ExplicitCharSet = in->ExplicitCharSet;
      // A number cast to text reads as Oracle writes it: '2.5', not '2.50'.
      if (out->Tp != nullptr && out->Tp->GetType() == common::dbbase::TypeString &&
          out->Tp->GetCharset() != "binary" && !IsIntegerLiteral(out->Expr) &&
          (KindOf(v, in->Expr) == ValueKind::Number || WritesNumberText(v, in->Expr))) {
        out->Expr = NumberAsText(v, out->Expr);
      }
      if (v.PadFixedIn != nullptr && v.PadFixedIn == v.TablesCtx) {
        return PaddedFixedText(v, e, out);
      }
      // NUMBER(p, s) rounds half away from zero to its scale, as round()
      // does; an integer scale gives an integer.
      if (v.Target().DecimalCastKeepsValue && out->Tp != nullptr && in->Tp != nullptr &&
          out->Tp->GetType() == common::dbbase::TypeNewDecimal && in->Tp->GetFlen() != -1 &&
          in->Tp->GetDecimal() >= -1) {
        auto* round = NewMyCall(a, "round");
        round->Args.push_back(a, out->Expr);
        if (in->Tp->GetDecimal() > 0) {
          round->Args.push_back(a, common::convert::NewIntLiteral(a, in->Tp->GetDecimal()));
          return round;
        }
        return NewMyCast(a, round, common::dbbase::TypeLonglong, -1, -1);
      }
      return out;
    }
    default:
      return SameShape::Convert(v, e, [](core::ExprNode* x) { return UnsupportedExprType(x); });
  }
}

// A condition reads CHAR columns as the comparisons do, unpadded.
[[gnu::noinline]] Result<core::ExprNode*> convUnpadded(FuncConverterVisitor& v, core::ExprNode* e) {
  PadScope pad(v, nullptr);
  return convOracle(v, e);
}

// 1.5d is the IEEE double the targets read from a literal with an exponent;
// 1.5f computes and prints at a single precision no target has.
Result<core::ExprNode*> convBinaryNumber(FuncConverterVisitor& v, oracle::FuncCallExpr* f) {
  if (f->FnName.L == oracle::kBinaryFloatLiteral) {
    return std::unexpected(
        NotSupport("不支持 BINARY_FLOAT 字面量（目标库没有单精度浮点数的运算与文本）,建议：改用 "
                   "BINARY_DOUBLE 字面量（如 1.5d）或数值字面量."));
  }
  auto* lit = f->Args.size() == 1 ? core::dyn_cast<valueop::ValueExpr>(f->Args[0]) : nullptr;
  if (lit == nullptr || lit->datum.Kind() != valueop::KindString) {
    return std::unexpected(UnsupportedExprType(f));
  }
  std::string_view text = lit->datum.GetString();
  double d = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) {
    return std::unexpected(NotSupport(
        "不支持该 BINARY_DOUBLE 字面量（超出目标库双精度浮点数的范围）,建议：改用范围内的值."));
  }
  return core::NewValueExpr(v.A(), valueop::Value(d), "", "");
}

}  // namespace

Error NotConvertedYet(std::string_view what) {
  return NotSupport(std::string("暂不支持将 ")
                        .append(what)
                        .append(" 转换到 MySQL 系列目标库,建议：改写该部分后再转换."));
}

Error UnsupportedExprType(const core::Node* n) {
  std::string_view name = oracle::TypeNameOf(n->Kind());
  if (name.empty()) name = mysql_out::TypeNameOf(n->Kind());
  return NotSupport(std::string("表达式类型 ").append(name));
}

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (core::isa<core::ValueExpr>(e) || core::isa<core::ParamMarkerExpr>(e)) {
    return ConvValueExpr(v, e);
  }
  if (core::isa<core::ColumnNameExpr>(e)) {
    if (v.PadFixedIn == nullptr) return v.InitConvHandle->FuncConv(v, e);
    return convColumn(v, e);
  }
  if (core::TreeOf(e->Kind()) != core::TreeId::Oracle) {
    return std::unexpected(UnsupportedExprType(e));
  }
  // N'text' is text as the targets' own literals are (utf8mb4).
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
      f != nullptr && f->FnName.L == oracle::kNationalLiteral && f->Args.size() == 1) {
    return ConvValueExpr(v, f->Args[0]);
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
      f != nullptr &&
      (f->FnName.L == oracle::kBinaryDoubleLiteral || f->FnName.L == oracle::kBinaryFloatLiteral)) {
    return convBinaryNumber(v, f);
  }
  if (v.PadFixedIn != nullptr && isPredicate(e)) return convUnpadded(v, e);
  return convOracle(v, e);
}

Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    return common::convert::CopyParamMarker(v.A(), *p);
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  if (src == nullptr) return std::unexpected(UnsupportedExprType(e));
  // Oracle reads the empty text as NULL.
  if (src->datum.Kind() == valueop::KindString && src->datum.GetString().empty()) {
    return common::convert::CopyLiteral(v.A(), *src, valueop::Value(), "");
  }
  return common::convert::CopyLiteral(v.A(), *src, src->GetValue(),
                                      "Not Support:ConvValueExpr MyDecimal");
}

core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  return common::convert::CopyColumnName(v, n);
}

Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  if (IsRownumColumn(e)) v.RownumSeen = true;
  if (v.IndirectCtx != nullptr) NoteOuterText(v, OuterTextBytes(v, e), 1);
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = ConvColumnName(v, e->Name);
  QUORIN_TRY(out->Refer, ConvResultField(v, e->Refer));
  return out;
}

Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                oracle::BinaryOperationExpr* e) {
  // A left-deep chain (a + b + c ...) converts in a loop from its innermost
  // link out, so its length costs no stack.
  core::ChainStack<oracle::BinaryOperationExpr*> spine;
  for (oracle::BinaryOperationExpr* cur = e;;) {
    QUORIN_PASS(rownumRules(v, cur));
    spine.push_back(cur);
    auto* l = core::dyn_cast<oracle::BinaryOperationExpr>(cur->L);
    if (l == nullptr || l->Op == oracle_op::Pipes) break;
    cur = l;
  }
  // The chain's first comparison from the inside, when a date is on its right.
  // links[datedAt..] are compared with a date, when dated.
  std::size_t datedAt = 0;
  bool dated = v.ComparedWithDate == e;
  for (std::size_t i = spine.size(); !dated && i-- > 0;) {
    if (!isComparison(spine[i]->Op)) continue;
    if (IsDate(v, spine[i]->R) || isDateArithmetic(v, spine[i]->R)) {
      datedAt = i + 1;
      dated = true;
    }
    break;
  }
  const bool daysAdded = dated && daysFromUnknown(v, spine, datedAt);
  const core::Node* compared = v.ComparedWithDate;
  // The leftmost operand is compared with a date: alone, or with days added
  // or taken (a call there, TRUNC(d), reads its argument as a date).
  if ((dated && datedAt == spine.size()) || daysAdded) {
    v.ComparedWithDate = WithoutParentheses(spine.back()->L);
  }
  Result<core::ExprNode*> convertedLeft = ConvExprNode(v, spine.back()->L);
  v.ComparedWithDate = compared;
  QUORIN_TRY(core::ExprNode * left, std::move(convertedLeft));
  bool leftDate = IsDate(v, spine.back()->L) || isDateArithmetic(v, spine.back()->L) || daysAdded;
  for (std::size_t i = spine.size(); i-- > 0;) {
    QUORIN_TRY(left, finishBinary(v, spine[i], left, leftDate));
  }
  return left;
}

Result<mysql_out::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                            oracle::AggregateFuncExpr* e) {
  // MySQL has no WITHIN GROUP: only LISTAGG's order has a place, as the
  // ORDER BY of GROUP_CONCAT; any other would be dropped with its window.
  if (e->WithinGroup && common::LowerIn(v.A(), e->F) != "listagg") {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "不支持 %s 的 WITHIN GROUP 子句，建议：改用目标库支持的聚合函数或子查询实现", e->F)));
  }
  QUORIN_TRY(mysql_out::AggregateFuncExpr * out, SameShape::AggregateCall(v, e));
  QUORIN_PASS(OrderNullsAsOracle(v, out->Order, {}));
  return out;
}

// Dropping the frame would change what the window computes.
Status CheckWindow(FuncConverterVisitor&, oracle::WindowSpec* in) {
  if (in->Frame == nullptr) return Status();
  return NotSupport("不支持窗口的 ROWS/RANGE 子句，建议：去掉该子句或改用子查询");
}

Status RewriteWindow(FuncConverterVisitor& v, oracle::WindowSpec*, mysql_out::WindowSpec* out) {
  return OrderNullsAsOracle(v, out->OrderBy, {});
}

Result<mysql_out::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                      oracle::WindowFuncExpr* e) {
  QUORIN_TRY(mysql_out::WindowFuncExpr * out, SameShape::WindowCall(v, e));
  if (e->Spec != nullptr) {
    QUORIN_TRY(out->Spec, Clauses::Window(v, e->Spec));
  }
  return out;
}

Result<mysql_out::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v,
                                                  oracle::FuncCallExpr* e) {
  QUORIN_TRY(core::ExprNode * r, v.InitConvHandle->FuncConv(v, e));
  auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(r);
  if (f == nullptr) {
    return std::unexpected(ConversionFailure(
        common::strfmt::Sprintf("不支持 CALL %s，建议：过程名不要与内置函数同名", e->FnName.O)));
  }
  return f;
}

Result<mysql_out::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v,
                                                  oracle::SubqueryExpr* e) {
  if (e == v.DualQuery && v.DualQueryOut != nullptr) return v.DualQueryOut;
  QUORIN_TRY(mysql_out::SubqueryExpr * out,
             SameShape::Subquery(v, e, "当前子查询语句,建议：检查子查询是否符合数据库规范."));
  if (e == v.DualQuery) v.DualQueryOut = out;
  return out;
}

Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f) {
  if (f == nullptr) return nullptr;
  auto* out = v.A().New<core::ResultField>();
  out->ColumnAsName = f->ColumnAsName;
  out->TableAsName = f->TableAsName;
  out->TableNoneAsName = f->TableNoneAsName;
  out->DBName = f->DBName;
  QUORIN_TRY(out->Expr, ConvExprNode(v, f->Expr));
  if (f->TableName != nullptr) out->TableName = ConvTableName(v, f->TableName);
  return out;
}

namespace {

// A table of a FROM clause; DUAL converts once per request and spelling.
core::TableName* convSourceTable(FuncConverterVisitor& v, core::TableName* t) {
  const bool dual =
      t->Name.L == "dual" && !t->Schema().NotBlank() && !t->PartitionName().NotBlank();
  if (dual && v.DualTableOut != nullptr && v.DualTableOut->Name.O == t->Name.O) {
    return v.DualTableOut;
  }
  core::TableName* out = ConvTableName(v, t);
  if (dual) v.DualTableOut = out;
  return out;
}

}  // namespace

Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  auto up = [](auto r) -> Result<core::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<core::Node*>(*r);
  };
  if (auto* s = core::dyn_cast<oracle::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* t = core::dyn_cast<core::TableName>(n)) return convSourceTable(v, t);
  if (auto* j = core::dyn_cast<oracle::Join>(n)) return up(Clauses::Join(v, j));
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(n)) return up(ConvSelectStmt(v, s));
  if (auto* t = core::dyn_cast<oracle::TableSource>(n)) return up(ConvTableSource(v, t));
  return std::unexpected(NotSupport("ConvResultSetNode"));
}

oracle::SelectStmt* buildNewSelectStmtForSubQueryInWhereClause(Arena& a, oracle::SelectStmt* s) {
  return family::to_mysql::DerivedSelectOver<SourceTree>(a, s);
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
