// Column types per target: the cases a CAST cannot write.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {
namespace {

namespace db = common::dbbase;

struct TypeCase {
  std::string_view target;
  uint8_t code;
  uint64_t flag;
  int64_t flen;
  int64_t decimal;
  std::string_view charset;
  uint8_t wantCode;
  int64_t wantFlen;
  int64_t wantDecimal;
  std::string_view wantError;  // a part of the detail; empty: success
};

TEST(MySql2OraTypes, ConvertPerTarget) {
  const TypeCase cases[] = {
      {"GAUSSDB_ORACLE", db::TypeVarchar, 0, 100, -1, "", db::TypeNVarchar2, 300, -1, ""},
      {"GAUSSDB500_ORACLE", db::TypeVarchar, 0, 16379, -1, "", db::TypeNVarchar2, 49137, -1, ""},
      {"GAUSSDB_ORACLE", db::TypeVarchar, 0, 20000, -1, "", db::TypeNVarchar2, 49137, -1, ""},
      // VARBINARY; VARCHAR BINARY is a text of a binary collation.
      {"GAUSSDB_ORACLE", db::TypeVarchar, db::BinaryFlag, 10, -1, "binary", db::TypeBytea, -1, -1,
       ""},
      {"GAUSSDB_ORACLE", db::TypeVarchar, db::BinaryFlag, 10, -1, "", db::TypeNVarchar2, 30, -1,
       ""},
      {"GAUSSDB_ORACLE", db::TypeVarchar, 0, 0, -1, "", 0, 0, 0, "(n) n 应该大于 0"},
      {"ORACLE_19C", db::TypeVarchar, 0, 1333, -1, "", db::TypeVarchar2, 3999, -1, ""},
      {"ORACLE_19C", db::TypeVarchar, 0, 1334, -1, "", db::TypeClob, -1, -1, ""},
      {"OCEAN_BASE_ORACLE", db::TypeVarchar, 0, 10922, -1, "", db::TypeVarchar2, 32766, -1, ""},
      {"OCEAN_BASE_ORACLE", db::TypeVarchar, 0, 10923, -1, "", db::TypeClob, -1, -1, ""},
      {"ORACLE_19C", db::TypeTinyBlob, 0, -1, -1, "utf8mb4", db::TypeVarchar2, 4000, -1, ""},
      {"ORACLE_19C", db::TypeTinyBlob, 0, -1, -1, "binary", db::TypeBlob, -1, -1, ""},
      {"ORACLE_19C", db::TypeDatetime, 0, -1, 7, "", 0, 0, 0,
       "不支持精度超过6位转换数据类型: datetime"},
      {"ORACLE_19C", db::TypeDatetime, 0, -1, -1, "", db::TypeTimestamp, 22, -1, ""},
      {"OCEAN_BASE_ORACLE", db::TypeDatetime, 0, -1, -1, "", db::TypeTimestamp, 22, 0, ""},
      {"ORACLE_19C", db::TypeDouble, 0, 50, 40, "", db::TypeBinaryDouble, -1, 40, ""},
      {"DM", db::TypeBoolean, 0, -1, -1, "", db::TypeTiny, -1, -1, ""},
      {"ORACLE_19C", db::TypeBoolean, 0, -1, -1, "", db::TypeNumber, 1, 0, ""},
      {"DM", db::TypeTiny, db::UnsignedFlag, -1, -1, "", db::TypeInt, -1, -1, ""},
      {"DM", db::TypeInt, db::UnsignedFlag, -1, -1, "", db::TypeLonglong, -1, -1, ""},
      {"DM", db::TypeInt24, db::UnsignedFlag, -1, -1, "", db::TypeInt, -1, -1, ""},
      {"DM", db::TypeShort, 0, -1, -1, "", db::TypeLonglong, -1, -1, ""},
      {"GAUSSDB_ORACLE", db::TypeTiny, 0, -1, -1, "", db::TypeInt, -1, -1, ""},
      {"GAUSSDB_ORACLE", db::TypeSigned, 0, -1, -1, "", db::TypeLonglong, -1, -1, ""},
      {"OCEAN_BASE_ORACLE", db::TypeLonglong, 0, 20, -1, "", db::TypeInt, -1, -1, ""},
      {"DM", db::TypeNumber, 0, -1, -1, "", db::TypeNumber, -1, -1, ""},
      {"DM", db::TypeNumeric, 0, 39, 2, "", 0, 0, 0, "在 numeric(p,s) 中的 p 应该位于 [1,38] 之间"},
      {"DM", db::TypeFloat, 0, 54, -1, "", 0, 0, 0, " FLOAT的标度应该在 [1,53]"},
      {"DM", db::TypeDuration, 0, -1, -1, "", db::TypeDuration, -1, -1, ""},
  };
  for (const TypeCase& c : cases) {
    common::Arena arena;
    const int32_t code = common::constant::DbTypeCodeOf(c.target);
    FuncConverterVisitor v(arena, Mysql2OraRowOf(code), common::constant::MYSQL, 0);
    ASSERT_TRUE(v.InitHandle(c.target).ok());
    FieldType t(c.code);
    t.SetFlag(c.flag);
    t.SetFlen(c.flen);
    t.SetDecimal(c.decimal);
    t.SetCharset(c.charset);
    Status st = ConvFieldType(v, &t);
    const std::string at = std::string(c.target) + " code " + std::to_string(c.code);
    if (!c.wantError.empty()) {
      ASSERT_FALSE(st.ok()) << at;
      EXPECT_NE(st.error().Text().find(c.wantError), std::string::npos) << at << st.error().Text();
      continue;
    }
    ASSERT_TRUE(st.ok()) << at << st.error().Text();
    EXPECT_EQ(t.GetType(), c.wantCode) << at;
    EXPECT_EQ(t.GetFlen(), c.wantFlen) << at;
    EXPECT_EQ(t.GetDecimal(), c.wantDecimal) << at;
    EXPECT_EQ(t.GetFlag() & db::UnsignedFlag, 0u) << at;
  }
}

TEST(MySql2OraTypes, CharacterSetKeptOnDmOnly) {
  for (std::string_view target : {"DM", "GAUSSDB_ORACLE", "ORACLE_19C"}) {
    common::Arena arena;
    const int32_t code = common::constant::DbTypeCodeOf(target);
    FuncConverterVisitor v(arena, Mysql2OraRowOf(code), common::constant::MYSQL, 0);
    ASSERT_TRUE(v.InitHandle(target).ok());
    FieldType t(db::TypeChar);
    t.SetCharset("gbk");
    ASSERT_TRUE(ConvFieldType(v, &t).ok());
    EXPECT_EQ(t.IgnoreCharset, target != "DM") << target;
  }
}

}  // namespace
}  // namespace quorin::mysql_parser::convert2oracle::convert
