#include "oracle_parser/convert2postgres/types/field_type.h"

#include <array>
#include <string>

#include "common/dbbase/type.h"

namespace quorin::oracle_parser::convert2postgres::types {

namespace db = common::dbbase;

namespace {

struct PgTypeNameRow {
  uint8_t code;
  std::string_view name;
};

constexpr PgTypeNameRow kPgTypeNameRows[] = {
    {0, "unspecified"},
    {1, "tinyint"},
    {2, "smallint"},
    {3, "int"},
    {4, "float"},
    {5, "double precision"},
    {6, "null"},
    {7, "timestamp"},
    {8, "bigint"},
    {9, "mediumint"},
    {10, "date"},
    {11, "time"},
    {12, "datetime"},
    {13, "year"},
    {15, "varchar"},
    {16, "bit"},
    {17, "number"},
    {18, "varchar2"},
    {20, "clob"},
    {22, "interval year to month"},
    {23, "interval day to second"},
    {26, "nvarchar2"},
    {27, "numeric"},
    {28, "raw"},
    {29, "rowid"},
    {30, "timestamp with time zone"},
    {31, "binary_float"},
    {32, "binary_double"},
    {34, "nchar"},
    {36, "text"},
    {37, "bytea"},
    {38, "money"},
    {39, "boolean"},
    {41, "long"},
    {42, "long varchar"},
    {43, "nchar varying"},
    {53, "double precision"},
    {169, "dec"},
    {241, "xml"},
    {243, "jsonb"},
    {244, "real"},
    {245, "json"},
    {246, "decimal"},
    {247, "enum"},
    {248, "set"},
    {249, "tinyblob"},
    {250, "mediumblob"},
    {251, "longblob"},
    {252, "blob"},
    {253, "var_string"},
    {254, "char"},
};

constexpr std::array<std::string_view, 256> buildPgTypeNames() {
  std::array<std::string_view, 256> names{};
  for (const PgTypeNameRow& row : kPgTypeNameRows) names[row.code] = row.name;
  return names;
}

constexpr std::array<std::string_view, 256> kPgTypeNames = buildPgTypeNames();

enum class SizeSuffix : uint8_t { Length, PrecisionScale, Fraction, None, Members };

SizeSuffix suffixOf(uint8_t code) {
  switch (code) {
    case db::TypeUnspecified:
    case db::TypeFloat:
    case db::TypeDouble:
    case db::TypeNumber:
    case db::TypeNumeric:
    case db::TypeDec:
    case db::TypeNewDecimal:
      return SizeSuffix::PrecisionScale;
    case db::TypeTimestamp:
    case db::TypeDuration:
    case db::TypeDatetime:
      return SizeSuffix::Fraction;
    case db::TypeIntervalYear2Month:
    case db::TypeIntervalDay2Second:
    case db::TypeTimestampTimeZone:
    case db::TypeInterval:
      return SizeSuffix::None;
    case db::TypeEnum:
    case db::TypeSet:
      return SizeSuffix::Members;
    default:
      return SizeSuffix::Length;
  }
}

bool takesCharset(uint8_t code) {
  switch (code) {
    case db::TypeString:
    case db::TypeVarchar:
    case db::TypeTinyBlob:
    case db::TypeMediumBlob:
    case db::TypeLongBlob:
    case db::TypeBlob:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string_view TypeName(uint8_t code) { return kPgTypeNames[code]; }

uint8_t FieldType::GetType() const { return array ? db::TypeJSON : tp; }

Status FieldType::Restore(common::format::RestoreCtx& ctx) const {
  const uint8_t code = GetType();
  if (code == db::TypeTimestampTimeZone && decimal != -1) {
    ctx.WriteKeyWord("timestamp");
    ctx.WritePlainf("(%d) with time zone", decimal);
  } else if (code == db::TypeIntervalYear2Month && flen != -1) {
    ctx.WriteKeyWord("interval ");
    ctx.WritePlainf("year(%d) to month", flen);
  } else if (code == db::TypeIntervalDay2Second) {
    ctx.WriteKeyWord("interval day");
    if (flen != -1) ctx.WritePlainf("(%d)", flen);
    ctx.WritePlain(" to second");
    if (decimal != -1) ctx.WritePlainf("(%d)", decimal);
  } else if (code == db::TypeInterval) {
    ctx.WriteKeyWord("INTERVAL");
  } else {
    ctx.WriteKeyWord(TypeName(code));
  }

  int64_t precision = -1;
  int64_t scale = -1;
  switch (suffixOf(code)) {
    case SizeSuffix::PrecisionScale:
      precision = flen;
      scale = decimal;
      break;
    case SizeSuffix::Fraction:
      precision = decimal;
      break;
    case SizeSuffix::None:
      break;
    case SizeSuffix::Members:
      ctx.WritePlain("(");
      for (std::size_t i = 0; i < elems.size(); i++) {
        if (i > 0) ctx.WritePlain(",");
        ctx.WriteString(elems[i]);
      }
      ctx.WritePlain(")");
      return Status::OK();
    case SizeSuffix::Length:
      precision = flen;
      break;
  }
  if (precision != -1) {
    ctx.WritePlainf("(%d", precision);
    if (scale != -1) ctx.WritePlainf(",%d", scale);
    ctx.WritePlain(")");
  }

  if ((flag & db::UnsignedFlag) != 0) ctx.WriteKeyWord(" UNSIGNED");
  if ((flag & db::ZerofillFlag) != 0) ctx.WriteKeyWord(" ZEROFILL");
  if ((flag & db::BinaryFlag) != 0 && charset != "binary") ctx.WriteKeyWord(" BINARY");

  if (takesCharset(code)) {
    if (!charset.empty() && charset != "binary") {
      std::string words(" CHARACTER SET ");
      words.append(charset);
      ctx.WriteKeyWord(words);
    }
    if (!collate.empty() && collate != "binary") {
      ctx.WriteKeyWord(" COLLATE ");
      ctx.WritePlain(collate);
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::types
