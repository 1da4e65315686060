// Column types of CAST and CONVERT: the Oracle types the MySQL grammar reads
// map to MySQL-family types, lengths and scales are checked; MySQL types
// keep their form (MEDIUMBLOB stays binary, UNSIGNED stays).
#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace db = common::dbbase;

namespace {

using TypeHandler = Status (*)(FuncConverterVisitor&, const FieldType&, FieldType&);

Status typeParams(std::string_view text) { return common::convert::TypeParams(std::string(text)); }

// NUMBER and the decimal types: p and s checked; NUMBER without either
// stays bare, the others read as (38, 0).
Status numberLike(const FieldType& in, FieldType& out, bool number) {
  const int64_t p = in.GetFlen();
  const int64_t s = in.GetDecimal();
  if (p != -1 && (p < 1 || p > 38)) {
    return typeParams("在 number(p,s) 中的 p 应该位于 [1,38] 之间，建议使用正确的精度");
  }
  if (s != -1 && (s < 0 || s > 30)) {
    return typeParams("在 number(p,s) 中的 s 应该位于 [0,30] 之间，建议使用正确的精度");
  }
  if (p > 0 && s > 0 && s > p) {
    return typeParams("在number(p,s)中的s应该小于p，建议使用正确的精度");
  }
  out.SetType(number ? db::TypeNewDecimal : in.GetType());
  if (p == -1) {
    out.SetFlen(number && s == -1 ? -1 : 38);
    out.SetDecimal(number && s == -1 ? -1 : (s < 0 ? 0 : s));
  } else {
    out.SetFlen(p);
    out.SetDecimal(s > 0 ? s : -1);
  }
  out.SetFlag(in.GetFlag());
  return Status();
}

Status numberHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  return numberLike(in, out, true);
}
Status numericHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  return numberLike(in, out, false);
}

Status charHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  if (in.GetFlen() < -1 || in.GetFlen() > 255) {
    return typeParams("在char(p)和nchar(p)中，p的取值范围是[0,255]，建议使用正确的长度");
  }
  out.SetType(in.GetType() == db::TypeNchar ? db::TypeNchar : db::TypeString);
  out.SetCharset(in.GetCharset());
  out.SetCollate(in.GetCollate());
  out.SetFlag(in.GetFlag());
  return Status();
}

Status floatHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  if (in.GetFlen() != -1 && (in.GetFlen() < 1 || in.GetFlen() > 53)) {
    return typeParams("FLOAT 类型的标度（SCALE）范围是 [1,53]，建议使用正确的精度");
  }
  out.SetType(db::TypeFloat);
  out.SetFlag(in.GetFlag());
  return Status();
}

Status timestampHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  if (in.GetDecimal() < -1) {
    return typeParams("在 TIMESTAMP(p) 数据类型中，p的取值范围是 [0,6]，建议使用正确的长度");
  }
  out.SetType(db::TypeTimestamp);
  out.SetFlen(-1);
  out.SetDecimal(in.GetDecimal() > 6 ? 6 : in.GetDecimal());
  return Status();
}

template <uint8_t Code>
Status mapped(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  out.SetType(Code);
  out.SetCharset(in.GetCharset());
  out.SetCollate(in.GetCollate());
  return Status();
}

Status refused(FuncConverterVisitor&, const FieldType&, FieldType&) {
  return NotSupport("不支持该数据类型的转换，建议使用其他数据类型");
}

const common::convert::TypeTable<TypeHandler>& typeTable() {
  static const common::convert::TypeTable<TypeHandler> table = [] {
    common::convert::TypeTable<TypeHandler> t;
    t.Set(db::TypeNumber, numberHandler)
        .Codes({db::TypeNumeric, db::TypeDec, db::TypeNewDecimal}, numericHandler)
        .Codes({db::TypeChar, db::TypeCharacter, db::TypeNchar}, charHandler)
        .Set(db::TypeFloat, floatHandler)
        .Codes({db::TypeTimestamp, db::TypeTimestampTimeZone}, timestampHandler)
        .Set(db::TypeVarchar2, mapped<db::TypeVarchar>)
        .Codes({db::TypeClob, db::TypeNClob}, mapped<db::TypeLongText>)
        .Set(db::TypeLongRaw, mapped<db::TypeLongBlob>)
        .Codes({db::TypeNVarchar2, db::TypeNcharVarying}, mapped<db::TypeNvarchar>)
        .Set(db::TypeRAW, mapped<db::TypeVarbinary>)
        .Set(db::TypeBinaryFloat, mapped<db::TypeFloat>)
        .Set(db::TypeBinaryDouble, mapped<db::TypeDouble>)
        .Codes({db::TypeLong, db::TypeLongVarchar}, mapped<db::TypeMediumText>)
        .Codes({db::TypeUrowid, db::TypeXMLTYPE, db::TypeIntervalYear2Month,
                db::TypeIntervalDay2Second, db::TypeROWID, db::TypeBfile,
                db::TypeTimestampWithLocalTimeZone},
               refused);
    return t;
  }();
  return table;
}

}  // namespace

Status TdMysql57TypeHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  const uint8_t code = in.Array ? db::TypeJSON : in.GetType();
  TypeHandler h = typeTable().Find(code);
  if (h == nullptr) {
    // A MySQL type as written.
    out = in;
    out.Array = false;
    return Status();
  }
  return h(v, in, out);
}

Result<FieldType*> ConvCastType(FuncConverterVisitor& v, const FieldType* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<FieldType>();
  out->SetFlen(in->GetFlen());
  out->SetDecimal(in->GetDecimal());
  QUORIN_PASS(v.InitConvHandle->TypeConv(v, *in, *out));
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
