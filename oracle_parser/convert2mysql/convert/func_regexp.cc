// Regular-expression function handlers: REGEXP_LIKE, REGEXP_SUBSTR,
// REGEXP_INSTR, REGEXP_COUNT and REGEXP_REPLACE, with the Perl-style escapes
// of a literal pattern turned into POSIX classes.
#include <array>
#include <string>

#include "common/valueop/value_expr.h"
#include "family/to_mysql/func.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

// The pattern argument: a literal's text translated, else converted.
Result<core::ExprNode*> regexpPattern(FuncConverterVisitor& v, oracle::FuncCallExpr* in,
                                      core::ExprNode* pat) {
  QUORIN_PASS(RefuseMarkerText(in, pat));
  if (PlainLiteral(pat) == nullptr) return ConvExprNode(v, pat);
  return NewTextLit(v, transformOracleRegexToMysqlRegex(LiteralText(pat)));
}

Result<core::ExprNode*> MysqlRegexpLikeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 2, ArgState::Params,
      " 的参数数量应该是 2,建议：请检查当前操作中传入的参数数量，确保与预期的 2 个参数一致."));
  auto* out = v.A().New<mysql_out::PatternRegexpExpr>();
  if (PlainLiteral(in->Args[1]) != nullptr) {
    QUORIN_TRY(out->Pattern, regexpPattern(v, in, in->Args[1]));
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Args[0]));
  } else {
    QUORIN_TRY(out->Expr, ConvExprNode(v, in->Args[0]));
    QUORIN_TRY(out->Pattern, regexpPattern(v, in, in->Args[1]));
  }
  out->Pattern = CaseExactPattern(v, out->Pattern);
  return out;
}

Result<core::ExprNode*> MysqlRegexpSubstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 4, ArgState::Params,
      " 的参数数量应该是2到4之间,建议：请检查当前操作中传入的参数数量，确保在 2-4 个的范围内."));
  Arena& a = v.A();
  auto* out = NewSupportCall(v, "quorin_regexp_substr", mysql_out::FuncCallExprTypeGeneric);
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  QUORIN_TRY(core::ExprNode * p, regexpPattern(v, in, in->Args[1]));
  out->Args.push_back(a, p);
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 2, 4, [&] { return NewIntLit(v, 1); }));
  return out;
}

// REGEXP_COUNT of a source and a pattern, through the support function that
// finds the matches one after another; a position or match argument has no
// counterpart there.
Result<core::ExprNode*> MysqlRegexpCountHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(
      CheckArgCount(in, 2, 2, ArgState::NotSupported,
                    " 的参数数量应该是 2,建议：去掉位置和匹配方式参数，或改用子查询分步处理."));
  Arena& a = v.A();
  auto* out = NewSupportCall(v, "quorin_regexp_count", mysql_out::FuncCallExprTypeGeneric);
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  QUORIN_TRY(core::ExprNode * p, regexpPattern(v, in, in->Args[1]));
  out->Args.push_back(a, p);
  return out;
}

// REGEXP_INSTR of a source and a pattern is the target's own, with the
// pattern as written; a position, occurrence or return option goes to the
// support function that finds the matches one after another. The match and
// subexpression arguments have no counterpart.
Result<core::ExprNode*> MysqlRegexpInstrHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 5, ArgState::NotSupported,
      " 的参数数量应该是2到5之间,建议：去掉匹配方式和子表达式参数，或改用子查询分步处理."));
  Arena& a = v.A();
  const bool own = in->Args.size() == 2;
  auto* out = own ? NewMyCall(a, "regexp_instr")
                  : NewSupportCall(v, "quorin_regexp_instr", mysql_out::FuncCallExprTypeGeneric);
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  if (own) {
    QUORIN_TRY(core::ExprNode * p, ConvExprNode(v, in->Args[1]));
    out->Args.push_back(a, CaseExactPattern(v, p));
    return out;
  }
  QUORIN_TRY(core::ExprNode * p, regexpPattern(v, in, in->Args[1]));
  out->Args.push_back(a, p);
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 2, 4, [&] { return NewIntLit(v, 1); }));
  QUORIN_PASS(family::to_mysql::AppendArgsOr(v, in, out, 4, 5, [&] { return NewIntLit(v, 0); }));
  return out;
}

// REGEXP_REPLACE of two or three arguments: a missing or NULL replacement
// removes the matches, as in Oracle; the position, occurrence and match
// arguments have no counterpart.
Result<core::ExprNode*> MysqlRegexpReplaceHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (in == nullptr) return nullptr;
  QUORIN_PASS(CheckArgCount(
      in, 2, 3, ArgState::NotSupported,
      " 的参数数量应该是 2 或 3,建议：去掉位置、次数和匹配方式参数，或改用子查询分步处理."));
  Arena& a = v.A();
  auto* out = NewMyCall(a, "regexp_replace");
  QUORIN_TRY(core::ExprNode * s, ConvExprNode(v, in->Args[0]));
  out->Args.push_back(a, s);
  QUORIN_TRY(core::ExprNode * p, regexpPattern(v, in, in->Args[1]));
  out->Args.push_back(a, CaseExactPattern(v, p));
  core::ExprNode* r = NewTextLit(v, "");
  if (in->Args.size() == 3) {
    core::ValueExpr* lit = PlainLiteral(in->Args[2]);
    QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, in->Args[2]));
    auto* copied = core::dyn_cast<common::valueop::ValueExpr>(x);
    if (copied == nullptr || !copied->IsNull()) {
      r = x;
      if (lit == nullptr) {
        auto* ifnull = NewMyCall(a, "ifnull");
        ifnull->Args.push_back(a, x);
        ifnull->Args.push_back(a, NewTextLit(v, ""));
        r = ifnull;
      }
    }
  }
  out->Args.push_back(a, r);
  return out;
}

constexpr std::array<FuncRow, 5> kRegexpRows{{
    {"regexp_like", MysqlRegexpLikeHandler},
    {"regexp_instr", MysqlRegexpInstrHandler},
    {"regexp_count", MysqlRegexpCountHandler},
    {"regexp_substr", MysqlRegexpSubstrHandler},
    {"regexp_replace", MysqlRegexpReplaceHandler},
}};

}  // namespace

std::span<const FuncRow> RegexpFuncRows() { return kRegexpRows; }

}  // namespace quorin::oracle_parser::convert2mysql::convert
