// Printing of field types: column types, CAST targets and compact texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/format/source_row.h"
#include "common/strfmt/strfmt.h"
#include "common/types/etc.h"
#include "common/types/field_type.h"

namespace quorin::common::types {

namespace {

using format::RestoreCtx;
using namespace dbbase;

bool hasFlag(uint64_t flags, uint64_t f) { return (flags & f) != 0; }

void writeNumber(RestoreCtx& ctx, int64_t n) { ctx.WritePlain(std::to_string(n)); }

// "(p)" or "(p,s)".
void writeArgs(RestoreCtx& ctx, int64_t p, int64_t s) {
  ctx.WritePlain('(');
  writeNumber(ctx, p);
  // A scale of -1 means none was given, so (20, -1) prints "(20)", while a scale of 0 counts as
  // given and is printed.
  if (s != -1) {
    ctx.WritePlain(',');
    writeNumber(ctx, s);
  }
  ctx.WritePlain(')');
}

// "(p, s)" when withScale, else "(p)".
void writeSpacedArgs(RestoreCtx& ctx, int64_t p, int64_t s, bool withScale) {
  if (withScale) {
    ctx.WritePlainf("(%d, %d)", p, s);
  } else {
    ctx.WritePlainf("(%d)", p);
  }
}

// MySQL's DECIMAL limits.
constexpr int64_t kMysqlDecimalMaxPrecision = 65;
constexpr int64_t kMysqlDecimalMaxScale = 30;

Status noDecimalTarget(int64_t p, int64_t s) {
  return Status(constant::NewQuorinError(
      constant::NotSupportError,
      strfmt::Sprintf("NUMBER(%d,%d) has no MySQL CAST target that holds all its values", p, s)));
}

// An integer of n digits as the smallest MySQL integer type that holds it.
bool writeIntegerTarget(RestoreCtx& ctx, int64_t n) {
  // Each bound is set so that n nines fit the type: 9999 is within SMALLINT's 32767, where 99999
  // is not, and 18 digits fit BIGINT, which ends near 9.2e18, while 19 might not.
  if (n <= 4) {
    ctx.WriteKeyWord("SMALLINT");
  } else if (n <= 8) {
    ctx.WriteKeyWord("INT");
  } else if (n <= 18) {
    ctx.WriteKeyWord("BIGINT");
  } else {
    // The limit is tested before the first write, so a refusal leaves the output as it was.
    if (n > kMysqlDecimalMaxPrecision) return false;
    ctx.WriteKeyWord("DECIMAL");
    writeArgs(ctx, n, -1);
  }
  return true;
}

// NUMBER(p, s) with a positive scale as DECIMAL: a scale above the precision
// keeps its digits after the point, so the precision grows to the scale.
bool writeFractionTarget(RestoreCtx& ctx, int64_t p, int64_t s) {
  // MySQL rejects a DECIMAL whose scale is larger than its precision, so NUMBER(3,5) becomes
  // DECIMAL(5,5), while NUMBER(10,2) keeps its 10.
  int64_t precision = p > s ? p : s;
  if (s > kMysqlDecimalMaxScale || precision > kMysqlDecimalMaxPrecision) return false;
  ctx.WriteKeyWord("DECIMAL");
  writeArgs(ctx, precision, s);
  return true;
}

// NUMBER(p, s) as a MySQL CAST target.
Status writeNumberTarget(RestoreCtx& ctx, int64_t p, int64_t s) {
  // With neither part given the point may stand anywhere, which no DECIMAL of fixed scale covers,
  // so a floating type is used.
  if (p == -1 && s == -1) {
    ctx.WriteKeyWord("DOUBLE PRECISION");
    return Status::OK();
  }
  // No precision means the largest NUMBER precision (38); a negative scale
  // rounds left of the point, adding that many integer digits.
  int64_t precision = p > 0 ? p : 38;
  bool ok;
  if (s > 0) {
    ok = writeFractionTarget(ctx, precision, s);
  } else if ((s == -1 || s == 0) && p >= 1 && p <= 37) {
    ok = writeIntegerTarget(ctx, p);
  } else {
    // What is left is a precision that is missing, 0 or above 37, or a scale below -1. Subtracting
    // the negative scale adds digits: (5, -2) gives 5 + 2 = 7 digits and INT, (10, -10) gives 20
    // and DECIMAL(20), and (38, -28) gives 66, which writeIntegerTarget refuses.
    ok = writeIntegerTarget(ctx, s < -1 ? precision - s : precision);
  }
  return ok ? Status::OK() : noDecimalTarget(p, s);
}

void writeCharTarget(const FieldType& ft, RestoreCtx& ctx, bool explicitCharset) {
  // Charset and collation must both be "binary"; with just one of them set so, the type still
  // prints as a character type.
  const bool binary = ft.GetCharset() == "binary" && ft.GetCollate() == "binary";
  if (binary) {
    ctx.WriteKeyWord("BINARY");
  } else if (format::SourceRowOf(ctx.SourceCode).CastKeepsVarchar &&
             ctx.Dialect.MysqlSourceKeepsVarchar && ft.GetType() == TypeVarchar) {
    // VARCHAR needs the agreement of the source row and the target row, and the exact code
    // TypeVarchar; TypeVarchar2 falls through to CHAR.
    ctx.WriteKeyWord("VARCHAR");
  } else {
    ctx.WriteKeyWord("CHAR");
  }
  if (ft.GetFlen() != -1) writeArgs(ctx, ft.GetFlen(), -1);
  if (!explicitCharset) return;
  // The !binary test keeps a BINARY(10) target from getting a second BINARY after its length.
  if (hasFlag(ft.GetFlag(), BinaryFlag) && !binary) ctx.WriteKeyWord(" BINARY");
  std::string_view cs = ft.GetCharset();
  // No charset name: no clause (a bare CHARSET would not parse).
  if (!cs.empty() && cs != "binary" && cs != "utf8mb4") {
    ctx.WriteKeyWord(" CHARSET ");
    ctx.WriteKeyWord(cs);
  }
}

}  // namespace

// Together with IsTypeBlob this decides whether Restore and String print CHARACTER SET and
// COLLATE; a code in neither set gets neither clause.
bool IsTypeChar(uint8_t tp) {
  switch (tp) {
    case TypeVarchar:
    case TypeVarchar2:
    case TypeUrowid:
    case TypeClob:
    case TypeChar:
    case TypeCharacter:
    case TypeString:
      return true;
    default:
      return false;
  }
}

// A range test, so it depends on the blob codes lying side by side. A new code placed between
// TypeTinyBlob and TypeBlob would count as a blob.
bool IsTypeBlob(uint8_t tp) { return tp >= TypeTinyBlob && tp <= TypeBlob; }

Status ObjectName::Restore(RestoreCtx& ctx) const {
  // Dots only between printed parts, and a schema only before the name it
  // qualifies, so that leaving a part out never gives "HR..SAL" or ".SAL".
  const bool name = !Name.O.empty() && !ctx.Flags.HasWithoutTableNameFlag();
  // The schema is tied to the name: when the name is empty or switched off, the schema goes with
  // it and HR.EMP.SAL shrinks to SAL.
  const bool schema = name && !Schema.O.empty() && !ctx.Flags.HasWithoutSchemaNameFlag();
  if (schema) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain('.');
  }
  if (name) ctx.WriteCiStr(Name);
  if (!ColumnName.O.empty()) {
    if (name) ctx.WritePlain('.');
    ctx.WriteCiStr(ColumnName);
  }
  return Status::OK();
}

// Prints the type as a column definition, in this order: name, arguments in parentheses, flags,
// character set, collation. The name comes from TypeToStr unless numbers sit inside it. The switch
// then chooses which of flen and decimal go into the parentheses, or writes the parts that do not
// follow that pattern.
Status FieldType::Restore(RestoreCtx& ctx) const {
  // A replacement stands for the whole type: length, flags and charset are skipped, so it has to
  // bring its own arguments, as in "NUMBER(38)".
  if (!ReplaceDatatype.empty()) {
    ctx.WriteKeyWord(ReplaceDatatype);
    return Status::OK();
  }

  bool largeObject = false;
  // The precision belongs in the middle of these names, before "with time zone", so it is written
  // here and the switch below adds nothing. With decimal at -1 the plain name from TypeToStr is
  // enough.
  if (tp == TypeTimestampTimeZone && decimal != -1) {
    ctx.WriteKeyWord("timestamp");
    ctx.WritePlainf("(%d) with time zone", decimal);
  } else if (tp == TypeTimestampWithLocalTimeZone && decimal != -1) {
    ctx.WriteKeyWord("timestamp");
    ctx.WritePlainf("(%d) with local time zone", decimal);
  } else if (tp == TypeIntervalYear2Month && flen != -1) {
    ctx.WriteKeyWord("interval ");
    ctx.WritePlainf("year(%d) to month", flen);
  } else if (tp == TypeIntervalDay2Second) {
    ctx.WriteKeyWord("interval day");
    if (flen != -1) ctx.WritePlainf("(%d)", flen);
    ctx.WritePlain(" to second");
    if (decimal != -1) ctx.WritePlainf("(%d)", decimal);
  } else {
    std::string_view name = TypeToStr(tp, charset, ctx.IsInCast, ctx.SourceCode, ctx.Dialect);
    // An empty name is an error except for these three codes, whose text is written by the switch
    // below. Without the check a length could come out alone, as "(10)".
    if (name.empty() && tp != TypeInterval && tp != TypeAttribute && tp != TypeRowTypeAttribute) {
      return Status(errors::Errorf("type code %d has no SQL name to print", tp));
    }
    ctx.WriteKeyWord(name);
    // The test is on the printed name and not on the code, because TypeText prints as "text(100)"
    // for one target and as "clob", without a length, for another.
    largeObject = name == "clob" || name == "blob";
  }

  int64_t precision = -1;
  int64_t scale = -1;
  switch (tp) {
    case TypeUnspecified:
    case TypeFloat:
    case TypeDouble:
    case TypeNumber:
    case TypeNumeric:
    case TypeDec:
    case TypeNewDecimal:
      precision = flen;
      scale = decimal;
      break;
    case TypeTimestamp:
    case TypeDuration:
    case TypeDatetime:
      // Time types keep their fractional digits in decimal; flen is not printed, so (19, 6) gives
      // "timestamp(6)".
      precision = decimal;
      break;
    case TypeInterval:
      ctx.WriteKeyWord("INTERVAL");
      break;
    case TypeDate:
    case TypeClob:
    case TypeIntervalYear2Month:
    case TypeIntervalDay2Second:
    case TypeNClob:
    case TypeTimestampTimeZone:
    case TypeTimestampWithLocalTimeZone:
      break;
    case TypeAttribute:
    case TypeRowTypeAttribute:
      // The object is printed before the suffix, as in HR.EMP.SAL%TYPE, so a null pointer has to
      // be caught first.
      if (objectName == nullptr) {
        return Status(errors::Errorf("%s type without the object it refers to",
                                     tp == TypeAttribute ? "%TYPE" : "%ROWTYPE"));
      }
      if (Status st = objectName->Restore(ctx); !st.ok()) return st;
      ctx.WriteKeyWord(tp == TypeAttribute ? "%TYPE" : "%ROWTYPE");
      break;
    case TypeEnum:
    case TypeSet:
      ctx.WritePlain('(');
      for (size_t i = 0; i < elems.size(); i++) {
        if (i > 0) ctx.WritePlain(',');
        ctx.WriteString(elems[i]);
      }
      ctx.WritePlain(')');
      break;
    default:
      if (!largeObject) precision = flen;
      break;
  }

  if (precision != -1) {
    ctx.WritePlain('(');
    writeNumber(ctx, precision);
    if (scale != -1) {
      ctx.WritePlain(',');
      writeNumber(ctx, scale);
    }
    // The unit stands inside the parentheses, so a type without a length prints none. The dialect
    // must also write it: varchar2(20 BYTE) for Oracle is varchar2(20) for MySQL.
    if (tp == TypeVarchar || tp == TypeVarchar2 || tp == TypeChar || tp == TypeCharacter) {
      if (hasFlag(flag, ByteFlag) && ctx.KnownDialect().LengthSemanticsWritten) {
        ctx.WriteKeyWord(" BYTE");
      }
      if (hasFlag(flag, CharFlag) && ctx.KnownDialect().LengthSemanticsWritten) {
        ctx.WriteKeyWord(" CHAR");
      }
    }
    ctx.WritePlain(')');
  }

  if (hasFlag(flag, UnsignedFlag)) ctx.WriteKeyWord(" UNSIGNED");
  if (hasFlag(flag, ZerofillFlag)) ctx.WriteKeyWord(" ZEROFILL");
  if (hasFlag(flag, BinaryFlag) && charset != "binary") ctx.WriteKeyWord(" BINARY");

  if (IsTypeChar(tp) || IsTypeBlob(tp)) {
    if (!charset.empty() && charset != "binary" && !IgnoreCharset) {
      std::string clause(" CHARACTER SET ");
      clause.append(charset);
      ctx.WriteKeyWord(clause);
    }
    if (!collate.empty() && collate != "binary") {
      ctx.WriteKeyWord(" COLLATE ");
      // The collation is written plain and keeps its case when the keyword flags change the rest,
      // charset included.
      ctx.WritePlain(collate);
    }
  }
  return Status::OK();
}

// Prints the type as a CAST target by its own rules: ReplaceDatatype is not consulted, and a code
// without a case fails instead of falling back to its column name.
Status FieldType::RestoreAsCastType(RestoreCtx& ctx, bool explicitCharset) const {
  switch (tp) {
    case TypeInt:
      ctx.WriteKeyWord("INT");
      break;
    case TypeFloat:
      ctx.WriteKeyWord("FLOAT");
      break;
    case TypeDouble:
      ctx.WriteKeyWord("DOUBLE");
      break;
    case TypeTimestamp:
      ctx.WriteKeyWord("TIMESTAMP");
      // No length given: none printed (TIMESTAMP(-1) would not parse).
      if (flen >= 0) writeArgs(ctx, flen, -1);
      break;
    case TypeLonglong:
      ctx.WriteKeyWord(hasFlag(flag, UnsignedFlag) ? "UNSIGNED" : "SIGNED");
      break;
    case TypeDate:
      ctx.WriteKeyWord("DATE");
      break;
    case TypeDuration:
      ctx.WriteKeyWord("TIME");
      if (decimal > 0) writeArgs(ctx, decimal, -1);
      break;
    case TypeDatetime:
      ctx.WriteKeyWord("DATETIME");
      if (decimal > 0) writeArgs(ctx, decimal, -1);
      break;
    case TypeYear:
      ctx.WriteKeyWord("YEAR");
      break;
    case TypeVarchar:
    case TypeVarchar2:
    case TypeChar:
    case TypeCharacter:
    case TypeVarString:
    case TypeString:
      writeCharTarget(*this, ctx, explicitCharset);
      break;
    case TypeBit:
      ctx.WriteKeyWord("BIT");
      if (flen > 0) writeArgs(ctx, flen, -1);
      break;
    case TypeNumber:
      // Returned at once because some NUMBER types have no target, and that Status must reach the
      // caller.
      return writeNumberTarget(ctx, flen, decimal);
    case TypeNumeric:
      ctx.WriteKeyWord("NUMERIC");
      if (flen >= 0 && decimal >= 0) {
        writeArgs(ctx, flen, decimal);
      } else if (flen >= 0) {
        writeArgs(ctx, flen, -1);
      } else if (decimal >= 0) {
        // A scale without a precision: the largest precision.
        writeArgs(ctx, 38, decimal);
      }
      break;
    case TypeInterval:
      ctx.WriteKeyWord("INTERVAL");
      break;
    case TypeText:
      ctx.WriteKeyWord("TEXT");
      break;
    case TypeMoney:
      ctx.WriteKeyWord("MONEY");
      break;
    case TypeBoolean:
      ctx.WriteKeyWord("BOOLEAN");
      break;
    case TypeBool:
      ctx.WriteKeyWord("BOOL");
      break;
    case TypeUnsigned:
      ctx.WriteKeyWord("UNSIGNED");
      break;
    case TypeSigned:
      ctx.WriteKeyWord("SIGNED");
      break;
    case TypeDec:
      ctx.WriteKeyWord("DEC");
      if (flen > 0) writeSpacedArgs(ctx, flen, decimal, decimal > 0);
      break;
    case TypeJSON:
      ctx.WriteKeyWord("JSON");
      break;
    case TypeNewDecimal: {
      ctx.WriteKeyWord("DECIMAL");
      const bool zeroScale = ctx.KnownDialect().DecimalWritesZeroScale;
      // The target decides about a scale of 0: (10, 0) prints DECIMAL(10, 0) for Oracle and
      // DECIMAL(10) for MySQL. A scale of -1 is left out for both.
      if (flen > 0) writeSpacedArgs(ctx, flen, decimal, zeroScale ? decimal >= 0 : decimal > 0);
      break;
    }
    default:
      return Status(
          errors::Errorf("type %s (code %d) has no CAST target form", GetType2Str(tp), tp));
  }
  return Status::OK();
}

Status FieldType::FormatAsCastType(std::string& out, bool explicitCharset) const {
  // The text goes to a buffer first and is appended on success, so out keeps its old content when
  // the type has no CAST form.
  std::string buf;
  RestoreCtx ctx = format::NewRestoreCtx(format::DefaultRestoreFlags, &buf);
  Status st = RestoreAsCastType(ctx, explicitCharset);
  if (st.ok()) out.append(buf);
  return st;
}

// Builds the short text without a printing context, so no case flags apply. Unlike Restore it
// fills unset numbers from the type's defaults: a bare TypeNewDecimal gives "decimal(10,0)".
std::string FieldType::CompactStr(const format::DialectRow& target, int32_t sourceCode) const {
  std::string out(TypeToStr(tp, charset, false, sourceCode, target));
  auto [defaultFlen, defaultDecimal] = GetDefaultFieldLengthAndDecimal(tp);
  const int64_t shownFlen = flen == -1 ? defaultFlen : flen;
  const int64_t shownDecimal = decimal == -1 ? defaultDecimal : decimal;
  // The raw decimal is tested, not the filled-in one, so float, double and time types show it just
  // when it was set and differs from the default; 0 never counts.
  const bool nonDefaultDecimal = decimal != defaultDecimal && decimal != 0 && decimal != -1;
  auto append = [&out](int64_t n) { out.append(std::to_string(n)); };
  // A length that is unknown even by default is left out with its parentheses.
  auto lengthOnly = [&](int64_t n) {
    if (n == -1) return;
    out.push_back('(');
    append(n);
    out.push_back(')');
  };
  switch (tp) {
    case TypeTiny:
    case TypeShort:
    case TypeInt:
    case TypeLonglong:
    case TypeInt24:
    case TypeVarchar:
    case TypeBit:
    case TypeVarchar2:
    case TypeUrowid:
    case TypeClob:
    case TypeChar:
    case TypeCharacter:
    case TypeVarString:
    case TypeString:
      lengthOnly(shownFlen);
      break;
    case TypeFloat:
    case TypeDouble:
      // Length and decimals are shown as a pair or not at all: (7, 3) gives "float(7,3)", and (-1,
      // 3) takes the default length and gives "float(12,3)".
      if (nonDefaultDecimal && shownFlen != -1) {
        out.push_back('(');
        append(shownFlen);
        out.push_back(',');
        append(shownDecimal);
        out.push_back(')');
      }
      break;
    case TypeNull:
      out.append("(0)");
      break;
    case TypeTimestamp:
    case TypeDuration:
    case TypeDatetime:
      if (nonDefaultDecimal) lengthOnly(shownDecimal);
      break;
    case TypeYear:
      lengthOnly(flen);
      break;
    case TypeDec:
    case TypeNewDecimal:
      if (shownFlen != -1) {
        out.push_back('(');
        append(shownFlen);
        if (shownDecimal != -1) {
          out.push_back(',');
          append(shownDecimal);
        }
        out.push_back(')');
      }
      break;
    case TypeEnum:
    case TypeSet:
      // The outer quotes and separators are written here, while OutputFormat escapes the text
      // between them. An empty list therefore gives "('')".
      out.append("('");
      for (size_t i = 0; i < elems.size(); i++) {
        if (i > 0) out.append("','");
        out.append(format::OutputFormat(elems[i]));
      }
      out.append("')");
      break;
    default:
      break;
  }
  return out;
}

// Extends CompactStr with flags, charset and collation. IgnoreCharset and ReplaceDatatype are not
// looked at, so the text can differ from what Restore prints for the same type.
std::string FieldType::String(const format::DialectRow& target, int32_t sourceCode) const {
  std::string out = CompactStr(target, sourceCode);
  if (hasFlag(flag, UnsignedFlag)) out.append(" UNSIGNED");
  if (hasFlag(flag, ZerofillFlag)) out.append(" ZEROFILL");
  // Here the type code decides about BINARY, where Restore goes by the charset: a blob with
  // charset "binary" keeps the word.
  if (hasFlag(flag, BinaryFlag) && tp != TypeChar && tp != TypeCharacter && tp != TypeString) {
    out.append(" BINARY");
  }
  if (IsTypeChar(tp) || IsTypeBlob(tp)) {
    if (!charset.empty() && charset != "binary") out.append(" CHARACTER SET ").append(charset);
    if (!collate.empty() && collate != "binary") out.append(" COLLATE ").append(collate);
  }
  return out;
}

}  // namespace quorin::common::types
