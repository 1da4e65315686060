/*
 * Checks how configuration text becomes settings: which lines are applied, passed over, warned
 * about or refused, and with what exact message. The string cases go through ParseText into a
 * fresh Config and read the outcome back with its getters; the ParseFile cases write real files to
 * a temporary directory and load them by path. Lines take effect one at a time as they are read,
 * so several tests look at the settings on both sides of a refused line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/config/config.h"

namespace quorin::common::config {
namespace {

// Every case starts from the table's defaults (Skip off, Schema "quorin"), so a differing value
// proves that the text was applied.
std::unique_ptr<Config> Fresh() { return std::move(*NewConfig()); }

Status ParseText(Config& cfg, const std::string& text) {
  std::istringstream in(text);
  return cfg.Parse(in);
}

TEST(Parse, EmptyAndCommentsKeepDefaults) {
  // The last text is non-ASCII white space that TrimSpace has to strip; otherwise the line would
  // count as an item without '=' and be refused.
  for (std::string text : {"", "\n\n", "# quorin.skip = on\n  \t\n   # x=y", "\xE3\x80\x80\n"}) {
    auto cfg = Fresh();
    ASSERT_TRUE(ParseText(*cfg, text).ok());
    EXPECT_FALSE(cfg->Skip());
    EXPECT_EQ(cfg->Schema(), "quorin");
  }
}

TEST(Parse, AppliesLinesAndStopsAtTheFirstRefusal) {
  auto cfg = Fresh();
  Status st = ParseText(*cfg,
                        "quorin.schema = s1\n"
                        "quorin.slowsql.length=+50\r\n"
                        "quorin.skip = TRUE\n"
                        "quorin.error.skip = on\n");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "invalid format, quorin.skip=TRUE is cannot convert to bool");
  EXPECT_EQ(cfg->Schema(), "s1");
  EXPECT_EQ(cfg->SlowsqlLength(), 50);
  EXPECT_FALSE(cfg->ErrorSkip());
}

TEST(Parse, LineRefusals) {
  // Messages are compared whole. The first case shows that '#' opens a comment only at the start
  // of a line: after a value it belongs to the value, so "1 # on" fails as a flag.
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"quorin.skip = 1 # on\n", "invalid format, quorin.skip=1 # on is cannot convert to bool"},
      {"  quorin.skip  \n", "invalid config item: quorin.skip"},
      {"quorin.log.maxSize = 0\n", "quorin.log.maxSize validator min(1) failed: value is 0"},
      {"quorin.log.maxDays=-3", "quorin.log.maxDays validator min(1) failed: value is -3"},
      {"quorin.print.logMemMinute=0",
       "quorin.print.logMemMinute validator min(1) failed: value is 0"},
      {"quorin.table.metadata.schedule.frequency=0",
       "quorin.table.metadata.schedule.frequency validator min(1) failed: value is 0"},
      {"quorin.notnull.behavior=3", "quorin.notnull.behavior validator in failed"},
      {"quorin.notnull.behavior=-1", "quorin.notnull.behavior validator in failed"},
      {"quorin.log.level=trace", "quorin.log.level validator in failed"},
      {"quorin.slowsql.length=", "invalid format, quorin.slowsql.length= is cannot convert to int"},
      {"quorin.typelen.scale=nchar,2",
       "quorin.typelen.scale validator in failed, invalid key nchar"},
  };
  for (const Case& c : cases) {
    auto cfg = Fresh();
    Status st = ParseText(*cfg, c.text);
    ASSERT_FALSE(st.ok()) << c.text;
    EXPECT_EQ(st.error().Text(), c.message);
  }
  // The check runs before the value is kept, so a refused 0 leaves the default of 300 in place.
  auto cfg = Fresh();
  EXPECT_FALSE(ParseText(*cfg, "quorin.log.maxSize = 0").ok());
  EXPECT_EQ(cfg->LogMaxSize(), 300);
}

TEST(Parse, ValuesAsWritten) {
  auto cfg = Fresh();
  // Only the first '=' splits key from value, so the SQL text keeps its own. An empty text value
  // replaces the default, and when a key is repeated the last line wins: quorin.remove.ignore ends
  // at 0.
  ASSERT_TRUE(ParseText(*cfg,
                        "quorin.global.replace.sql = select a=b, c = d from t \n"
                        "quorin.schema =\n"
                        "quorin.skip=on\n"
                        "quorin.log.path=/var/log/q#1\n"
                        "quorin.remove.ignore = 1\n"
                        "quorin.remove.ignore = 0\n"
                        "quorin.log.maxSize=5\n"
                        "quorin.go.gogc=50\n"
                        "quorin.lib.full-path=/opt/q\n")
                  .ok());
  EXPECT_EQ(cfg->GlobalReplaceSql(), "select a=b, c = d from t");
  EXPECT_EQ(cfg->Schema(), "");
  EXPECT_TRUE(cfg->Skip());
  EXPECT_EQ(cfg->LogPath(), "/var/log/q#1");
  EXPECT_FALSE(cfg->RemoveIgnore());
  EXPECT_EQ(cfg->LogMaxSize(), 5);
  EXPECT_EQ(*cfg->GetString("quorin.go.gogc"), "50");
  EXPECT_EQ(cfg->LibFullPath(), "/opt/q");
}

TEST(Parse, UnknownKeysWarnAndGoOn) {
  auto cfg = Fresh();
  testing::internal::CaptureStderr();
  Status st = ParseText(*cfg,
                        "\xEF\xBB\xBFquorin.skip = on\n"
                        "  quorin.unknown = 1 \n"
                        "internal.sql.nocache.flag = 1\n"
                        "internel.metadata.default.schema.name = s\n"
                        "quorin.error.skip = on\n");
  // The capture ends before the first ASSERT, which would otherwise return early and leave stderr
  // redirected for later tests.
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(st.ok()) << st.Text();
  // Two warnings for four odd lines: the internal keys are passed over silently and keep their
  // defaults. The byte order mark becomes part of the first key, which makes it unknown, so Skip
  // stays off.
  EXPECT_EQ(err,
            "warn: unsupported config item: \xEF\xBB\xBFquorin.skip = on\n"
            "warn: unsupported config item: quorin.unknown = 1\n");
  EXPECT_FALSE(cfg->Skip());
  EXPECT_TRUE(cfg->ErrorSkip());
  EXPECT_FALSE(cfg->InternalSqlNocacheFlag());
  EXPECT_EQ(cfg->InternelMetadataDefaultSchemaName(), "");
}

// Parsing writes only the keys it meets and never resets to defaults first, so a value set at run
// time survives a reload that does not mention it.
TEST(Parse, ReloadKeepsKeysTheTextDoesNotName) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetSkip(true).ok());
  ASSERT_TRUE(ParseText(*cfg, "quorin.schema=s2\n").ok());
  EXPECT_TRUE(cfg->Skip());
  EXPECT_EQ(cfg->Schema(), "s2");
}

TEST(Parse, LineLimit) {
  const std::string prefix = "quorin.schema=";
  // 65,536 bytes with the line end are accepted.
  {
    auto cfg = Fresh();
    // The prefix has 14 bytes, so 65,521 bytes of value plus "\n" make exactly 65,536. The line
    // also spans eight fills of the reader's 8,192-byte buffer, which tests the joining of pieces.
    std::string value(65535 - prefix.size(), 'x');
    ASSERT_TRUE(ParseText(*cfg, prefix + value + "\nquorin.skip=on\n").ok());
    EXPECT_EQ(cfg->Schema(), value);
    EXPECT_TRUE(cfg->Skip());
  }
  // One more byte stops the reading with an error; earlier lines stay applied.
  {
    auto cfg = Fresh();
    // Here prefix and value already take 65,536 bytes and the "\n" is the one too many. The
    // refused line is not applied even in part, so Schema keeps its default.
    std::string value(65536 - prefix.size(), 'x');
    Status st = ParseText(*cfg, "quorin.error.skip=on\n" + prefix + value + "\nquorin.skip=on\n");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().Text(), "config line 2 is longer than 65536 bytes");
    EXPECT_TRUE(cfg->ErrorSkip());
    EXPECT_FALSE(cfg->Skip());
    EXPECT_EQ(cfg->Schema(), "quorin");
  }
  // A last line without its line end may use all 65,536 bytes.
  {
    auto cfg = Fresh();
    std::string value(65536 - prefix.size(), 'y');
    ASSERT_TRUE(ParseText(*cfg, prefix + value).ok());
    EXPECT_EQ(cfg->Schema(), value);
  }
}

// The process id in the directory name keeps test processes running at the same time apart.
// TearDown also runs after a failed assertion, so nothing is left behind.
class ParseFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quorin_config_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ParseFile, ReadsTheFile) {
  std::string path = (dir_ / "quorin.conf").string();
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the parser opens the file.
  std::ofstream(path) << "quorin.skip = on\nquorin.log.level = info";
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->ParseFromFile(path).ok());
  EXPECT_TRUE(cfg->Skip());
  EXPECT_EQ(cfg->LogLevel(), "info");
}

// Files that are missing, not regular, links or too large are refused
// without blocking and leave the settings alone.
TEST_F(ParseFile, RefusesWhatIsNotASmallRegularFile) {
  const std::string target = (dir_ / "target.conf").string();
  // The link's target holds a valid setting, so following the link would turn Skip on and fail the
  // last check of the loop.
  std::ofstream(target) << "quorin.skip = on\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string error;  // after "open <path>: " or "read <path>: "
  };
  const Case cases[] = {
      {"missing.conf", [](const std::string&) {}, "No such file or directory"},
      {"dir.conf", [](const std::string& p) { std::filesystem::create_directory(p); },
       "not a regular file"},
      {"fifo.conf", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"link.conf", [&](const std::string& p) { std::filesystem::create_symlink(target, p); },
       "is a symbolic link"},
      {"big.conf",
       [](const std::string& p) {
         // The valid first line pushes the file 17 bytes over the limit; a reader that cut the
         // file short instead of refusing it would turn Skip on.
         std::ofstream(p) << "quorin.skip = on\n" << std::string(kMaxConfFileBytes, '#');
       },
       "larger than " + std::to_string(kMaxConfFileBytes) + " bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir_ / c.name).string();
    c.make(path);
    auto cfg = Fresh();
    // Nothing ever writes to the fifo, so an ordinary blocking open for reading would hang here.
    Status st = cfg->ParseFromFile(path);
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.error().Text() == "open " + path + ": " + c.error ||
                st.error().Text() == "read " + path + ": " + c.error)
        << st.error().Text();
    EXPECT_FALSE(cfg->Skip());
  }
}

}  // namespace
}  // namespace quorin::common::config
