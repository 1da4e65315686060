// Column-type conversion: the type tables of the BREVANE_ORACLE and DM
// handler sets, converted in place.
#include <array>
#include <string>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/type_table.h"
#include "common/dbbase/type.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace db = common::dbbase;

namespace {

using TypeFn = Status (*)(FuncConverterVisitor&, FieldType& in, FieldType& out);
// Indexed by type code; null: no handler.
using TypeTable = common::convert::TypeTable<TypeFn>;

// An array counts as JSON here, whatever its element code says. The table lookup and the error
// texts both go through this function, so they agree on the code.
uint8_t codeOf(const FieldType& t) { return t.Array ? db::TypeJSON : t.GetType(); }

// Returns a string of its own, so callers can append the rest of an error text to it.
std::string nameOf(const FieldType& t) {
  return std::string(common::types::GetType2Str(codeOf(t)));
}

using common::convert::TypeParams;

// Shared by both handler sets. The DM checks put their own lead before it, so the text itself
// starts without a blank.
constexpr std::string_view kScaleBelowPrecision =
    "在 number(p,s) 中的 s 应该小于 p，建议：调小标度或增大精度以符合目标库要求";
// The refusal used for types without a counterpart on the target. The name comes from nameOf, so
// it has to be built while the type still carries its source code.
Error e5(const FieldType& t) {
  return NotSupport(std::string("不支持转换数据类型: ").append(nameOf(t)));
}

// Each flag is tested first because toggling a clear flag would set it. Other flags, such as the
// binary flag that OraTypeVarcharHandler tests afterwards, stay as they are.
void dropLengthSemantics(FieldType& out) {
  if (out.GetFlag() & db::CharFlag) out.ToggleFlag(db::CharFlag);
  if (out.GetFlag() & db::ByteFlag) out.ToggleFlag(db::ByteFlag);
}

// Array has to be cleared together with the code, otherwise codeOf would go on answering JSON for
// the new type. Length, decimal and flags are left alone, so a handler whose target type takes no
// length must reset them itself.
void setCode(FieldType& t, uint8_t code) {
  t.SetType(code);
  t.Array = false;
}

// Everything is read before the first write because ConvFieldType passes one object as both in and
// out. With that call the type comes out as it went in.
Status BvOraTypeCommonHandler(FuncConverterVisitor&, FieldType& in, FieldType& out) {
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
Status BvOraTypeBigIntHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  // Only the code changes here, and the source type plays no part in the choice: on ORACLE_19C a
  // TINYINT prints as int, while on BREVANE_ORACLE a SMALLINT prints as bigint.
  setCode(out, v.Target().SmallIntegersAsInt ? db::TypeInt : db::TypeLonglong);
  return Status();
}
Status BvOraTypeSmallIntHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return BvOraTypeBigIntHandler(v, in, out);
}

Status BvOraTypeFloatHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  // A length of -1 means that none was written, which is valid. FLOAT(53) passes, while FLOAT(0)
  // and FLOAT(54) are refused.
  int64_t f = in.GetFlen();
  if (f == -1 || (f >= 1 && f <= 53)) return BvOraTypeCommonHandler(v, in, out);
  return TypeParams(" FLOAT的标度应该在 [1,53]，建议：调整小数位至合法范围后再尝试转换");
}

// A DOUBLE without a precision stays DOUBLE on every target. One with a precision may become
// DECIMAL, and it then keeps its length and decimal because only the code is replaced.
Status DoubleHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (v.Target().DoubleWithPrecisionAsDecimal && in.GetFlen() != -1)
    setCode(out, db::TypeNewDecimal);
  return Status();
}

// Either the target takes BIGINT, which then loses its display width, or the type is refused.
// ORACLE_19C is a target that refuses it.
Status OraTypeBigIntHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!v.Target().BigintConverted) return e5(in);
  out.SetFlen(-1);
  return Status();
}

Status BvOraTypeNotSupportHandler(FuncConverterVisitor&, FieldType& in, FieldType&) {
  return e5(in);
}

Status OraTypeVarcharHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  // A missing length is -1, so this test refuses a bare VARCHAR2 as well as VARCHAR2(0). It runs
  // before any change to out, so the error names the source type.
  if (in.GetFlen() <= 0) return TypeParams(nameOf(in).append("(n) n 应该大于 0"));
  if (v.Target().DropsLengthSemantics) dropLengthSemantics(out);
  // The binary flag can still be read from in after dropLengthSemantics, even when in and out are
  // one object, since only the CHAR and BYTE flags were touched. BYTEA takes no length, hence the
  // reset to -1.
  if (v.Target().BinaryVarcharAsBytea && (in.GetFlag() & db::BinaryFlag)) {
    setCode(out, db::TypeBytea);
    out.SetFlen(-1);
  }
  return Status();
}

Status OraTypeCharHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (v.Target().DropsLengthSemantics) dropLengthSemantics(out);
  return Status();
}

// The precision checks of NUMBER and NUMERIC; answers the default precision.
Result<int64_t> TypeNumberCheckPrecisionAndScale(FuncConverterVisitor& v, const FieldType& t,
                                                 int64_t p, int64_t s) {
  // In both checks -1 stands for a part that was not written, so NUMBER and NUMBER(*,5) get past
  // the precision check. A precision of 0 or 39 is refused.
  if (p != -1 && (p < 1 || p > 38)) {
    return std::unexpected(TypeParams(std::string("在 ").append(nameOf(t)).append(
        "(p,s) 中的 p 应该位于 [1,38] 之间，建议：将精度调整到目标库允许的范围内")));
  }
  // The upper bound of the scale depends on the target. TDSQL_PG_ORACLE allows 127, so (10,40)
  // passes there and (10,128) fails, while BREVANE_ORACLE stops at 38 and refuses (10,40).
  int64_t limit = v.Target().NumberScaleLimit;
  if (s != -1 && (s < 0 || s > limit)) {
    return std::unexpected(
        TypeParams(std::string("在 ").append(nameOf(t)).append(common::strfmt::Sprintf(
            "(p,s) 的 s 应该位于 [0,%v]，建议：将标度调整到目标库允许的范围内", limit))));
  }
  // Not every target asks for this: (5,10) fails on BREVANE_ORACLE but converts unchanged on
  // ORACLE_19C. An unwritten precision or scale is -1 and skips the comparison.
  if (v.Target().NumberScaleBelowPrecision && p > 0 && s > 0 && p < s) {
    return std::unexpected(TypeParams(std::string(kScaleBelowPrecision)));
  }
  return 38;
}

// The (precision, scale) table shared by both sets; number: NUMBER keeps
// an unspecified precision and scale. A scale of 0 is not written, as
// below: (*,0) becomes (38), which converts to itself.
void writePrecision(FieldType& out, int64_t p, int64_t s, bool number) {
  // The cases in order: with nothing written, NUMBER stays bare while DECIMAL becomes (38); (*,5)
  // becomes (38,5); (10,0) and a plain (10) both become (10); (10,2) is kept. The caller must have
  // checked the ranges already, since nothing is checked here.
  if (p == -1 && s == -1) {
    out.SetFlen(number ? -1 : 38);
    out.SetDecimal(-1);
  } else if (p == -1) {
    out.SetFlen(38);
    out.SetDecimal(s == 0 ? -1 : s);
  } else if (s <= 0) {
    out.SetFlen(p);
    out.SetDecimal(-1);
  } else {
    out.SetFlen(p);
    out.SetDecimal(s);
  }
}

Status bvNumber(FuncConverterVisitor& v, FieldType& in, FieldType& out, bool number) {
  // Precision and scale are copied out first, because writePrecision may overwrite the very object
  // they come from.
  int64_t p = in.GetFlen();
  int64_t s = in.GetDecimal();
  // The check comes before the identity branch, so a bad precision fails even for a column that
  // would end up as BIGINT. Only the error is used; the returned default precision is not.
  auto chk = TypeNumberCheckPrecisionAndScale(v, in, p, s);
  if (!chk) return chk.error();
  // A NUMBER of a GENERATED ALWAYS column becomes BIGINT, which takes neither precision nor scale,
  // so both are reset. ColumnDefCtx may be null, and the type then goes through the ordinary
  // precision table.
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
Status BvOraTypeNumberHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return bvNumber(v, in, out, true);
}
Status BvOraTypeNumberNumericHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return bvNumber(v, in, out, false);
}

// The length stays as it was, since setCode touches only the code and the array mark.
Status BvOraTypeUrowidHandler(FuncConverterVisitor&, FieldType&, FieldType& out) {
  setCode(out, db::TypeVarchar);
  return Status();
}

// Also serves INTERVAL DAY TO SECOND. Only the leading precision is dropped and the fraction
// digits stay: on BREVANE_ORACLE, day(3) to second(2) becomes interval day to second(2).
Status BvOraTypeIntervalYear2MonthHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  // Oracle's leading precision bounds the values the column holds.
  if (!v.Target().IntervalKeepsPrecision) out.SetFlen(-1);
  return Status();
}

// LONG RAW stays on ORACLE_19C, where BYTEA is no type.
Status BvOraTypeLongRawHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (!v.Target().LongRawKept) setCode(out, db::TypeBytea);
  return Status();
}

Status BvOraTypeNclobHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (!v.Target().NclobKept) setCode(out, db::TypeClob);
  return Status();
}

// Targets that want REAL get just the new code. For the others the common handler keeps
// BINARY_FLOAT under its own name. BINARY_DOUBLE below follows the same pattern with DOUBLE.
Status BvOraTypeBinaryFloatHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (v.Target().BinaryFloatAsReal) {
    setCode(out, db::TypeReal);
    return Status();
  }
  return BvOraTypeCommonHandler(v, in, out);
}

Status BvOraTypeBinaryDoubleHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (v.Target().BinaryDoubleAsDouble) {
    setCode(out, db::TypeDouble);
    return Status();
  }
  return BvOraTypeCommonHandler(v, in, out);
}

// BOOLEAN and BOOL both come here. They convert only where the target stores them as TINYINT, as
// GAUSSDB_ORACLE does, and are refused elsewhere.
Status BooleanHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!v.Target().BooleanAsTinyint) return e5(in);
  setCode(out, db::TypeTiny);
  return Status();
}

Status BvOraTypeLongVarcharHandler(FuncConverterVisitor&, FieldType&, FieldType& out) {
  setCode(out, db::TypeText);
  return Status();
}

// The type is either kept untouched or refused. The error names the target dialect, not the column
// type alone.
Status BvOraTypeTimestampWithLocalTimeZone(FuncConverterVisitor& v, FieldType&, FieldType&) {
  if (v.Target().LocalTimeZoneTimestampKept) return Status();
  return NotSupport(common::strfmt::Sprintf("在目标转换语句[%s]中不支持带本地时区的TIMESTAMP类型！",
                                            v.TargetDialect));
}

// Also serves LONGBLOB. The binary flag decides between the two results: BYTEA when it is set,
// TEXT when it is clear. The flag is read before setCode runs, and setCode does not change flags
// anyway.
Status TinyBlobHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  if (!v.Target().TinyBlobConverted) return e5(in);
  setCode(out, (in.GetFlag() & db::BinaryFlag) ? db::TypeBytea : db::TypeText);
  return Status();
}

// Accepts the type as it stands. In the DM table it also matters that ReturnSourceSql is not
// touched: a statement whose types all land here can still be answered with its source text.
Status DMDataTypeCommonHandler(FuncConverterVisitor&, FieldType&, FieldType&) { return Status(); }

Status BlobHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  if (v.Target().BlobDropsLength) out.SetFlen(-1);
  return Status();
}

// ---- DM ----

Status DMTypeDateHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  // Each DM handler that may change a type clears this flag, since the source text would no longer
  // match the converted type. A new handler that alters out has to do the same.
  v.ConvertCtx.ReturnSourceSql = false;
  setCode(out, db::TypeTimestamp);
  // Oracle's DATE carries a time of day down to whole seconds, and a TIMESTAMP with 0 fraction
  // digits holds exactly that.
  out.SetDecimal(0);
  return Status();
}

// Unlike bvNumber, this uses a fixed scale limit of 38 on every call, and its error texts say
// number(p,s) even for DECIMAL. The flag is cleared before the checks, so even NUMBER(10), which
// comes out unchanged, is answered with converted text.
Status dmNumber(FuncConverterVisitor& v, FieldType& in, FieldType& out, bool number) {
  v.ConvertCtx.ReturnSourceSql = false;
  if (number) setCode(out, db::TypeNumber);
  // For the types other than NUMBER the error text starts with a blank, and the tests compare that
  // text exactly.
  std::string_view lead = number ? "" : " ";
  int64_t p = in.GetFlen();
  int64_t s = in.GetDecimal();
  if (p != -1 && (p < 1 || p > 38)) {
    return TypeParams(std::string(lead).append(
        "在 number(p,s) 中的 p 应该位于 [1,38] 之间，建议：将精度调整到目标库允许的范围内"));
  }
  if (s != -1 && (s < 0 || s > 38)) {
    return TypeParams(std::string(lead).append(
        "在 number(p,s) 中的 s 应该位于 [0,38] 之间，建议：将标度调整到目标库允许的范围内"));
  }
  if (p > 0 && s > 0 && s > p) {
    return TypeParams(std::string(lead).append(kScaleBelowPrecision));
  }
  writePrecision(out, p, s, number);
  return Status();
}
Status DMTypeNumberTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return dmNumber(v, in, out, true);
}
Status DMTypeNumberNumericTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return dmNumber(v, in, out, false);
}

Status DMTypeIntervalDay2SecondHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  v.ConvertCtx.ReturnSourceSql = false;
  // Caps the fraction digits at 6, so second(9) becomes second(6). An unwritten precision is -1,
  // falls below the bound and stays unwritten.
  if (in.GetDecimal() >= 6) out.SetDecimal(6);
  return Status();
}

Status DMTypeLongVarcharHandler(FuncConverterVisitor& v, FieldType&, FieldType& out) {
  v.ConvertCtx.ReturnSourceSql = false;
  setCode(out, db::TypeLong);
  return Status();
}

// Handlers the table names apart that share a body.
constexpr TypeFn BvOraTypeTimestampTimeZoneHandler = BvOraTypeCommonHandler;
constexpr TypeFn DateTimeHandler = BvOraTypeNotSupportHandler;
constexpr TypeFn BvOraTypeIntervalYear2SecondHandler = BvOraTypeIntervalYear2MonthHandler;
constexpr TypeFn LongBlobHandler = TinyBlobHandler;
constexpr TypeFn BvOraTypeLongHandler = DMDataTypeCommonHandler;
constexpr TypeFn BvOraTypeNcharVaryingHandler = DMDataTypeCommonHandler;
constexpr TypeFn TypeMediumBlobHandler = DMDataTypeCommonHandler;

// Built on the first call and then shared, so the returned reference stays valid. A code without
// an entry, such as TypeTimestamp, is not an error: runTable leaves that type unchanged.
const TypeTable& bvOraTypeHandlerMap() {
  static const TypeTable t{
      {db::TypeTiny, BvOraTypeBigIntHandler},
      {db::TypeShort, BvOraTypeSmallIntHandler},
      {db::TypeInt, BvOraTypeBigIntHandler},
      {db::TypeFloat, BvOraTypeFloatHandler},
      {db::TypeDouble, DoubleHandler},
      {db::TypeLonglong, OraTypeBigIntHandler},
      {db::TypeDate, BvOraTypeCommonHandler},
      {db::TypeDatetime, DateTimeHandler},
      {db::TypeVarchar, OraTypeVarcharHandler},
      {db::TypeNumber, BvOraTypeNumberHandler},
      {db::TypeVarchar2, OraTypeVarcharHandler},
      {db::TypeUrowid, BvOraTypeUrowidHandler},
      {db::TypeClob, BvOraTypeCommonHandler},
      {db::TypeIntervalYear2Month, BvOraTypeIntervalYear2MonthHandler},
      {db::TypeIntervalDay2Second, BvOraTypeIntervalYear2SecondHandler},
      {db::TypeLongRaw, BvOraTypeLongRawHandler},
      {db::TypeNClob, BvOraTypeNclobHandler},
      {db::TypeNVarchar2, BvOraTypeCommonHandler},
      {db::TypeNumeric, BvOraTypeNumberNumericHandler},
      {db::TypeRAW, BvOraTypeCommonHandler},
      {db::TypeROWID, BvOraTypeCommonHandler},
      {db::TypeTimestampTimeZone, BvOraTypeTimestampTimeZoneHandler},
      {db::TypeBinaryFloat, BvOraTypeBinaryFloatHandler},
      {db::TypeBinaryDouble, BvOraTypeBinaryDoubleHandler},
      {db::TypeBfile, BvOraTypeNotSupportHandler},
      {db::TypeNchar, BvOraTypeCommonHandler},
      {db::TypeBoolean, BooleanHandler},
      {db::TypeBool, BooleanHandler},
      {db::TypeLong, BvOraTypeLongHandler},
      {db::TypeLongVarchar, BvOraTypeLongVarcharHandler},
      {db::TypeNcharVarying, BvOraTypeNcharVaryingHandler},
      {db::TypeTimestampWithLocalTimeZone, BvOraTypeTimestampWithLocalTimeZone},
      {db::TypeChar, OraTypeCharHandler},
      {db::TypeCharacter, OraTypeCharHandler},
      {db::TypeDec, BvOraTypeNumberNumericHandler},
      {db::TypeReal, BvOraTypeCommonHandler},
      {db::TypeNewDecimal, BvOraTypeNumberNumericHandler},
      {db::TypeTinyBlob, TinyBlobHandler},
      {db::TypeMediumBlob, TypeMediumBlobHandler},
      {db::TypeLongBlob, LongBlobHandler},
      {db::TypeBlob, BlobHandler},
  };
  return t;
}

const TypeTable& dmTypeHandlerMap() {
  static const TypeTable t = [] {
    TypeTable m{
        {db::TypeDate, DMTypeDateHandler},
        {db::TypeNumber, DMTypeNumberTypeHandler},
        {db::TypeIntervalDay2Second, DMTypeIntervalDay2SecondHandler},
        {db::TypeNumeric, DMTypeNumberNumericTypeHandler},
        {db::TypeDec, DMTypeNumberNumericTypeHandler},
        {db::TypeNewDecimal, DMTypeNumberNumericTypeHandler},
        {db::TypeLongVarchar, DMTypeLongVarcharHandler},
    };
    // These codes need no change on DM. The list shares no code name with the one above, so no
    // handler is replaced by the pass-through.
    m.Codes({db::TypeShort,       db::TypeInt,          db::TypeFloat,
             db::TypeTimestamp,   db::TypeVarchar2,     db::TypeUrowid,
             db::TypeClob,        db::TypeXMLTYPE,      db::TypeIntervalYear2Month,
             db::TypeLongRaw,     db::TypeNClob,        db::TypeNVarchar2,
             db::TypeRAW,         db::TypeROWID,        db::TypeTimestampTimeZone,
             db::TypeBinaryFloat, db::TypeBinaryDouble, db::TypeBfile,
             db::TypeNchar,       db::TypeLong,         db::TypeNcharVarying,
             db::TypeChar,        db::TypeCharacter,    db::TypeReal,
             db::TypeMediumBlob,  db::TypeBlob},
            DMDataTypeCommonHandler);
    return m;
  }();
  return t;
}

// Builds both tables while the program starts instead of during the first conversion. The value
// itself is never read.
[[maybe_unused]] const bool typeTablesBuilt = (bvOraTypeHandlerMap(), dmTypeHandlerMap(), true);

// The codes the TypeConv slot is run for.
constexpr std::array<bool, 256> kConverted = [] {
  // One entry for each value a uint8_t can take, so ConvFieldType can index it without a range
  // check. A handler added to a type table is not reached from there unless its code is marked
  // here too.
  std::array<bool, 256> s{};
  for (int c : {1,  2,  3,  4,  5,  8,   10,  12,  15,  17,  18,  19,  20, 39,
                40, 41, 42, 43, 44, 167, 168, 169, 246, 249, 250, 251, 252}) {
    s[c] = true;
  }
  for (int c = 22; c <= 34; ++c) s[c] = true;
  return s;
}();

// The handler is chosen once, from the code before conversion, so a type that becomes another one
// is not looked up again. A missing handler counts as success.
Status runTable(const TypeTable& t, FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  TypeFn fn = t.Find(codeOf(in));
  return fn == nullptr ? Status() : fn(v, in, out);
}

}  // namespace

Status BvOraTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return runTable(bvOraTypeHandlerMap(), v, in, out);
}
Status DMTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out) {
  return runTable(dmTypeHandlerMap(), v, in, out);
}
// Accepts each type unchanged, so NUMBER(10,0) keeps its written scale here, where the other sets
// would drop it.
Status ObOracleTypeHandler(FuncConverterVisitor&, FieldType&, FieldType&) { return Status(); }

// Converts the caller's object and returns the same pointer; nothing is allocated. A null type
// gives a null result, not an error.
Result<FieldType*> ConvFieldType(FuncConverterVisitor& v, FieldType* t) {
  if (t == nullptr) return nullptr;
  // Set before the code is looked at, so it also applies to arrays and to codes that are not
  // converted.
  if (v.Target().TypesDropCharset) t->IgnoreCharset = true;
  uint8_t code = codeOf(*t);
  if (!t->Array && kConverted[code]) {
    // The same object is both source and result. A handler must therefore read what it needs from
    // in before it writes to out, or it will see its own changes.
    QUORIN_PASS(v.InitConvHandle->TypeConv(v, *t, *t));
    return t;
  }
  // Arrays and codes outside the list keep their type.
  return t;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
