// Handlers of the Oracle built-in functions and of binary operations for the
// BREVANE_ORACLE handler set.
#include <algorithm>
#include <array>
#include <string>

#include "common/ast/hooks.h"
#include "common/ast/opcode.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/chain.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/convert2oracle/convert/func_handler.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;
namespace log = common::log;

core::ExprNode* NewStringLiteral(FuncConverterVisitor& v, std::string_view s) {
  return common::convert::NewStringLiteral(v.A(), s);
}

core::ExprNode* NewIntLiteral(FuncConverterVisitor& v, int64_t n) {
  return common::convert::NewIntLiteral(v.A(), n);
}

ast::FuncCallExpr* NewCall(FuncConverterVisitor& v, std::string_view name) {
  auto* f = v.A().New<ast::FuncCallExpr>();
  f->Tp = ast::FuncCallExprTypeKeyword;
  f->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  return f;
}

ast::FuncCastExpr* NewCast(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code) {
  auto* c = v.A().New<ast::FuncCastExpr>();
  c->FunctionType = ast::CastFunction;
  c->Tp = v.A().New<FieldType>(code);
  c->Expr = e;
  return c;
}

common::CIStrPro HelperSchema(FuncConverterVisitor& v) {
  return common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
}

std::string_view CallNameL(core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  return f == nullptr ? std::string_view() : f->FnName.L;
}

Result<core::ExprNode*> ExactCountCopy(FuncConverterVisitor& v, core::ExprNode* e, size_t n,
                                       std::string_view suffix) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != n) return std::unexpected(FuncArgCount(f->FnName.L, suffix));
  return BvOraCommonHandler(v, e);
}

namespace {

constexpr std::string_view kArgsToDate =
    " 的参数数量应该是 1、2 或 3，建议：按目标库函数签名选择对应的参数数量";
constexpr std::string_view kArgsNoFewerThan3 =
    " 的参数数量应该不少于 3，建议：提供 3 个及以上参数以符合目标库函数定义";

// A date difference given to TO_NUMBER is not wrapped a second time, so
// that a converted text converts to itself.
// Its row checks the argument count first.
Result<core::ExprNode*> BvOraToNumberHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto c = BvOraCommonHandler(v, e);
  if (!c || *c == nullptr) return c;
  auto* src = static_cast<ast::FuncCallExpr*>(e);
  auto* out = static_cast<ast::FuncCallExpr*>(*c);
  auto* wrap = core::dyn_cast<ast::FuncCallExpr>(out->Args[0]);
  if (core::isa<ast::BinaryOperationExpr>(src->Args[0]) && wrap != nullptr &&
      wrap->FnName.L == "to_number" && wrap->Args.size() == 1) {
    out->Args[0] = wrap->Args[0];
  }
  return out;
}
// A call named rollup is copied: the grammar builds ROLLUP itself as no call.
constexpr FuncHandler BvOraRollupHandler = BvOraCommonHandler;

constexpr FuncHandler BvOraTrimHandler = CopyCallAs<ast::TrimFuncCallExpr>;

// Whether a datetime format holds an element whose text is a name in the
// date language (outside quoted text; an unclosed quote counts as one).
bool formatReadsNames(std::string_view fmt) {
  static constexpr std::string_view kNamed[] = {"MON", "DY", "DAY", "AM",  "PM", "A.M",
                                                "P.M", "AD", "BC",  "A.D", "B.C"};
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '"') {
      size_t end = fmt.find('"', i + 1);
      if (end == std::string_view::npos) return true;
      i = end;
      continue;
    }
    for (std::string_view w : kNamed) {
      if (fmt.size() - i < w.size()) continue;
      bool same = true;
      for (size_t k = 0; k < w.size() && same; ++k) {
        char c = fmt[i + k];
        same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == w[k];
      }
      if (same) return true;
    }
  }
  return false;
}

Result<core::ExprNode*> BvOraToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  size_t n = f->Args.size();
  if (n == 1 || n == 2) return BvOraCommonHandler(v, e);
  if (n != 3) return std::unexpected(FuncArgCount(f->FnName.L, kArgsToDate));
  if (v.Target().ToDateNlsKept) return BvOraCommonHandler(v, e);
  // The target's to_date has no NLS parameter: it may go only where the
  // format reads no names (months, days, AM/PM, AD/BC), whose language it
  // chooses.
  auto* fmt = core::dyn_cast<valueop::ValueExpr>(f->Args[1]);
  auto* nls = core::dyn_cast<valueop::ValueExpr>(f->Args[2]);
  if (fmt == nullptr || fmt->datum.Kind() != valueop::KindString || nls == nullptr ||
      nls->datum.Kind() != valueop::KindString || formatReadsNames(fmt->datum.GetString())) {
    return std::unexpected(NotSupport(
        "目标库的 to_date 不支持 NLS 参数，月份、星期等名称将按会话语言解析，建议：改用数字格式"
        "（如 MM）或在目标库会话中设置日期语言后去掉第三个参数"));
  }
  ast::FuncCallExpr* two = NewCall(v, "to_date");
  two->Args.push_back(v.A(), f->Args[0]);
  two->Args.push_back(v.A(), f->Args[1]);
  QUORIN_TRY(auto r, ConvFuncCallExpr(v, two));
  return r;
}

Result<core::ExprNode*> BvOraRegexpInStrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() < 2)
    return std::unexpected(FuncArgCount(f->FnName.L, common::convert::kAtLeast2.Suffix));
  if (!v.Target().RegexpInstrAsHelper) return BvOraCommonHandler(v, e);
  if (f->Args.size() > 2) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly2));
  f->Schema = HelperSchema(v);
  f->Args[0] = NewCast(v, f->Args[0], common::dbbase::TypeText);
  f->Args[1] = NewCast(v, f->Args[1], common::dbbase::TypeText);
  return BvOraCommonHandler(v, e);
}

// Qualifies an unqualified call with the helper schema; lower-cases its
// name when asked.
void qualify(FuncConverterVisitor& v, ast::FuncCallExpr* f, bool lowerName) {
  if (!f->Schema.O.empty()) return;
  f->Schema = HelperSchema(v);
  if (lowerName) {
    std::string_view l = common::LowerIn(v.A(), f->FnName.O);
    f->FnName = common::CIStr{l, l};
  }
}

Result<core::ExprNode*> BvOraMonthsBetweenHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != 2) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly2));
  auto c = BvOraCommonHandler(v, e);
  if (!c) return c;
  if (v.Target().BuiltinsSchemaQualified) qualify(v, static_cast<ast::FuncCallExpr*>(*c), true);
  return c;
}

// DAYOFWEEK, WEEKOFYEAR, DAYOFMONTH, DAY and YEAR: helper functions of the
// GaussDB Oracle targets.
Result<core::ExprNode*> dayPartHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() != 1) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly1));
  auto c = BvOraCommonHandler(v, e);
  if (!c) return c;
  if (v.Target().BuiltinsSchemaQualified) qualify(v, static_cast<ast::FuncCallExpr*>(*c), false);
  return c;
}

constexpr FuncHandler BvOraDayOfWeekHandler = dayPartHandler;
constexpr FuncHandler BvOraWeekOfYearHandler = dayPartHandler;
constexpr FuncHandler BvOraDayOfMonthHandler = dayPartHandler;
constexpr FuncHandler BvOraDayHandler = dayPartHandler;
constexpr FuncHandler BvOraYearHandler = dayPartHandler;

// DATE_ADD and DATE_SUB: on the GaussDB Oracle targets the helper function
// takes the unit as a text, name(date, amount, 'unit').
// Oracle has no DATE_ADD or DATE_SUB: (date +/- NUMTODSINTERVAL(amount,
// 'UNIT')) for the units its interval functions take; other calls as they are.
core::ExprNode* oracleDateArith(FuncConverterVisitor& v, ast::FuncCallExpr* f) {
  auto* u = f->Args.size() == 3 ? core::dyn_cast<ast::TimeUnitExpr>(f->Args[2]) : nullptr;
  if (u == nullptr) return f;
  std::string_view unit = ast::String(u->Unit);
  std::string_view fn;
  if (unit == "DAY" || unit == "HOUR" || unit == "MINUTE" || unit == "SECOND") {
    fn = "numtodsinterval";
  } else if (unit == "MONTH" || unit == "YEAR") {
    fn = "numtoyminterval";
  } else {
    return f;
  }
  ast::FuncCallExpr* amount = NewCall(v, fn);
  amount->Args.push_back(v.A(), f->Args[1]);
  amount->Args.push_back(v.A(), NewStringLiteral(v, unit));
  core::ExprNode* date = f->Args[0];
  if (!core::isa<core::ColumnNameExpr>(date) && !core::isa<ast::FuncCallExpr>(date) &&
      !core::isa<core::ValueExpr>(date) && !core::isa<ast::ParenthesesExpr>(date)) {
    auto* p = v.A().New<ast::ParenthesesExpr>();
    p->Expr = date;
    date = p;
  }
  auto* op = v.A().New<ast::BinaryOperationExpr>();
  op->Op = f->FnName.L == "date_sub" ? opcode::Minus : opcode::Plus;
  op->L = date;
  op->R = amount;
  auto* out = v.A().New<ast::ParenthesesExpr>();
  out->Expr = op;
  return out;
}

Result<core::ExprNode*> dateArithHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto c = BvOraCommonHandler(v, e);
  if (c && *c != nullptr && v.Target().DateAddAsIntervalArithmetic) {
    return oracleDateArith(v, static_cast<ast::FuncCallExpr*>(*c));
  }
  if (!c || !v.Target().DateAddAsDateOperation || *c == nullptr) return c;
  auto* f = static_cast<ast::FuncCallExpr*>(*c);
  if (f->Args.size() < 3) return std::unexpected(FuncArgCount(f->FnName.L, kArgsNoFewerThan3));
  f->Tp = ast::FuncCallExprTypeDateOperation;
  std::string_view unit;
  if (auto* u = core::dyn_cast<ast::TimeUnitExpr>(f->Args[2])) {
    std::string_view kw = ast::String(u->Unit);
    if (kw.empty()) {
      return std::unexpected(
          FuncParams(std::string(f->FnName.L).append(" 函数获取 in.Args[2] 的参数错误！")));
    }
    unit = common::LowerIn(v.A(), kw);
  } else if (auto* lit = core::dyn_cast<valueop::ValueExpr>(f->Args[2]);
             lit != nullptr && lit->datum.Kind() == valueop::KindString) {
    // The unit already written as text (the helper's own form) stays.
    unit = common::LowerIn(v.A(), lit->datum.GetString());
  } else {
    // Any other unit would be lost.
    return std::unexpected(
        NotSupport(std::string(f->FnName.L)
                       .append(" 的单位只能是时间单位关键字或字符串常量，建议：改写为 "
                               "INTERVAL 数值 单位 的形式")));
  }
  f->Args[2] = NewStringLiteral(v, unit);
  qualify(v, f, true);
  return c;
}

constexpr FuncHandler BvOraDateSubHandler = dateArithHandler;
constexpr FuncHandler BvOraDateAddHandler = dateArithHandler;

// NVL(x, ' ') on the GaussDB Oracle targets compares x as text.
void WrapToCharForArg0(FuncConverterVisitor& v, ast::FuncCallExpr* f) {
  if (!v.Target().NvlBlankComparesAsText || f->Args.size() < 2) return;
  auto* lit = core::dyn_cast<valueop::ValueExpr>(f->Args[1]);
  if (lit == nullptr) return;
  if (lit->datum.Kind() == valueop::KindString && lit->datum.GetString() == " ") {
    // A text already (a converted text converted again).
    if (CallNameL(f->Args[0]) == "to_char" &&
        static_cast<ast::FuncCallExpr*>(f->Args[0])->Args.size() == 1) {
      return;
    }
    ast::FuncCallExpr* wrap = NewCall(v, "to_char");
    wrap->Args.push_back(v.A(), f->Args[0]);
    f->Args[0] = wrap;
    return;
  }
  if (log::IsDebugEnabled()) {
    log::Debugf("WrapToCharForArg0入参：[%d] [%s]", static_cast<int>(lit->datum.Kind()),
                std::string(lit->datum.GetBytes()));
  }
}

Result<core::ExprNode*> IfNullHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr || v.Target().IfnullKept) return BvOraCommonHandler(v, e);
  // NVL takes exactly two arguments.
  if (f->Args.size() != 2) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly2));
  f->FnName = common::CIStr{"nvl", "nvl"};
  WrapToCharForArg0(v, f);
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> BvOraNvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto c = BvOraCommonHandler(v, e);
  if (!c) return c;
  auto* f = core::dyn_cast<ast::FuncCallExpr>(*c);
  if (f == nullptr) return c;
  if (f->Args.size() != 2) return std::unexpected(FuncArgCount(f->FnName.L, kArgsExactly2));
  WrapToCharForArg0(v, f);
  return f;
}

// The name DECODE compares with the configured function names.
std::string_view decodeArgName(FuncConverterVisitor& v, core::ExprNode* e) {
  if (e == nullptr) return {};
  switch (e->Kind() & 0x0FFF) {
    case ast::kFuncCallExpr:
      return static_cast<ast::FuncCallExpr*>(e)->FnName.L;
    case ast::kDirectFuncCallExpr:
      return static_cast<ast::DirectFuncCallExpr*>(e)->FnName.L;
    case ast::kTrimFuncCallExpr:
      return static_cast<ast::TrimFuncCallExpr*>(e)->FnName.L;
    case ast::kIntervalFuncCallExpr:
      return static_cast<ast::IntervalFuncCallExpr*>(e)->FnName.L;
    case ast::kAggregateFuncExpr:
      return common::LowerIn(v.A(), static_cast<ast::AggregateFuncExpr*>(e)->F);
    case ast::kWindowFuncExpr:
      return common::LowerIn(v.A(), static_cast<ast::WindowFuncExpr*>(e)->F);
    case ast::kFuncCastExpr:
      return "cast";
    case ast::kTrimDirectionExpr:
      switch (static_cast<ast::TrimDirectionExpr*>(e)->Direction) {
        case ast::TrimBothDefault:
        case ast::TrimBoth:
          return "BOTH";
        case ast::TrimLeading:
          return "LEADING";
        case ast::TrimTrailing:
          return "TRAILING";
      }
      return {};
    default:
      return {};
  }
}

Result<core::ExprNode*> BvOraDecodeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* src = core::dyn_cast<ast::FuncCallExpr>(e);
  if (src == nullptr) return nullptr;
  if (src->Args.size() < 3)
    return std::unexpected(FuncArgCount(src->FnName.L, common::convert::kAtLeast3.Suffix));
  auto c = BvOraCommonHandler(v, e);
  if (!c) return c;
  auto* f = core::dyn_cast<ast::FuncCallExpr>(*c);
  if (f == nullptr || !v.Target().DecodeTextForConfiguredNames) return c;
  auto listed = common::ConfigOf(v.DbTxHandler)->DecodeParametersFuncnames();
  bool match = false;
  for (core::ExprNode* a : f->Args) {
    std::string_view name = decodeArgName(v, a);
    if (name.empty() || listed == nullptr) continue;
    std::string lower = common::ToLower(name);
    for (const std::string& w : *listed) {
      if (common::ToLower(w) == lower) {
        match = true;
        break;
      }
    }
    if (match) break;
  }
  if (!match) return c;
  for (size_t i = 0; i < f->Args.size(); ++i) {
    core::ExprNode* a = f->Args[i];
    if (i == 1 || i == 2) {
      auto* lit = core::dyn_cast<valueop::ValueExpr>(a);
      bool textOrNull = lit != nullptr && (lit->datum.Kind() == valueop::KindString ||
                                           lit->datum.Kind() == valueop::KindNull);
      if (!textOrNull) continue;
    }
    f->Args[i] = NewCast(v, a, common::dbbase::TypeText);
  }
  f->Schema = HelperSchema(v);
  return f;
}

constexpr std::array kEntries{
    FuncEntry{"abs", nullptr, &common::convert::kExactly1},
    FuncEntry{"ascii", nullptr, &common::convert::kExactly1},
    FuncEntry{"chr", nullptr, &common::convert::kExactly1},
    FuncEntry{"ceil", nullptr, &common::convert::kExactly1},
    FuncEntry{"exp", nullptr, &common::convert::kExactly1},
    FuncEntry{"floor", nullptr, &common::convert::kExactly1},
    FuncEntry{"initcap", nullptr, &common::convert::kExactly1},
    FuncEntry{"lower", nullptr, &common::convert::kExactly1},
    FuncEntry{"upper", nullptr, &common::convert::kExactly1},
    FuncEntry{"ln", nullptr, &common::convert::kExactly1},
    FuncEntry{"reverse", nullptr, &common::convert::kExactly1},
    FuncEntry{"sign", nullptr, &common::convert::kExactly1},
    FuncEntry{"sqrt", nullptr, &common::convert::kExactly1},
    FuncEntry{"length", nullptr, &common::convert::kExactly1},
    FuncEntry{"lengthb", nullptr, &common::convert::kExactly1},
    FuncEntry{"last_day", nullptr, &common::convert::kExactly1},
    FuncEntry{"concat", nullptr, &common::convert::kExactly2},
    FuncEntry{"log", nullptr, &common::convert::kExactly2},
    FuncEntry{"mod", nullptr, &common::convert::kExactly2},
    FuncEntry{"power", nullptr, &common::convert::kExactly2},
    FuncEntry{"add_months", nullptr, &common::convert::kExactly2},
    FuncEntry{"numtodsinterval", nullptr, &common::convert::kExactly2},
    FuncEntry{"numtoyminterval", nullptr, &common::convert::kExactly2},
    FuncEntry{"sys_context", nullptr, &common::convert::kExactly2},
    FuncEntry{"greatest", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"least", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"ltrim", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"rtrim", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"round", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"trunc", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"bin_to_num", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"to_number", BvOraToNumberHandler, &common::convert::kAtLeast1},
    FuncEntry{"to_char", nullptr, &common::convert::kAtLeast1},
    FuncEntry{"lpad", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"rpad", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"replace", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"regexp_replace", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"regexp_substr", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"regexp_like", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"instr", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"substr", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"substrb", nullptr, &common::convert::kAtLeast2},
    FuncEntry{"sys_guid", nullptr, &common::convert::kExactly0},
    FuncEntry{"rollup", BvOraRollupHandler},
    FuncEntry{"trim", BvOraTrimHandler},
    FuncEntry{"to_date", BvOraToDateHandler},
    FuncEntry{"regexp_instr", BvOraRegexpInStrHandler},
    FuncEntry{"months_between", BvOraMonthsBetweenHandler},
    FuncEntry{"date_sub", BvOraDateSubHandler},
    FuncEntry{"date_add", BvOraDateAddHandler},
    FuncEntry{"dayofweek", BvOraDayOfWeekHandler},
    FuncEntry{"weekofyear", BvOraWeekOfYearHandler},
    FuncEntry{"dayofmonth", BvOraDayOfMonthHandler},
    FuncEntry{"day", BvOraDayHandler},
    FuncEntry{"year", BvOraYearHandler},
    FuncEntry{"ifnull", IfNullHandler},
    FuncEntry{"nvl", BvOraNvlHandler},
    FuncEntry{"decode", BvOraDecodeHandler},
};

// A number written as a literal, signed or not.
bool numericLiteral(core::ExprNode* e) {
  if (auto* u = core::dyn_cast<ast::UnaryOperationExpr>(e)) {
    if (u->Op != opcode::Minus && u->Op != opcode::Plus) return false;
    e = u->V;
  }
  return common::convert::IsNumberLiteral(e);
}

// Whether the metadata types the column of the SELECT's only table as a number.
bool numberColumn(FuncConverterVisitor& v, core::ColumnNameExpr* e) {
  core::TableName* t = v.OnlyFromTable;
  if (t == nullptr || e->Name == nullptr) return false;
  const core::ColumnName& c = *e->Name;
  if (!c.Schema.O().empty()) return false;
  if (!c.Table.O().empty()) {
    const common::CIStrPro& by = v.OnlyFromAlias.NotBlank() ? v.OnlyFromAlias : t->Name;
    if (c.Table.L() != by.L) return false;
  }
  auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code, t->Schema().L,
                                                                    v.DbTxHandler);
  if (entity == nullptr) return false;
  // The registry holds a name as the target spells it, as written when
  // quoted: the target's spelling first, then upper and lower case.
  const common::NameSpelling spelling = v.SharedTarget().Print.DynamicNameSpelling;
  auto spellings = [spelling](const common::CIStrPro& n) {
    if (n.DoubleQuoted) return std::array<std::string, 3>{std::string(n.O), "", ""};
    return std::array<std::string, 3>{n.DynamicRealString(spelling), common::ToUpper(n.L),
                                      std::string(n.L)};
  };
  std::shared_ptr<const common::rewrite::OrderedMap<std::string>> columns;
  for (const std::string& name : spellings(t->Name)) {
    if (name.empty()) continue;
    columns = entity->AllColumnsMap.Find(name).value_or(nullptr);
    if (columns != nullptr) break;
  }
  if (columns == nullptr) return false;
  auto it = columns->end();
  for (const std::string& name : spellings(c.Name.Get())) {
    if (name.empty()) continue;
    it = columns->find(name);
    if (it != columns->end()) break;
  }
  if (it == columns->end()) return false;
  static constexpr std::string_view kNumberTypes[] = {
      "number", "numeric", "decimal", "integer",          "int",          "smallint",     "bigint",
      "float",  "real",    "double",  "double precision", "binary_float", "binary_double"};
  std::string type = common::ToLower(it->second);
  if (size_t paren = type.find('('); paren != std::string::npos) type.resize(paren);
  return std::find(std::begin(kNumberTypes), std::end(kNumberTypes), type) !=
         std::end(kNumberTypes);
}

// An operand known to be a number or an interval: a number literal, a
// conversion to one, a number column of the metadata, or arithmetic over
// such operands. A left-deep chain is walked in a loop.
bool knownNumber(FuncConverterVisitor& v, core::ExprNode* e) {
  if (common::StackRunsShort()) return false;
  for (;;) {
    if (auto* p = core::dyn_cast<ast::ParenthesesExpr>(e)) {
      e = p->Expr;
      continue;
    }
    if (numericLiteral(e)) return true;
    if (auto* col = core::dyn_cast<core::ColumnNameExpr>(e)) return numberColumn(v, col);
    std::string_view call = CallNameL(e);
    if (call == "to_number" || call == "numtodsinterval" || call == "numtoyminterval") return true;
    auto* b = core::dyn_cast<ast::BinaryOperationExpr>(e);
    if (b == nullptr) return false;
    if (b->Op != opcode::Plus && b->Op != opcode::Minus && b->Op != opcode::Mul &&
        b->Op != opcode::Div) {
      return false;
    }
    if (!knownNumber(v, b->R)) return false;
    e = b->L;
  }
}

}  // namespace

std::span<const FuncEntry> BuiltinFuncEntries() { return kEntries; }

Result<core::ExprNode*> BvOraBinaryOperationExprHandler(FuncConverterVisitor& v,
                                                        core::ExprNode* e) {
  auto* b = core::dyn_cast<ast::BinaryOperationExpr>(e);
  if (b == nullptr) return nullptr;
  if (b->Op == opcode::Pipes) {
    // A chain a || b || c takes one pair of parentheses: its inner links
    // convert without theirs, in a loop from the innermost one.
    auto l = common::convert::ConvChainLeft(v, b, [&v](core::ExprNode* x) {
      auto* link = core::dyn_cast<ast::BinaryOperationExpr>(x);
      if (link != nullptr && link->Op == opcode::Pipes) return ConvBinaryOperationExpr(v, link);
      return ConvExprNode(v, x);
    });
    if (!l) return l;
    v.ChainLeftSource = b->L;
    v.ChainLeft = *l;
    auto c = ConvBinaryOperationExpr(v, b);
    v.ChainLeftSource = nullptr;
    if (!c) return c;
    auto* p = v.A().New<ast::ParenthesesExpr>();
    p->Expr = *c;
    return p;
  }
  auto c = ConvBinaryOperationExpr(v, b);
  if (!c) return c;
  if (v.Target().DateDifferenceKept) return c;
  auto* out = core::dyn_cast<ast::BinaryOperationExpr>(*c);
  if (out == nullptr || out->Op != opcode::Minus || CallNameL(out->L) != "to_date") return c;
  // A date minus a number of days (or an interval) is a date.
  if (knownNumber(v, b->R) || knownNumber(v, out->R)) return c;
  ast::FuncCallExpr* num = NewCall(v, "to_number");
  num->Args.push_back(v.A(), out);
  return num;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
