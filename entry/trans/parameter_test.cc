/*
 * Pins the exact text of requests, answers, the JSON form and the formatted records. Decode reads
 * two characters of source code, two of target code and one of mode, then an eight-character
 * length with the source SQL, another with the business SQL, and takes the rest as the handle.
 * Encode lays out its answer in a similar way, with padded numbers before escaped texts. Most
 * expected values are whole literals, so a changed width or field order shows up as a failure.
 * Details of refused requests also pass through FormatErrorResult and Encode, which joins the two
 * directions.
 */
#include "entry/trans/parameter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "common/constant/sql_state.h"
#include "common/strfmt/strfmt.h"

namespace quorin::entry::trans {
namespace {

namespace constant = common::constant;
using common::strfmt::Sprintf;

// A blank becomes "+" and a literal "+" becomes "%2B", so the two stay distinct on the way back.
// Hexadecimal digits are written in upper case but read in either case.
TEST(QueryEscape, Texts) {
  EXPECT_EQ(QueryEscape("a+b 'x'(*)!~"), "a%2Bb+%27x%27%28%2A%29%21~");
  EXPECT_EQ(QueryEscape("中"), "%E4%B8%AD");
  EXPECT_EQ(QueryEscape("A-z_0.9%\n"), "A-z_0.9%25%0A");
  EXPECT_EQ(QueryUnescape("a%2Bb+%27x%27%28%2A%29%21~"), "a+b 'x'(*)!~");
  EXPECT_EQ(QueryUnescape("%e4%b8%ad%E4%B8%AD"), "中中");
  // One broken escape empties the whole text, even the good prefix of "ok%4g". In "%%41" the first
  // "%" is followed by "%4", which is not two hexadecimal digits.
  for (const char* bad : {"%G1", "x%", "x%4", "ok%4g", "%%41"}) {
    EXPECT_EQ(QueryUnescape(bad), "") << bad;
  }
  std::string all;
  // All 256 byte values, including zero and bytes that are not valid UTF-8 on their own, must
  // survive the round trip.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(QueryUnescape(QueryEscape(all)), all);
}

TEST(PaddingLeft, Widths) {
  EXPECT_EQ(PaddingLeft(5, 2), " 5");
  EXPECT_EQ(PaddingLeft(123, 2), "123");
  EXPECT_EQ(PaddingLeft(0, 8), "       0");
  // The sign is not counted in the padding: -1 is below 10 and gets one blank just as 5 does, so
  // the result is three characters wide.
  EXPECT_EQ(PaddingLeft(-1, 2), " -1");
  // A negative number is below each of 10^1 to 10^7, so it gets all seven blanks whatever its
  // length, here 13 characters in total.
  EXPECT_EQ(PaddingLeft(-12345, 8), "       -12345");
  EXPECT_EQ(PaddingLeft(12345678, 8), "12345678");
  // The number has 19 digits, so just 10^19 to 10^24 add a blank, six in all. Those powers exceed
  // the int64_t range, so the comparison has to hold beyond it.
  EXPECT_EQ(PaddingLeft(INT64_MAX, 25), std::string(6, ' ') + "9223372036854775807");
}

// A text request from its pieces.
std::string Request(std::string_view codes, std::string_view srcLen, std::string_view src,
                    std::string_view bizLen, std::string_view biz, std::string_view rest) {
  // The lengths are passed as text and not computed from the pieces, so a case can give an
  // unreadable one or leave a field out.
  return std::string(codes) + std::string(srcLen) + std::string(src) + std::string(bizLen) +
         std::string(biz) + std::string(rest);
}

TEST(Decode, ExampleRequest) {
  VariableParameter p;
  // Splits as "11", " 3", "0", "      18", 18 bytes of SQL, then "       0" for an empty business
  // SQL. Nothing follows, so the handle stays 0.
  ASSERT_TRUE(p.Decode("11 30      18select+1+from+dual       0").ok());
  EXPECT_EQ(p.SourceDialect, "ORACLE");
  EXPECT_EQ(p.SourceDialectCode, 11);
  EXPECT_EQ(p.TargetDialect, "BREVANE_POSTGRESQL");
  EXPECT_EQ(p.TargetDialectCode, 3);
  EXPECT_EQ(p.Mode, 0);
  EXPECT_EQ(p.SourceSql, "select 1 from dual");
  EXPECT_EQ(p.bizSql, "");
  EXPECT_EQ(p.DbTxHandler, 0u);
}

// Requests that are accepted although some fields cannot be read. Code 99 leaves both the source
// name and its code unset, mode "x" stays 0, and the undecodable "%G1" gives an empty SQL. The
// handle is decimal, so "0123" is 123, while a trailing blank or a value of 2^64 leaves it 0.
TEST(Decode, Fields) {
  struct Case {
    std::string text;
    std::string sql, biz, source;
    int64_t sourceCode, mode;
    uint64_t handle;
  } cases[] = {
      {"11 30       0       0", "", "", "ORACLE", 11, 0, 0},
      {Request("11 52", "00000018", "select+1+from+dual", "       3", "a+b", "123"),
       "select 1 from dual", "a b", "ORACLE", 11, 2, 123},
      {Request("1105x", "      18", "select+1+from+dual", "       0", "", ""), "select 1 from dual",
       "", "ORACLE", 11, 0, 0},
      {Request("+5 3x", "+0000018", "select+1+from+dual", "       0", "", "0123"),
       "select 1 from dual", "", "MYSQL", 5, 0, 123},
      {Request("99 30", "       1", "x", "       0", "", "0123 "), "x", "", "", 0, 0, 0},
      {Request("-1 30", "       3", "%G1", "       0", "", "18446744073709551615"), "", "", "", 0,
       0, UINT64_MAX},
      {Request("1 249", "       0", "", "       0", "", ""), "", "", "BREVANE_MYSQL", 1, 9, 0},
      {Request(" 5 30", "       0", "", "       0", "", "18446744073709551616"), "", "", "MYSQL", 5,
       0, 0},
      // A source length that is no number leaves the position at the field,
      // which is then read as the business length.
      {Request("11 30", "abcdefgh", "", "", "", ""), "", "", "ORACLE", 11, 0, 0},
      {Request("11 30", "      1x", "", "", "", ""), "", "", "ORACLE", 11, 0, 0},
  };
  for (const Case& c : cases) {
    VariableParameter p;
    Status st = p.Decode(c.text);
    ASSERT_TRUE(st.ok()) << c.text << ": " << st.Text();
    EXPECT_EQ(p.SourceSql, c.sql) << c.text;
    EXPECT_EQ(p.bizSql, c.biz) << c.text;
    EXPECT_EQ(p.SourceDialect, c.source) << c.text;
    EXPECT_EQ(p.SourceDialectCode, c.sourceCode) << c.text;
    EXPECT_EQ(p.Mode, c.mode) << c.text;
    EXPECT_EQ(p.DbTxHandler, c.handle) << c.text;
  }
}

// Faults in the structure are refused, unlike unreadable field values. The 13-byte minimum is 2 +
// 2 + 1 + 8, the head up to the end of the source length. In the last case just eight digits are
// read as the length, 92233720, and 24 - 13 = 11 bytes remain.
TEST(Decode, MalformedRequestsAnswerInvalidParameter) {
  struct Case {
    std::string text;
    std::string detail;
  } cases[] = {
      {"11 30      1", "请求报文长度为12字节，不足13字节"},
      {"11 30       0", "缺少业务SQL长度字段，第13字节起只剩0字节"},
      {"11 30      18select+1+fr", "源SQL长度[18]超出请求报文剩余的11字节"},
      {"11 30      -1       0", "源SQL长度[-1]为负数"},
      {"11 30      18select+1+from+dual", "缺少业务SQL长度字段，第31字节起只剩0字节"},
      {"11 30       1x      ", "缺少业务SQL长度字段，第14字节起只剩6字节"},
      {"11 30       0       5abc", "业务SQL长度[5]超出请求报文剩余的3字节"},
      {"11 30       0      -5abc", "业务SQL长度[-5]为负数"},
      {"11 309223372036854775807", "源SQL长度[92233720]超出请求报文剩余的11字节"},
  };
  for (const Case& c : cases) {
    VariableParameter p;
    Status st = p.Decode(c.text);
    ASSERT_FALSE(st.ok()) << c.text;
    // Offsets in the details count from zero: after 13 bytes of head and 18 of SQL, the business
    // length is expected at byte 31.
    EXPECT_EQ(st.Text(), c.detail) << c.text;
    ReturnParameter answer = FormatErrorResult(constant::InvalidParameterError.State,
                                               constant::InvalidParameterError.Message, st.Text());
    EXPECT_EQ(answer.Message, "输入参数错误 [" + c.detail + "]");
    EXPECT_TRUE(answer.Encode().starts_with(" 8BVQ00005       0"));
  }
}

TEST(Encode, ExampleAnswer) {
  ReturnParameter r;
  r.State = "00000";
  r.TargetSql = "select 1 from dual";
  r.Message = "SUCCESS";
  // Reads as state length " 5" and state, SQL length 18 and SQL, message length 7 and message, two
  // two-wide numbers, two empty eight-wide texts and the type length " 0". With no bind variables,
  // nothing follows.
  EXPECT_EQ(r.Encode(), " 500000      18select+1+from+dual       7SUCCESS 0 0       0       0 0");
}

// A field whose escaped length needs more than its 8 digits is refused
// whole, never cut: the longest that fits is still answered. ("\n" escapes
// as "%0A".)
TEST(Encode, OverlongFieldIsRefused) {
  ReturnParameter r;
  r.State = "00000";
  // Each newline escapes to three bytes, so this gives 99,999,999, the largest length eight digits
  // can hold.
  r.TargetSql.assign(33'333'333, '\n');
  const std::string fits = r.Encode();
  EXPECT_TRUE(fits.starts_with(" 50000099999999%0A")) << fits.substr(0, 40);
  for (std::string* field : {&r.TargetSql, &r.Message, &r.Before, &r.After}) {
    // One newline more gives 100,000,002 escaped bytes, which needs nine digits.
    field->assign(33'333'334, '\n');
    const std::string refused = r.Encode();
    EXPECT_TRUE(refused.starts_with(" 8BVQ00004       0")) << refused.substr(0, 40);
    EXPECT_EQ(refused.find("%0A"), std::string::npos);
    // Emptied so that the next round has just one overlong field and proves that this field alone
    // causes the refusal.
    field->clear();
  }
}

TEST(Encode, Pieces) {
  ReturnParameter r = FormatErrorResult("BVQ00005", "输入参数错误 [%s]", "x y");
  EXPECT_EQ(r.Message, "输入参数错误 [x y]");
  std::string escapedMessage = QueryEscape(r.Message);
  // The length counts the escaped bytes, not those of the message itself.
  EXPECT_EQ(r.Encode(), " 8BVQ00005       0" + PaddingLeft(escapedMessage.size(), 8) +
                            escapedMessage + " 0 0       0       0 0");

  ReturnParameter b;
  b.State = "00000";
  b.AutoIncrementColumnIndex = -1;
  b.ColumnCountSum = 12;
  b.Before = "a";
  b.After = "b c";
  b.SqlType = "SELECT";
  const int64_t order[] = {2, 1};
  b.AppendBindVariableOrder(order);
  // The column index comes before the column count: " -1" takes three characters, then "12"
  // follows. The bind order is written as the length of its joined text, 3, and then "2,1".
  EXPECT_EQ(b.Encode(), " 500000       0       0 -112       1a       3b+c 6SELECT       32,1");
  // A second call adds to the list and does not replace it.
  b.AppendBindVariableOrder(order);
  EXPECT_EQ(b.BindVariableOrder, (std::vector<int64_t>{2, 1, 2, 1}));
}

TEST(FormatErrorResult, TemplateWithoutPlaceholder) {
  ReturnParameter r = FormatErrorResult("BVQ00002", "转换失败", "x");
  EXPECT_EQ(r.State, "BVQ00002");
  EXPECT_EQ(r.Message, "转换失败 [x]");
  EXPECT_EQ(r.TargetSql, "");
  EXPECT_TRUE(r.BindVariableOrder.empty());
}

TEST(ReturnParameterJson, ExactText) {
  ReturnParameter r;
  r.TargetSql = "a<b";
  r.State = "00000";
  r.Message = "SUCCESS";
  // An empty bind order is written as null, not as an empty array.
  EXPECT_EQ(returnParameterJson(r),
            "{\"targetSql\":\"a\\u003cb\",\"state\":\"00000\",\"message\":\"SUCCESS\","
            "\"before\":\"\",\"after\":\"\",\"columnCountSum\":0,\"autoIncrementColumnIndex\":0,"
            "\"bindVariableOrder\":null,\"sqlType\":\"\",\"dontCache\":false}");
  // Each byte of an invalid or cut-off sequence becomes its own replacement character: FF, E4 and
  // B8 give three. The byte 7F passes through unescaped, while the two line separators U+2028 and
  // U+2029 are escaped.
  r.TargetSql = "\"\\\b\f\n\r\t\x01\x1f<>&\x7f中\xE2\x80\xA8\xE2\x80\xA9\xFF\xE4\xB8";
  r.BindVariableOrder = {2, -1};
  r.DontCache = true;
  r.ColumnCountSum = -3;
  std::string json = returnParameterJson(r);
  EXPECT_TRUE(json.starts_with(
      "{\"targetSql\":\"\\\"\\\\\\b\\f\\n\\r\\t\\u0001\\u001f\\u003c\\u003e\\u0026\x7f中"
      "\\u2028\\u2029\\ufffd\\ufffd\\ufffd\","))
      << json;
  EXPECT_TRUE(json.ends_with(
      "\"columnCountSum\":-3,\"autoIncrementColumnIndex\":0,\"bindVariableOrder\":[2,-1],"
      "\"sqlType\":\"\",\"dontCache\":true}"))
      << json;
}

// A JSON reader gets back every valid UTF-8 text as written.
TEST(ReturnParameterJson, ReadsBack) {
  ReturnParameter r;
  r.Message = "输入参数错误 [\"x\" <y> & \\z\x01\t]";
  // Covers the ASCII characters from 1 up, among them the controls, the quote and the backslash; a
  // four-byte character and a line separator follow.
  for (int b = 1; b < 128; ++b) r.TargetSql.push_back(static_cast<char>(b));
  r.TargetSql += "\xF0\x9F\x98\x80\xE2\x80\xA8";
  auto j = nlohmann::json::parse(returnParameterJson(r));
  EXPECT_EQ(j["message"].get<std::string>(), r.Message);
  EXPECT_EQ(j["targetSql"].get<std::string>(), r.TargetSql);
  EXPECT_TRUE(j["bindVariableOrder"].is_null());
}

TEST(Records, FormatWithFieldNames) {
  VariableParameter p;
  p.SourceSql = "select 1";
  p.SourceDialect = "ORACLE";
  p.SourceDialectCode = 11;
  p.bizSql = "b";
  p.DbTxHandler = 7;
  // MessageUnread and DialectNamesOfCodes must not show up: the text ends at DbTxHandler.
  EXPECT_EQ(Sprintf("入参是[VariableParameter:%+v]", p),
            "入参是[VariableParameter:{SourceSql:select 1 SourceDialect:ORACLE TargetDialect: "
            "SourceDialectCode:11 TargetDialectCode:0 RestoreFmt:0 ReturnSourceSql:false DbName: "
            "SqlParameters: IsPrecompiled:0 IsC:0 CurrentTraceId: AppName: FunctionId: "
            "SqlSequence:0 Mode:0 TargetDatabaseVersion:0 bizSql:b DbTxHandler:7}]");
  // Without names an empty text leaves just its separators, hence the runs of blanks.
  EXPECT_EQ(Sprintf("%v", p), "{select 1 ORACLE  11 0 0 false   0 0    0 0 0 b 7}");
  EXPECT_EQ(Sprintf("%T", p), "trans.VariableParameter");

  ReturnParameter r;
  r.State = "00000";
  r.BindVariableOrder = {2, 1};
  EXPECT_EQ(Sprintf("%+v", r),
            "{TargetSql: State:00000 Message: Before: After: ColumnCountSum:0 "
            "AutoIncrementColumnIndex:0 BindVariableOrder:[2 1] SqlType: DontCache:false}");
}

}  // namespace
}  // namespace quorin::entry::trans
