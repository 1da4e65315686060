// Column type codes, column flag bits and the default display length and
// scale of each type.
#pragma once

#include <cstdint>
#include <utility>

namespace quorin::common::dbbase {

// Type codes. 1 to 16 and 245 to 254 are the column types of the MySQL
// client/server protocol; the others name Oracle, PostgreSQL and PL/SQL types
// in the same space. 59 to 160, 171 to 240 and 242 are not assigned.
inline constexpr uint8_t TypeUnspecified = 0;
inline constexpr uint8_t TypeTiny = 1;
inline constexpr uint8_t TypeShort = 2;
inline constexpr uint8_t TypeInt = 3;
inline constexpr uint8_t TypeFloat = 4;
inline constexpr uint8_t TypeDouble = 5;
inline constexpr uint8_t TypeNull = 6;
inline constexpr uint8_t TypeTimestamp = 7;
inline constexpr uint8_t TypeLonglong = 8;
inline constexpr uint8_t TypeInt24 = 9;
inline constexpr uint8_t TypeDate = 10;
inline constexpr uint8_t TypeDuration = 11;
inline constexpr uint8_t TypeDatetime = 12;
inline constexpr uint8_t TypeYear = 13;
inline constexpr uint8_t TypeNewDate = 14;
inline constexpr uint8_t TypeVarchar = 15;
inline constexpr uint8_t TypeBit = 16;
inline constexpr uint8_t TypeNumber = 17;
inline constexpr uint8_t TypeVarchar2 = 18;
inline constexpr uint8_t TypeUrowid = 19;
inline constexpr uint8_t TypeClob = 20;
inline constexpr uint8_t TypeXMLTYPE = 21;
inline constexpr uint8_t TypeIntervalYear2Month = 22;
inline constexpr uint8_t TypeIntervalDay2Second = 23;
inline constexpr uint8_t TypeLongRaw = 24;
inline constexpr uint8_t TypeNClob = 25;
inline constexpr uint8_t TypeNVarchar2 = 26;
inline constexpr uint8_t TypeNumeric = 27;
inline constexpr uint8_t TypeRAW = 28;
inline constexpr uint8_t TypeROWID = 29;
inline constexpr uint8_t TypeTimestampTimeZone = 30;
inline constexpr uint8_t TypeBinaryFloat = 31;
inline constexpr uint8_t TypeBinaryDouble = 32;
inline constexpr uint8_t TypeBfile = 33;
inline constexpr uint8_t TypeNchar = 34;
inline constexpr uint8_t TypeInterval = 35;
inline constexpr uint8_t TypeText = 36;
inline constexpr uint8_t TypeBytea = 37;
inline constexpr uint8_t TypeMoney = 38;
inline constexpr uint8_t TypeBoolean = 39;
inline constexpr uint8_t TypeBool = 40;
inline constexpr uint8_t TypeLong = 41;
inline constexpr uint8_t TypeLongVarchar = 42;
inline constexpr uint8_t TypeNcharVarying = 43;
inline constexpr uint8_t TypeTimestampWithLocalTimeZone = 44;
inline constexpr uint8_t TypeUnsigned = 45;
inline constexpr uint8_t TypeSigned = 46;
inline constexpr uint8_t TypeInt2 = 47;
inline constexpr uint8_t TypeInt3 = 48;
inline constexpr uint8_t TypeInt4 = 49;
inline constexpr uint8_t TypeSerial = 50;
inline constexpr uint8_t TypeBigSerial = 51;
inline constexpr uint8_t TypePgDate = 52;
inline constexpr uint8_t TypeDoublePrecision = 53;
inline constexpr uint8_t TypeNvarchar = 54;
inline constexpr uint8_t TypeVarbinary = 55;
inline constexpr uint8_t TypeTinyText = 56;
inline constexpr uint8_t TypeMediumText = 57;
inline constexpr uint8_t TypeLongText = 58;
inline constexpr uint8_t TypeAttribute = 161;
inline constexpr uint8_t TypeRowTypeAttribute = 162;
inline constexpr uint8_t TypeRefCursor = 163;
inline constexpr uint8_t TypePlsqlString = 164;
inline constexpr uint8_t TypePlsInteger = 165;
inline constexpr uint8_t TypeBinaryInteger = 166;
inline constexpr uint8_t TypeChar = 167;
inline constexpr uint8_t TypeCharacter = 168;
inline constexpr uint8_t TypeDec = 169;
inline constexpr uint8_t TypeSimpleInteger = 170;
inline constexpr uint8_t TypeXML = 241;
inline constexpr uint8_t TypeJSONB = 243;
inline constexpr uint8_t TypeReal = 244;
inline constexpr uint8_t TypeJSON = 245;
inline constexpr uint8_t TypeNewDecimal = 246;
inline constexpr uint8_t TypeEnum = 247;
inline constexpr uint8_t TypeSet = 248;
inline constexpr uint8_t TypeTinyBlob = 249;
inline constexpr uint8_t TypeMediumBlob = 250;
inline constexpr uint8_t TypeLongBlob = 251;
inline constexpr uint8_t TypeBlob = 252;
inline constexpr uint8_t TypeVarString = 253;
inline constexpr uint8_t TypeString = 254;
// Internal marker of the field-type record; no column type.
inline constexpr uint8_t TypeNoCache = 255;

// Oracle's date and timestamp types, as the Oracle parser types them.
inline constexpr bool IsOracleDateType(uint8_t t) {
  return t == TypeDate || t == TypeDatetime || t == TypeTimestamp || t == TypeTimestampTimeZone ||
         t == TypeTimestampWithLocalTimeZone;
}

// Column flags, one bit each of a field type's flag word. NumFlag and
// GroupFlag share a bit.
inline constexpr uint64_t NotNullFlag = 0x1;
inline constexpr uint64_t PriKeyFlag = 0x2;
inline constexpr uint64_t UniqueKeyFlag = 0x4;
inline constexpr uint64_t MultipleKeyFlag = 0x8;
inline constexpr uint64_t BlobFlag = 0x10;
inline constexpr uint64_t UnsignedFlag = 0x20;
inline constexpr uint64_t ZerofillFlag = 0x40;
inline constexpr uint64_t BinaryFlag = 0x80;
inline constexpr uint64_t EnumFlag = 0x100;
inline constexpr uint64_t AutoIncrementFlag = 0x200;
inline constexpr uint64_t TimestampFlag = 0x400;
inline constexpr uint64_t SetFlag = 0x800;
inline constexpr uint64_t NoDefaultValueFlag = 0x1000;
inline constexpr uint64_t OnUpdateNowFlag = 0x2000;
inline constexpr uint64_t PartKeyFlag = 0x4000;
inline constexpr uint64_t NumFlag = 0x8000;
inline constexpr uint64_t GroupFlag = 0x8000;
inline constexpr uint64_t UniqueFlag = 0x10000;
inline constexpr uint64_t BinCmpFlag = 0x20000;
inline constexpr uint64_t ParseToJSONFlag = 0x40000;
inline constexpr uint64_t IsBooleanFlag = 0x80000;
inline constexpr uint64_t PreventNullInsertFlag = 0x100000;
inline constexpr uint64_t EnumSetAsIntFlag = 0x200000;
inline constexpr uint64_t DropColumnIndexFlag = 0x400000;
inline constexpr uint64_t ByteFlag = 0x800000;
inline constexpr uint64_t CharFlag = 0x1000000;

// Whether UnsignedFlag is set in flag.
constexpr bool HasUnsignedFlag(uint64_t flag) { return (flag & UnsignedFlag) != 0; }

// A display length and a scale; -1 stands for none.
struct lengthAndDecimal {
  int64_t length;
  int64_t decimal;
};

// The default display length and scale of a column type, or (-1, -1) for a
// code without a default.
std::pair<int64_t, int64_t> GetDefaultFieldLengthAndDecimal(uint8_t tp);

// The length and scale a CAST target type takes when the text gives none, or
// (-1, -1).
std::pair<int64_t, int64_t> GetDefaultFieldLengthAndDecimalForCast(uint8_t tp);

}  // namespace quorin::common::dbbase
