// Handlers of the Oracle built-in functions a MySQL text may call: most
// check the argument count and copy the call; EXTRACT, TRIM, TO_DATE,
// RAWTOHEX, EMPTY_CLOB and the interval and text conversions rewrite it.
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace callform {

oracle::FuncCallExpr* OutCall(FuncConverterVisitor& v, std::string_view name) {
  auto* f = v.A().New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeKeyword;
  f->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  return f;
}

mysql::FuncCallExpr* SourceCall(FuncConverterVisitor& v, std::string_view name) {
  auto* f = v.A().New<mysql::FuncCallExpr>();
  f->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  return f;
}

common::CIStrPro SupportSchema(FuncConverterVisitor& v) {
  return common::NewCIStrPro(v.A(), common::ConfigOf(v.DbTxHandler)->Schema(), false);
}

Error ArgCount(std::string_view name, std::string_view tail) {
  return common::convert::FuncArgCount(name, tail);
}

}  // namespace callform

namespace {

using common::convert::Arity;

constexpr Arity kArgsToDate{1, 3, " 的参数数量应该是 1 or 2 or 3"};
// RAWTOHEX names one argument but takes more.
constexpr Arity kArgsRawToHex{1, -1, " 的参数数量应该是 1"};

// CAST(x AS INTERVAL) or CAST(x AS text) of the one argument: the
// function's name does not print.
template <uint8_t Code>
Result<core::ExprNode*> castOfArgHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[0]));
  auto* c = v.A().New<oracle::FuncCastExpr>();
  c->FunctionType = oracle::CastFunction;
  c->Tp = v.A().New<FieldType>(Code);
  c->Tp->SetFlen(-1);
  c->Tp->SetDecimal(-1);
  c->Expr = x;
  return c;
}

// TO_YMINTERVAL and TO_DSINTERVAL: the call where the target has it, else a
// cast to INTERVAL.
Result<core::ExprNode*> intervalCallHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (v.Target().IntervalAndTextCallsKept) return BvOraCommonHandler(v, e);
  return castOfArgHandler<common::dbbase::TypeInterval>(v, e);
}

// TO_NCHAR and TO_CLOB: the call where the target has it, else a cast to
// text; TO_NCHAR is a cast to nvarchar2 where the row says so.
Result<core::ExprNode*> textCallHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f != nullptr && f->FnName.L == "to_nchar" && v.Target().ToNcharAsNvarchar2Cast) {
    return castOfArgHandler<common::dbbase::TypeNVarchar2>(v, e);
  }
  if (v.Target().IntervalAndTextCallsKept) return BvOraCommonHandler(v, e);
  return castOfArgHandler<common::dbbase::TypeText>(v, e);
}

// The copy as another call kind of the same fields.
template <class Call>
Result<core::ExprNode*> copyAs(FuncConverterVisitor& v, core::ExprNode* e, std::string_view op) {
  if (!core::isa<mysql::FuncCallExpr>(e)) return nullptr;
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  auto* f = static_cast<oracle::FuncCallExpr*>(c);
  auto* out = v.A().New<Call>();
  out->Tp = f->Tp;
  out->Schema = f->Schema;
  out->FnName = f->FnName;
  out->Args = f->Args;
  out->OpType = op;
  return out;
}

// EXTRACT(unit FROM d): the unit as written, the date converted. The
// targets' EXTRACT has the plain units only; their WEEK and MICROSECOND (where
// they have them) count otherwise than MySQL's.
Result<core::ExprNode*> extractHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (auto* u = core::dyn_cast<mysql::TimeUnitExpr>(f->Args[0])) {
    switch (u->Unit) {
      case mysql::TimeUnitYear:
      case mysql::TimeUnitMonth:
      case mysql::TimeUnitDay:
      case mysql::TimeUnitHour:
      case mysql::TimeUnitMinute:
      case mysql::TimeUnitSecond:
        break;
      default:
        return std::unexpected(NotSupport(
            std::string("不支持 EXTRACT 的时间单位 ")
                .append(mysql::String(u->Unit))
                .append("，建议：改用 YEAR、MONTH、DAY、HOUR、MINUTE 或 SECOND 组合计算")));
    }
  }
  return copyAs<oracle::DirectFuncCallExpr>(v, e, "FROM");
}

// TRIM in its own form: the text, the characters, the direction.
Result<core::ExprNode*> trimHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return copyAs<oracle::TrimFuncCallExpr>(v, e, "");
}

// RAWTOHEX(SYS_GUID()): the hyphens of the converted GUID removed.
Result<core::ExprNode*> rawToHexHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  auto* g = core::dyn_cast<mysql::FuncCallExpr>(f->Args[0]);
  if (g == nullptr || g->FnName.L != "sys_guid") return BvOraCommonHandler(v, e);
  QUORIN_TRY(core::ExprNode * guid, ConvExprNode(v, g));
  oracle::FuncCallExpr* r = callform::OutCall(v, "replace");
  r->Args.push_back(v.A(), guid);
  r->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), "-"));
  r->Args.push_back(v.A(), common::convert::NewStringLiteral(v.A(), ""));
  return r;
}

Result<core::ExprNode*> emptyClobHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  if (v.Target().EmptyClobAsEmptyBlob) {
    static_cast<oracle::FuncCallExpr*>(c)->FnName = common::CIStr{"empty_blob", "empty_blob"};
  }
  return c;
}

// TO_DATE's NLS parameter has no counterpart: to_date(s, f).
Result<core::ExprNode*> toDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() < 3) return BvOraCommonHandler(v, e);
  mysql::FuncCallExpr* two = callform::SourceCall(v, "to_date");
  two->Args.push_back(v.A(), f->Args[0]);
  two->Args.push_back(v.A(), f->Args[1]);
  QUORIN_TRY(oracle::FuncCallExpr * r, ConvFuncCallExpr(v, two));
  return r;
}

// USER() and NEXTVAL() have no column form on these targets.
Result<core::ExprNode*> noColumnFormHandler(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(
      common::errors::New("BvOraDefaultColumnNameExprHandler unexpected node type"));
}

constexpr common::convert::FuncRow<FuncHandler> kBuiltinRows[] = {
    {"user", noColumnFormHandler},
    {"nextval", noColumnFormHandler},
    {"sys_guid", nullptr, &kArgsNone},
    {"empty_blob", nullptr, &kArgsNone},
    {"empty_clob", emptyClobHandler, &kArgsNone},
    {"abs", nullptr, &kArgsOne},
    {"ascii", nullptr, &kArgsOne},
    {"ceil", nullptr, &kArgsOne},
    {"chr", nullptr, &kArgsOne},
    {"exp", nullptr, &kArgsOne},
    {"floor", nullptr, &kArgsOne},
    {"initcap", nullptr, &kArgsOne},
    {"last_day", nullptr, &kArgsOne},
    {"length", nullptr, &kArgsOne},
    {"lengthb", nullptr, &kArgsOne},
    {"ln", nullptr, &kArgsOne},
    {"lower", nullptr, &kArgsOne},
    {"reverse", nullptr, &kArgsOne},
    {"rowidtochar", nullptr, &kArgsOne},
    {"sign", nullptr, &kArgsOne},
    {"sqrt", nullptr, &kArgsOne},
    {"upper", nullptr, &kArgsOne},
    {"to_dsinterval", intervalCallHandler, &kArgsOne},
    {"to_yminterval", intervalCallHandler, &kArgsOne},
    {"to_nchar", textCallHandler, &kArgsOne},
    {"to_clob", textCallHandler, &kArgsOne},
    {"add_months", nullptr, &kArgsTwo},
    {"bitand", nullptr, &kArgsTwo},
    {"log", nullptr, &kArgsTwo},
    {"mod", nullptr, &kArgsTwo},
    {"numtodsinterval", nullptr, &kArgsTwo},
    {"numtoyminterval", nullptr, &kArgsTwo},
    {"power", nullptr, &kArgsTwo},
    {"sys_context", nullptr, &kArgsTwo},
    {"extract", extractHandler, &kArgsTwo},
    {"bin_to_num", nullptr, &kArgsFromOne},
    {"greatest", nullptr, &kArgsFromOne},
    {"least", nullptr, &kArgsFromOne},
    {"ltrim", nullptr, &kArgsFromOne},
    {"round", nullptr, &kArgsFromOne},
    {"rtrim", nullptr, &kArgsFromOne},
    {"to_char", nullptr, &kArgsFromOne},
    {"to_number", nullptr, &kArgsFromOne},
    {"trunc", nullptr, &kArgsFromOne},
    {"rawtohex", rawToHexHandler, &kArgsRawToHex},
    {"instr", nullptr, &kArgsFromTwo},
    {"lpad", nullptr, &kArgsFromTwo},
    {"regexp_like", nullptr, &kArgsFromTwo},
    {"regexp_replace", nullptr, &kArgsFromTwo},
    {"regexp_substr", nullptr, &kArgsFromTwo},
    {"regexp_instr", nullptr, &kArgsFromTwo},
    {"replace", nullptr, &kArgsFromTwo},
    {"rpad", nullptr, &kArgsFromTwo},
    {"substr", nullptr, &kArgsFromTwo},
    {"substrb", nullptr, &kArgsFromTwo},
    {"to_date", toDateHandler, &kArgsToDate},
    {"trim", trimHandler},
    // The grammar builds ROLLUP as no call: a call of that name is copied.
    {"rollup", nullptr},
};

}  // namespace

FuncRowSpan BuiltinFuncRows() { return kBuiltinRows; }

}  // namespace quorin::mysql_parser::convert2oracle::convert
