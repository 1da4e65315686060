// Column types of CAST and CONVERT: the Oracle types the MySQL grammar reads
// map to MySQL-family types, lengths and scales are checked; MySQL types
// keep their form (MEDIUMBLOB stays binary, UNSIGNED stays).
#include <string>

#include "common/constant/db_type.h"
#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "common/errors/errors.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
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

Status timestampHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  const int64_t s = in.GetDecimal();
  if (s < -1) {
    return typeParams("在 TIMESTAMP(p) 数据类型中，p的取值范围是 [0,6]，建议使用正确的长度");
  }
  out.SetType(db::TypeTimestamp);
  out.SetFlen(-1);
  out.SetDecimal(v.Target().TimestampKeepsPrecision || (s >= 0 && s <= 6) ? s : 6);
  return Status();
}

// SMALLINT and INT: BIGINT, INT itself where the target keeps it; the flags
// stay, and an UNSIGNED one is BIGINT UNSIGNED, as INT has no UNSIGNED form.
Status smallIntHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  const bool keepInt = in.GetType() == db::TypeInt && v.Target().IntKeepsInt &&
                       v.Source().IntIsFourBytes && !db::HasUnsignedFlag(in.GetFlag());
  out.SetType(keepInt ? db::TypeInt : db::TypeLonglong);
  out.SetFlag(in.GetFlag());
  return Status();
}

Status rawHandler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  if (in.GetFlen() < 1 || in.GetFlen() > 2000) {
    return Status(common::errors::New(" RAW TYPE SCALE IS [1,2000]"));
  }
  out.SetType(db::TypeVarbinary);
  out.SetDecimal(-1);
  return Status();
}

Status nvarchar2Handler(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  out.SetType(db::TypeNvarchar);
  out.SetCharset(in.GetCharset());
  out.SetCollate(in.GetCollate());
  out.SetDecimal(-1);
  return Status();
}

// TEXT and BLOB keep their form where the target reads them without a
// length; elsewhere BLOB is LONGBLOB.
Status textHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out) {
  out = in;
  out.Array = false;
  if (v.Target().LobTypesWithoutLength) out.SetFlen(-1);
  return Status();
}

Status blobHandler(FuncConverterVisitor& v, const FieldType&, FieldType& out) {
  if (v.Target().LobTypesWithoutLength) {
    out.SetType(db::TypeBlob);
    out.SetFlen(-1);
  } else {
    out.SetType(db::TypeLongBlob);
  }
  return Status();
}

template <uint8_t Code>
Status mapped(FuncConverterVisitor&, const FieldType& in, FieldType& out) {
  out.SetType(Code);
  out.SetCharset(in.GetCharset());
  out.SetCollate(in.GetCollate());
  return Status();
}

Status refused(FuncConverterVisitor&, const FieldType& in, FieldType&) {
  const uint8_t code = in.Array ? db::TypeJSON : in.GetType();
  return NotSupport(std::string("不支持转换数据类型： ")
                        .append(common::types::GetType2Str(code))
                        .append(", 建议使用其他数据类型"));
}

Status localTimeZoneRefused(FuncConverterVisitor& v, const FieldType&, FieldType&) {
  return NotSupport(common::strfmt::Sprintf(
      "在目标转换语句[%s]中不支持带本地时区的TIMESTAMP！，建议使用不带时区信息的类型",
      v.TargetDialect));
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
        .Codes({db::TypeShort, db::TypeInt}, smallIntHandler)
        .Set(db::TypeLongRaw, mapped<db::TypeLongBlob>)
        .Set(db::TypeNVarchar2, nvarchar2Handler)
        .Set(db::TypeNcharVarying, mapped<db::TypeNvarchar>)
        .Set(db::TypeRAW, rawHandler)
        .Set(db::TypeBinaryFloat, mapped<db::TypeFloat>)
        .Set(db::TypeBinaryDouble, mapped<db::TypeDouble>)
        .Codes({db::TypeLong, db::TypeLongVarchar}, mapped<db::TypeMediumText>)
        .Set(db::TypeText, textHandler)
        .Set(db::TypeBlob, blobHandler)
        .Codes({db::TypeUrowid, db::TypeXMLTYPE, db::TypeIntervalYear2Month,
                db::TypeIntervalDay2Second, db::TypeROWID, db::TypeBfile},
               refused)
        .Set(db::TypeTimestampWithLocalTimeZone, localTimeZoneRefused);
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
  const uint8_t code = in->Array ? db::TypeJSON : in->GetType();
  const int64_t p = in->GetFlen();
  if ((code == db::TypeShort || code == db::TypeInt) && (p != -1 || in->GetDecimal() != -1)) {
    return std::unexpected(NotSupport("不支持带小数位的小整数（SMALLINT），建议使用正确的精度"));
  }
  if ((code == db::TypeNumber || code == db::TypeNumeric || code == db::TypeDec ||
       code == db::TypeNewDecimal) &&
      p != -1 && (p < 1 || p > 1000)) {
    return std::unexpected(
        NotSupport("不支持这种小数位（scale）或精度（precision），建议使用正确的精度"));
  }
  auto* out = v.A().New<FieldType>();
  out->SetFlen(in->GetFlen());
  out->SetDecimal(in->GetDecimal());
  QUORIN_PASS(v.InitConvHandle->TypeConv(v, *in, *out));
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
