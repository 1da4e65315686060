/*
 * Checks the exact text printed for field types: column definitions, CAST targets, object
 * references and the compact form. Helpers build a type from a few numbers and print it through a
 * RestoreCtx made for a chosen target and source dialect, turning a failed Status into an "ERR: "
 * string so that failures compare like any other result. Many tests are tables of types with the
 * wanted text, run by one loop. CompactStr and String need no context and get the dialect row
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "common/types/field_type.h"

namespace quorin::common::types {
namespace {

using constant::DbType;
using format::RestoreFlags;
using namespace dbbase;

// The defaults of -1 leave length and decimals unset, so ft(TypeDate) is the bare type. Charset
// and collation start empty, and tests that need them set them on the result.
FieldType ft(uint8_t tp, int64_t flen = -1, int64_t decimal = -1, uint64_t flag = 0) {
  FieldType f(tp);
  f.SetFlen(flen);
  f.SetDecimal(decimal);
  f.SetFlag(flag);
  return f;
}

// Printed under target (source ORACLE unless given), or "ERR: <message>".
std::string restore(const FieldType& f, DbType target, RestoreFlags flags = 2049,
                    DbType source = constant::ORACLE) {
  std::string out;
  format::RestoreCtx ctx(flags, &out, format::DialectRowOf(target), source);
  Status st = f.Restore(ctx);
  // Text written before a failure is dropped, so a test sees either the full result or the error
  // and never a mix of both.
  return st.ok() ? out : "ERR: " + st.error().Text();
}

std::string cast(const FieldType& f, DbType target = constant::MYSQL, bool explicitCs = false,
                 DbType source = constant::ORACLE) {
  std::string out;
  format::RestoreCtx ctx(format::DefaultRestoreFlags, &out, format::DialectRowOf(target), source);
  Status st = f.RestoreAsCastType(ctx, explicitCs);
  return st.ok() ? out : "ERR: " + st.error().Text();
}

TEST(FieldTypeRestore, ColumnTypes) {
  FieldType vc = ft(TypeVarchar, 20);
  vc.SetCharset("utf8mb4");
  EXPECT_EQ(restore(vc, constant::MYSQL), "varchar(20) CHARACTER SET utf8mb4");
  // Flag 0x8 raises the charset along with the type name, since both are written as keywords. The
  // collation set below keeps its mixed case.
  EXPECT_EQ(restore(vc, constant::MYSQL, 2049 | 0x8), "VARCHAR(20) CHARACTER SET UTF8MB4");
  vc.SetCollate("utf8mb4_Bin");
  EXPECT_EQ(restore(vc, constant::MYSQL, 2049 | 0x8),
            "VARCHAR(20) CHARACTER SET UTF8MB4 COLLATE utf8mb4_Bin");
  // The collation is cleared because IgnoreCharset leaves it alone; otherwise COLLATE would still
  // follow the length.
  vc.IgnoreCharset = true;
  vc.SetCollate("");
  EXPECT_EQ(restore(vc, constant::MYSQL), "varchar(20)");

  // The rows vary what decides the text: BYTE and CHAR units that depend on type and target, a
  // TypeText that is text(100) for MySQL and clob for Oracle, precisions inside a name, and time
  // types whose flen is ignored, so that (19, 6) gives timestamp(6).
  struct Case {
    FieldType f;
    DbType target;
    std::string_view want;
  } cases[] = {
      {ft(TypeVarchar2, 20, -1, ByteFlag), constant::ORACLE, "varchar2(20 BYTE)"},
      {ft(TypeVarchar2, 20, -1, ByteFlag), constant::MYSQL, "varchar2(20)"},
      {ft(TypeChar, 5, -1, CharFlag), constant::DM, "char(5 CHAR)"},
      {ft(TypeNVarchar2, 5, -1, ByteFlag), constant::ORACLE, "nvarchar2(5)"},
      {ft(TypeNumber, 10, 2), constant::ORACLE, "number(10,2)"},
      {ft(TypeNumber), constant::ORACLE, "number"},
      {ft(TypeNumber, 10), constant::ORACLE, "number(10)"},
      {ft(TypeText, 100), constant::MYSQL, "text(100)"},
      {ft(TypeText, 100), constant::ORACLE, "clob"},
      {ft(TypeLongBlob, 9), constant::ORACLE, "blob"},
      {ft(TypeTimestampTimeZone, -1, 6), constant::ORACLE, "timestamp(6) with time zone"},
      {ft(TypeTimestampTimeZone), constant::ORACLE, "timestamp with time zone"},
      {ft(TypeTimestampWithLocalTimeZone, -1, 3), constant::ORACLE,
       "timestamp(3) with local time zone"},
      {ft(TypeIntervalYear2Month, 4), constant::ORACLE, "interval year(4) to month"},
      {ft(TypeIntervalYear2Month), constant::ORACLE, "interval year to month"},
      {ft(TypeIntervalDay2Second, 3, 2), constant::ORACLE, "interval day(3) to second(2)"},
      {ft(TypeIntervalDay2Second), constant::ORACLE, "interval day to second"},
      {ft(TypeTimestamp, 19, 6), constant::MYSQL, "timestamp(6)"},
      {ft(TypeDate, 10, 0), constant::ORACLE, "date"},
      {ft(TypeDouble, 22, -1), constant::ORACLE, "double precision(22)"},
      {ft(TypeLonglong, 20, -1, UnsignedFlag | ZerofillFlag), constant::MYSQL,
       "bigint(20) UNSIGNED ZEROFILL"},
      {ft(TypeBlob, -1, -1, BinaryFlag), constant::MYSQL, "blob BINARY"},
      {ft(TypeInterval), constant::ORACLE, "INTERVAL"},
  };
  for (const Case& c : cases) EXPECT_EQ(restore(c.f, c.target), c.want);

  // Charset and collation "binary" silence all three parts: the BINARY flag, CHARACTER SET and
  // COLLATE.
  FieldType bin = ft(TypeString, 4, -1, BinaryFlag);
  bin.SetCharset("binary");
  bin.SetCollate("binary");
  EXPECT_EQ(restore(bin, constant::MYSQL), "char(4)");
}

TEST(FieldTypeRestore, MembersObjectsAndReplacement) {
  // The quote in the second member shows that printing doubles it. The array must outlive e and s,
  // which refer to it rather than copying the members.
  std::string_view members[] = {"a", "it's"};
  FieldType e(TypeEnum);
  e.SetElems(members);
  EXPECT_EQ(restore(e, constant::MYSQL), "enum('a','it''s')");
  FieldType s(TypeSet);
  s.SetElems(members);
  EXPECT_EQ(restore(s, constant::ORACLE, 2049 | 0x8), "SET('a','it''s')");

  // The arena is declared before the names made in it, and attr holds just a pointer to obj, so
  // both must stay alive while attr is printed.
  Arena arena;
  ObjectName obj{NewCIStrPro(arena, "HR", false), NewCIStrPro(arena, "EMP", false),
                 NewCIStrPro(arena, "SAL", false)};
  FieldType attr(TypeAttribute);
  attr.SetObjectName(&obj);
  EXPECT_EQ(restore(attr, constant::ORACLE), "HR.EMP.SAL%TYPE");
  EXPECT_EQ(restore(attr, constant::ORACLE, 2049 | format::RestoreWithoutSchemaName),
            "EMP.SAL%TYPE");
  ObjectName quoted{{}, NewCIStrPro(arena, "Emp", true), {}};
  FieldType row(TypeRowTypeAttribute);
  row.SetObjectName(&quoted);
  // The quoted name keeps its case while 0x10 lowers the suffix, and the quote character follows
  // the target: double quotes for Oracle, backticks for MySQL.
  EXPECT_EQ(restore(row, constant::ORACLE, 2049 | 0x10), "\"Emp\"%rowtype");
  EXPECT_EQ(restore(row, constant::MYSQL), "`Emp`%ROWTYPE");
  // Without its object a %TYPE reference cannot print.
  EXPECT_EQ(restore(FieldType(TypeAttribute), constant::ORACLE).substr(0, 4), "ERR:");

  // Length, flags and charset are all set so that it would show if any of them were printed beside
  // the replacement.
  FieldType r = ft(TypeVarchar, 20, -1, UnsignedFlag | ByteFlag);
  r.SetCharset("gbk");
  r.ReplaceDatatype = "NUMBER(38)";
  EXPECT_EQ(restore(r, constant::ORACLE), "NUMBER(38)");
  EXPECT_EQ(restore(r, constant::ORACLE, 2049 | 0x10), "number(38)");
}

TEST(FieldTypeRestore, CodeWithoutNameFailsInsteadOfPrintingNothing) {
  // These codes get a length of 10, which would come out as a lone "(10)" if the empty name were
  // not refused.
  for (uint8_t tp : {TypeNewDate, TypeMoney, TypeInt4, TypeDoublePrecision, TypeRefCursor, TypeXML,
                     TypeJSONB, TypeNoCache}) {
    for (DbType target : {constant::MYSQL, constant::ORACLE}) {
      std::string got = restore(ft(tp, 10), target);
      EXPECT_EQ(got, "ERR: type code " + std::to_string(tp) + " has no SQL name to print");
    }
  }
}

// The printers follow the dialects of the printing context.
TEST(FieldTypeRestore, DialectsComeFromTheContext) {
  // The rows below point to these four types, so a change to one affects each row that uses it.
  // The same type gives different text only because source and target change.
  FieldType vc2 = ft(TypeVarchar2, 20, -1, ByteFlag);
  FieldType text = ft(TypeText, 100);
  FieldType dec = ft(TypeNewDecimal, 10, 0);
  FieldType vc = ft(TypeVarchar, 10);
  struct Case {
    const FieldType* type;
    bool cast;
    DbType source, target;
    std::string_view want;
  } cases[] = {
      {&vc2, false, constant::ORACLE, constant::ORACLE, "varchar2(20 BYTE)"},
      {&vc2, false, constant::ORACLE, constant::MYSQL, "varchar2(20)"},
      {&text, false, constant::ORACLE, constant::ORACLE, "clob"},
      {&text, false, constant::ORACLE, constant::GAUSSDB_ORACLE, "clob"},
      {&text, false, constant::MYSQL, constant::GAUSSDB_ORACLE, "text(100)"},
      {&text, false, constant::ORACLE, constant::MYSQL, "text(100)"},
      {&dec, true, constant::ORACLE, constant::MYSQL, "DECIMAL(10)"},
      {&dec, true, constant::ORACLE, constant::ORACLE, "DECIMAL(10, 0)"},
      {&vc, true, constant::MYSQL, constant::BREVANE_MYSQL, "VARCHAR(10)"},
      {&vc, true, constant::ORACLE, constant::BREVANE_MYSQL, "CHAR(10)"},
  };
  // TypeText shows that the target alone does not settle the name: for GAUSSDB_ORACLE it is clob
  // from an Oracle source and text(100) from a MySQL source. The cast member picks the printer for
  // each row.
  for (const Case& c : cases) {
    std::string out;
    format::RestoreCtx ctx(2049, &out, format::DialectRowOf(c.target), c.source);
    Status st = c.cast ? c.type->RestoreAsCastType(ctx, false) : c.type->Restore(ctx);
    ASSERT_TRUE(st.ok()) << c.want;
    EXPECT_EQ(out, c.want) << c.source << " -> " << c.target;
  }
}

TEST(ObjectNameRestore, Parts) {
  Arena arena;
  ObjectName full{NewCIStrPro(arena, "HR", false), NewCIStrPro(arena, "EMP", false),
                  NewCIStrPro(arena, "SAL", false)};
  auto print = [](const ObjectName& o, RestoreFlags flags) {
    std::string out;
    format::RestoreCtx ctx(flags, &out, format::DialectRowOf(constant::ORACLE), constant::ORACLE);
    // EXPECT is needed here: ASSERT returns without a value and would not compile in a lambda that
    // returns a string.
    EXPECT_TRUE(o.Restore(ctx).ok());
    return out;
  };
  EXPECT_EQ(print(full, 2049), "HR.EMP.SAL");
  EXPECT_EQ(print(full, 2049 | format::RestoreWithoutSchemaName), "EMP.SAL");
  // Leaving out the name leaves out its schema and the dot after it.
  EXPECT_EQ(print(full, 2049 | format::RestoreWithoutTableName), "SAL");
  // With no name there is no dot before the column, and in the next check the schema S has nothing
  // to qualify and disappears as well.
  EXPECT_EQ(print(ObjectName{{}, {}, NewCIStrPro(arena, "C", false)}, 2049), "C");
  EXPECT_EQ(
      print(ObjectName{NewCIStrPro(arena, "S", false), {}, NewCIStrPro(arena, "C", false)}, 2049),
      "C");
  EXPECT_EQ(print(full, 2049 | format::RestoreNameLowercase), "hr.emp.sal");
  EXPECT_EQ(print(ObjectName{{}, NewCIStrPro(arena, "V", false), {}}, 2049), "V");
}

TEST(FieldTypeCast, NumberTargets) {
  // Several rows sit right on a bound: 4 digits is the last SMALLINT, 8 the last INT, 18 the last
  // BIGINT, and (38, -27) reaches exactly 38 + 27 = 65 digits, the most DECIMAL takes.
  struct Case {
    int64_t p, s;
    std::string_view want;
  } cases[] = {
      {4, -1, "SMALLINT"},
      {1, 0, "SMALLINT"},
      {8, 0, "INT"},
      {10, -1, "BIGINT"},
      {18, 0, "BIGINT"},
      {20, -1, "DECIMAL(20)"},
      {37, 0, "DECIMAL(37)"},
      {10, 2, "DECIMAL(10,2)"},
      {-1, -1, "DOUBLE PRECISION"},
      // Combinations without a rule of their own still print a target.
      {38, -1, "DECIMAL(38)"},
      {40, 0, "DECIMAL(40)"},
      {-1, 0, "DECIMAL(38)"},
      {-1, 2, "DECIMAL(38,2)"},
      {0, -1, "DECIMAL(38)"},
      {5, -2, "INT"},
      {10, -10, "DECIMAL(20)"},
      // A scale above the precision: the precision grows to the scale.
      {3, 5, "DECIMAL(5,5)"},
      {1, 30, "DECIMAL(30,30)"},
      {38, 30, "DECIMAL(38,30)"},
      {-1, 30, "DECIMAL(38,30)"},
      {38, -27, "DECIMAL(65)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cast(ft(TypeNumber, c.p, c.s)), c.want) << c.p << "," << c.s;
  }
  // No MySQL DECIMAL holds them: a scale above 30 or more than 65 digits.
  const std::pair<int64_t, int64_t> none[] = {{3, 31}, {38, 31}, {-1, 127}, {38, -28}, {-1, -84}};
  // The first three fail on a scale above 30; the last two on digits, with 38 + 28 = 66 and, as a
  // missing precision counts as 38, 38 + 84 = 122.
  for (auto [p, s] : none) {
    std::string out;
    format::RestoreCtx ctx = format::NewRestoreCtx(2049, &out);
    Status st = ft(TypeNumber, p, s).RestoreAsCastType(ctx, false);
    ASSERT_FALSE(st.ok()) << p << "," << s;
    const auto* biz = As<errors::QuorinError>(st.error());
    ASSERT_NE(biz, nullptr);
    EXPECT_EQ(biz->Code, "BVQ00004");
    // Nothing was written, because the limits are tested before the first keyword.
    EXPECT_EQ(out, "");
  }
}

TEST(FieldTypeCast, CharacterTargets) {
  FieldType v = ft(TypeVarchar, 10);
  // Each of the next three checks changes one condition of this one: the target, the source, then
  // the type code. VARCHAR survives only when all three are right.
  EXPECT_EQ(cast(v, constant::BREVANE_MYSQL, false, constant::MYSQL), "VARCHAR(10)");
  EXPECT_EQ(cast(v, constant::MYSQL, false, constant::MYSQL), "CHAR(10)");
  EXPECT_EQ(cast(v, constant::BREVANE_MYSQL, false, constant::ORACLE), "CHAR(10)");
  EXPECT_EQ(cast(ft(TypeVarchar2, 10), constant::BREVANE_MYSQL, false, constant::MYSQL),
            "CHAR(10)");
  // BINARY is the type word here; the flag and the charset, though asked for, add nothing after
  // the length.
  FieldType b = ft(TypeVarchar, 10, -1, BinaryFlag);
  b.SetCharset("binary");
  b.SetCollate("binary");
  EXPECT_EQ(cast(b, constant::MYSQL, true), "BINARY(10)");

  FieldType g = ft(TypeString, 5, -1, BinaryFlag);
  g.SetCharset("gbk");
  EXPECT_EQ(cast(g, constant::MYSQL, true), "CHAR(5) BINARY CHARSET gbk");
  EXPECT_EQ(cast(g, constant::MYSQL, false), "CHAR(5)");
  // utf8mb4 is left out even when the charset is asked for. The flag is cleared as well, or BINARY
  // would still be printed.
  g.SetCharset("utf8mb4");
  g.SetFlag(0);
  EXPECT_EQ(cast(g, constant::MYSQL, true), "CHAR(5)");
  // No charset name: no CHARSET clause.
  g.SetCharset("");
  EXPECT_EQ(cast(g, constant::MYSQL, true), "CHAR(5)");
  EXPECT_EQ(cast(ft(TypeString)), "CHAR");
}

TEST(FieldTypeCast, OtherTargets) {
  // Several rows show how 0 and -1 are treated: TIME and DEC print no decimals for a 0,
  // TypeNewDecimal prints it for Oracle alone among the targets tried, and NUMERIC fills a missing
  // precision with 38.
  struct Case {
    FieldType f;
    DbType target;
    std::string_view want;
  } cases[] = {
      {ft(TypeInt), constant::MYSQL, "INT"},
      {ft(TypeFloat), constant::MYSQL, "FLOAT"},
      {ft(TypeDouble), constant::MYSQL, "DOUBLE"},
      {ft(TypeTimestamp, 6), constant::MYSQL, "TIMESTAMP(6)"},
      {ft(TypeTimestamp), constant::MYSQL, "TIMESTAMP"},
      {ft(TypeLonglong, -1, -1, UnsignedFlag), constant::MYSQL, "UNSIGNED"},
      {ft(TypeLonglong), constant::MYSQL, "SIGNED"},
      {ft(TypeDate), constant::MYSQL, "DATE"},
      {ft(TypeDuration, -1, 3), constant::MYSQL, "TIME(3)"},
      {ft(TypeDuration, -1, 0), constant::MYSQL, "TIME"},
      {ft(TypeDatetime, -1, 6), constant::MYSQL, "DATETIME(6)"},
      {ft(TypeYear), constant::MYSQL, "YEAR"},
      {ft(TypeBit, 8), constant::MYSQL, "BIT(8)"},
      {ft(TypeBit), constant::MYSQL, "BIT"},
      {ft(TypeNumeric), constant::MYSQL, "NUMERIC"},
      {ft(TypeNumeric, 10, 2), constant::MYSQL, "NUMERIC(10,2)"},
      {ft(TypeNumeric, 10), constant::MYSQL, "NUMERIC(10)"},
      {ft(TypeNumeric, -1, 3), constant::MYSQL, "NUMERIC(38,3)"},
      {ft(TypeInterval), constant::MYSQL, "INTERVAL"},
      {ft(TypeText), constant::MYSQL, "TEXT"},
      {ft(TypeMoney), constant::POSTGRESQL, "MONEY"},
      {ft(TypeBoolean), constant::MYSQL, "BOOLEAN"},
      {ft(TypeBool), constant::MYSQL, "BOOL"},
      {ft(TypeUnsigned), constant::MYSQL, "UNSIGNED"},
      {ft(TypeSigned), constant::MYSQL, "SIGNED"},
      {ft(TypeDec, 10, 2), constant::MYSQL, "DEC(10, 2)"},
      {ft(TypeDec, 10, 0), constant::MYSQL, "DEC(10)"},
      {ft(TypeDec), constant::MYSQL, "DEC"},
      {ft(TypeJSON), constant::MYSQL, "JSON"},
      {ft(TypeNewDecimal, 10, 0), constant::MYSQL, "DECIMAL(10)"},
      {ft(TypeNewDecimal, 10, 0), constant::POSTGRESQL, "DECIMAL(10)"},
      {ft(TypeNewDecimal, 10, 0), constant::ORACLE, "DECIMAL(10, 0)"},
      {ft(TypeNewDecimal, 10, -1), constant::ORACLE, "DECIMAL(10)"},
      {ft(TypeNewDecimal, 10, 2), constant::MYSQL, "DECIMAL(10, 2)"},
      {ft(TypeNewDecimal), constant::MYSQL, "DECIMAL"},
  };
  for (const Case& c : cases) EXPECT_EQ(cast(c.f, c.target), c.want);

  // Keywords follow the case flags.
  std::string out;
  format::RestoreCtx ctx(2049 | 0x10, &out, format::DialectRowOf(constant::MYSQL),
                         constant::ORACLE);
  ASSERT_TRUE(ft(TypeNewDecimal, 10, 2).RestoreAsCastType(ctx, false).ok());
  EXPECT_EQ(out, "decimal(10, 2)");
}

TEST(FieldTypeCast, CodeWithoutCastFormFails) {
  // Codes that Restore can print may still fail here, such as TypeClob and TypeEnum. The length of
  // 10 does not matter, since the switch fails before reading it.
  for (uint8_t tp : {TypeClob, TypeTiny, TypeBlob, TypeEnum, TypeNewDate}) {
    std::string got = cast(ft(tp, 10));
    // Just the fixed parts are compared, as the type name between them differs by code; the check
    // after the loop pins one whole message.
    EXPECT_EQ(got.substr(0, 10), "ERR: type ") << int(tp);
    EXPECT_NE(got.find("has no CAST target form"), std::string::npos) << got;
  }
  EXPECT_EQ(cast(ft(TypeClob)), "ERR: type clob (code 20) has no CAST target form");
}

TEST(FieldTypeText, CompactStrAndString) {
  const format::DialectRow mysql = format::DialectRowOf(constant::MYSQL);
  std::string_view ab[] = {"a", "b"};
  std::string_view quoted[] = {"it's", "x\\y"};
  FieldType e(TypeEnum);
  e.SetElems(ab);
  FieldType q(TypeSet);
  q.SetElems(quoted);
  // Unset numbers come from the type's defaults: decimal(10,0), bigint(20), varchar(5), and
  // float(12,3), where just the decimals were given.
  struct Case {
    FieldType f;
    std::string_view compact;
  } cases[] = {
      {ft(TypeNewDecimal), "decimal(10,0)"},
      {ft(TypeNewDecimal, 12, 3), "decimal(12,3)"},
      {ft(TypeLonglong), "bigint(20)"},
      {ft(TypeInt, 5), "int(5)"},
      {ft(TypeDouble), "double"},
      {ft(TypeFloat, 7, 3), "float(7,3)"},
      {ft(TypeFloat, -1, 3), "float(12,3)"},
      {ft(TypeDatetime, -1, 3), "datetime(3)"},
      {ft(TypeDatetime, -1, 0), "datetime"},
      {ft(TypeNull), "null(0)"},
      {ft(TypeYear, 4), "year(4)"},
      {ft(TypeVarchar, 10), "varchar(10)"},
      {ft(TypeVarchar), "varchar(5)"},
      {ft(TypeDate), "date"},
      {ft(TypeBlob, 100), "blob"},
      {e, "enum('a','b')"},
      {q, "set('it''s','x\\\\y')"},
      // Unknown lengths are left out rather than shown as -1.
      {ft(TypeVarchar2), "varchar2"},
      {ft(TypeClob), "clob"},
      {ft(TypeYear), "year"},
      {ft(TypeDec), "dec"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.f.CompactStr(mysql, constant::MYSQL), c.compact);

  EXPECT_EQ(ft(TypeLonglong, 20, -1, UnsignedFlag | ZerofillFlag).String(mysql, constant::MYSQL),
            "bigint(20) UNSIGNED ZEROFILL");
  EXPECT_EQ(ft(TypeChar, 10, -1, BinaryFlag).String(mysql, constant::MYSQL), "char(10)");
  EXPECT_EQ(ft(TypeVarchar, 10, -1, BinaryFlag).String(mysql, constant::MYSQL),
            "varchar(10) BINARY");
  FieldType v = ft(TypeVarchar, 10);
  v.SetCharset("utf8mb4");
  v.SetCollate("utf8mb4_bin");
  // This and the replacement are set to show that String reads neither of them; Restore would
  // print just TEXT.
  v.IgnoreCharset = true;
  v.ReplaceDatatype = "TEXT";
  EXPECT_EQ(v.String(mysql, constant::MYSQL),
            "varchar(10) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin");
  // String goes by the type code, so the flag is printed even with charset "binary", which Restore
  // takes as a reason to leave it out.
  FieldType bb = ft(TypeBlob, -1, -1, BinaryFlag);
  bb.SetCharset("binary");
  bb.SetCollate("binary");
  EXPECT_EQ(bb.String(mysql, constant::MYSQL), "blob BINARY");
  // The Oracle-series name under an Oracle target.
  EXPECT_EQ(ft(TypeText, 10).CompactStr(format::DialectRowOf(constant::ORACLE), constant::ORACLE),
            "clob");
}

TEST(FieldTypeText, TypeSets) {
  // An int counter is needed: a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int tp = 0; tp < 256; tp++) {
    // The codes are written as numbers, so the test also fails if a constant changes its value.
    bool ch = tp == 15 || tp == 18 || tp == 19 || tp == 20 || tp == 167 || tp == 168 || tp == 254;
    EXPECT_EQ(IsTypeChar(static_cast<uint8_t>(tp)), ch) << tp;
    EXPECT_EQ(IsTypeBlob(static_cast<uint8_t>(tp)), tp >= 249 && tp <= 252) << tp;
  }
}

}  // namespace
}  // namespace quorin::common::types
