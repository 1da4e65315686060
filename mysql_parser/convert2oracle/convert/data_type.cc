// Column and CAST types: a fixed pre-step, then the type table of the
// target's rules, converting the record in place. The converter reads MySQL
// text only, so the rules for a MySQL source always hold.
#include <algorithm>
#include <string>

#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace db = common::dbbase;
using common::convert::TypeParams;

namespace {

using TypeFn = Status (*)(FuncConverterVisitor&, FieldType&);
using TypeTable = common::convert::TypeTable<TypeFn>;

uint8_t codeOf(const FieldType& t) { return t.Array ? db::TypeJSON : t.GetType(); }

std::string nameOf(const FieldType& t) {
  return std::string(common::types::GetType2Str(codeOf(t)));
}

void setCode(FieldType& t, uint8_t code) {
  t.SetType(code);
  t.Array = false;
}

Error notSupported(const FieldType& t, std::string_view advice) {
  return NotSupport(
      std::string("不支持转换数据类型: ").append(nameOf(t)).append(", 建议：").append(advice));
}
constexpr std::string_view kOther = "使用其他数据类型替代。";

Status unchanged(FuncConverterVisitor&, FieldType&) { return Status(); }

Status notSupportedType(FuncConverterVisitor&, FieldType& t) { return notSupported(t, kOther); }

// TINYINT and INT.
Status bigInt(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().TinyIntAndIntAsInt) {
    setCode(t, db::TypeInt);
  } else if (v.Target().TinyIntAndIntKept) {
    if (v.Target().IntegersDropUnsigned && (t.GetFlag() & db::UnsignedFlag)) {
      setCode(t, codeOf(t) == db::TypeTiny ? db::TypeInt : db::TypeLonglong);
      t.DelFlag(db::UnsignedFlag);
    }
  } else {
    setCode(t, db::TypeLonglong);
  }
  return Status();
}

Status smallInt(FuncConverterVisitor&, FieldType& t) {
  setCode(t, db::TypeLonglong);
  return Status();
}

Status floatType(FuncConverterVisitor&, FieldType& t) {
  int64_t f = t.GetFlen();
  if (f == -1 || (f >= 1 && f <= 53)) return Status();
  return TypeParams(" FLOAT的标度应该在 [1,53]");
}

Status doubleType(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().DoubleDropsPrecision) {
    t.SetFlen(-1);
    t.SetDecimal(-1);
  } else if (v.Target().DoubleWithPrecisionAsDecimal && t.GetFlen() != -1) {
    setCode(t, db::TypeNewDecimal);
  }
  return Status();
}

Status longlong(FuncConverterVisitor& v, FieldType& t) {
  if (!v.Target().BigintConverted) return notSupported(t, kOther);
  t.SetFlen(-1);
  if (v.Target().IntegersDropUnsigned) t.DelFlag(db::UnsignedFlag);
  return Status();
}

Status datetime(FuncConverterVisitor& v, FieldType& t) {
  if (!v.Target().DatetimeConverted) return notSupported(t, "使用其他数据类型替代, 如varchar。");
  if (v.Target().DatetimeAsTimestamp) setCode(t, db::TypeTimestamp);
  if (t.GetDecimal() == -1) t.SetDecimal(0);
  return Status();
}

Status varchar(FuncConverterVisitor& v, FieldType& t) {
  if (t.GetFlen() <= 0) return TypeParams(nameOf(t).append("(n) n 应该大于 0"));
  const Mysql2OraRow& row = v.Target();
  if (row.DropsLengthSemantics) t.DelFlag(db::CharFlag | db::ByteFlag);
  if (row.BinaryVarcharAsBytea && (t.GetFlag() & db::BinaryFlag)) {
    setCode(t, db::TypeBytea);
    t.SetFlen(-1);
  }
  if (row.VarcharAsNvarchar2Bytes && codeOf(t) == db::TypeVarchar) {
    setCode(t, db::TypeNVarchar2);
    t.SetFlen(t.GetFlen() <= 16379 ? 3 * t.GetFlen() : 49137);
  }
  if (row.BinaryVarcharAsBlob && (t.GetFlag() & db::BinaryFlag) && t.GetCharset() == "binary" &&
      t.GetCollate() == "binary") {
    setCode(t, db::TypeBlob);
  }
  return Status();
}

Status charType(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().DropsLengthSemantics) t.DelFlag(db::CharFlag | db::ByteFlag);
  return Status();
}

Result<int64_t> checkPrecisionAndScale(FuncConverterVisitor& v, const FieldType& t) {
  int64_t p = t.GetFlen();
  int64_t s = t.GetDecimal();
  if (p != -1 && (p < 1 || p > 38)) {
    return std::unexpected(TypeParams(
        std::string("在 ").append(nameOf(t)).append("(p,s) 中的 p 应该位于 [1,38] 之间")));
  }
  if (s != -1 && (s < 0 || s > 38)) {
    return std::unexpected(
        TypeParams(std::string("在 ").append(nameOf(t)).append("(p,s) 的 s 应该位于 [0,38]")));
  }
  if (v.Target().NumberScaleBelowPrecision && p > 0 && s > 0 && s > p) {
    return std::unexpected(TypeParams("在number(p,s)中的s应该小于p"));
  }
  return 38;
}

// number: NUMBER keeps a missing precision and scale missing.
Status numberType(FuncConverterVisitor& v, FieldType& t, bool number) {
  QUORIN_TRY(int64_t dflt, checkPrecisionAndScale(v, t));
  // The column generated always is a bigint.
  if (v.ColumnDefContext && v.ColumnDefContext->ColumnGeneratedAlways) {
    v.ColumnDefContext.reset();
    setCode(t, db::TypeLonglong);
    t.SetFlen(-1);
    t.SetDecimal(-1);
    return Status();
  }
  int64_t p = t.GetFlen();
  int64_t s = t.GetDecimal();
  if (p == -1 && s == -1) {
    if (!number) {
      t.SetFlen(dflt);
      t.SetDecimal(0);
    }
  } else if (p == -1) {
    t.SetFlen(dflt);
  } else if (s <= 0) {
    t.SetDecimal(-1);
  }
  return Status();
}
Status number(FuncConverterVisitor& v, FieldType& t) { return numberType(v, t, true); }
Status numeric(FuncConverterVisitor& v, FieldType& t) { return numberType(v, t, false); }

Status urowid(FuncConverterVisitor&, FieldType& t) {
  setCode(t, db::TypeVarchar);
  return Status();
}

Status intervalPrecision(FuncConverterVisitor&, FieldType& t) {
  t.SetFlen(-1);
  return Status();
}

Status toCode(FieldType& t, uint8_t code) {
  setCode(t, code);
  return Status();
}
Status longRaw(FuncConverterVisitor&, FieldType& t) { return toCode(t, db::TypeBytea); }
Status nclob(FuncConverterVisitor&, FieldType& t) { return toCode(t, db::TypeClob); }
Status longVarchar(FuncConverterVisitor&, FieldType& t) { return toCode(t, db::TypeText); }

Status binaryFloat(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().BinaryFloatAsReal) setCode(t, db::TypeReal);
  return Status();
}
Status binaryDouble(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().BinaryDoubleAsDouble) setCode(t, db::TypeDouble);
  return Status();
}
Status longType(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().LongAsText) setCode(t, db::TypeText);
  return Status();
}

Status boolean(FuncConverterVisitor&, FieldType& t) { return toCode(t, db::TypeTiny); }

Status localTimeZone(FuncConverterVisitor& v, FieldType&) {
  return NotSupport(common::strfmt::Sprintf(
      "在目标转换语句[%s]中不支持带本地时区的TIMESTAMP类型！建议：检查SQL语法", v.TargetDialect));
}

Status tinyBlob(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().TinyBlobConverted) {
    setCode(t, (t.GetFlag() & db::BinaryFlag) ? db::TypeBytea : db::TypeText);
  }
  return Status();
}
Status mediumBlob(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().BinaryMediumBlobAsBytea && (t.GetFlag() & db::BinaryFlag)) {
    setCode(t, db::TypeBytea);
  }
  return Status();
}
Status longBlob(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().LongBlobAsBlob) return toCode(t, db::TypeBlob);
  return tinyBlob(v, t);
}
Status blob(FuncConverterVisitor& v, FieldType& t) {
  if (v.Target().BlobDropsLength) t.SetFlen(-1);
  if (v.Target().BinaryBlobAsBytea && t.GetCharset() == "binary") setCode(t, db::TypeBytea);
  return Status();
}

const TypeTable& bvOraTable() {
  static const TypeTable t = [] {
    TypeTable m{
        {db::TypeTiny, bigInt},
        {db::TypeShort, smallInt},
        {db::TypeInt, bigInt},
        {db::TypeFloat, floatType},
        {db::TypeDouble, doubleType},
        {db::TypeLonglong, longlong},
        {db::TypeDatetime, datetime},
        {db::TypeVarchar, varchar},
        {db::TypeNumber, number},
        {db::TypeVarchar2, varchar},
        {db::TypeUrowid, urowid},
        {db::TypeIntervalYear2Month, intervalPrecision},
        {db::TypeIntervalDay2Second, intervalPrecision},
        {db::TypeLongRaw, longRaw},
        {db::TypeNClob, nclob},
        {db::TypeNumeric, numeric},
        {db::TypeBfile, notSupportedType},
        {db::TypeBinaryFloat, binaryFloat},
        {db::TypeBinaryDouble, binaryDouble},
        {db::TypeBoolean, boolean},
        {db::TypeBool, boolean},
        {db::TypeLong, longType},
        {db::TypeLongVarchar, longVarchar},
        {db::TypeTimestampWithLocalTimeZone, localTimeZone},
        {db::TypeChar, charType},
        {db::TypeCharacter, charType},
        {db::TypeDec, numeric},
        {db::TypeNewDecimal, numeric},
        {db::TypeTinyBlob, tinyBlob},
        {db::TypeMediumBlob, mediumBlob},
        {db::TypeLongBlob, longBlob},
        {db::TypeBlob, blob},
    };
    m.Codes({db::TypeDate, db::TypeClob, db::TypeNVarchar2, db::TypeRAW, db::TypeROWID,
             db::TypeTimestampTimeZone, db::TypeNchar, db::TypeNcharVarying, db::TypeReal},
            unchanged);
    return m;
  }();
  return t;
}

// ---- the 19c table ----

Status oraInt(FuncConverterVisitor&, FieldType& t) {
  setCode(t, db::TypeInt);
  t.SetFlen(-1);
  return Status();
}

Status oraDouble(FuncConverterVisitor& v, FieldType& t) {
  if (common::ConfigOf(v.DbTxHandler)->DatatypeDoubleReplaceBinarydouble()) {
    setCode(t, db::TypeBinaryDouble);
    t.SetFlen(-1);
    return Status();
  }
  setCode(t, db::TypeNumber);
  if (t.GetFlen() != -1) t.SetFlen(std::min<int64_t>(t.GetFlen(), 38));
  if (t.GetDecimal() != -1) t.SetDecimal(std::min<int64_t>(t.GetDecimal(), 30));
  return Status();
}

Status oraTimestamp(FuncConverterVisitor& v, FieldType& t) {
  if (t.GetDecimal() >= 7) {
    return NotSupport(std::string("不支持精度超过6位转换数据类型: ").append(nameOf(t)));
  }
  setCode(t, db::TypeTimestamp);
  t.SetFlen(22);
  if (t.GetDecimal() == -1 && v.Target().DatetimeScaleZero) t.SetDecimal(0);
  return Status();
}

Status oraVarchar(FuncConverterVisitor& v, FieldType& t) {
  if (t.GetFlag() & db::BinaryFlag) {
    setCode(t, db::TypeBlob);
    t.SetFlen(-1);
  } else if (t.GetFlen() <= v.Target().Varchar2MaxChars) {
    setCode(t, db::TypeVarchar2);
    t.SetFlen(3 * t.GetFlen());
  } else {
    setCode(t, db::TypeClob);
    t.SetFlen(-1);
  }
  return Status();
}

Status oraClob(FuncConverterVisitor& v, FieldType& t) {
  if (codeOf(t) != db::TypeLong || v.Target().LongAsClob) setCode(t, db::TypeClob);
  return Status();
}

Status oraBool(FuncConverterVisitor&, FieldType& t) {
  setCode(t, db::TypeNumber);
  t.SetFlen(1);
  t.SetDecimal(0);
  return Status();
}

Status oraBlob(FuncConverterVisitor&, FieldType& t) {
  if (t.GetCharset() == "binary") {
    setCode(t, db::TypeBlob);
    t.SetFlen(-1);
  } else if (codeOf(t) == db::TypeTinyBlob) {
    setCode(t, db::TypeVarchar2);
    t.SetFlen(4000);
  } else {
    setCode(t, db::TypeClob);
    t.SetFlen(-1);
  }
  return Status();
}

// The target takes a precision of 1 to 38 only.
Status oraPrecision(FuncConverterVisitor&, FieldType& t) {
  int64_t p = t.GetFlen();
  if (p == -1 || (p >= 1 && p <= 38)) return Status();
  return TypeParams(
      std::string("在 ").append(nameOf(t)).append("(p,s) 中的 p 应该位于 [1,38] 之间"));
}

const TypeTable& ora19cTable() {
  static const TypeTable t = [] {
    TypeTable m;
    m.Codes({db::TypeTiny, db::TypeInt, db::TypeLonglong, db::TypeInt24}, oraInt)
        .Codes({db::TypeDouble}, oraDouble)
        .Codes({db::TypeDuration, db::TypeDatetime}, oraTimestamp)
        .Codes({db::TypeVarchar}, oraVarchar)
        .Codes({db::TypeText, db::TypeLong}, oraClob)
        .Codes({db::TypeBoolean, db::TypeBool}, oraBool)
        .Codes({db::TypeNumber, db::TypeNumeric, db::TypeDec, db::TypeNewDecimal}, oraPrecision)
        .Codes({db::TypeTinyBlob, db::TypeMediumBlob, db::TypeLongBlob, db::TypeBlob}, oraBlob);
    return m;
  }();
  return t;
}

// The codes the type tables are asked about.
bool tableCode(uint8_t c) {
  return (c >= 1 && c <= 5) || c == 8 || (c >= 10 && c <= 12) || c == 15 || (c >= 17 && c <= 20) ||
         (c >= 22 && c <= 34) || (c >= 39 && c <= 44) || (c >= 167 && c <= 169) || c == 246 ||
         (c >= 249 && c <= 252);
}

}  // namespace

Status BvOraTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType&) {
  const TypeTable& table = v.Target().TypesByNativeTable ? ora19cTable() : bvOraTable();
  TypeFn fn = table.Find(codeOf(in));
  return fn == nullptr ? Status() : fn(v, in);
}

Status ConvFieldType(FuncConverterVisitor& v, FieldType* t) {
  if (t == nullptr) return Status();
  if (v.Target().TypesDropCharset) t->IgnoreCharset = true;
  uint8_t code = codeOf(*t);
  // No target has a type of a value set or list.
  if (code == db::TypeSet || code == db::TypeEnum) {
    return NotSupport("目标库没有 SET、ENUM 类型，建议：改用 VARCHAR 列并以 CHECK 约束限定取值");
  }
  // The BINARY attribute of a text type picks a binary collation: the
  // column keeps its text type.
  if ((t->GetFlag() & db::BinaryFlag) && t->GetCharset() != "binary" &&
      (code == db::TypeVarchar || code == db::TypeVarString || code == db::TypeString ||
       code == db::TypeChar || code == db::TypeCharacter || code == db::TypeText ||
       code == db::TypeTinyText || code == db::TypeMediumText || code == db::TypeLongText ||
       code == db::TypeTinyBlob || code == db::TypeBlob || code == db::TypeMediumBlob ||
       code == db::TypeLongBlob)) {
    t->DelFlag(db::BinaryFlag);
  }
  if (code == db::TypeInt24) {
    if (v.Target().MediumIntAsInt) {
      if (v.Target().IntegersDropUnsigned) t->DelFlag(db::UnsignedFlag);
      return toCode(*t, db::TypeInt);
    }
    return v.InitConvHandle->TypeConv(v, *t, *t);
  }
  if (code == db::TypeSigned) {
    if (v.Target().SignedAsBigint) t->SetType(db::TypeLonglong);
    return Status();
  }
  if (code == db::TypeXMLTYPE) return Status();
  if (tableCode(code)) return v.InitConvHandle->TypeConv(v, *t, *t);
  // An array type is JSON.
  t->SetType(code);
  return Status();
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
