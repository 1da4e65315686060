// Handlers of the MySQL-style functions for the BREVANE_ORACLE handler set,
// and the translation of MySQL date formats into Oracle format elements.
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/sql_state.h"
#include "common/convert/date_format.h"
#include "common/dbbase/type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/func_handler.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;
namespace dbbase = common::dbbase;

namespace {

Error refused(std::string_view name) {
  return NotSupport(std::string("不支持转换函数: ").append(name));
}

Error paramsError(std::string_view name, std::string_view suffix) {
  return FuncParams(std::string("函数 ").append(name).append(suffix));
}

core::ExprNode* column(FuncConverterVisitor& v, std::string_view name) {
  auto* col = v.A().New<core::ColumnName>();
  col->Name = common::NewCIStrPro(v.A(), name, false);
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = col;
  return out;
}

// The text of a string literal; none for any other node.
const valueop::ValueExpr* stringLiteral(core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr || lit->datum.Kind() != valueop::KindString) return nullptr;
  return lit;
}

// The format literal converted, with the character set and collation of
// the call's own type.
Result<core::ExprNode*> convertedFormat(FuncConverterVisitor& v, ast::FuncCallExpr* f,
                                        const valueop::ValueExpr* lit) {
  QUORIN_TRY(std::string text, ConvDateFormat2GaussdbOracle(lit->datum.GetString()));
  const FieldType& t = f->GetType();
  return core::NewValueExpr(v.A(), valueop::Value(v.A().CopyText(text)), t.GetCharset(),
                            t.GetCollate());
}

Result<core::ExprNode*> IfHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  auto* f = static_cast<ast::FuncCallExpr*>(c);
  if (f->Schema.O.empty()) f->Schema = HelperSchema(v);
  return f;
}

Result<core::ExprNode*> UuidHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  static_cast<ast::FuncCallExpr*>(c)->Schema = HelperSchema(v);
  return c;
}

Result<core::ExprNode*> qualifiedOneArg(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().MysqlFunctionsConverted) return std::unexpected(refused(f->FnName.L));
  if (f->Args.size() != 1) return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 1"));
  f->Schema = HelperSchema(v);
  return BvOraCommonHandler(v, e);
}
constexpr FuncHandler CompressHandler = qualifiedOneArg;
constexpr FuncHandler UncompressHandler = qualifiedOneArg;

Result<core::ExprNode*> LastInsertIdHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (v.Target().MysqlFunctionsConverted && f->Schema.O.empty()) {
    if (!f->Args.empty()) {
      return std::unexpected(
          paramsError(f->FnName.L, " 的参数数量应该是 0，建议：移除所有参数后再尝试转换"));
    }
    return NewCall(v, "lastval");
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> TimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (v.Target().MysqlFunctionsConverted && f->Schema.O.empty() && f->Args.size() == 1) {
    auto* now = core::dyn_cast<ast::FuncCallExpr>(f->Args[0]);
    if (now != nullptr && now->Tp == ast::FuncCallExprTypeKeyword && now->Schema.O.empty() &&
        now->FnName.L == "now" && now->Args.empty()) {
      ast::FuncCastExpr* out = NewCast(v, now, dbbase::TypeTimestamp);
      out->Tp->SetDecimal(0);
      return out;
    }
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> CurdateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  return column(v, "current_date");
}

constexpr FuncHandler CurrentTimeHandler = BvOraCommonHandler;
constexpr FuncHandler IsNullHandler = BvOraCommonHandler;

Result<core::ExprNode*> DateFormatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  auto* f = static_cast<ast::FuncCallExpr*>(e);
  if (f->Args.size() != 2) return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 2"));
  if (!core::isa<valueop::ValueExpr>(f->Args[1])) {
    return std::unexpected(paramsError(f->FnName.L, " 的第二个参数必须是值表达式（value expr）"));
  }
  const valueop::ValueExpr* lit = stringLiteral(f->Args[1]);
  if (lit == nullptr) {
    return std::unexpected(paramsError(f->FnName.L, " 的第二个参数值必须是字符串类型"));
  }
  f->Schema = HelperSchema(v);
  QUORIN_TRY(f->Args[1], convertedFormat(v, f, lit));
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> StrToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  auto* copy = static_cast<ast::FuncCallExpr*>(c);
  std::string_view name = static_cast<ast::FuncCallExpr*>(e)->FnName.L;
  if (copy->Args.size() != 2) return std::unexpected(paramsError(name, " 的参数数量必须是 2"));
  if (!core::isa<valueop::ValueExpr>(copy->Args[1])) {
    return std::unexpected(paramsError(name, "  的第二个参数必须是值表达式（value expr）"));
  }
  const valueop::ValueExpr* lit = stringLiteral(copy->Args[1]);
  if (lit == nullptr) return std::unexpected(paramsError(name, " 的第二个参数值必须是字符串类型"));
  ast::FuncCallExpr* toDate = NewCall(v, "to_date");
  toDate->Args.push_back(v.A(), copy->Args[0]);
  QUORIN_TRY(std::string format, ConvDateFormat2GaussdbOracle(lit->datum.GetString()));
  toDate->Args.push_back(v.A(), NewStringLiteral(v, format));
  QUORIN_TRY(auto d, ConvFuncCallExpr(v, toDate));
  QUORIN_TRY(auto r, ConvFuncCastExpr(v, NewCast(v, d, dbbase::TypePgDate)));
  return r;
}

Result<core::ExprNode*> FromUnixTimeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!v.Target().MysqlFunctionsConverted) return std::unexpected(refused(f->FnName.L));
  if (f->Args.size() != 1 && f->Args.size() != 2) {
    return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 1 或者 2"));
  }
  f->Schema = HelperSchema(v);
  if (f->Args.size() == 2) {
    const valueop::ValueExpr* lit = stringLiteral(f->Args[1]);
    if (lit == nullptr) {
      return std::unexpected(paramsError(f->FnName.L, " 的第二个参数值必须是字符串类型"));
    }
    QUORIN_TRY(f->Args[1], convertedFormat(v, f, lit));
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> UnixTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  auto* f = static_cast<ast::FuncCallExpr*>(e);
  if (f->Args.size() > 1) {
    return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 0 或者 1"));
  }
  core::ExprNode* operand = nullptr;
  if (f->Args.empty()) {
    operand = NewCall(v, "now");
  } else if (auto* lit = core::dyn_cast<valueop::ValueExpr>(f->Args[0]);
             lit != nullptr && lit->datum.Kind() == valueop::KindInt64) {
    operand = NewCast(v, lit, dbbase::TypeText);
  } else {
    operand = f->Args[0];
  }
  f->FnName = common::CIStr{"extract", "extract"};
  f->Args = {};
  f->Args.push_back(v.A(), column(v, "epoch"));
  f->Args.push_back(v.A(), NewCast(v, operand, dbbase::TypeTimestampTimeZone));
  return f;
}

Result<core::ExprNode*> LocateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(auto c, BvOraCommonHandler(v, e));
  if (c == nullptr || !v.Target().MysqlFunctionsConverted) return c;
  auto* copy = static_cast<ast::FuncCallExpr*>(c);
  size_t n = copy->Args.size();
  if (n != 2 && n != 3) {
    return std::unexpected(
        paramsError(static_cast<ast::FuncCallExpr*>(e)->FnName.L, " 的参数数量必须是 2 或者 3"));
  }
  ast::FuncCallExpr* instr = NewCall(v, "instr");
  instr->Args.push_back(v.A(), copy->Args[1]);
  instr->Args.push_back(v.A(), copy->Args[0]);
  if (n == 3) instr->Args.push_back(v.A(), copy->Args[2]);
  QUORIN_TRY(auto r, ConvFuncCallExpr(v, instr));
  return r;
}

// An aggregate this converter receives has no form of its own: the default
// aggregate copy.
Result<core::ExprNode*> GroupConcatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* a = core::dyn_cast<ast::AggregateFuncExpr>(e)) {
    QUORIN_TRY(auto r, ConvAggregateFuncExpr(v, a));
    return r;
  }
  return BvOraCommonHandler(v, e);
}

// The cast type of CONVERT(x, type) on the GaussDB Oracle targets.
Result<FieldType*> convertCastType(FuncConverterVisitor& v, core::ExprNode* arg) {
  const FieldType& t = arg->GetType();
  switch (t.GetType()) {
    case dbbase::TypeUnspecified:
      return std::unexpected(
          FuncParams("未知给定的数据类型，建议：核对函数参数并改用目标库识别的数据类型"));
    case dbbase::TypeFloat:
    case dbbase::TypeDate:
    case dbbase::TypeDuration:
    case dbbase::TypeSigned:
      return v.A().New<FieldType>(t);
    case dbbase::TypeDouble:
      return v.A().New<FieldType>(dbbase::TypeNumber);
    case dbbase::TypeDatetime:
      return v.A().New<FieldType>(dbbase::TypeDate);
    case dbbase::TypeNchar:
    case dbbase::TypeChar:
      return v.A().New<FieldType>(dbbase::TypeVarchar);
    case dbbase::TypeUnsigned: {
      auto* d = v.A().New<FieldType>(dbbase::TypeNewDecimal);
      d->SetFlen(20);
      d->SetDecimal(0);
      return d;
    }
    case dbbase::TypeDec:
    case dbbase::TypeNewDecimal: {
      auto* d = v.A().New<FieldType>(t);
      if (d->GetFlen() == -1 && d->GetDecimal() == -1) d->SetFlen(65);
      return d;
    }
    default:
      return std::unexpected(constant::NewQuorinError(
          constant::DataTypeParamsError,
          std::string("给定的数据类型错误，建议：根据目标库支持的类型重新指定参数")));
  }
}

Result<core::ExprNode*> ConvertHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (f->Args.size() == 3) return BvOraCommonHandler(v, e);
  if (f->Args.size() != 2) {
    return std::unexpected(paramsError(
        f->FnName.L, " 的参数数量应该是 2 或 3，建议：根据目标库函数定义选择 2 个或 3 个参数"));
  }
  if (!v.Target().MysqlFunctionsConverted) return std::unexpected(refused(f->FnName.L));
  if (f->UsingCharSet && core::isa<valueop::ValueExpr>(f->Args[1])) {
    if (!core::isa<core::ColumnNameExpr>(f->Args[0])) {
      return std::unexpected(
          FuncParams("仅支持列名，建议：将表达式改写为直接引用列名，或在转换前展开计算"));
    }
    std::string text = static_cast<valueop::ValueExpr*>(f->Args[1])->GetString();
    if (text != "utf8" && text != "gbk") {
      return std::unexpected(FuncParams(std::string("不支持[").append(text).append("]字符集")));
    }
    QUORIN_TRY(auto col, ConvExprNode(v, f->Args[0]));
    ast::FuncCallExpr* out = NewCall(v, "convert_to");
    out->Args.push_back(v.A(), col);
    out->Args.push_back(v.A(), f->Args[1]);
    return out;
  }
  QUORIN_TRY(FieldType * type, convertCastType(v, f->Args[1]));
  QUORIN_TRY(auto x, ConvExprNode(v, f->Args[0]));
  auto* out = v.A().New<ast::FuncCastExpr>();
  out->FunctionType = ast::CastFunction;
  out->Tp = type;
  out->Expr = x;
  return out;
}

constexpr std::array kMySQLEntries{
    FuncEntry{"if", IfHandler},
    FuncEntry{"last_insert_id", LastInsertIdHandler},
    FuncEntry{"timestamp", TimestampHandler},
    FuncEntry{"curdate", CurdateHandler},
    FuncEntry{"current_time", CurrentTimeHandler},
    FuncEntry{"date_format", DateFormatHandler},
    FuncEntry{"str_to_date", StrToDateHandler},
    FuncEntry{"from_unixtime", FromUnixTimeHandler},
    FuncEntry{"unix_timestamp", UnixTimestampHandler},
    FuncEntry{"locate", LocateHandler},
    FuncEntry{"compress", CompressHandler},
    FuncEntry{"uncompress", UncompressHandler},
    FuncEntry{"isnull", IsNullHandler},
    FuncEntry{"uuid", UuidHandler},
    FuncEntry{"group_concat", GroupConcatHandler},
    FuncEntry{"convert", ConvertHandler},
};

}  // namespace

std::span<const FuncEntry> MySQLFuncEntries() { return kMySQLEntries; }

}  // namespace quorin::oracle_parser::convert2oracle::convert
