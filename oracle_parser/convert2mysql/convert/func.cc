// Function-call dispatch: the function table by lower-case name and the
// generic handlers it falls back on.
#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "common/ast/trees.h"
#include "common/convert/func_table.h"
#include "common/convert/literals.h"
#include "common/convert/node_handler.h"
#include "common/dbbase/type.h"
#include "common/textutil/utf8.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr FuncHandlerFn MysqlCommonHandler =
    common::convert::NodeAs<oracle::FuncCallExpr, CommonCopy, FuncConverterVisitor>;

// EXTRACT(SECOND FROM ts) keeps the fraction in Oracle, where the targets'
// SECOND is whole: SECOND_MICROSECOND / 1000000 keeps it, read as
// DECIMAL(8,6) (a quotient's own scale would keep four places).
Result<core::ExprNode*> MysqlExtractHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_TRY(mysql_out::FuncCallExpr * out, CommonCopy(v, in));
  auto* unit =
      out->Args.size() == 2 ? core::dyn_cast<mysql_out::TimeUnitExpr>(out->Args[0]) : nullptr;
  if (in->Schema.NotBlank() || unit == nullptr || unit->Unit != mysql_out::TimeUnitSecond) {
    return out;
  }
  Arena& a = v.A();
  auto* whole = a.New<mysql_out::TimeUnitExpr>();
  whole->Unit = mysql_out::TimeUnitSecondMicrosecond;
  out->Args[0] = whole;
  auto* seconds = a.New<mysql_out::BinaryOperationExpr>();
  seconds->Op = mysql_op::Div;
  seconds->L = out;
  seconds->R = common::convert::NewIntLiteral(a, 1000000);
  return NewMyCast(a, seconds, common::dbbase::TypeNewDecimal, 8, 6);
}

// The field type a CONVERT argument names, or null for another argument.
const common::types::FieldType* typeArg(core::ExprNode* arg) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(arg);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindInterface) return nullptr;
  common::valueop::Interface i = lit->datum.GetInterface();
  auto* type = std::get_if<const common::types::FieldType*>(&i.v);
  return type == nullptr ? nullptr : *type;
}

// CONVERT(x, type) is a cast: the output tree prints a CONVERT call as
// CONVERT(x USING charset), which would drop a second type.
Result<core::ExprNode*> MysqlConvertHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  const common::types::FieldType* type =
      in->Args.size() >= 2 && !in->UsingCharSet ? typeArg(in->Args[1]) : nullptr;
  // Oracle's CONVERT(x, dest[, source]) reads bytes in other character sets
  // by Oracle's names; the targets' CONVERT converts characters and knows
  // none of those names.
  if (type == nullptr && !in->UsingCharSet && in->Args.size() >= 2 && !in->Schema.NotBlank()) {
    return std::unexpected(NotSupport(
        "不支持 Oracle 字符集转换形式的 CONVERT（目标库的 CONVERT 按字符转换，且不识别 Oracle "
        "的字符集名）,建议：去掉该转换，或改写为 CONVERT(表达式 USING 目标库字符集)."));
  }
  if (type == nullptr) return MysqlCommonHandler(v, e);
  if (in->Args.size() != 2) {
    return std::unexpected(
        NotSupport("不支持带两个类型的 CONVERT，建议：改写为 CAST(表达式 AS 类型)"));
  }
  auto* out = v.A().New<mysql_out::FuncCastExpr>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Args[0]));
  QUORIN_TRY(out->Tp, ConvCastType(v, type));
  out->FunctionType = mysql_out::CastFunction;
  return out;
}

Result<core::ExprNode*> MysqlRollupHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<mysql_out::WithRollupExpr>();
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Args, out->Values,
                                        [&](core::ExprNode* x) { return ConvExprNode(v, x); }));
  return out;
}

constexpr FuncHandlerFn MysqlDefaultColumnNameExprHandler =
    common::convert::NodeAs<core::ColumnNameExpr, ConvColumnNameExpr, FuncConverterVisitor>;

constexpr FuncHandlerFn MysqlDefaultWindowFuncExprHandler =
    common::convert::NodeAs<oracle::WindowFuncExpr, ConvWindowFuncExpr, FuncConverterVisitor>;

constexpr FuncHandlerFn MysqlDefaultAggregationFuncExprHandler =
    common::convert::NodeAs<oracle::AggregateFuncExpr, ConvAggregateFuncExpr, FuncConverterVisitor>;

// LNNVL(c): true when c is false or unknown.
Result<core::ExprNode*> MysqlLnnvlHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 1, 1, ArgState::Params,
      " 的参数数量应该是 1,建议：请检查当前操作中传入的参数数量，确保只提供 1 个参数."));
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, in->Args[0]));
  auto* paren = a.New<mysql_out::ParenthesesExpr>();
  paren->Expr = c;
  auto* out = a.New<mysql_out::IsTruthExpr>();
  out->Expr = paren;
  out->Not = true;
  out->True = 1;
  return out;
}

// An Oracle built-in that the targets lack and no rewrite keeps: copied, it
// would call a function the target has not or one that computes otherwise.
Result<core::ExprNode*> MysqlLackingBuiltinHandler(FuncConverterVisitor&, core::ExprNode* e) {
  std::string_view name;
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    // A schema's own function of that name is the user's.
    if (f->Schema.NotBlank()) return nullptr;
    name = f->FnName.O;
  } else if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    name = g->F;
  } else if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    name = w->F;
  } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    // UID, SESSIONTIMEZONE, DBTIMEZONE: a bare name is the built-in.
    if (c->Name == nullptr || !c->Name->Table.O().empty()) return nullptr;
    name = c->Name->Name.O();
  } else {
    return nullptr;
  }
  std::string upper(name);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return std::unexpected(
      NotSupport(std::string("MySQL 系列目标库没有与 Oracle 函数 ")
                     .append(upper)
                     .append(" 含义相同的函数,建议：改用目标库已有的函数或表达式改写该调用.")));
}

// Built-ins that a support function of the same meaning computes: the
// Oracle name, the function's and its argument count.
struct SupportFunction {
  std::string_view Oracle;
  std::string_view Support;
  int Args;
};
constexpr std::array<SupportFunction, 5> kSupportFunctions{{
    {"months_between", "quorin_months_between", 2},
    {"next_day", "quorin_next_day", 2},
    {"remainder", "quorin_remainder", 2},
    {"translate", "quorin_translate", 3},
    {"initcap", "quorin_initcap", 1},
}};

Result<core::ExprNode*> MysqlSupportFunctionHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr || in->Schema.NotBlank()) return nullptr;
  const SupportFunction* row = nullptr;
  for (const SupportFunction& f : kSupportFunctions) {
    if (common::textutil::EqualFoldASCII(in->FnName.O, f.Oracle)) row = &f;
  }
  if (row == nullptr) return nullptr;
  const std::string n = std::to_string(row->Args);
  QUORIN_PASS(CheckArgCount(in, row->Args, row->Args, ArgState::Params,
                            " 的参数数量应该是 " + n +
                                ",建议：请检查当前操作中传入的参数数量，确保与预期的 " + n +
                                " 个参数一致."));
  Arena& a = v.A();
  auto* out = NewSupportCall(v, row->Support, mysql_out::FuncCallExprTypeGeneric);
  out->Args.reserve(a, static_cast<uint32_t>(row->Args));
  for (core::ExprNode* arg : in->Args) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, arg));
    out->Args.push_back(a, x);
  }
  return out;
}

// A package Oracle supplies: DBMS_LOB, UTL_RAW ... (SYS's are its built-ins).
bool isOraclePackage(std::string_view schema) {
  auto starts = [&](std::string_view p) {
    if (schema.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); i++) {
      char ch = schema[i];
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      if (ch != p[i]) return false;
    }
    return true;
  };
  return starts("dbms_") || starts("utl_");
}

Result<core::ExprNode*> lackingPackageCall(const oracle::FuncCallExpr* f) {
  std::string name(f->Schema.O);
  name.append(".").append(f->FnName.O);
  for (char& ch : name) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return std::unexpected(NotSupport(std::string("MySQL 系列目标库没有 Oracle 内置包函数 ")
                                        .append(name)
                                        .append(",建议：改用目标库已有的函数或表达式改写该调用.")));
}

constexpr std::string_view kDefaultFunc = "DefaultFuncHandler";
constexpr std::string_view kDefaultColumn = "DefaultColumnNameExprHandler";
constexpr std::string_view kDefaultWindow = "DefaultWindowFuncExprHandler";
constexpr std::string_view kDefaultAggregate = "DefaultAggregateFuncExprHandler";

// The table of rows and the rows of every function family.
common::convert::FuncTable<FuncHandlerFn> withFamilyRows(std::initializer_list<FuncRow> rows) {
  common::convert::FuncTable<FuncHandlerFn> t(rows);
  for (auto family : {DateFuncRows(), StringFuncRows(), NumericFuncRows(), RegexpFuncRows(),
                      AggregateFuncRows(), SequenceFuncRows()}) {
    t.Add(family);
  }
  return t;
}

const common::convert::FuncTable<FuncHandlerFn>& MysqlFuncList() {
  static const common::convert::FuncTable<FuncHandlerFn> table = withFamilyRows({
      FuncRow{kDefaultFunc, MysqlCommonHandler},
      FuncRow{"ascii", MysqlCommonHandler},
      FuncRow{"current_timestamp", MysqlCommonHandler},
      FuncRow{"'veza`.(dateliteral", MysqlCommonHandler},
      FuncRow{"extract", MysqlExtractHandler},
      FuncRow{"convert", MysqlConvertHandler},
      FuncRow{"trim", MysqlCommonHandler},
      FuncRow{kDefaultColumn, MysqlDefaultColumnNameExprHandler},
      FuncRow{kDefaultWindow, MysqlDefaultWindowFuncExprHandler},
      FuncRow{kDefaultAggregate, MysqlDefaultAggregationFuncExprHandler},
      FuncRow{"avg", MysqlDefaultAggregationFuncExprHandler},
      FuncRow{"rollup", MysqlRollupHandler},
      FuncRow{"lnnvl", MysqlLnnvlHandler},
      FuncRow{"months_between", MysqlSupportFunctionHandler},
      FuncRow{"next_day", MysqlSupportFunctionHandler},
      FuncRow{"translate", MysqlSupportFunctionHandler},
      FuncRow{"initcap", MysqlSupportFunctionHandler},
      FuncRow{"remainder", MysqlSupportFunctionHandler},
      FuncRow{"median", MysqlLackingBuiltinHandler},
      FuncRow{"uid", MysqlLackingBuiltinHandler},
      FuncRow{"sessiontimezone", MysqlLackingBuiltinHandler},
      FuncRow{"dbtimezone", MysqlLackingBuiltinHandler},
      // Also lacking, or computing otherwise (SOUNDEX gives more than four
      // characters, the NLS and interval calls have no equal).
      FuncRow{"approx_count_distinct", MysqlLackingBuiltinHandler},
      FuncRow{"asciistr", MysqlLackingBuiltinHandler},
      FuncRow{"chartorowid", MysqlLackingBuiltinHandler},
      FuncRow{"compose", MysqlLackingBuiltinHandler},
      FuncRow{"corr", MysqlLackingBuiltinHandler},
      FuncRow{"cosh", MysqlLackingBuiltinHandler},
      FuncRow{"covar_pop", MysqlLackingBuiltinHandler},
      FuncRow{"covar_samp", MysqlLackingBuiltinHandler},
      FuncRow{"cube", MysqlLackingBuiltinHandler},
      FuncRow{"decompose", MysqlLackingBuiltinHandler},
      FuncRow{"from_tz", MysqlLackingBuiltinHandler},
      FuncRow{"group_id", MysqlLackingBuiltinHandler},
      FuncRow{"grouping_id", MysqlLackingBuiltinHandler},
      FuncRow{"hextoraw", MysqlLackingBuiltinHandler},
      FuncRow{"instr2", MysqlLackingBuiltinHandler},
      FuncRow{"instr4", MysqlLackingBuiltinHandler},
      FuncRow{"instrb", MysqlLackingBuiltinHandler},
      FuncRow{"instrc", MysqlLackingBuiltinHandler},
      FuncRow{"length2", MysqlLackingBuiltinHandler},
      FuncRow{"length4", MysqlLackingBuiltinHandler},
      FuncRow{"lengthc", MysqlLackingBuiltinHandler},
      FuncRow{"nanvl", MysqlLackingBuiltinHandler},
      FuncRow{"nchr", MysqlLackingBuiltinHandler},
      FuncRow{"new_time", MysqlLackingBuiltinHandler},
      FuncRow{"nls_charset_id", MysqlLackingBuiltinHandler},
      FuncRow{"nls_charset_name", MysqlLackingBuiltinHandler},
      FuncRow{"nls_initcap", MysqlLackingBuiltinHandler},
      FuncRow{"nls_lower", MysqlLackingBuiltinHandler},
      FuncRow{"nls_upper", MysqlLackingBuiltinHandler},
      FuncRow{"nlssort", MysqlLackingBuiltinHandler},
      FuncRow{"numtodsinterval", MysqlLackingBuiltinHandler},
      FuncRow{"numtoyminterval", MysqlLackingBuiltinHandler},
      FuncRow{"ora_hash", MysqlLackingBuiltinHandler},
      FuncRow{"rawtohex", MysqlLackingBuiltinHandler},
      FuncRow{"rawtonhex", MysqlLackingBuiltinHandler},
      FuncRow{"regr_avgx", MysqlLackingBuiltinHandler},
      FuncRow{"regr_avgy", MysqlLackingBuiltinHandler},
      FuncRow{"regr_count", MysqlLackingBuiltinHandler},
      FuncRow{"regr_intercept", MysqlLackingBuiltinHandler},
      FuncRow{"regr_r2", MysqlLackingBuiltinHandler},
      FuncRow{"regr_slope", MysqlLackingBuiltinHandler},
      FuncRow{"regr_sxx", MysqlLackingBuiltinHandler},
      FuncRow{"regr_sxy", MysqlLackingBuiltinHandler},
      FuncRow{"regr_syy", MysqlLackingBuiltinHandler},
      FuncRow{"scn_to_timestamp", MysqlLackingBuiltinHandler},
      FuncRow{"sinh", MysqlLackingBuiltinHandler},
      FuncRow{"soundex", MysqlLackingBuiltinHandler},
      FuncRow{"standard_hash", MysqlLackingBuiltinHandler},
      FuncRow{"stats_mode", MysqlLackingBuiltinHandler},
      FuncRow{"substr2", MysqlLackingBuiltinHandler},
      FuncRow{"substr4", MysqlLackingBuiltinHandler},
      FuncRow{"substrc", MysqlLackingBuiltinHandler},
      FuncRow{"sys_context", MysqlLackingBuiltinHandler},
      FuncRow{"sys_extract_utc", MysqlLackingBuiltinHandler},
      FuncRow{"sys_typeid", MysqlLackingBuiltinHandler},
      FuncRow{"tanh", MysqlLackingBuiltinHandler},
      FuncRow{"to_binary_double", MysqlLackingBuiltinHandler},
      FuncRow{"to_binary_float", MysqlLackingBuiltinHandler},
      FuncRow{"to_blob", MysqlLackingBuiltinHandler},
      FuncRow{"to_dsinterval", MysqlLackingBuiltinHandler},
      FuncRow{"to_lob", MysqlLackingBuiltinHandler},
      FuncRow{"to_multi_byte", MysqlLackingBuiltinHandler},
      FuncRow{"to_nchar", MysqlLackingBuiltinHandler},
      FuncRow{"to_nclob", MysqlLackingBuiltinHandler},
      FuncRow{"to_single_byte", MysqlLackingBuiltinHandler},
      FuncRow{"to_timestamp_tz", MysqlLackingBuiltinHandler},
      FuncRow{"to_yminterval", MysqlLackingBuiltinHandler},
      FuncRow{"tz_offset", MysqlLackingBuiltinHandler},
      FuncRow{"unistr", MysqlLackingBuiltinHandler},
      FuncRow{"userenv", MysqlLackingBuiltinHandler},
      FuncRow{"vsize", MysqlLackingBuiltinHandler},
      FuncRow{"width_bucket", MysqlLackingBuiltinHandler},
      FuncRow{"xmlagg", MysqlLackingBuiltinHandler},
      FuncRow{"xmlelement", MysqlLackingBuiltinHandler},
  });
  return table;
}

// The default rows of the node kinds, looked up once in the table.
struct DefaultRows {
  FuncHandlerFn Func;
  FuncHandlerFn Column;
  FuncHandlerFn Window;
  FuncHandlerFn Aggregate;
  FuncHandlerFn Pipes;
};

const DefaultRows& defaultRows() {
  static const DefaultRows rows = [] {
    auto of = [](std::string_view key) { return MysqlFuncList().Find(key)->Fn; };
    const FuncRow* pipes = MysqlFuncList().Find("Pipes");
    return DefaultRows{
        .Func = of(kDefaultFunc),
        .Column = of(kDefaultColumn),
        .Window = of(kDefaultWindow),
        .Aggregate = of(kDefaultAggregate),
        .Pipes = pipes != nullptr ? pipes->Fn : of(kDefaultFunc),
    };
  }();
  return rows;
}

bool isNullLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e);
  return lit != nullptr && lit->datum.Kind() == common::valueop::KindNull;
}

// Calls whose text result may be empty, which Oracle reads as NULL (LTRIM,
// RTRIM and REGEXP_SUBSTR call support functions that give NULL for it).
bool mayGiveEmptyText(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kNames{"substr", "substrb",        "replace",
                                                          "trim",   "lpad",           "rpad",
                                                          "concat", "regexp_replace", "to_clob"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The arguments a string function reads as text, one bit each.
struct TextArgs {
  std::string_view Name;
  uint8_t Args;
};
constexpr std::array<TextArgs, 18> kTextArgs{{
    {"initcap", 1},
    {"translate", 7},
    {"regexp_count", 1},
    {"substr", 1},
    {"substrb", 1},
    {"length", 1},
    {"lengthb", 1},
    {"instr", 3},
    {"lpad", 5},
    {"rpad", 5},
    {"replace", 7},
    {"upper", 1},
    {"lower", 1},
    {"ltrim", 3},
    {"rtrim", 3},
    {"regexp_replace", 1},
    {"regexp_substr", 1},
    {"regexp_like", 1},
}};

// A number where a string function reads text is Oracle's text of it, as
// an implicit TO_CHAR: the argument becomes one.
void numbersReadAsText(FuncConverterVisitor& v, oracle::FuncCallExpr* f, std::string_view name) {
  if (!v.Target().NumberTextBySupport || f->Schema.NotBlank()) return;
  const TextArgs* row = nullptr;
  for (const TextArgs& t : kTextArgs) {
    if (t.Name == name) row = &t;
  }
  if (row == nullptr) return;
  Arena& a = v.A();
  for (std::size_t i = 0; i < f->Args.size() && i < 8; ++i) {
    core::ExprNode*& arg = f->Args[i];
    if ((row->Args & (1u << i)) == 0 || IsIntegerLiteral(arg) ||
        KindOf(v, arg) != ValueKind::Number) {
      continue;
    }
    auto* toChar = a.New<oracle::FuncCallExpr>();
    toChar->Tp = f->Tp;
    toChar->FnName = common::CIStr{"TO_CHAR", "to_char"};
    toChar->Args.push_back(a, arg);
    arg = toChar;
  }
}

FuncHandlerFn handlerOf(std::string_view key, FuncHandlerFn fallback) {
  const FuncRow* row = MysqlFuncList().Find(key);
  return row == nullptr ? fallback : row->Fn;
}

// A handler that does not convert this kind of node leaves it to the
// default conversion of its kind.
Result<core::ExprNode*> orDefault(FuncConverterVisitor& v, core::ExprNode* e, FuncHandlerFn h,
                                  FuncHandlerFn fallback) {
  QUORIN_TRY(core::ExprNode * out, h(v, e));
  if (out != nullptr) return out;
  return fallback(v, e);
}

}  // namespace

FuncHandlerFn MysqlFuncHandlerOf(std::string_view key) {
  const FuncRow* row = MysqlFuncList().Find(key);
  return row == nullptr ? nullptr : row->Fn;
}

Result<core::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  Arena& a = v.A();
  const DefaultRows& d = defaultRows();
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    FuncHandlerFn h = d.Column;
    if (c->Name != nullptr && !c->Name->Name.Get().DoubleQuoted) {
      std::string_view key = c->Name->Name.L();
      const FuncRow* row = MysqlFuncList().Find(key);
      bool random = key == "value" || key == "random";
      if (row != nullptr && (!random || common::LowerIn(a, c->Name->Table.O()) == "dbms_random")) {
        h = row->Fn;
      }
    }
    return orDefault(v, e, h, d.Column);
  }
  if (core::isa<oracle::BinaryOperationExpr>(e)) {
    QUORIN_TRY(core::ExprNode * out, d.Pipes(v, e));
    return EmptyAsNull(v, out);
  }
  if (auto* w = core::dyn_cast<oracle::WindowFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, w->F), d.Window), d.Window);
  }
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    return orDefault(v, e, handlerOf(common::LowerIn(a, g->F), d.Aggregate), d.Aggregate);
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    std::string_view name = common::LowerIn(a, f->FnName.O);
    // A schema's own function is copied; the targets have none of Oracle's
    // packages.
    if (common::convert::IsUserFuncCall(f->Schema.O, name, common::convert::kOracleSystemFuncs)) {
      if (isOraclePackage(f->Schema.O)) return lackingPackageCall(f);
      return d.Func(v, e);
    }
    numbersReadAsText(v, f, name);
    QUORIN_TRY(core::ExprNode * out, orDefault(v, e, handlerOf(name, d.Func), d.Func));
    // TO_CHAR with a format prints a date, and of a number digits, never the
    // empty text.
    bool number = v.Target().NumberTextBySupport && f->Args.size() == 1 &&
                  KindOf(v, f->Args[0]) == ValueKind::Number;
    bool text = mayGiveEmptyText(name) || (name == "to_char" && f->Args.size() == 1 && !number);
    if (!f->Schema.NotBlank() && text && !isNullLiteral(out)) {
      return EmptyAsNull(v, out);
    }
    return out;
  }
  return std::unexpected(UnsupportedExprType(e));
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
