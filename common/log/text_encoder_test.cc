/*
 * Compares encoded lines with their expected text, mostly byte for byte. The helper entry supplies
 * a fixed time, zone and caller, so the start of each line is known; encode runs the encoder on
 * it, and fieldsOf strips that start and the newline to leave just the field brackets. Small
 * marshaler, formatter and error types stand behind the fields that refer to objects. Further
 * tests cover namespaces, context fields, stacks, time rounding and reuse of the output buffer.
 */
#include "common/log/text_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/errors/errors.h"

namespace quorin::common::log {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2025-03-14 09:26:53.123 at +08:00.
const system_clock::time_point kTime =
    sys_days(year(2025) / 3 / 14) + 1h + 26min + 53s + 123ms + 999us;
constexpr int32_t kEast8 = 8 * 3600;
// The time is 01:26:53.123999 UTC, so this text also shows the shift by eight hours and that the
// last 999 microseconds are cut off, not rounded up.
constexpr std::string_view kPrefix = "[2025/03/14 09:26:53.123 +08:00] [INFO] [a.cc:1]";

Entry entry(std::string_view msg) {
  Entry e;
  e.level = Level::Info;
  e.time = kTime;
  e.utcOffset = kEast8;
  e.callerDefined = true;
  e.callerFile = "/src/a.cc";
  e.callerLine = 1;
  e.message = msg;
  return e;
}

std::string encode(const Entry& e, std::initializer_list<Field> fields = {},
                   const textEncoder& enc = textEncoder()) {
  // The span refers to the list's own array, which lives until the call is over.
  return enc.EncodeEntry(e, {fields.begin(), fields.size()});
}

// The part of the line after the prefix, without the line ending.
std::string fieldsOf(std::initializer_list<Field> fields, const textEncoder& enc = textEncoder()) {
  // An empty message has no bracket, so the fields come directly after the prefix.
  std::string line = encode(entry(""), fields, enc);
  EXPECT_TRUE(line.starts_with(kPrefix)) << line;
  EXPECT_TRUE(line.ends_with("\n")) << line;
  // Drops one byte more for the newline but keeps the leading space, which is why expected values
  // start with " [".
  return line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1);
}

// An error whose plain and verbose texts are set separately, so a test can choose whether they
// match and thus whether a second bracket appears.
class TextError : public ErrorBase {
 public:
  TextError(std::string text, std::string verbose)
      : text_(std::move(text)), verbose_(std::move(verbose)) {}
  std::string Text() const override { return text_; }
  void AppendVerbose(std::string& out) const override { out.append(verbose_); }

 private:
  std::string text_, verbose_;
};

quorin::Error textError(std::string text, std::string verbose) {
  return quorin::Error(std::make_shared<TextError>(std::move(text), std::move(verbose)));
}

TEST(TextEncoder, ExampleLineByteForByte) {
  Entry e = entry("parser warning");
  e.level = Level::Warn;
  e.callerFile = "/build/quorin/parser.src";
  e.callerLine = 88;
  // Both texts are equal, so the line has no errorVerbose part.
  const quorin::Error bad = textError("bad", "bad");
  EXPECT_EQ(encode(e, {String("sql", "select pg_is_in_recovery()"), Err(bad)}),
            "[2025/03/14 09:26:53.123 +08:00] [WARN] [parser.src:88] [\"parser warning\"] "
            "[sql=\"select pg_is_in_recovery()\"] [error=bad]\n");
}

// Covers which bytes bring quotes and which are only escaped. DEL and a trailing ":" pass through
// bare, and a replaced invalid byte brings no quotes. The literal with \xff is split because a
// following "b" would be read as part of the hex escape.
TEST(TextEncoder, MessageQuotingAndEscapes) {
  struct Case {
    std::string msg;
    std::string part;  // what follows the caller part
  } cases[] = {
      {"", ""},
      {"abc中文123", " [abc中文123]"},
      {"a b", " [\"a b\"]"},
      {"a=b", " [\"a=b\"]"},
      {"函数[Foo]执行错误", " [\"函数[Foo]执行错误\"]"},
      {"a\nb", " [\"a\\nb\"]"},
      {"a\rb\tc", " [\"a\\rb\\tc\"]"},
      {"a\\b", " [\"a\\\\b\"]"},
      {"say\"hi\"", " [\"say\\\"hi\\\"\"]"},
      {"x\x01y", " [\"x\\u0001y\"]"},
      {"x\x1fy", " [\"x\\u001fy\"]"},
      {"x\x7fy", " [x\x7fy]"},
      {"a\xff"
       "b",
       " [a\\ufffdb]"},
      {"\xe4\xb8", " [\\ufffd\\ufffd]"},
      {"\xed\xa0\x80", " [\\ufffd\\ufffd\\ufffd]"},  // a surrogate is invalid
      {"a]", " [\"a]\"]"},
      {"ends:", " [ends:]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(entry(c.msg)), std::string(kPrefix) + c.part + "\n") << c.msg;
  }
}

struct Strings : ArrayMarshaler {
  std::vector<std::string> items;
  // When set, the failure comes after all items were appended, which shows that partial output is
  // kept.
  bool failAfter = false;
  quorin::Status MarshalLogArray(textEncoder& enc) const override {
    for (const auto& s : items) enc.AppendString(s);
    if (failAfter) return errors::New("boom");
    return {};
  }
};

// The second value holds a space, so its quotes inside the object must be escaped once more in the
// line.
struct Pairs : ObjectMarshaler {
  quorin::Status MarshalLogObject(textEncoder& enc) const override {
    enc.AddInt64("a", 1);
    enc.AddString("b", "x y");
    return {};
  }
};

// Its text has braces, which do not call for quotes.
struct Named : strfmt::Formattable {
  void FormatValue(std::string& out, const strfmt::Spec&) const override { out.append("Named{1}"); }
};

TEST(TextEncoder, FieldKinds) {
  // The fields only point to these objects, so they are named locals that outlive the table; the
  // double braces make a JSON object with one member.
  const nlohmann::json reflected = {{"a", "<b>&"}};
  const nlohmann::json twelve = 12;
  Strings arr;
  arr.items = {"x", "y z"};
  Strings failing;
  failing.items = {"x"};
  failing.failAfter = true;
  Pairs obj;
  Named named;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Field f;
    std::string want;
  } cases[] = {
      {String("key", ""), " [key=]"},
      {Skip(), " []"},
      {String("a b", "v"), " [\"a b\"=v]"},
      {ByteString("k", "a\x01"), " [k=\"a\\u0001\"]"},
      {Binary("b", "\x01\x02"), " [b=\"AQI=\"]"},
      {Binary("b", "abc"), " [b=YWJj]"},
      {Bool("t", true), " [t=true]"},
      {Int64("i", -5), " [i=-5]"},
      {Uint64("u", std::numeric_limits<uint64_t>::max()), " [u=18446744073709551615]"},
      {Float64("f", 1e21), " [f=1000000000000000000000]"},
      {Float64("f", 0.1), " [f=0.1]"},
      {Float64("f", -2.5), " [f=-2.5]"},
      {Float64("f", std::nan("")), " [f=NaN]"},
      {Float64("f", inf), " [f=+Inf]"},
      {Float64("f", -inf), " [f=-Inf]"},
      {Float32("f", 0.1f), " [f=0.1]"},
      {Complex128("c", {1, -2}), " [c=1+-2i]"},
      {Complex64("c", {0.1f, 3}), " [c=0.1+3i]"},
      {Duration("d", 1h + 2min + 3500ms), " [d=1h2m3.5s]"},
      {Duration("d", 1500ms), " [d=1.5s]"},
      {Duration("d", 1500us), " [d=1.5ms]"},
      {Duration("d", 1500ns), " [d=1.5µs]"},
      {Duration("d", 999ns), " [d=999ns]"},
      {Duration("d", 0ns), " [d=0s]"},
      {Duration("d", -90s), " [d=-1m30s]"},
      {TimeWithOffset("t", kTime, kEast8), " [t=2025/03/14 09:26:53.123 +08:00]"},
      {TimeWithOffset("t", kTime, -(5 * 3600 + 1800)), " [t=2025/03/13 19:56:53.123 -05:30]"},
      {TimeWithOffset("t", kTime, 0), " [t=2025/03/14 01:26:53.123 +00:00]"},
      {Reflect("r", reflected), " [r=\"{\\\"a\\\":\\\"\\\\u003cb\\\\u003e\\\\u0026\\\"}\"]"},
      {Reflect("n", twelve), " [n=12]"},
      {Array("arr", arr), " [arr=\"[x,\\\"y z\\\"]\"]"},
      {Array("arr", failing), " [arr=\"[x]\",arrError=boom]"},
      {Object("obj", obj), " [obj=\"{a=1,b=\\\"x y\\\"}\"]"},
      {Stringer("s", named), " [s=Named{1}]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fieldsOf({c.f}), c.want) << c.want;
  }
}

TEST(TextEncoder, NamespaceClosesAtLineEnd) {
  // Both braces come together after the last bracket, with no space, whichever field opened them.
  EXPECT_EQ(fieldsOf({Namespace("ns"), Int64("a", 1), Namespace("in"), Int64("b", 2)}),
            " [ns={] [a=1] [in={] [b=2]}}");
}

TEST(TextEncoder, ErrorFields) {
  // A verbose text that differs gets its own bracket, escaped on one line.
  EXPECT_EQ(fieldsOf({Err(textError("x", "x\nf\n\t/a/b.cc:1"))}),
            " [error=x] [errorVerbose=\"x\\nf\\n\\t/a/b.cc:1\"]");
  // Same verbose text, no error, or verbose off: one bracket or an empty one.
  EXPECT_EQ(fieldsOf({NamedError("cause", textError("a b", "a b"))}), " [cause=\"a b\"]");
  // An empty error still takes up a bracket, but with no key in it.
  EXPECT_EQ(fieldsOf({Err(quorin::Error())}), " []");
  // With verbose text switched off, the differing second text is not written.
  EXPECT_EQ(fieldsOf({Err(textError("x", "x\nf"))}, NewTextEncoder(true)), " [error=x]");
  // A stack-carrying error shows its recorded frames.
  const std::string v = fieldsOf({Err(errors::New("boom"))});
  // The frames depend on the build, so only the start of the text and the name of this source file
  // are checked.
  EXPECT_TRUE(v.starts_with(" [error=boom] [errorVerbose=\"boom\\n")) << v;
  EXPECT_NE(v.find("text_encoder_test.cc:"), std::string::npos) << v;
}

TEST(TextEncoder, StackPartEndsTheLine) {
  Entry e = entry("m");
  e.level = Level::Error;
  // Newlines and tabs in the stack must come out as \n and \t escapes, or the entry would spread
  // over several lines.
  e.stack = "f()\n\t/src/a.cc:1\ng()\n\t/src/b.cc:2";
  EXPECT_EQ(encode(e, {Int64("n", 1)}),
            "[2025/03/14 09:26:53.123 +08:00] [ERROR] [a.cc:1] [m] [n=1] "
            "[stack=\"f()\\n\\t/src/a.cc:1\\ng()\\n\\t/src/b.cc:2\"]\n");
}

TEST(TextEncoder, ContextFieldsFollowTheMessage) {
  textEncoder core;
  // The clone gets the context while the encoder it came from stays empty.
  textEncoder withCtx = core.Clone();
  const Field ctx[] = {String("conn", "7")};
  withCtx.addFields(ctx);
  EXPECT_EQ(encode(entry("m"), {Int64("n", 1)}, withCtx),
            std::string(kPrefix) + " [m] [conn=7] [n=1]\n");
  // The context encoder is only read.
  EXPECT_EQ(withCtx.buf(), "[conn=7]");
}

TEST(TextEncoder, CallerAndLevel) {
  // The directories are cut off, and the space and "+" in the name are dropped.
  EXPECT_EQ(getCallerString("/x/y/my file+x.cc", 7), "myfilex.cc:7");
  EXPECT_EQ(getCallerString("plain_name-1.cc", 12), "plain_name-1.cc:12");
  Entry e = entry("");
  // With neither caller nor message, the line ends after the level.
  e.callerDefined = false;
  e.level = Level::Debug;
  EXPECT_EQ(encode(e), "[2025/03/14 09:26:53.123 +08:00] [DEBUG]\n");
  EXPECT_EQ(LevelName(Level::Warn), "WARN");
  EXPECT_EQ(LevelName(Level::Error), "ERROR");
}

TEST(TextEncoder, LineTimeTruncatesAndCrossesDays) {
  std::string s;
  // One hour east moves this moment into the next day, month and year, while the last 999
  // microseconds are cut off.
  DefaultTimeEncoder(s, sys_days(year(1999) / 12 / 31) + 23h + 59min + 59s + 999999us, 3600);
  EXPECT_EQ(s, "2000/01/01 00:59:59.999 +01:00");
  s.clear();
  // A negative time must borrow from the day before: -1 ms is the last millisecond of 1969.
  DefaultTimeEncoder(s, sys_days(year(1970) / 1 / 1) - 1ms, 0);
  EXPECT_EQ(s, "1969/12/31 23:59:59.999 +00:00");
}

TEST(TextEncoder, BufferIsReused) {
  std::string buf;
  // Far more than the line needs, so the buffer does not have to grow and the same address must
  // come back.
  buf.reserve(4096);
  const char* data = buf.data();
  buf = textEncoder().EncodeEntry(entry("m"), {}, std::move(buf));
  EXPECT_EQ(buf.data(), data);
  EXPECT_EQ(buf, std::string(kPrefix) + " [m]\n");
}

}  // namespace
}  // namespace quorin::common::log
