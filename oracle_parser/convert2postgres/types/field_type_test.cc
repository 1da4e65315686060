#include "oracle_parser/convert2postgres/types/field_type.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/dbbase/type.h"

namespace quorin::oracle_parser::convert2postgres::types {
namespace {

namespace db = common::dbbase;

struct PgTypeCase {
  std::string_view name;
  FieldType type;
  std::string_view want;
  uint64_t flags = 2049;
};

std::string printPgType(const FieldType& t, uint64_t flags) {
  std::string out;
  common::format::RestoreCtx ctx(flags, &out, common::format::DialectRowOf(12));
  EXPECT_TRUE(t.Restore(ctx).ok());
  return out;
}

TEST(PgFieldTypeTest, PrintsNamesAndSuffixes) {
  common::Arena arena;
  auto make = [](uint8_t tp, int64_t flen, int64_t dec) {
    FieldType t;
    t.SetType(tp);
    t.SetFlen(flen);
    t.SetDecimal(dec);
    return t;
  };
  FieldType members = make(247, -1, -1);
  members.SetElems(common::ast::List<std::string_view>(arena, {"a", "b"}));
  FieldType varchar = make(15, 20, -1);
  varchar.SetCharset("utf8");
  varchar.SetCollate("utf8_bin");
  FieldType array = make(3, -1, -1);
  array.SetArray(true);
  FieldType binaryChar = make(254, 5, -1);
  binaryChar.SetCharset("binary");
  binaryChar.SetFlag(db::BinaryFlag);
  FieldType flagged = make(3, 11, -1);
  flagged.SetFlag(db::UnsignedFlag | db::ZerofillFlag | db::BinaryFlag);
  FieldType text = make(36, -1, -1);
  text.SetCharset("utf8");
  const std::vector<PgTypeCase> cases = {
      {"timestamp fraction 0", make(7, -1, 0), "timestamp(0)"},
      {"timestamp no fraction", make(7, -1, -1), "timestamp"},
      {"tz with decimal", make(30, -1, 6), "timestamp(6) with time zone"},
      {"tz without decimal", make(30, -1, -1), "timestamp with time zone"},
      {"year to month", make(22, 4, -1), "interval year(4) to month"},
      {"year to month bare", make(22, -1, -1), "interval year to month"},
      {"day to second", make(23, 2, 3), "interval day(2) to second(3)"},
      {"day to second bare", make(23, -1, -1), "interval day to second"},
      {"decimal p,s", make(246, 10, 2), "decimal(10,2)"},
      {"decimal p", make(246, 10, -1), "decimal(10)"},
      {"decimal bare", make(246, -1, 4), "decimal"},
      {"double precision by length", make(53, 10, 2), "double precision(10)"},
      {"double by precision and scale", make(5, 10, 2), "double precision(10,2)"},
      {"enum members", members, "enum('a','b')"},
      {"varchar charset", varchar, "varchar(20) CHARACTER SET utf8 COLLATE utf8_bin"},
      {"varchar charset upper", varchar, "VARCHAR(20) CHARACTER SET UTF8 COLLATE utf8_bin",
       2049 | 0x8},
      {"array is json", array, "json"},
      {"interval code", make(35, 7, 2), "INTERVAL"},
      {"code without name", make(40, -1, -1), ""},
      {"code without name keeps length", make(40, 3, -1), "(3)"},
      {"binary charset", binaryChar, "char(5)"},
      {"flags", flagged, "int(11) UNSIGNED ZEROFILL BINARY"},
      {"text has no charset", text, "text"},
  };
  for (const PgTypeCase& c : cases) {
    EXPECT_EQ(printPgType(c.type, c.flags), c.want) << c.name;
  }
}

TEST(PgFieldTypeTest, AccessorsFollowTheArrayRule) {
  FieldType t;
  t.Init(db::TypeInt);
  EXPECT_EQ(t.GetFlen(), -1);
  EXPECT_EQ(t.GetDecimal(), -1);
  t.SetArray(true);
  EXPECT_EQ(t.GetType(), db::TypeJSON);
  t.SetType(db::TypeText);
  EXPECT_FALSE(t.IsArray());
  EXPECT_EQ(t.GetType(), db::TypeText);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::types
