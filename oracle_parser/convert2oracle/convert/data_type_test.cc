/*
 * Runs single column types through ConvFieldType for several targets and compares the printed type
 * or the exact error text. ConvType sets up a fresh visitor for each call, converts one type and
 * prints it in the target's dialect, so no state passes from one case to the next. Check feeds it
 * the rows of a table and reports the row that failed. A last test looks at the flag that tells DM
 * whether the source text can serve as the answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

namespace db = common::dbbase;
using common::errors::QuorinError;

struct Out {
  std::string text;  // the printed type, or "<code>: <error text>"
  // Copied from the visitor's ConvertCtx after the conversion, for failed conversions as well.
  bool returnSource = false;
};

// In flen and dec, -1 stands for a part that was not written. The result owns its text, because
// the arena, the visitor and the type all end with the call.
Out ConvType(std::string_view target, uint8_t code, int64_t flen, int64_t dec, uint64_t flag = 0) {
  common::Arena arena;
  int32_t tc = static_cast<int32_t>(common::constant::DbTypeCodeOf(target));
  FuncConverterVisitor v(arena, target, 0, false);
  // The handler set has to be chosen first: the next line and ConvFieldType both go through
  // InitConvHandle.
  EXPECT_TRUE(v.InitHandle(target).ok());
  v.InitConvHandle->SetIgnoreHandle(v);
  FieldType t(code);
  t.SetFlen(flen);
  t.SetDecimal(dec);
  t.SetFlag(flag);
  Result<FieldType*> r = ConvFieldType(v, &t);
  Out out;
  out.returnSource = v.ConvertCtx.ReturnSourceSql;
  if (!r) {
    // The cast gives null for an error of another kind, which then shows up as "?" in place of a
    // code.
    const auto* q = As<QuorinError>(r.error());
    out.text = std::string(q != nullptr ? q->Code : "?").append(": ").append(r.error().Text());
    return out;
  }
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out.text,
                                 common::format::DialectRowOf(tc), common::constant::ORACLE);
  Status st = (*r)->Restore(ctx);
  // EXPECT and not ASSERT, because ASSERT macros return without a value and this function has to
  // return one.
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

struct Case {
  std::string_view target;
  uint8_t code;
  int64_t flen, dec;
  std::string_view want;
  // Placed last with a default, so that only rows about length semantics need to name it.
  uint64_t flag = 0;
};

// Taking the array by reference lets N be deduced, so tables of any length work without a count.
template <size_t N>
void Check(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    // The code is cast to int for the message, since a uint8_t would be printed as a character.
    EXPECT_EQ(ConvType(c.target, c.code, c.flen, c.dec, c.flag).text, c.want)
        << c.target << " " << int(c.code) << "(" << c.flen << "," << c.dec << ")";
  }
}

// The same input appears under several targets on purpose. VARCHAR2(10 BYTE), for instance, keeps
// BYTE on BREVANE_ORACLE and loses it on GAUSSDB_ORACLE, which pins down the per-target switches.
TEST(Ora2OraTypes, Conversions) {
  const Case cases[] = {
      {"BREVANE_ORACLE", db::TypeNumber, -1, -1, "number"},
      {"BREVANE_ORACLE", db::TypeNumber, -1, 0, "number(38)"},
      {"BREVANE_ORACLE", db::TypeNumber, -1, 5, "number(38,5)"},
      {"BREVANE_ORACLE", db::TypeNumber, 10, -1, "number(10)"},
      {"BREVANE_ORACLE", db::TypeNumber, 10, 0, "number(10)"},
      {"BREVANE_ORACLE", db::TypeNumber, 10, 2, "number(10,2)"},
      {"BREVANE_ORACLE", db::TypeNewDecimal, -1, -1, "decimal(38)"},
      {"BREVANE_ORACLE", db::TypeDec, 5, -1, "dec(5)"},
      {"ORACLE_19C", db::TypeNumber, 5, 10, "number(5,10)"},
      {"TDSQL_PG_ORACLE", db::TypeNumber, 10, 40, "number(10,40)"},
      {"ORACLE_19C", db::TypeShort, -1, -1, "int"},
      {"ORACLE_19C", db::TypeTiny, -1, -1, "int"},
      {"BREVANE_ORACLE", db::TypeShort, -1, -1, "bigint"},
      {"ORACLE_19C", db::TypeLongRaw, -1, -1, "long raw"},
      {"BREVANE_ORACLE", db::TypeLongRaw, -1, -1, "bytea"},
      {"BREVANE_ORACLE", db::TypeFloat, 53, -1, "float(53)"},
      {"GAUSSDB_ORACLE", db::TypeVarchar2, 10, -1, "varchar2(10)", db::ByteFlag},
      {"BREVANE_ORACLE", db::TypeVarchar2, 10, -1, "varchar2(10 BYTE)", db::ByteFlag},
      {"BREVANE_ORACLE", db::TypeIntervalDay2Second, 3, 2, "interval day to second(2)"},
      {"GAUSSDB_ORACLE", db::TypeBinaryFloat, -1, -1, "real"},
      {"GAUSSDB_ORACLE", db::TypeBoolean, -1, -1, "tinyint"},
      {"DM", db::TypeDate, -1, -1, "timestamp(0)"},
      {"DM", db::TypeIntervalDay2Second, -1, 9, "interval day to second(6)"},
      {"DM", db::TypeLongVarchar, -1, -1, "long"},
      {"OCEAN_BASE_ORACLE", db::TypeNumber, 10, 0, "number(10,0)"},
  };
  Check(cases);
}

// The texts are compared in full, blanks included. The DM decimal row expects two blanks after the
// colon, because dmNumber adds one of its own for types other than NUMBER. Wrong parameters give
// BVQ00009 and refused types BVQ00004.
TEST(Ora2OraTypes, Failures) {
  const Case cases[] = {
      {"BREVANE_ORACLE", db::TypeNumber, 5, 10,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 中的 s 应该小于 "
       "p，建议：调小标度或增大精度以符合目标库要求"},
      {"GAUSSDB500_ORACLE", db::TypeNumber, 5, 10,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 中的 s 应该小于 "
       "p，建议：调小标度或增大精度以符合目标库要求"},
      {"BREVANE_ORACLE", db::TypeNumber, 39, -1,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 中的 p 应该位于 [1,38] "
       "之间，建议：将精度调整到目标库允许的范围内"},
      {"BREVANE_ORACLE", db::TypeNewDecimal, 39, -1,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 decimal(p,s) 中的 p 应该位于 [1,38] "
       "之间，建议：将精度调整到目标库允许的范围内"},
      {"BREVANE_ORACLE", db::TypeNumber, 10, 40,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 的 s 应该位于 "
       "[0,38]，建议：将标度调整到目标库允许的范围内"},
      {"TDSQL_PG_ORACLE", db::TypeNumber, 10, 128,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 的 s 应该位于 "
       "[0,127]，建议：将标度调整到目标库允许的范围内"},
      {"BREVANE_ORACLE", db::TypeFloat, 54, -1,
       "BVQ00009: [BVQ00009]数据类型参数错误:  FLOAT的标度应该在 "
       "[1,53]，建议：调整小数位至合法范围后再尝试转换"},
      {"BREVANE_ORACLE", db::TypeVarchar2, -1, -1,
       "BVQ00009: [BVQ00009]数据类型参数错误: varchar2(n) n 应该大于 0"},
      {"ORACLE_19C", db::TypeBfile, -1, -1,
       "BVQ00004: [BVQ00004]当前不支持此特性: 不支持转换数据类型: bfile"},
      {"ORACLE_19C", db::TypeLonglong, -1, -1,
       "BVQ00004: [BVQ00004]当前不支持此特性: 不支持转换数据类型: bigint"},
      {"BREVANE_ORACLE", db::TypeTimestampWithLocalTimeZone, -1, -1,
       "BVQ00004: [BVQ00004]当前不支持此特性: "
       "在目标转换语句[BREVANE_ORACLE]中不支持带本地时区的TIMESTAMP类型！"},
      {"DM", db::TypeNumber, 5, 6,
       "BVQ00009: [BVQ00009]数据类型参数错误: 在 number(p,s) 中的 s 应该小于 "
       "p，建议：调小标度或增大精度以符合目标库要求"},
      {"DM", db::TypeNewDecimal, 40, -1,
       "BVQ00009: [BVQ00009]数据类型参数错误:  在 number(p,s) 中的 p 应该位于 [1,38] "
       "之间，建议：将精度调整到目标库允许的范围内"},
  };
  Check(cases);
}

// NUMBER goes through a handler that clears the flag, while VARCHAR2 and CLOB are passed through
// and leave it set.
TEST(Ora2OraTypes, DmSourceTextAnswer) {
  EXPECT_FALSE(ConvType("DM", db::TypeNumber, 10, 0).returnSource);
  EXPECT_TRUE(ConvType("DM", db::TypeVarchar2, 10, -1).returnSource);
  EXPECT_TRUE(ConvType("DM", db::TypeClob, -1, -1).returnSource);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
