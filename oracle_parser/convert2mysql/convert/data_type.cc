// Column-type conversion: Oracle column and CAST types to the types a
// MySQL-family target accepts, by the table of type codes.
#include <string>

#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace db = common::dbbase;

namespace {

using common::convert::TypeParams;
using common::types::FieldType;
using MyTypeFn = Status (*)(FuncConverterVisitor&, const FieldType& in, FieldType& out);

// An array column counts as JSON whatever its element type. TypeJSON has no entry in the handler
// table, so such a column takes the copy-through path of ConvFieldType.
uint8_t effectiveCode(const FieldType& t) { return t.Array ? db::TypeJSON : t.GetType(); }

// The handler sets the code; length and scale stay as copied.
template <uint8_t code>
Status MysqlToTypeHandler(FuncConverterVisitor&, const FieldType&, FieldType& out) {
  // The charset and collation of the input are not carried over: VARCHAR2(20) comes out as VARCHAR
  // with length 20 and no charset.
  out.SetType(code);
  return Status();
}

// The code (or, for 0, the input's) with the charset copied.
template <uint8_t code>
Status MysqlWithCharsetHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  // Zero is taken as "keep the code", so this template cannot be used to ask for a type whose own
  // code is 0.
  out.SetType(code == 0 ? effectiveCode(in) : code);
  out.SetCharset(in.GetCharset());
  return Status();
}

// A length of -1 means none was written. Bare FLOAT becomes DOUBLE, FLOAT(24) stays FLOAT with
// length 24, and FLOAT(0) or FLOAT(54) is refused.
Status MysqlOraTypeFloatHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  if (in.GetFlen() != -1 && (in.GetFlen() < 1 || in.GetFlen() > 53)) {
    return TypeParams("FLOAT 类型的标度（SCALE）范围是 [1,53]");
  }
  // Oracle's FLOAT has 126 binary digits: the targets' FLOAT has 24, so it
  // takes their widest, DOUBLE. FLOAT(p) counts binary digits on both.
  if (in.GetFlen() == -1) return MysqlWithCharsetHandler<db::TypeDouble>(v, in, out);
  return MysqlWithCharsetHandler<db::TypeFloat>(v, in, out);
}

// CHAR passes TypeString here and NCHAR passes 0 to stay national. The upper bound is the targets'
// CHAR limit, not Oracle's, so CHAR(256) is refused rather than turned into another type.
template <uint8_t code>
Status MysqlOraTypeCharHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  if (in.GetFlen() != -1 && (in.GetFlen() < 0 || in.GetFlen() > 255)) {
    return TypeParams("在char(p)和nchar(p)中，p的取值范围是[0,255]");
  }
  return MysqlWithCharsetHandler<code>(v, in, out);
}

// The precision sits in the decimal field. A missing one becomes 6, which is Oracle's default, and
// a larger one is cut to the 6 digits the targets can hold: TIMESTAMP(9) gives DATETIME(6) and
// loses the last three digits.
template <uint8_t code>
Status MysqlTypeTimestampHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  int64_t d = in.GetDecimal();
  if (d < -1) return TypeParams("在 TIMESTAMP(p) 数据类型中，p的取值范围是 [0,6]");
  out.SetType(code);
  out.SetDecimal(d == -1 || d > 6 ? 6 : d);
  // ConvFieldType has already copied the input's length. It is cleared so that the fractional
  // precision is the one number left on the type.
  out.SetFlen(-1);
  return Status();
}

// The length is mandatory: a missing one is -1 and fails the lower bound. An accepted length stays
// as ConvFieldType copied it, so RAW(16) gives VARBINARY(16).
Status MysqlOraTypeRawHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  if (in.GetFlen() < 1 || in.GetFlen() > 2000) return NotSupport(" RAW TYPE SCALE IS [1,2000]");
  out.SetType(db::TypeVarbinary);
  out.SetDecimal(-1);
  return Status();
}

Status MysqlOraTypeNvarchar2Handler(FuncConverterVisitor&, const FieldType&, FieldType& out) {
  out.SetType(db::TypeNvarchar);
  out.SetDecimal(-1);
  return Status();
}

// Shared by the NUMBER and NUMERIC handlers, with -1 for a part that was not written. The 30 is
// the targets' largest DECIMAL scale.
Status checkMysqlNumberSize(int64_t p, int64_t s) {
  if (p != -1 && (p < 1 || p > 38)) return TypeParams("在 number(p,s) 中的 p 应该位于 [1,38] 之间");
  if (s != -1 && (s < 0 || s > 30)) return TypeParams("在 number(p,s) 中的 s 应该位于 [0,30] 之间");
  // Compared only when both parts are positive: (5,7) is refused, (5,5) passes, and a scale
  // without a precision is not held against the -1.
  if (p > 0 && s > 0 && s > p) return TypeParams("在number(p,s)中的s应该小于p");
  return Status();
}

// NUMBER without precision and scale holds any value: decimal(65,30), as
// TO_NUMBER casts, keeps its fractions.
Status MysqlOraTypeNumberHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  const int64_t p = in.GetFlen(), s = in.GetDecimal();
  QUORIN_PASS(checkMysqlNumberSize(p, s));
  out.SetType(db::TypeNewDecimal);
  // Without a precision but with scale 5 the result is decimal(38,5), 38 being Oracle's largest
  // precision. With a precision, (10,2) is kept as it is, while (10) and (10,0) leave the scale at
  // -1, which the targets read as 0.
  if (p == -1) {
    out.SetFlen(s == -1 ? 65 : 38);
    out.SetDecimal(s == -1 ? 30 : s);
  } else {
    out.SetFlen(p);
    out.SetDecimal(s <= 0 ? -1 : s);
  }
  return Status();
}

// Unlike NUMBER, these types keep their own code, and without precision and scale they are whole
// numbers in Oracle, hence (38,0). The length is written out because the targets would otherwise
// default to 10 digits.
Status MysqlOraTypeNumberNumericHandler(FuncConverterVisitor&, const FieldType& in,
                                        FieldType& out) {
  const int64_t p = in.GetFlen(), s = in.GetDecimal();
  QUORIN_PASS(checkMysqlNumberSize(p, s));
  out.SetType(effectiveCode(in));
  if (p == -1) {
    out.SetFlen(38);
    out.SetDecimal(s == -1 ? 0 : s);
  } else {
    out.SetFlen(p);
    out.SetDecimal(s <= 0 ? -1 : s);
  }
  return Status();
}

Status CommonTypeNotSupportHandler(FuncConverterVisitor&, const FieldType& in, FieldType&) {
  std::string_view name = common::types::GetType2Str(effectiveCode(in));
  if (name.empty()) name = "unknown data type";
  return NotSupport(std::string("不支持转换数据类型： ").append(name));
}

Status MysqlTypeTimestampWithLocalTimeZoneHandler(FuncConverterVisitor& v, const FieldType&,
                                                  FieldType&) {
  return NotSupport(common::strfmt::Sprintf("在目标转换语句[%s]中不支持带本地时区的TIMESTAMP！",
                                            v.TargetDialect));
}

// Built once, on the first call, and shared afterwards. A code with no entry here is not refused:
// ConvFieldType copies the type through, so a type the targets lack needs its own refusing entry.
const common::convert::TypeTable<MyTypeFn>& TdMysql57TypeHandlerMap() {
  static const common::convert::TypeTable<MyTypeFn> table = [] {
    common::convert::TypeTable<MyTypeFn> t;
    // Oracle's SMALLINT and INT are NUMBER(38) underneath, so both take the widest integer of the
    // targets.
    t.Codes({db::TypeShort, db::TypeInt}, MysqlToTypeHandler<db::TypeLonglong>)
        .Set(db::TypeFloat, MysqlOraTypeFloatHandler)
        // The targets' TIMESTAMP holds 1970 to 2038 only, and a first one
        // without a default may update itself; DATETIME holds Oracle's years.
        .Set(db::TypeTimestamp, MysqlTypeTimestampHandler<db::TypeDatetime>)
        .Set(db::TypeTimestampTimeZone, MysqlTypeTimestampHandler<db::TypeTimestamp>)
        .Set(db::TypeDate, MysqlToTypeHandler<db::TypeDatetime>)
        .Set(db::TypeNumber, MysqlOraTypeNumberHandler)
        .Set(db::TypeVarchar2, MysqlToTypeHandler<db::TypeVarchar>)
        .Codes({db::TypeUrowid, db::TypeXMLTYPE, db::TypeIntervalYear2Month,
                db::TypeIntervalDay2Second, db::TypeROWID, db::TypeBfile},
               CommonTypeNotSupportHandler)
        .Codes({db::TypeClob, db::TypeNClob}, MysqlToTypeHandler<db::TypeLongText>)
        .Codes({db::TypeLongRaw, db::TypeBlob}, MysqlToTypeHandler<db::TypeLongBlob>)
        .Set(db::TypeNVarchar2, MysqlOraTypeNvarchar2Handler)
        .Codes({db::TypeNumeric, db::TypeDec, db::TypeNewDecimal}, MysqlOraTypeNumberNumericHandler)
        .Set(db::TypeRAW, MysqlOraTypeRawHandler)
        .Set(db::TypeBinaryFloat, MysqlToTypeHandler<db::TypeFloat>)
        .Set(db::TypeBinaryDouble, MysqlToTypeHandler<db::TypeDouble>)
        .Set(db::TypeNchar, MysqlOraTypeCharHandler<0>)
        .Codes({db::TypeLong, db::TypeLongVarchar, db::TypeMediumBlob},
               MysqlToTypeHandler<db::TypeMediumText>)
        .Set(db::TypeNcharVarying, MysqlToTypeHandler<db::TypeNvarchar>)
        .Set(db::TypeTimestampWithLocalTimeZone, MysqlTypeTimestampWithLocalTimeZoneHandler)
        .Codes({db::TypeChar, db::TypeCharacter}, MysqlOraTypeCharHandler<db::TypeString>)
        .Set(db::TypeReal, MysqlWithCharsetHandler<0>);
    return t;
  }();
  return table;
}

// A wider range than that of checkMysqlNumberSize: NUMBER(1001) is refused by this test with its
// advice text, while NUMBER(39) passes it and is refused by the handler.
bool badDecimalPrecision(int64_t flen) { return flen != -1 && (flen < 1 || flen > 1000); }

}  // namespace

// A null input gives a null result, not an error, so callers must test for it. The result lives in
// the converter's arena.
Result<FieldType*> ConvFieldType(FuncConverterVisitor& v, const FieldType* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<FieldType>();
  // Copied before any handler runs, because several handlers set just the code and rely on these
  // two values being there.
  out->SetFlen(in->GetFlen());
  out->SetDecimal(in->GetDecimal());
  const uint8_t code = effectiveCode(*in);
  switch (code) {
    case db::TypeShort:
    case db::TypeInt:
      // Any written length or scale is refused, so SMALLINT(5) fails as well as SMALLINT(5,2).
      if (in->GetFlen() != -1 || in->GetDecimal() != -1) {
        return std::unexpected(NotSupport(
            "不支持带小数位的小整数（SMALLINT），建议：SMALLINT "
            "是整数类型，仅能存储整数。若需存储带小数位的数值，请改用 DECIMAL、NUMERIC 或 FLOAT "
            "等支持小数的类型"));
      }
      break;
    case db::TypeNumber:
      if (badDecimalPrecision(in->GetFlen())) {
        return std::unexpected(NotSupport(
            "不支持这种小数位（scale）或精度（precision），建议：请检查数值类型的精度和小数位设置是"
            "否符合数据库规范，通常精度（precision）应大于等于小数位（scale），且两者均为非负整数"
            "."));
      }
      break;
    case db::TypeNumeric:
    case db::TypeDec:
    case db::TypeNewDecimal:
      if (badDecimalPrecision(in->GetFlen())) {
        return std::unexpected(NotSupport(
            "不支持这种小数位（scale）或精度（precision）,建议：请确认数值类型的精度和小数位设置是"
            "否合理，通常需满足 “精度 ≥ 小数位” 且均为非负整数."));
      }
      break;
    default:
      break;
  }
  MyTypeFn h = TdMysql57TypeHandlerMap().Find(code);
  if (h == nullptr) {
    // This branch alone carries over flags, collation and elements. A handler added to the table
    // must copy whatever it needs of them itself.
    out->SetType(code);
    out->SetFlag(in->GetFlag());
    out->SetCharset(in->GetCharset());
    out->SetCollate(in->GetCollate());
    out->SetElems(in->GetElems());
    return out;
  }
  QUORIN_PASS(h(v, *in, *out));
  return out;
}

// Returns the collation to put on a converted column, or an empty view when there is nothing to
// add. It may also change the type in out, so it has to run after ConvFieldType.
std::string_view ColumnCollation(FuncConverterVisitor& v, const FieldType* in, FieldType* out) {
  if (in == nullptr || out == nullptr || in->Array) return {};
  // A charset or collation written on the column wins over the target's default.
  if (!in->GetCharset().empty() || !in->GetCollate().empty()) return {};
  std::string_view collation;
  // The choice goes by the Oracle type, since after conversion a CLOB and a LONG have different
  // codes but need the same text collation.
  switch (in->GetType()) {
    case db::TypeVarchar2:
    case db::TypeNVarchar2:
    case db::TypeVarchar:
    case db::TypeNcharVarying:
    case db::TypeClob:
    case db::TypeNClob:
    case db::TypeLong:
    case db::TypeLongVarchar:
      collation = v.Target().TextCollation;
      break;
    case db::TypeChar:
    case db::TypeCharacter:
    case db::TypeNchar:
      collation = v.Target().CharCollation;
      break;
    default:
      return {};
  }
  // Leaving here keeps a national type national when the target sets no collation.
  if (collation.empty()) return {};
  // A national type's character set is utf8mb3, which the collation's is not.
  if (out->GetType() == db::TypeNvarchar) out->SetType(db::TypeVarchar);
  if (out->GetType() == db::TypeNchar) out->SetType(db::TypeString);
  return collation;
}

// Works on the column type that ConvFieldType yields: VARCHAR2(20) passes through VARCHAR(20) to
// CHAR(20), and CLOB passes through LONGTEXT to CHAR without a length.
Result<FieldType*> ConvCastType(FuncConverterVisitor& v, const FieldType* in) {
  QUORIN_TRY(FieldType * out, ConvFieldType(v, in));
  if (out == nullptr) return out;
  // CAST reads no VARCHAR, text, blob, NUMERIC, REAL or TIMESTAMP types:
  // CHAR(n), BINARY(n), DECIMAL(p, s), DOUBLE and DATETIME(p) hold the same
  // values.
  switch (out->GetType()) {
    case db::TypeVarchar:
    case db::TypeNvarchar:
    case db::TypeNchar:
      out->SetType(db::TypeString);
      break;
    case db::TypeTinyText:
    case db::TypeText:
    case db::TypeMediumText:
    case db::TypeLongText:
      out->SetType(db::TypeString);
      out->SetFlen(-1);
      break;
    case db::TypeTinyBlob:
    case db::TypeBlob:
    case db::TypeMediumBlob:
    case db::TypeLongBlob:
      // Blobs lose their length, but VARBINARY enters below with its own, so a cast to RAW(16)
      // becomes BINARY(16).
      out->SetFlen(-1);
      [[fallthrough]];
    case db::TypeVarbinary:
      out->SetType(db::TypeString);
      // The binary charset is what tells BINARY(n) from CHAR(n), as both share TypeString.
      out->SetCharset("binary");
      out->SetCollate("binary");
      break;
    case db::TypeNumeric:
    case db::TypeDec:
      out->SetType(db::TypeNewDecimal);
      break;
    case db::TypeReal:
      out->SetType(db::TypeDouble);
      break;
    // Reached from TIMESTAMP WITH TIME ZONE, since the plain TIMESTAMP is already DATETIME by now.
    case db::TypeTimestamp:
      out->SetType(db::TypeDatetime);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
