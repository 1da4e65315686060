// The date-format tokenizer and the function handlers on inputs the case
// files cannot hold: bytes that are not UTF-8 and megabyte formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/dbbase/type.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "oracle_parser/convert2mysql/convert/convert.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2mysql::convert {
namespace {

using Tokens = std::vector<std::string>;

TEST(OracleDateFormatLex, LongestWordWinsAndFailedMatchesGiveOneCharacter) {
  struct Row {
    std::string_view fmt;
    Tokens want;
  };
  const Row rows[] = {
      {"YYYY-MM-DD HH24:MI:SS", {"YYYY", "-", "MM", "-", "DD", " ", "HH24", ":", "MI", ":", "SS"}},
      {"yyyymmdd", {"YYYY", "MM", "DD"}},
      {"DY", {"D", "Y"}},
      {"HH:MI", {"HH", ":", "MI"}},
      {"YYY", {"YY", "Y"}},
      {"DDDD", {"DDD", "D"}},
      {"SYYYYY", {"SYYYY", "Y"}},
      {"HH2", {"HH2"}},
      {"年YYYY月", {"年", "YYYY", "月"}},
      {"~x", {"~x"}},
      {"", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(OracleDateFormatLex(r.fmt), r.want) << r.fmt;
}

TEST(OracleDateFormatLex, AWordStartCanCloseTheLiteralRun) {
  struct Row {
    std::string_view fmt;
    Tokens want;
  };
  const Row rows[] = {
      {"HH", {"H", "H"}},       {"HH12", {"H", "H12"}}, {"xMz", {"x", "Mz"}},
      {"DAY", {"D", "A", "Y"}}, {"FF3", {"FF", "3"}},   {"YYYY年MM", {"YYYY", "年", "MM"}},
  };
  for (const Row& r : rows) EXPECT_EQ(OracleDateFormatLex(r.fmt, true), r.want) << r.fmt;
}

TEST(OracleDateFormatLex, BytesThatAreNotUtf8StayLiteral) {
  // A lead byte at the end, a lead byte before ASCII, a stray continuation.
  const std::string fmt = std::string("MM\xE4") + "DD\xC3" + "Y\x80" + "\xE4\xB8";
  Tokens want = {"MM", "\xE4", "DD", "\xC3Y\x80\xE4\xB8"};
  EXPECT_EQ(OracleDateFormatLex(fmt), want);
  // The translation refuses the literal bytes, never reads past them.
  EXPECT_FALSE(TranslateDateToken("\xE4", false));
}

TEST(TranslateDateToken, RefusedWordsAndPunctuation) {
  struct Row {
    std::string_view token;
    bool timestamp;
    std::optional<std::string_view> want;
    bool parse = false;
  };
  const Row rows[] = {
      {"MON", false, "%b", true},
      {"MON", false, std::nullopt},
      {"YYYY", false, "%Y"},
      {"DDD", false, "%j"},
      {"FF", true, "%f"},
      {"FF", false, std::nullopt},
      {"D", false, std::nullopt},
      {"WW", true, std::nullopt},
      {"~", false, "~"},
      {"%", false, "%"},
      {"\"", false, "\""},
      {"HH", false, std::nullopt},
      {"999", false, std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(TranslateDateToken(r.token, r.timestamp, r.parse), r.want)
        << r.token << " " << r.timestamp << " " << r.parse;
  }
}

// The printed statement under flags 2049, or the error's text.
std::string ConvertForFunc(std::string_view target, const std::string& sql) {
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  if (parsed.err || parsed.stmts.empty()) return "PARSE";
  const common::convert::TargetRow& row = common::convert::TargetRowOf(target);
  common::convert::ConvertOutput r =
      StmtNodeOra2Mysql(arena, {.Target = &row, .TargetDialect = target}, parsed.stmts[0]);
  if (r.Err) return r.Err.Text();
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print,
                                 common::constant::ORACLE);
  if (Status st = r.Node->Restore(ctx); !st.ok()) return st.Text();
  return out;
}

TEST(Ora2MysqlFunctions, MegabyteFormatsAndPatternsConvert) {
  const std::string big(1 << 20, 'x');
  // A final backslash is kept.
  std::string got = ConvertForFunc("MYSQL", "SELECT REGEXP_LIKE(a, '" + big + "\\') FROM t");
  EXPECT_TRUE(got == "SELECT a REGEXP convert('" + big +
                         "\\\\' USING 'utf8mb4') COLLATE utf8mb4_bin FROM t")
      << got.substr(0, 200);
  const std::string dashes(1 << 20, '-');
  got = ConvertForFunc("MYSQL", "SELECT TO_CHAR(d, '" + dashes + "') FROM t");
  EXPECT_TRUE(got == "SELECT date_format(d, '" + dashes + "') FROM t") << got.substr(0, 200);
  got = ConvertForFunc("MYSQL", "SELECT TO_CHAR(d, 'YYYY" + big + "') FROM t");
  EXPECT_NE(got.find("不支持'x"), std::string::npos) << got.substr(0, 200);
}

// Calls the MySQL-family targets lack: copied, MariaDB rejects each one.
TEST(Ora2MysqlFunctions, CallsTheTargetsLackAreRefusedByName) {
  struct Row {
    const char* call;
    const char* name;
  } rows[] = {
      {"NCHR(65)", "NCHR"},
      {"NLS_CHARSET_ID('AL32UTF8')", "NLS_CHARSET_ID"},
      {"NLS_CHARSET_NAME(1)", "NLS_CHARSET_NAME"},
      {"SCN_TO_TIMESTAMP(1)", "SCN_TO_TIMESTAMP"},
      {"TO_BLOB(b)", "TO_BLOB"},
      {"TO_LOB(a)", "TO_LOB"},
      {"TO_TIMESTAMP_TZ(a, 'YYYY-MM-DD')", "TO_TIMESTAMP_TZ"},
      {"XMLELEMENT(\"e\", a)", "XMLELEMENT"},
  };
  for (const Row& r : rows) {
    const std::string got = ConvertForFunc("MYSQL", std::string("SELECT ") + r.call + " FROM t");
    EXPECT_NE(got.find(std::string("没有与 Oracle 函数 ") + r.name + " 含义相同"),
              std::string::npos)
        << r.call << ": " << got;
  }
}

// A column type converted for MYSQL and printed, or the error's text.
std::string ColumnType(uint8_t code, int64_t flen, int64_t decimal) {
  common::Arena arena;
  const common::convert::TargetRow& row = common::convert::TargetRowOf("MYSQL");
  FuncConverterVisitor v(arena, row, "MYSQL", 0);
  common::types::FieldType in(code);
  in.SetFlen(flen);
  in.SetDecimal(decimal);
  Result<common::types::FieldType*> out = ConvFieldType(v, &in);
  if (!out) return out.error().Text();
  std::string text;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &text, row.Print,
                                 common::constant::ORACLE);
  if (Status st = (*out)->Restore(ctx); !st.ok()) return st.Text();
  return text;
}

TEST(Ora2MysqlColumnTypes, OracleTypesBecomeMysqlTypes) {
  namespace db = common::dbbase;
  struct Row {
    uint8_t code;
    int64_t flen, decimal;
    std::string_view want;
  };
  const Row rows[] = {
      {db::TypeNumber, 10, 2, "decimal(10,2)"},
      {db::TypeNumber, -1, -1, "decimal(65,30)"},
      {db::TypeNumber, 10, 0, "decimal(10)"},
      {db::TypeNumber, -1, 2, "decimal(38,2)"},
      {db::TypeNumber, 5, 5, "decimal(5,5)"},
      {db::TypeNumber, 5, 6, "[BVQ00009]数据类型参数错误: 在number(p,s)中的s应该小于p"},
      {db::TypeNumber, 39, -1,
       "[BVQ00009]数据类型参数错误: 在 number(p,s) 中的 p 应该位于 [1,38] 之间"},
      {db::TypeNumber, 0, -1,
       "[BVQ00004]当前不支持此特性: 不支持这种小数位（scale）或精度（precision），建议：请检查数值"
       "类型的精度和小数位设置是否符合数据库规范，通常精度（precision）应大于等于小数位（scale），"
       "且两者均为非负整数."},
      {db::TypeNewDecimal, -1, -1, "decimal(38,0)"},
      {db::TypeFloat, -1, -1, "double"},
      {db::TypeFloat, 10, -1, "float(10)"},
      {db::TypeTimestamp, -1, 9, "datetime(6)"},
      {db::TypeTimestamp, -1, 3, "datetime(3)"},
      {db::TypeTimestampTimeZone, -1, -1, "timestamp(6)"},
      {db::TypeDate, -1, -1, "datetime"},
      {db::TypeVarchar2, 20, -1, "varchar(20)"},
      {db::TypeClob, -1, -1, "longtext"},
      {db::TypeRAW, -1, -1, "[BVQ00004]当前不支持此特性:  RAW TYPE SCALE IS [1,2000]"},
      {db::TypeChar, 256, -1,
       "[BVQ00009]数据类型参数错误: 在char(p)和nchar(p)中，p的取值范围是[0,255]"},
      {db::TypeROWID, -1, -1, "[BVQ00004]当前不支持此特性: 不支持转换数据类型： rowid"},
      {db::TypeTimestampWithLocalTimeZone, -1, -1,
       "[BVQ00004]当前不支持此特性: 在目标转换语句[MYSQL]中不支持带本地时区的TIMESTAMP！"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ColumnType(r.code, r.flen, r.decimal), r.want)
        << int(r.code) << " " << r.flen << " " << r.decimal;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2mysql::convert
