// Column-type conversion: the type tables of the BREVANE_ORACLE and DM
// handler sets, converted in place.
#include <array>
#include <string>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/dbbase/type.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace db = common::dbbase;

namespace {

using TypeFn = Status (*)(FuncConverterVisitor&, FieldType& in, FieldType& out);
// Indexed by type code; null: no handler.
using TypeTable = std::array<TypeFn, 256>;

uint8_t codeOf(const FieldType& t) { return t.Array ? db::TypeJSON : t.GetType(); }

std::string nameOf(const FieldType& t) {
  return std::string(common::types::GetType2Str(codeOf(t)));
}

Error typeParams(std::string detail) {
  return constant::NewQuorinError(constant::DataTypeParamsError, std::move(detail));
}
Error e5(const FieldType& t) {
  return NotSupport(std::string("不支持转换数据类型: ").append(nameOf(t)));
}

bool gauss(const FuncConverterVisitor& v) { return v.GaussOracle(); }
bool tdsql(const FuncConverterVisitor& v) { return v.TargetCode() == constant::TDSQL_PG_ORACLE; }
bool o19c(const FuncConverterVisitor& v) { return v.TargetCode() == constant::ORACLE_19C; }

void dropLengthSemantics(FieldType& out) {
  if (out.GetFlag() & db::CharFlag) out.ToggleFlag(db::CharFlag);
  if (out.GetFlag() & db::ByteFlag) out.ToggleFlag(db::ByteFlag);
}

void setCode(FieldType& t, uint8_t code) {
  t.SetType(code);
  t.Array = false;
}

Status common_(FuncConverterVisitor&, FieldType& in, FieldType& out) {
  uint8_t code = codeOf(in);
  int64_t flen = in.GetFlen();
  int64_t dec = in.GetDecimal();
  std::string_view cs = in.GetCharset();
  setCode(out, code);
  out.SetFlen(flen);
  out.SetDecimal(dec);
  out.SetCharset(cs);
  return Status();
}

// TINYINT and INT: INT on ORACLE_19C, BIGINT elsewhere. SMALLINT joins them
// on ORACLE_19C, where a BIGINT would not convert again.
Status bigInt(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  setCode(out, o19c(v) ? db::TypeInt : db::TypeLonglong);
  return Status();
}
Status smallInt(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return bigInt(v, in, out);
}

Status floatH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  int64_t f = in.GetFlen();
  if (f == -1 || (f >= 1 && f <= 53)) return common_(v, in, out);
  return typeParams(" FLOAT的标度应该在 [1,53]，建议：调整小数位至合法范围后再尝试转换");
}

Status doubleH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (gauss(v) && in.GetFlen() != -1) setCode(out, db::TypeNewDecimal);
  return Status();
}

Status oraBigInt(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!gauss(v)) return e5(in);
  out.SetFlen(-1);
  return Status();
}

Status alwaysE5(FuncConverterVisitor&, FieldType& in, FieldType&) { return e5(in); }

Status varcharH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (in.GetFlen() <= 0) return typeParams(nameOf(in).append("(n) n 应该大于 0"));
  if (gauss(v) || tdsql(v)) dropLengthSemantics(out);
  if (gauss(v) && (in.GetFlag() & db::BinaryFlag)) {
    setCode(out, db::TypeBytea);
    out.SetFlen(-1);
  }
  return Status();
}

Status charH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (gauss(v) || tdsql(v)) dropLengthSemantics(out);
  return Status();
}

// The precision checks of NUMBER and NUMERIC; answers the default precision.
Result<int64_t> TypeNumberCheckPrecisionAndScale(FuncConverterVisitor& v, const FieldType& t,
                                                 int64_t p, int64_t s) {
  if (p != -1 && (p < 1 || p > 38)) {
    return std::unexpected(typeParams(std::string("在 ").append(nameOf(t)).append(
        "(p,s) 中的 p 应该位于 [1,38] 之间，建议：将精度调整到目标库允许的范围内")));
  }
  int64_t limit = tdsql(v) ? 127 : 38;
  if (s != -1 && (s < 0 || s > limit)) {
    return std::unexpected(
        typeParams(std::string("在 ").append(nameOf(t)).append(common::strfmt::Sprintf(
            "(p,s) 的 s 应该位于 [0,%v]，建议：将标度调整到目标库允许的范围内", limit))));
  }
  int32_t c = v.TargetCode();
  if ((c == constant::BREVANE_ORACLE || c == constant::GAUSSDB_ORACLE ||
       c == constant::GAUSSDB500_ORACLE) &&
      p > 0 && s > 0 && p < s) {
    return std::unexpected(
        typeParams("在 number(p,s) 中的 s 应该小于 p，建议：调小标度或增大精度以符合目标库要求"));
  }
  return 38;
}

// The (precision, scale) table shared by both sets; number: NUMBER keeps
// an unspecified precision and scale.
void writePrecision(FieldType& out, int64_t p, int64_t s, bool number) {
  if (p == -1 && s == -1) {
    out.SetFlen(number ? -1 : 38);
    out.SetDecimal(number ? -1 : 0);
  } else if (p == -1) {
    out.SetFlen(38);
    out.SetDecimal(s);
  } else if (s <= 0) {
    out.SetFlen(p);
    out.SetDecimal(-1);
  } else {
    out.SetFlen(p);
    out.SetDecimal(s);
  }
}

Status bvNumber(FuncConverterVisitor& v, FieldType& in, FieldType& out, bool number) {
  int64_t p = in.GetFlen();
  int64_t s = in.GetDecimal();
  auto chk = TypeNumberCheckPrecisionAndScale(v, in, p, s);
  if (!chk) return chk.error();
  if (v.ColumnDefCtx != nullptr && v.ColumnDefCtx->ColumnGeneratedAlways) {
    setCode(out, db::TypeLonglong);
    out.SetFlen(-1);
    out.SetDecimal(-1);
    v.ColumnDefCtx->Reset();
    return Status();
  }
  writePrecision(out, p, s, number);
  return Status();
}
Status bvNumberH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return bvNumber(v, in, out, true);
}
Status bvNumericH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return bvNumber(v, in, out, false);
}

Status urowidH(FuncConverterVisitor&, FieldType&, FieldType& out) {
  setCode(out, db::TypeVarchar);
  return Status();
}

Status intervalH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (!tdsql(v)) out.SetFlen(-1);
  return Status();
}

// LONG RAW stays on ORACLE_19C, where BYTEA is no type.
Status longRawH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (!tdsql(v) && !o19c(v)) setCode(out, db::TypeBytea);
  return Status();
}

Status nclobH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (!tdsql(v)) setCode(out, db::TypeClob);
  return Status();
}

Status binaryFloatH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (gauss(v)) {
    setCode(out, db::TypeReal);
    return Status();
  }
  return common_(v, in, out);
}

Status binaryDoubleH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (gauss(v)) {
    setCode(out, db::TypeDouble);
    return Status();
  }
  return common_(v, in, out);
}

Status booleanH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!gauss(v)) return e5(in);
  setCode(out, db::TypeTiny);
  return Status();
}

Status longVarcharH(FuncConverterVisitor&, FieldType&, FieldType& out) {
  setCode(out, db::TypeText);
  return Status();
}

Status localTimeZoneH(FuncConverterVisitor& v, FieldType&, FieldType&) {
  if (tdsql(v)) return Status();
  return NotSupport(common::strfmt::Sprintf("在目标转换语句[%s]中不支持带本地时区的TIMESTAMP类型！",
                                            v.TargetDialect));
}

Status blobTextH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!gauss(v)) return e5(in);
  setCode(out, (in.GetFlag() & db::BinaryFlag) ? db::TypeBytea : db::TypeText);
  return Status();
}

Status nothingH(FuncConverterVisitor&, FieldType&, FieldType&) { return Status(); }

Status blobH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (gauss(v)) out.SetFlen(-1);
  return Status();
}

// ---- DM ----

Status dmDateH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  v.ConvertCtx.ReturnSourceSql = false;
  setCode(out, db::TypeTimestamp);
  out.SetDecimal(0);
  return Status();
}

Status dmNumber(FuncConverterVisitor& v, FieldType& in, FieldType& out, bool number) {
  v.ConvertCtx.ReturnSourceSql = false;
  if (number) setCode(out, db::TypeNumber);
  std::string_view lead = number ? "" : " ";
  int64_t p = in.GetFlen();
  int64_t s = in.GetDecimal();
  if (p != -1 && (p < 1 || p > 38)) {
    return typeParams(std::string(lead).append(
        "在 number(p,s) 中的 p 应该位于 [1,38] 之间，建议：将精度调整到目标库允许的范围内"));
  }
  if (s != -1 && (s < 0 || s > 38)) {
    return typeParams(std::string(lead).append(
        "在 number(p,s) 中的 s 应该位于 [0,38] 之间，建议：将标度调整到目标库允许的范围内"));
  }
  if (p > 0 && s > 0 && s > p) {
    return typeParams(std::string(lead).append(
        "在 number(p,s) 中的 s 应该小于 p，建议：调小标度或增大精度以符合目标库要求"));
  }
  writePrecision(out, p, s, number);
  return Status();
}
Status dmNumberH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return dmNumber(v, in, out, true);
}
Status dmNumericH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return dmNumber(v, in, out, false);
}

Status dmIntervalDsH(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  v.ConvertCtx.ReturnSourceSql = false;
  if (in.GetDecimal() >= 6) out.SetDecimal(6);
  return Status();
}

Status dmLongVarcharH(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  v.ConvertCtx.ReturnSourceSql = false;
  setCode(out, db::TypeLong);
  return Status();
}

const TypeTable& bvOraTypeHandlerMap() {
  static const TypeTable t = [] {
    TypeTable m{};
    m[db::TypeTiny] = bigInt;
    m[db::TypeShort] = smallInt;
    m[db::TypeInt] = bigInt;
    m[db::TypeFloat] = floatH;
    m[db::TypeDouble] = doubleH;
    m[db::TypeLonglong] = oraBigInt;
    m[db::TypeDate] = common_;
    m[db::TypeDatetime] = alwaysE5;
    m[db::TypeVarchar] = varcharH;
    m[db::TypeNumber] = bvNumberH;
    m[db::TypeVarchar2] = varcharH;
    m[db::TypeUrowid] = urowidH;
    m[db::TypeClob] = common_;
    m[db::TypeIntervalYear2Month] = intervalH;
    m[db::TypeIntervalDay2Second] = intervalH;
    m[db::TypeLongRaw] = longRawH;
    m[db::TypeNClob] = nclobH;
    m[db::TypeNVarchar2] = common_;
    m[db::TypeNumeric] = bvNumericH;
    m[db::TypeRAW] = common_;
    m[db::TypeROWID] = common_;
    m[db::TypeTimestampTimeZone] = common_;
    m[db::TypeBinaryFloat] = binaryFloatH;
    m[db::TypeBinaryDouble] = binaryDoubleH;
    m[db::TypeBfile] = alwaysE5;
    m[db::TypeNchar] = common_;
    m[db::TypeBoolean] = booleanH;
    m[db::TypeBool] = booleanH;
    m[db::TypeLong] = nothingH;
    m[db::TypeLongVarchar] = longVarcharH;
    m[db::TypeNcharVarying] = nothingH;
    m[db::TypeTimestampWithLocalTimeZone] = localTimeZoneH;
    m[db::TypeChar] = charH;
    m[db::TypeCharacter] = charH;
    m[db::TypeDec] = bvNumericH;
    m[db::TypeReal] = common_;
    m[db::TypeNewDecimal] = bvNumericH;
    m[db::TypeTinyBlob] = blobTextH;
    m[db::TypeMediumBlob] = nothingH;
    m[db::TypeLongBlob] = blobTextH;
    m[db::TypeBlob] = blobH;
    return m;
  }();
  return t;
}

const TypeTable& dmTypeHandlerMap() {
  static const TypeTable t = [] {
    TypeTable m{};
    for (uint8_t c : {db::TypeShort,       db::TypeInt,          db::TypeFloat,
                      db::TypeTimestamp,   db::TypeVarchar2,     db::TypeUrowid,
                      db::TypeClob,        db::TypeXMLTYPE,      db::TypeIntervalYear2Month,
                      db::TypeLongRaw,     db::TypeNClob,        db::TypeNVarchar2,
                      db::TypeRAW,         db::TypeROWID,        db::TypeTimestampTimeZone,
                      db::TypeBinaryFloat, db::TypeBinaryDouble, db::TypeBfile,
                      db::TypeNchar,       db::TypeLong,         db::TypeNcharVarying,
                      db::TypeChar,        db::TypeCharacter,    db::TypeReal,
                      db::TypeMediumBlob,  db::TypeBlob}) {
      m[c] = nothingH;
    }
    m[db::TypeDate] = dmDateH;
    m[db::TypeNumber] = dmNumberH;
    m[db::TypeIntervalDay2Second] = dmIntervalDsH;
    m[db::TypeNumeric] = dmNumericH;
    m[db::TypeDec] = dmNumericH;
    m[db::TypeNewDecimal] = dmNumericH;
    m[db::TypeLongVarchar] = dmLongVarcharH;
    return m;
  }();
  return t;
}

[[maybe_unused]] const bool typeTablesBuilt = (bvOraTypeHandlerMap(), dmTypeHandlerMap(), true);

// The codes the TypeConv slot is run for.
constexpr std::array<bool, 256> kConverted = [] {
  std::array<bool, 256> s{};
  for (int c : {1,  2,  3,  4,  5,  8,   10,  12,  15,  17,  18,  19,  20, 39,
                40, 41, 42, 43, 44, 167, 168, 169, 246, 249, 250, 251, 252}) {
    s[c] = true;
  }
  for (int c = 22; c <= 34; ++c) s[c] = true;
  return s;
}();

Status runTable(const TypeTable& t, FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  TypeFn fn = t[codeOf(in)];
  return fn == nullptr ? Status() : fn(v, in, out);
}

}  // namespace

Status BvOraTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return runTable(bvOraTypeHandlerMap(), v, in, out);
}
Status DMTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return runTable(dmTypeHandlerMap(), v, in, out);
}
Status ObOracleTypeHandler(FuncConverterVisitor&, FieldType&, FieldType&) { return Status(); }

Result<FieldType*> ConvFieldType(FuncConverterVisitor& v, FieldType* t) {
  if (t == nullptr) return nullptr;
  if (v.GaussOracle()) t->IgnoreCharset = true;
  uint8_t code = codeOf(*t);
  if (!t->Array && kConverted[code]) {
    if (Status st = v.InitConvHandle.TypeConv(v, *t, *t); !st.ok())
      return std::unexpected(st.error());
    return t;
  }
  // Arrays and codes outside the list keep their type.
  return t;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
