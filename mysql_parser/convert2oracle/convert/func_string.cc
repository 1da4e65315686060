// Handlers of the MySQL string functions and string aggregates: LOCATE,
// CONCAT, CONCAT_WS, LEFT, SUBSTRING, SUBSTRING_INDEX, FIND_IN_SET,
// CHAR_LENGTH, TRUNCATE, WM_CONCAT, GROUP_CONCAT and JSON_OBJECT, and the
// refusals of INSERT and PASSWORD; each target's form is a
// field of its row.
#include <string>

#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

using callform::ArgCount;

// A new call named name with the kind and schema of f.
oracle::FuncCallExpr* callLike(FuncConverterVisitor& v, const mysql::FuncCallExpr* f,
                               std::string_view name) {
  auto* o = v.A().New<oracle::FuncCallExpr>();
  o->Tp = static_cast<oracle::FuncCallExprType>(f->Tp);
  o->Schema = f->Schema;
  o->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  return o;
}

// The arguments of f converted in order, the first failure returned.
Result<core::List<core::ExprNode*>> convArgs(FuncConverterVisitor& v,
                                             const mysql::FuncCallExpr* f) {
  core::List<core::ExprNode*> out;
  for (core::ExprNode* a : f->Args) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, a));
    out.push_back(v.A(), c);
  }
  return out;
}

// values folded into left-nested two-argument calls named name: (((a, b), c), d).
oracle::FuncCallExpr* nested(FuncConverterVisitor& v, const mysql::FuncCallExpr* f,
                             std::string_view name, const core::List<core::ExprNode*>& values) {
  oracle::FuncCallExpr* cur = callLike(v, f, name);
  for (core::ExprNode* x : values) {
    if (cur->Args.size() == 2) {
      oracle::FuncCallExpr* next = callLike(v, f, name);
      next->Args.push_back(v.A(), cur);
      cur = next;
    }
    cur->Args.push_back(v.A(), x);
  }
  cur->Distinct = f->Distinct;
  return cur;
}

Result<core::ExprNode*> locateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().LocateAsInstr) return BvOraCommonHandler(v, e);
  const std::size_t n = f->Args.size();
  if (n != 2 && n != 3) return std::unexpected(ArgCount(f->FnName.L, " 的参数数量必须是 2 或者 3"));
  // The arguments swapped before any converts: each converts once.
  mysql::FuncCallExpr* instr = callform::SourceCall(v, "instr");
  instr->Args.push_back(v.A(), f->Args[1]);
  instr->Args.push_back(v.A(), f->Args[0]);
  if (n == 3) instr->Args.push_back(v.A(), f->Args[2]);
  QUORIN_TRY(oracle::FuncCallExpr * r, ConvFuncCallExpr(v, instr));
  return r;
}

Result<core::ExprNode*> concatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().ConcatNested) return BvOraCommonHandler(v, e);
  if (f->Args.empty()) return std::unexpected(ArgCount(f->FnName.L, " 的参数数量至少大于 1"));
  QUORIN_TRY(core::List<core::ExprNode*> values, convArgs(v, f));
  if (values.size() == 1) values.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
  return nested(v, f, f->FnName.O, values);
}

// CONCAT_WS(s, a, b ...), which skips NULL values and their separators:
// substr(concat(CASE WHEN a IS NOT NULL THEN concat(s, a) END, ...),
// length(s) + 1), NULL for a NULL separator. A '' separator (NULL on the
// target) joins the values with concat; one value is concat(a, '').
Result<core::ExprNode*> concatWsHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().ConcatWsAsConcat) return BvOraCommonHandler(v, e);
  const std::size_t n = f->Args.size();
  if (n < 2) return std::unexpected(ArgCount(f->FnName.L, " 的参数数量至少大于 2"));
  Arena& a = v.A();
  core::List<core::ExprNode*> chain;
  if (n == 2) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[1]));
    chain.push_back(a, x);
    chain.push_back(a, common::convert::NewStringLiteral(a, ""));
    return nested(v, f, "concat", chain);
  }
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(f->Args[0]);
  const bool emptySep = lit != nullptr && !core::isa<common::valueop::ParamMarkerExpr>(lit) &&
                        lit->datum.Kind() == common::valueop::KindString &&
                        lit->datum.GetString().empty();
  QUORIN_TRY(core::ExprNode * sep, ConvExprNode(v, f->Args[0]));
  for (std::size_t i = 1; i < n; i++) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[i]));
    if (emptySep) {
      chain.push_back(a, x);
      continue;
    }
    oracle::FuncCallExpr* joined = callLike(v, f, "concat");
    joined->Args.push_back(a, sep);
    joined->Args.push_back(a, x);
    auto* notNull = a.New<oracle::IsNullExpr>();
    notNull->Expr = x;
    notNull->Not = true;
    auto* when = a.New<oracle::WhenClause>();
    when->Expr = notNull;
    when->Result = joined;
    auto* c = a.New<oracle::CaseExpr>();
    c->WhenClauses.push_back(a, when);
    chain.push_back(a, c);
  }
  oracle::FuncCallExpr* all = nested(v, f, "concat", chain);
  if (emptySep) return all;
  all->Distinct = false;
  oracle::FuncCallExpr* length = callLike(v, f, "length");
  length->Args.push_back(a, sep);
  auto* from = a.New<oracle::BinaryOperationExpr>();
  from->Op = oracle_op::Plus;
  from->L = length;
  from->R = common::convert::NewIntLiteral(a, 1);
  oracle::FuncCallExpr* out = callLike(v, f, "substr");
  out->Args.push_back(a, all);
  out->Args.push_back(a, from);
  return out;
}

// LEFT(t, n): substr(t, 1, n); any other count is refused, since no target
// of this form has LEFT.
Result<core::ExprNode*> leftHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().LeftAsSubstr) return BvOraCommonHandler(v, e);
  if (f->Args.size() != 2) return std::unexpected(ArgCount(f->FnName.L, kArgsTwo.Suffix));
  QUORIN_TRY(core::ExprNode * t, ConvExprNode(v, f->Args[0]));
  QUORIN_TRY(core::ExprNode * len, ConvExprNode(v, f->Args[1]));
  oracle::FuncCallExpr* o = callLike(v, f, "substr");
  o->Args.push_back(v.A(), t);
  o->Args.push_back(v.A(), common::convert::NewIntLiteral(v.A(), 1));
  o->Args.push_back(v.A(), len);
  o->Distinct = f->Distinct;
  return o;
}

// SUBSTRING as substr, whose position 0 reads as 1: a 0 becomes NULL (MySQL
// gives the empty text, which the target reads as NULL).
Result<core::ExprNode*> substringHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().SubstringAsSubstr) return BvOraCommonHandler(v, e);
  if (f->Args.size() < 2) return std::unexpected(ArgCount(f->FnName.L, kArgsFromTwo.Suffix));
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  o->FnName = common::CIStr{"substr", "substr"};
  core::ExprNode* p = o->Args[1];
  auto* eq = v.A().New<oracle::BinaryOperationExpr>();
  eq->Op = oracle_op::EQ;
  eq->L = p;
  eq->R = common::convert::NewIntLiteral(v.A(), 0);
  auto* when = v.A().New<oracle::WhenClause>();
  when->Expr = eq;
  when->Result =
      common::ast::NewValueExpr(v.A(), common::valueop::Value(nullptr), "utf8mb4", "utf8mb4_bin");
  auto* cs = v.A().New<oracle::CaseExpr>();
  cs->WhenClauses.push_back(v.A(), when);
  cs->ElseClause = p;
  o->Args[1] = cs;
  return o;
}

// SUBSTRING_INDEX(t, d, c) and FIND_IN_SET(a, l) as the support schema's.
template <std::size_t Count>
Result<core::ExprNode*> helperHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  if (!v.Target().StringHelpersInSchema || f->Args.size() != Count) return c;
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  o->Tp = oracle::FuncCallExprTypeKeyword;
  o->Schema = callform::SupportSchema(v);
  o->FnName = common::CIStr{o->FnName.L, o->FnName.L};
  return o;
}

// The copy, renamed where the row says so.
template <bool Mysql2OraRow::*Field>
Result<core::ExprNode*> renameHandler(FuncConverterVisitor& v, core::ExprNode* e,
                                      std::string_view name) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  if (c == nullptr || !(v.Target().*Field)) return c;
  static_cast<oracle::FuncCallExpr*>(c)->FnName = common::CIStr{name, name};
  return c;
}

Result<core::ExprNode*> charLengthHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return renameHandler<&Mysql2OraRow::CharLengthAsLength>(v, e, "length");
}

Result<core::ExprNode*> truncateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return renameHandler<&Mysql2OraRow::TruncateAsTrunc>(v, e, "trunc");
}

Result<core::ExprNode*> wmConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().WmConcatAsStringAgg) return c;
  auto* o = static_cast<oracle::FuncCallExpr*>(c);
  o->Schema = common::CIStrPro{};
  o->FnName = common::CIStr{"string_agg", "string_agg"};
  o->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ","));
  return o;
}

// Whether every ORDER BY item of a names the one value's column: string_agg
// with DISTINCT orders by its argument only.
bool ordersByValue(const mysql::AggregateFuncExpr* a) {
  auto* value = core::dyn_cast<core::ColumnNameExpr>(a->Args[0]);
  if (a->Args.size() != 2 || value == nullptr || value->Name == nullptr) return false;
  for (const mysql::ByItem* by : a->Order->Items) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(by->Expr);
    if (c == nullptr || c->Name == nullptr || c->Name->Name.Get().L != value->Name->Name.Get().L ||
        c->Name->Table.Get().L != value->Name->Table.Get().L) {
      return false;
    }
  }
  return true;
}

// GROUP_CONCAT(a[, b ...] [ORDER BY ...] SEPARATOR s): the values (one, or
// their concat) and s in the target's string aggregate, the ORDER BY kept.
Result<core::ExprNode*> groupConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* a = core::dyn_cast<mysql::AggregateFuncExpr>(e);
  if (a == nullptr || a->Args.size() < 2) {
    auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
    std::string_view name = f != nullptr ? f->FnName.L : std::string_view("group_concat");
    return std::unexpected(NotSupport(std::string("函数 ").append(name).append(" 只支持聚合调用")));
  }
  const GroupConcatForm form = v.Target().GroupConcat;
  const std::size_t values = a->Args.size() - 1;
  if (form == GroupConcatForm::StringAgg && a->Distinct && a->Order != nullptr &&
      !ordersByValue(a)) {
    return std::unexpected(NotSupport(
        "GROUP_CONCAT 的 DISTINCT 只能按聚合的值排序，建议：ORDER BY 聚合的值或去掉 DISTINCT"));
  }
  if (values > 1) {
    if (form == GroupConcatForm::ListaggOneValue) {
      return std::unexpected(common::convert::FuncParams(
          std::string("函数 ").append(a->F).append(" 的参数数量仅支持一个")));
    }
    // The values joined by the target's concat, converted with the rest.
    mysql::FuncCallExpr* joined = callform::SourceCall(v, "concat");
    for (std::size_t i = 0; i < values; i++) joined->Args.push_back(v.A(), a->Args[i]);
    core::List<core::ExprNode*> args;
    args.push_back(v.A(), joined);
    args.push_back(v.A(), a->Args[values]);
    a->Args = args;
  }
  QUORIN_TRY(oracle::AggregateFuncExpr * o, ConvAggregateFuncExpr(v, a));
  if (form == GroupConcatForm::StringAgg) {
    o->F = "string_agg";
    o->WithinGroup = false;
  } else {
    o->F = "listagg";
    o->WithinGroup = o->Order != nullptr;
  }
  return o;
}

// CHAR(n, ... [USING cs]), which the parser calls char_func with the
// character set (or NULL) last: chr(n), several joined by concat; a character
// set other than utf8 is refused.
Result<core::ExprNode*> charHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr || f->Args.size() < 2) {
    return std::unexpected(ArgCount("char", " 的参数数量至少是 1"));
  }
  const std::size_t n = f->Args.size() - 1;
  auto* cs = core::dyn_cast<common::valueop::ValueExpr>(f->Args[n]);
  if (cs != nullptr && cs->datum.Kind() == common::valueop::KindString) {
    const std::string name = common::ToLower(cs->datum.GetString());
    if (name != "utf8" && name != "utf8mb4" && name != "utf8mb3") {
      return std::unexpected(NotSupport(std::string("不支持转换函数: char（USING ")
                                            .append(cs->datum.GetString())
                                            .append("）。建议：使用 CHR() 或 UNISTR() 替代。")));
    }
  }
  core::List<core::ExprNode*> chars;
  for (std::size_t i = 0; i < n; i++) {
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[i]));
    oracle::FuncCallExpr* chr = callLike(v, f, "chr");
    chr->Args.push_back(v.A(), x);
    chars.push_back(v.A(), chr);
  }
  if (chars.size() == 1) return chars[0];
  return nested(v, f, "concat", chars);
}

// JSON_OBJECT(k1, v1, k2, v2 ...): the pairs as k VALUE v where the target
// has the key/value form; the target's own forms (KEY k VALUE v, k VALUE v,
// k : v) convert as written.
Result<core::ExprNode*> jsonObjectHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (v.Target().JsonObjectRefused) {
    return std::unexpected(NotSupport(
        "不支持转换函数: json_object。建议：使用 json_build_object(k1, v1, ...) 替代。"));
  }
  std::size_t plain = 0;
  for (const mysql::JsonArgs* j : f->JsonArgs) plain += j->Value == nullptr ? 1 : 0;
  if ((plain != 0 && plain != f->JsonArgs.size()) || plain % 2 != 0 || !f->Args.empty()) {
    return std::unexpected(ArgCount("json_object", " 的参数应该是成对的键和值"));
  }
  oracle::FuncCallExpr* o = callLike(v, f, f->FnName.O);
  o->JsonArgsPresent = true;
  for (std::size_t i = 0; i < f->JsonArgs.size(); i++) {
    const mysql::JsonArgs* j = f->JsonArgs[i];
    auto* out = v.A().New<oracle::JsonArgs>();
    QUORIN_TRY(out->Key, ConvExprNode(v, j->Key));
    if (plain != 0) {
      QUORIN_TRY(out->Value, ConvExprNode(v, f->JsonArgs[++i]->Key));
      out->IsKeyValueFlag = true;
    } else {
      QUORIN_TRY(out->Value, ConvExprNode(v, j->Value));
      out->IsKeyValueFlag = j->IsKeyValueFlag;
      out->IsExistKeyFlag = j->IsExistKeyFlag;
    }
    o->JsonArgs.push_back(v.A(), out);
  }
  return o;
}

// Calls the grammar names internally (INSERT(s, pos, len, t), PASSWORD(s)):
// no target has them.
template <const char* Name, const char* Advice>
Result<core::ExprNode*> refusedCallHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(NotSupport(
      std::string("不支持转换函数: ").append(Name).append("。建议：").append(Advice).append("。")));
}
constexpr char kInsert[] = "insert";
constexpr char kInsertAdvice[] = "使用 SUBSTR 截取前后两段与新文本以 || 拼接替代";
constexpr char kPassword[] = "password";
constexpr char kPasswordAdvice[] = "由应用计算口令散列，或使用 STANDARD_HASH 替代";

constexpr common::convert::FuncRow<FuncHandler> kStringRows[] = {
    {"locate", locateHandler},
    {"concat", concatHandler},
    {"concat_ws", concatWsHandler},
    {"left", leftHandler},
    {"substring", substringHandler},
    {"substring_index", helperHandler<3>},
    {"find_in_set", helperHandler<2>},
    {"char_length", charLengthHandler},
    {"truncate", truncateHandler},
    {"wm_concat", wmConcatHandler},
    {"group_concat", GroupConcatHandler},
    {"char_func", charHandler},
    {"json_object", jsonObjectHandler},
    {"insert_func", refusedCallHandler<kInsert, kInsertAdvice>},
    {"password_func", refusedCallHandler<kPassword, kPasswordAdvice>},
};

}  // namespace

Result<core::ExprNode*> GroupConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return groupConcatHandler(v, e);
}

FuncRowSpan StringFuncRows() { return kStringRows; }

}  // namespace quorin::mysql_parser::convert2oracle::convert
