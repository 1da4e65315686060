/*
 * Drives start-up from an option string to a loaded configuration, then the fallback SQL map that
 * is read from JSON files in the same directory. The start-up tests replace environment, working
 * directory and install path through static fields, which a test must set before it calls Run. Log
 * lines go to a memory sink and standard error to a file, so that a test can compare both with the
 * returned error. The configuration, the derived maps and the fallback map outlive a single test,
 * which is why the fixtures reset what they touch.
 */
#include "entry/trans/init.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/config/global_config.h"
#include "common/derived_maps.h"
#include "common/session.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

using common::log::Level;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using testutil::CaptureLog;
using testutil::StderrCapture;
using testutil::TempDir;

// Only the first '=' splits a piece, so "k=a=b" gives k the value "a=b". A piece without '=' is
// dropped, while "=v" is kept under an empty key. When a key repeats, the last value wins.
TEST(ParseOptions, Pieces) {
  EXPECT_THAT(parseOptions(" quorin_conf_dir =  /a b/c ;x"),
              ElementsAre(Pair("quorin_conf_dir", "/a b/c")));
  EXPECT_THAT(parseOptions("k=a=b;;=v;k2="),
              ElementsAre(Pair("", "v"), Pair("k", "a=b"), Pair("k2", "")));
  EXPECT_THAT(parseOptions("k=1;k=2"), ElementsAre(Pair("k", "2")));
  EXPECT_TRUE(parseOptions("").empty());
  EXPECT_TRUE(parseOptions("novalue;;").empty());
}

// The expected results follow from the text of each path alone. A ".." at the root vanishes
// ("/a/../../b" gives "/b"), but a relative path keeps the ones it cannot cancel: in "a/../.." the
// first removes a and the second stays.
TEST(Paths, CleanAndJoin) {
  struct {
    const char* in;
    const char* want;
  } clean[] = {
      {"", "."},
      {"/", "/"},
      {"a//b/./c/", "a/b/c"},
      {"/a/../../b", "/b"},
      {"../a/..", ".."},
      {"a/../..", ".."},
      {"./", "."},
      {"/..", "/"},
      {"a/b/../../c", "c"},
      {"..//x", "../x"},
      {"abc/./../def", "def"},
  };
  for (const auto& c : clean) EXPECT_EQ(CleanPath(c.in), c.want) << c.in;
  // JoinPath also cleans its result and skips an empty part. Two empty parts give "", unlike
  // CleanPath(""), which gives ".".
  EXPECT_EQ(JoinPath("/conf/dir/", "quorin.conf"), "/conf/dir/quorin.conf");
  EXPECT_EQ(JoinPath("conf/../x", "quorin.conf"), "x/quorin.conf");
  EXPECT_EQ(JoinPath("", "quorin.conf"), "quorin.conf");
  EXPECT_EQ(JoinPath("", ""), "");
}

// A platform whose environment and working directory the test sets.
struct FakePlatform {
  // The lambdas in get() read these fields at the time of the call, so a value set after a Startup
  // was built still takes effect. The fixture depends on this, since its startup member is built
  // before SetUp runs.
  static inline std::string env;
  static inline std::string cwd;
  static inline int cwdErrno = 0;
  static inline std::string installed;
  static const Platform& get() {
    static const Platform p{
        [](const char* name) { return std::string(name) == "quorin_conf_dir" ? env : ""; },
        [](std::string& out) {
          // The reason for the failure travels in errno, as with a system call.
          // WorkingDirectoryFailure relies on it to find the text of EACCES in the error.
          if (cwdErrno != 0) {
            errno = cwdErrno;
            return false;
          }
          out = cwd;
          return true;
        },
        [] { return installed; }};
    return p;
  }
};

// Gives each test an empty directory that also serves as the working directory, with no
// environment value and no installed copy. A file made with confDir(text, "config") is therefore
// what the working directory lookup finds.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static fields keep their values from one test to the next, so all four are set again here.
    FakePlatform::env.clear();
    FakePlatform::cwd = work.path();
    FakePlatform::cwdErrno = 0;
    FakePlatform::installed.clear();
    log = CaptureLog(Level::Info);
  }
  void TearDown() override {
    // The holders are process-wide, so the keywords and columns of one test would otherwise still
    // be installed in the next.
    common::KeywordDoubleQuotesMap.Install(nullptr);
    common::TableColumnUpperCaseMap.Install(nullptr);
  }
  // A configuration directory with quorin.conf holding text.
  std::string confDir(std::string_view text, std::string_view name = "conf") {
    // The name may have several levels, such as "share/quorin", hence create_directories.
    std::filesystem::create_directories(work.file(name));
    std::string dir = work.file(name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the test hands the directory to Run.
    std::ofstream(dir + "/quorin.conf") << text;
    return dir;
  }
  Startup startup{FakePlatform::get()};
  TempDir work;
  std::shared_ptr<testutil::MemorySink> log;
};

TEST_F(StartupTest, OptionChoosesDirectory) {
  std::string dir = confDir("quorin.skip = 1\n");
  // The environment names a directory that does not exist, so the run can succeed only if the
  // option is looked at first.
  FakePlatform::env = "/nonexistent";
  // The spaces around the directory must be trimmed, and the pieces "a=b" and "c" must not disturb
  // the lookup.
  std::string options = "a=b; quorin_conf_dir =  " + dir + "  ;c";
  ASSERT_FALSE(startup.Run(options));
  EXPECT_EQ(startup.confPath(), dir);
  EXPECT_EQ(startup.confSource(), QUORIN_CONF_SOURCE_OPTIONS);
  EXPECT_TRUE(startup.isInit());
  EXPECT_TRUE(common::config::GlobalConfig().Skip());
  ASSERT_NE(common::SM(), nullptr);
  // Compares addresses: session 0 has to share the global configuration object, not hold a copy
  // with equal values.
  EXPECT_EQ(common::SM()->ConfigOf(0).get(), &common::config::GlobalConfig());
  // Source 1 is logged with the whole option string.
  EXPECT_TRUE(log->has("[\"配置文件位置来源: 初始化接口传入\"] [options=\"" + options + "\"]"));
}

TEST_F(StartupTest, StepsLogInOrder) {
  std::string dir = confDir("");
  FakePlatform::env = dir;
  ASSERT_FALSE(startup.Run(""));
  EXPECT_EQ(startup.confSource(), QUORIN_CONF_SOURCE_ENV);
  std::vector<std::string> want = {
      "[\"quorin initialize ....\"]",
      "[\"quorin.conf: \"] [config=" + dir + "/quorin.conf]",
      "[\"配置文件位置来源: 环境变量\"] [env=quorin_conf_dir]",
      "[\"quorin initialize success\"]",
      "[\"-------------- quorin init --------------\"]",
      "[\"code version:\"] [revision=32885]",
      "[\"quorin version:\"] [version=25.3.1]",
      "[\"---------- 初始化配置文件 [quorin.conf] 信息开始 ----------\"]",
  };
  std::vector<std::string> lines = log->lines();
  size_t at = 0;
  // Other log lines may stand between the wanted ones. Since at never moves back, a text that is
  // found only before the previous match runs the scan to the end and fails the assertion.
  for (const std::string& w : want) {
    while (at < lines.size() && lines[at].find(w) == std::string::npos) at++;
    ASSERT_LT(at, lines.size()) << "missing or out of order: " << w;
  }
}

TEST_F(StartupTest, InfoLinesNotWrittenAtErrorLevel) {
  // Replaces the Info sink from SetUp. The test then reads only what the new sink received.
  log = CaptureLog(Level::Error);
  FakePlatform::env = confDir("");
  ASSERT_FALSE(startup.Run(""));
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(StartupTest, EmptyOptionFallsThroughToEnvThenWorkingDirectory) {
  std::string envDir = confDir("", "env");
  FakePlatform::env = envDir;
  // A value of blanks counts as no directory at all, so the lookup goes on to the environment
  // instead of failing on an empty path.
  ASSERT_FALSE(startup.Run("quorin_conf_dir=  "));
  EXPECT_EQ(startup.confPath(), envDir);
  EXPECT_EQ(startup.confSource(), QUORIN_CONF_SOURCE_ENV);

  // A separate Startup begins without the result of the first run.
  Startup second(FakePlatform::get());
  FakePlatform::env.clear();
  // The working directory is searched through its config subdirectory, so the name passed here
  // matters.
  std::string cwdDir = confDir("", "config");
  ASSERT_FALSE(second.Run("quorin_conf_dir="));
  EXPECT_EQ(second.confPath(), cwdDir);
  EXPECT_EQ(second.confSource(), QUORIN_CONF_SOURCE_WORKSPACE);
  EXPECT_TRUE(log->hasMsg("配置文件位置来源: 当前工作目录下的config目录"));
}

// The copy installed with the library serves only when no directory is
// named and the working directory has none.
TEST_F(StartupTest, InstalledCopyIsTheLastPlaceLookedIn) {
  // No "config" directory exists under the working directory yet, and neither option nor
  // environment names one, which leaves only the installed copy.
  FakePlatform::installed = confDir("quorin.skip = 1\n", "share/quorin");
  ASSERT_FALSE(startup.Run(""));
  EXPECT_EQ(startup.confPath(), FakePlatform::installed);
  EXPECT_EQ(startup.confSource(), QUORIN_CONF_SOURCE_INSTALLED);
  EXPECT_TRUE(log->hasMsg("配置文件位置来源: 库的安装目录"));

  Startup fromCwd(FakePlatform::get());
  // The installed copy is still set. Creating this directory is the only change, so it shows that
  // the working directory is preferred.
  std::string cwdDir = confDir("", "config");
  ASSERT_FALSE(fromCwd.Run(""));
  EXPECT_EQ(fromCwd.confPath(), cwdDir);
  EXPECT_EQ(fromCwd.confSource(), QUORIN_CONF_SOURCE_WORKSPACE);

  // A named directory without the file fails; it does not fall back.
  StderrCapture err;
  Startup named(FakePlatform::get());
  std::filesystem::create_directories(work.file("empty"));
  // At this point both the working directory and the installed copy could serve, so an error here
  // proves that neither was tried.
  quorin::Error e = named.Run("quorin_conf_dir=" + work.file("empty"));
  ASSERT_TRUE(e);
  EXPECT_THAT(e.Text(), HasSubstr(work.file("empty") + "/quorin.conf"));
  err.Take();
}

TEST_F(StartupTest, MissingFileIsRememberedAndReportedOnStderr) {
  StderrCapture err;
  quorin::Error first = startup.Run("");
  ASSERT_TRUE(first);
  // With nothing named and nothing installed, the failure is reported for the working directory's
  // path.
  std::string path = work.path() + "/config/quorin.conf";
  EXPECT_EQ(first.Text(), "stat " + path + ": " + std::strerror(ENOENT));
  // A second run, with other options, answers the same failure and prints nothing.
  std::string dir = confDir("");
  // The directory named here holds a good file, so a Startup that tried again would succeed.
  // Capture is still running, and the comparison below therefore covers the output of both runs
  // and must find one message.
  EXPECT_EQ(startup.Run("quorin_conf_dir=" + dir), first);
  EXPECT_EQ(err.Take(), "quorin: 配置文件不存在:[" + path +
                            "]Dravik初始化失败，应用无法启动:" + first.Text() + "\n");
  // The chosen directory stays readable after a failed run.
  EXPECT_EQ(startup.confPath(), work.path() + "/config");
  EXPECT_FALSE(startup.isInit());
}

TEST_F(StartupTest, PercentInPathWrittenUnchanged) {
  // The path holds printf conversions. If the message were used as a format string, %s and %d
  // would ask for arguments that were never passed.
  FakePlatform::cwd = work.path() + "/100%s%d";
  StderrCapture err;
  quorin::Error e = startup.Run("");
  ASSERT_TRUE(e);
  EXPECT_THAT(err.Take(),
              HasSubstr("配置文件不存在:[" + work.path() + "/100%s%d/config/quorin.conf]"));
}

TEST_F(StartupTest, ConfFileIsADirectory) {
  // A directory with the file's name passes an existence check, so this case has its own message,
  // distinct from that of a missing file.
  std::filesystem::create_directories(work.file("config/quorin.conf"));
  StderrCapture err;
  quorin::Error e = startup.Run("");
  ASSERT_TRUE(e);
  std::string path = work.path() + "/config/quorin.conf";
  EXPECT_EQ(err.Take(), "quorin: 配置文件路径为目录,期望为文件,请检查配置文件路径:[" + path +
                            "]Dravik初始化失败，应用无法启动:" + e.Text() + "\n");
}

// Start-up returns at once with the file's fault when quorin.conf is not a
// regular file (a FIFO must not block it) or is too large.
TEST_F(StartupTest, ConfFileThatIsNotARegularFileIsRefused) {
  struct Case {
    std::string name;
    // Puts the unsuitable file at the given path. Opening a FIFO for reading normally blocks until
    // a writer comes, /dev/zero never reaches an end, and the last case is one byte over
    // kMaxConfFileBytes.
    std::function<void(const std::string&)> plant;
    std::string cause;
  };
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"symlink", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a symbolic link"},
      {"oversized",
       [](const std::string& p) { std::ofstream(p) << std::string(kMaxConfFileBytes + 1, '#'); },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = work.file(c.name);
    std::filesystem::create_directories(dir);
    c.plant(dir + "/quorin.conf");
    // A Startup remembers its failure, so a shared one would answer the second case with the error
    // of the first.
    Startup s{FakePlatform::get()};
    StderrCapture err;
    quorin::Error e = s.Run("quorin_conf_dir=" + dir);
    err.Take();
    ASSERT_TRUE(e);
    // These faults carry the parse failure prefix, whereas a missing file yields a bare "stat"
    // error.
    EXPECT_THAT(e.Text(), HasSubstr("启动初始化配置文件(" + dir + "/quorin.conf)解析失败"));
    EXPECT_THAT(e.Text(), HasSubstr(c.cause));
    EXPECT_FALSE(s.isInit());
  }
}

TEST_F(StartupTest, WorkingDirectoryFailure) {
  FakePlatform::cwdErrno = EACCES;
  StderrCapture err;
  quorin::Error e = startup.Run("");
  ASSERT_TRUE(e);
  EXPECT_EQ(e.Text(), std::string("getwd: ") + std::strerror(EACCES));
  // The cause appears twice: in the brackets of the lookup message and again after the general
  // start-up failure text.
  EXPECT_EQ(err.Take(), "quorin: 查找配置文件工作目录出错:[" + e.Text() +
                            "]Dravik初始化失败，应用无法启动:" + e.Text() + "\n");
}

TEST_F(StartupTest, ParseFailureWrapsItsCause) {
  // Upper-case TRUE is not accepted as a bool. The good schema line comes first so that the test
  // can see whether it survives the failure on the second line.
  std::string dir = confDir("quorin.schema=s\nquorin.skip=TRUE\n");
  StderrCapture err;
  quorin::Error e = startup.Run("quorin_conf_dir=" + dir);
  err.Take();
  ASSERT_TRUE(e);
  std::string cause = "invalid format, quorin.skip=TRUE is cannot convert to bool";
  EXPECT_EQ(e.Text(), "启动初始化配置文件(" + dir + "/quorin.conf)解析失败, 错误信息:" + cause);
  // The outer error adds the file's path, and Unwrap returns the parser's own error without that
  // prefix.
  ASSERT_TRUE(Unwrap(e));
  EXPECT_EQ(Unwrap(e).Text(), cause);
  // Nothing is rolled back: the lines before the bad one stay applied.
  EXPECT_EQ(common::config::GlobalConfig().Schema(), "s");
  EXPECT_FALSE(startup.isInit());
}

TEST_F(StartupTest, UpperCaseColumnsNeedTheirSwitch) {
  std::string dir = confDir("quorin.table.column.upper.case=Emp:Name\n");
  StderrCapture err;
  quorin::Error e = startup.Run("quorin_conf_dir=" + dir);
  ASSERT_TRUE(e);
  std::string msg = "由于配置了字段查询大小写不敏感参数quorin.table.column.upper.case，请确保" +
                    dir +
                    "/create_index.sql文件中的索引已被创建,确认创建后修改quorin.table.column.upper."
                    "case.print.sql.switch = 1 然后重启!";
  EXPECT_EQ(e.Text(), msg);
  EXPECT_EQ(err.Take(), "Dravik初始化失败，应用无法启动:" + msg + "\n");
  // The script keeps the spelling of the setting, Emp and Name, although the map built from the
  // same value holds lower-case names.
  EXPECT_EQ(testutil::readFile(dir + "/create_index.sql"),
            "CREATE INDEX idx_Emp_upper_Name ON Emp(upper(Name));\n");
  EXPECT_FALSE(startup.isInit());

  // The column setting is the same as before, so the switch is the only thing that turns the
  // failure into success.
  Startup confirmed(FakePlatform::get());
  std::string ok = confDir(
      "quorin.table.column.upper.case=Emp:Name\n"
      "quorin.table.column.upper.case.print.sql.switch=1\n",
      "ok");
  EXPECT_FALSE(confirmed.Run("quorin_conf_dir=" + ok));
  EXPECT_TRUE(confirmed.isInit());
}

TEST_F(StartupTest, DerivedMapsAndFallbackMapLoaded) {
  std::string dir = confDir("quorin.keyword.doublequotes=Level\n");
  // The JSON file lies beside quorin.conf, because Run loads the fallback map from the directory
  // it has chosen.
  std::ofstream(dir + "/oracle2mysql.json") << R"([{"from":"select 1 from dual","to":"select 1"}])";
  ASSERT_FALSE(startup.Run("quorin_conf_dir=" + dir));
  // The setting says "Level", but keywords are stored in lower case, so the lookup has to use
  // "level".
  EXPECT_TRUE(common::KeywordDoubleQuotesMap.Get().contains("level"));
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "select 1 from dual"), "select 1");
}

TEST(ShippedConfiguration, HoldsEveryKeyAtItsDefault) {
  // The path is relative, so the test must be run from a directory two levels below the one that
  // holds config.
  const std::string path = "../../config/quorin.conf";
  std::string text = testutil::readFile(path);
  // Two separate objects are needed: one takes the shipped file, the other keeps the built-in
  // defaults for comparison.
  auto made = common::config::NewConfig();
  auto defaults = common::config::NewConfig();
  ASSERT_TRUE(made && defaults);
  StderrCapture err;
  ASSERT_TRUE((*made)->ParseFromFile(path).ok());
  EXPECT_EQ(err.Take(), "");  // no unknown key
  for (const auto& row : common::config::kSettings) {
    if (row.internal) continue;
    // The leading newline and the trailing " =" tie the match to a whole key at the start of a
    // line. A key that is commented out, or is only the beginning of a longer key, does not count.
    EXPECT_NE(text.find(std::string("\n").append(row.key).append(" =")), std::string::npos)
        << row.key;
    EXPECT_EQ((*made)->GetString(row.key), (*defaults)->GetString(row.key)) << row.key;
  }
}

// Fallback SQL map.

class GuarantCacheTest : public ::testing::Test {
 protected:
  // Debug level is needed because NamingAndLookup checks the log line of a loaded pair.
  void SetUp() override { log = CaptureLog(Level::Debug); }
  // Loading from a directory that does not exist empties the process-wide map, so the pairs of one
  // test do not reach the next.
  void TearDown() override { LoadGuarantCache(dir.file("none")).ok(); }
  TempDir dir;
  std::shared_ptr<testutil::MemorySink> log;
};

TEST_F(GuarantCacheTest, NamingAndLookup) {
  // Comment lines and blank lines are removed before parsing, but a '#' inside a string stays.
  // Member names match in either case, extra members are ignored, a pair with an empty source is
  // skipped, and a null target is read as empty text.
  dir.write("oracle2mysql.json",
            "# pairs\n"
            "  # indented comment\n"
            "[{\"from\":\"select 1 from dual\",\"to\":\"select 1\"},\n"
            "\n"
            "{\"FROM\":\"select '#' from dual\",\"To\":\"select '#'\",\"note\":1},\n"
            "{\"from\":\"\",\"to\":\"ignored\"},{\"from\":\"empty\",\"to\":\"\"},\n"
            "{\"from\":\"nulled\",\"to\":null},{\"from\":\"dup\",\"to\":\"lower\"}]\n");
  // The name differs from the previous one only in case, so the test needs a file system that
  // keeps both files. Both stand for the same pair of databases, and their contents are merged.
  dir.write("Oracle2MySQL.json", R"([{"from":"dup","to":"mixed"},{"from":"mixed only","to":"m"}])");
  for (const char* ignored : {"ORACLE2MYSQL.JSON", "oracle2db2.json", "oracle2xyz.json", ".json",
                              "oracle2mysql.json.bak", "oraclemysql.json"}) {
    dir.write(ignored, R"([{"from":"x","to":"y"}])");
  }
  // A directory with a valid file name must be passed over without failing the load.
  std::filesystem::create_directory(dir.file("mysql2oracle.json"));
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());

  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "select 1 from dual"), "select 1");
  EXPECT_EQ(LookupGuarantCache("oracle", "mysql", "select '#' from dual"), "select '#'");
  // An empty target is still a hit and returns "", which a caller can tell from std::nullopt.
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "empty"), "");
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "nulled"), "");
  // oracle2mysql.json sorts after Oracle2MySQL.json and wins.
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "dup"), "lower");
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "mixed only"), "m");
  // Exact text only.
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "select 1  from dual"), std::nullopt);
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "SELECT 1 FROM DUAL"), std::nullopt);
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "x"), std::nullopt);
  EXPECT_EQ(LookupGuarantCache("MYSQL", "ORACLE", "select 1 from dual"), std::nullopt);
  // The six are the two dual queries, "empty", "nulled", "dup" and "mixed only". The two "dup"
  // entries share one key, and the empty source adds none.
  EXPECT_EQ(GuarantCaches().size(), 6u);
  EXPECT_TRUE(GuarantCaches().contains("oracle2mysql:select 1 from dual"));

  EXPECT_TRUE(log->hasMsg("开始处理兜底策略配置, 文件路径为:[oracle2mysql.json]"));
  EXPECT_FALSE(log->has("开始处理兜底策略配置, 文件路径为:[ORACLE2MYSQL.JSON]"));
  // This line is logged before the suffix is checked, so it appears for an ignored file too. The
  // line tested above it comes only after a file is accepted.
  EXPECT_TRUE(log->hasMsg("开始处理配置文件(只有.json才会被处理), 文件路径为:[ORACLE2MYSQL.JSON]"));
  EXPECT_TRUE(log->hasMsg(
      "加载兜底SQL, 文件名 [oracle2mysql.json] 源SQL [select 1 from dual] 映射后SQL [select 1]"));
}

TEST_F(GuarantCacheTest, BadFilesAreLoggedAndSkipped) {
  dir.write("dm2oracle.json", "[{\"from\":\"a\",\"to\":\"b\"}");
  // The first pair is valid, yet the size of 1 checked below shows that one bad pair discards its
  // whole file.
  dir.write("mysql2oracle.json", R"([{"from":"a","to":"b"},{"from":"c"}])");
  dir.write("mysql2dm.json", R"([{"from":"a","to":3}])");
  dir.write("oracle2dm.json", R"({"from":"a","to":"b"})");
  dir.write("oracle2mysql.json", R"([{"from":"ok","to":"loaded"}])");
  dir.write("oracle2postgresql.json", "# only comments\n\n");
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "ok"), "loaded");
  EXPECT_EQ(GuarantCaches().size(), 1u);
  for (const char* bad :
       {"dm2oracle.json", "mysql2oracle.json", "mysql2dm.json", "oracle2dm.json"}) {
    std::string head = "配置文件[" + dir.file(bad) + "]内容转json字符串出错,文件内容信息:[";
    EXPECT_TRUE(log->has(head)) << bad;
  }
  // The backslashes are part of the searched text, since the logger escapes quotes inside a quoted
  // field.
  EXPECT_TRUE(log->has("lacks the member \\\"to\\\""));
  // A file of comments and blank lines contributes nothing and is not an error.
  EXPECT_FALSE(log->has(dir.file("oracle2postgresql.json") + "]内容转json"));
}

TEST_F(GuarantCacheTest, FifoAndLinkAreSkipped) {
  // This name is not a database pair, so its content could enter the map only through the link
  // made below.
  dir.write("victim.json", R"([{"from":"v","to":"victim"}])");
  // The FIFO has an accepted name, so the name check does not exclude it. An ordinary open for
  // reading would hang the test here.
  ASSERT_EQ(::mkfifo(dir.file("oracle2mysql.json").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir.file("victim.json"), dir.file("oracle2dm.json"));
  dir.write("mysql2oracle.json", R"([{"from":"ok","to":"loaded"}])");
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());
  EXPECT_EQ(LookupGuarantCache("MYSQL", "ORACLE", "ok"), "loaded");
  EXPECT_EQ(LookupGuarantCache("ORACLE", "DM", "v"), std::nullopt);
  EXPECT_EQ(GuarantCaches().size(), 1u);
}

TEST_F(GuarantCacheTest, LineEndsAndLongLines) {
  dir.write("oracle2mysql.json", "[{\"from\":\"a\",\r\n\"to\":\"b\"}]\r\n");
  // A line of 65,536 bytes with its line end is read; one byte more ends the file.
  std::string head = "[{\"from\":\"long\",\"to\":\"";
  std::string tail = "\"}]";
  std::string fits = head + std::string(65535 - head.size() - tail.size(), 'x') + tail;
  ASSERT_EQ(fits.size() + 1, 65536u);
  dir.write("oracle2dm.json", fits + "\n");
  std::string over = head + std::string(65536 - head.size() - tail.size(), 'x') + tail;
  dir.write("mysql2dm.json", over + "\n");
  // The second line has 70,001 bytes, so reading stops there and "[broken" is never parsed. What
  // came before it is kept, whereas in mysql2dm.json the long line is the whole content and
  // nothing is left.
  dir.write("mysql2oracle.json",
            "[{\"from\":\"before\",\"to\":\"kept\"}]\n#" + std::string(70000, '#') + "\n[broken");
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());
  EXPECT_EQ(LookupGuarantCache("ORACLE", "MYSQL", "a"), "b");
  EXPECT_EQ(LookupGuarantCache("ORACLE", "DM", "long")->size(), 65535 - head.size() - tail.size());
  EXPECT_EQ(LookupGuarantCache("MYSQL", "DM", "long"), std::nullopt);
  EXPECT_EQ(LookupGuarantCache("MYSQL", "ORACLE", "before"), "kept");
}

TEST_F(GuarantCacheTest, UnreadableDirectoryLeavesMapEmpty) {
  dir.write("oracle2mysql.json", R"([{"from":"a","to":"b"}])");
  ASSERT_TRUE(LoadGuarantCache(dir.path()).ok());
  // Makes sure there is an entry to lose, or the empty map below would prove nothing.
  ASSERT_EQ(GuarantCaches().size(), 1u);
  std::string missing = dir.file("missing");
  // A directory that cannot be read is logged but still gives an ok status, and the old pairs are
  // dropped, not kept.
  ASSERT_TRUE(LoadGuarantCache(missing).ok());
  EXPECT_TRUE(GuarantCaches().empty());
  EXPECT_TRUE(log->has("全局配置文件读取失败,文件路径为:[" + missing + "],错误信息为:["));
}

}  // namespace
}  // namespace quorin::entry::trans
