// Column-type conversion: a few codes mapped here, the rest through the
// TypeConv slot and its table PgTypeHandlerMap.
#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace db = common::dbbase;
using common::convert::TypeParams;

namespace {

using TypeFn = Status (*)(FuncConverterVisitor&, const OraFieldType& in, PgFieldType& out);

uint8_t codeOf(const OraFieldType& t) { return t.Array ? db::TypeJSON : t.GetType(); }

// The handler sets the code; the length and scale ConvFieldType copied stay.
template <uint8_t code>
Status to(FuncConverterVisitor&, const OraFieldType&, PgFieldType& out) {
  out.SetType(code);
  return Status();
}

template <uint8_t code>
Status doubleLike(FuncConverterVisitor&, const OraFieldType& in, PgFieldType& out) {
  out.SetType(code);
  out.flen = -1;
  out.decimal = -1;
  out.charset = in.GetCharset();
  return Status();
}

Status PgOraTypeDateHandler(FuncConverterVisitor&, const OraFieldType&, PgFieldType& out) {
  out.SetType(db::TypeTimestamp);
  if (out.flen == -1 && out.decimal == -1) out.decimal = 0;
  return Status();
}

Status PgOraTypeNcharHandler(FuncConverterVisitor&, const OraFieldType& in, PgFieldType& out) {
  out.SetType(254);
  out.flen = in.GetFlen();
  out.decimal = -1;
  return Status();
}

Status PgOraTypeRowidHandler(FuncConverterVisitor&, const OraFieldType&, PgFieldType& out) {
  out.SetType(254);
  out.flen = 10;
  return Status();
}

Status PgOraTypeRawHandler(FuncConverterVisitor&, const OraFieldType&, PgFieldType& out) {
  out.SetType(db::TypeBytea);
  out.flen = -1;
  out.decimal = -1;
  return Status();
}

template <uint8_t code>
Status intervalHandler(FuncConverterVisitor&, const OraFieldType&, PgFieldType& out) {
  out.SetType(code);
  out.flen = -1;
  return Status();
}

Status PgTypeTimestampTimeZoneHandler(FuncConverterVisitor&, const OraFieldType& in,
                                      PgFieldType& out) {
  out.SetType(db::TypeTimestampTimeZone);
  out.decimal = in.GetDecimal();
  return Status();
}

Status OraTypeNotSupportHandler(FuncConverterVisitor&, const OraFieldType& in, PgFieldType&) {
  return NotSupport(
      std::string("不支持转换数据类型: ").append(common::types::GetType2Str(codeOf(in))));
}

Status PgTypeTimestampWithLocalTimeZoneHandler(FuncConverterVisitor& v, const OraFieldType&,
                                               PgFieldType&) {
  return NotSupport(common::strfmt::Sprintf("在目标转换语句[%s]中不支持带本地时区的TIMESTAMP！",
                                            v.TargetDialect));
}

// The size checks NUMBER and NUMERIC share.
Status checkNumberSize(int64_t p, int64_t s) {
  if (p != -1 && (p < 1 || p > 38)) return TypeParams("在 number(p,s) 中的 p 应该位于 [1,38] 之间");
  if (s != -1 && (s < 0 || s > 38)) return TypeParams("在 number(p,s) 中的 s 应该位于 [0,38] 之间");
  if (p > 0 && s > 0 && s > p) return TypeParams("在number(p,s)中的s应该小于p");
  return Status();
}

// A GENERATED ALWAYS column is bigint; the mark is used up.
bool generatedAlways(FuncConverterVisitor& v, PgFieldType& out) {
  if (v.ColumnDefCtx == nullptr || !v.ColumnDefCtx->ColumnGeneratedAlways) return false;
  out.SetType(db::TypeLonglong);
  out.flen = -1;
  out.decimal = -1;
  v.ColumnDefCtx->ColumnGeneratedAlways = false;
  return true;
}

Status PgOraTypeNumberHandler(FuncConverterVisitor& v, const OraFieldType& in, PgFieldType& out) {
  out.SetType(db::TypeNewDecimal);
  const int64_t p = in.GetFlen(), s = in.GetDecimal();
  QUORIN_PASS(checkNumberSize(p, s));
  if (generatedAlways(v, out)) return Status();
  if (p == -1) {
    out.flen = s == -1 ? -1 : 38;
    out.decimal = s;
  } else {
    out.flen = p;
    out.decimal = s <= 0 ? -1 : s;
  }
  return Status();
}

Status PgTypeNumberNumericHandler(FuncConverterVisitor& v, const OraFieldType& in,
                                  PgFieldType& out) {
  const int64_t p = in.GetFlen(), s = in.GetDecimal();
  QUORIN_PASS(checkNumberSize(p, s));
  out.SetType(codeOf(in));
  if (generatedAlways(v, out)) return Status();
  if (p == -1) {
    out.flen = 38;
    out.decimal = s == -1 ? 0 : s;
  } else {
    out.flen = p;
    out.decimal = s <= 0 ? -1 : s;
  }
  return Status();
}

const common::convert::TypeTable<TypeFn>& PgTypeHandlerMap() {
  static const common::convert::TypeTable<TypeFn> table = [] {
    common::convert::TypeTable<TypeFn> t;
    t.Codes({db::TypeShort, db::TypeInt, db::TypeLonglong}, to<db::TypeLonglong>)
        .Set(db::TypeFloat, doubleLike<db::TypeDouble>)
        .Set(db::TypeReal, doubleLike<db::TypeDouble>)
        .Set(db::TypeBinaryFloat, to<db::TypeReal>)
        .Set(db::TypeBinaryDouble, to<db::TypeDouble>)
        .Set(db::TypeDate, PgOraTypeDateHandler)
        .Set(db::TypeNumber, PgOraTypeNumberHandler)
        .Codes({db::TypeNumeric, db::TypeDec, db::TypeNewDecimal}, PgTypeNumberNumericHandler)
        .Codes({db::TypeVarchar2, db::TypeNVarchar2, db::TypeNcharVarying, db::TypeUrowid},
               to<db::TypeVarchar>)
        .Codes({db::TypeNchar, db::TypeChar, db::TypeCharacter}, PgOraTypeNcharHandler)
        .Set(db::TypeROWID, PgOraTypeRowidHandler)
        .Codes({db::TypeClob, db::TypeNClob, db::TypeLong, db::TypeLongVarchar}, to<db::TypeText>)
        .Codes({db::TypeBlob, db::TypeLongRaw}, to<db::TypeBytea>)
        .Set(db::TypeRAW, PgOraTypeRawHandler)
        .Set(db::TypeIntervalYear2Month, intervalHandler<db::TypeIntervalYear2Month>)
        .Set(db::TypeIntervalDay2Second, intervalHandler<db::TypeIntervalDay2Second>)
        .Set(db::TypeTimestampTimeZone, PgTypeTimestampTimeZoneHandler)
        .Set(db::TypeBfile, OraTypeNotSupportHandler)
        .Set(db::TypeTimestampWithLocalTimeZone, PgTypeTimestampWithLocalTimeZoneHandler);
    return t;
  }();
  return table;
}

bool viaTypeConv(uint8_t c) {
  switch (c) {
    case 4:
    case 10:
    case 18:
    case 19:
    case 20:
    case 244:
    case 252:
      return true;
    default:
      return (c >= 22 && c <= 26) || (c >= 28 && c <= 34) || (c >= 41 && c <= 44) || c == 167 ||
             c == 168;
  }
}

}  // namespace

Status PgTypeHandler(FuncConverterVisitor& v, const OraFieldType& in, PgFieldType& out) {
  TypeFn h = PgTypeHandlerMap().Find(codeOf(in));
  return h == nullptr ? Status() : h(v, in, out);
}

Result<PgFieldType*> ConvFieldType(FuncConverterVisitor& v, const OraFieldType* t) {
  if (t == nullptr) return nullptr;
  auto* out = v.A().New<PgFieldType>();
  out->flen = t->GetFlen();
  out->decimal = t->GetDecimal();
  const uint8_t c = codeOf(*t);
  switch (c) {
    case db::TypeTiny:
    case db::TypeInt2:
      out->SetType(db::TypeShort);
      return out;
    case db::TypeInt24:
    case db::TypeInt3:
    case db::TypeInt4:
      out->SetType(db::TypeInt);
      return out;
    case db::TypeXMLTYPE:
      out->SetType(db::TypeXML);
      return out;
    case db::TypeShort:
    case db::TypeInt:
    case db::TypeLonglong:
      if (t->GetFlen() != -1 || t->GetDecimal() != -1) {
        return fail<PgFieldType>(NotSupport("不支持带有标度（scale）的 SMALLINT 类型"));
      }
      break;
    case db::TypeNumber:
      if (v.Target().NumberReplaceInteger &&
          common::ConfigOf(v.DbTxHandler)->DatatypeNumberReplaceInteger()) {
        out->SetType(db::TypeInt);
        out->flen = -1;
        out->decimal = -1;
        return out;
      }
      break;
    case db::TypeNumeric:
    case db::TypeDec:
    case db::TypeNewDecimal:
      if (t->GetFlen() == 0 || t->GetFlen() < -1 || t->GetFlen() > 1000) {
        return fail<PgFieldType>(NotSupport("不支持这种标度（scale）或精度（precision）"));
      }
      break;
    default:
      if (viaTypeConv(c)) break;
      out->SetType(c);
      out->flag = t->GetFlag();
      out->charset = t->GetCharset();
      out->collate = t->GetCollate();
      for (std::string_view e : t->GetElems()) out->elems.push_back(v.A(), e);
      return out;
  }
  QUORIN_PASS(v.InitConvHandle->TypeConv(v, *t, *out));
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
