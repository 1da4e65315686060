#include "common/log/rolling_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace quorin::common::log {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace std::chrono_literals;

const system_clock::time_point kStart = sys_days(year(2025) / 3 / 14) + 9h + 26min + 53s + 123ms;

class RollingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
    oldMask_ = umask(022);
    char tmpl[] = "/tmp/quorin_log_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ + "/quorin.log";
    nowMs_ = duration_cast<milliseconds>(kStart.time_since_epoch()).count();
  }
  void TearDown() override {
    umask(oldMask_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  RollingFileOptions options(int64_t maxBackups = 0, int64_t maxDays = 0, bool compress = false) {
    RollingFileOptions o;
    o.filename = file_;
    o.maxSizeMB = 1;
    o.maxBackups = maxBackups;
    o.maxDays = maxDays;
    o.compress = compress;
    o.now = [this] { return system_clock::time_point(milliseconds(nowMs_.load())); };
    return o;
  }
  system_clock::time_point now() const {
    return system_clock::time_point(milliseconds(nowMs_.load()));
  }
  void advance(milliseconds d) { nowMs_ += d.count(); }

  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  void touch(const std::string& name, std::string_view content = "x\n") const {
    std::ofstream(dir_ + "/" + name) << content;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static unsigned mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }

  std::string dir_, file_;
  std::atomic<int64_t> nowMs_{0};
  mode_t oldMask_ = 0;
};

TEST_F(RollingFileTest, BackupNameForm) {
  EXPECT_EQ(RollingFile::BackupName("/d/quorin.log", kStart),
            "/d/quorin-2025-03-14T09-26-53.123.log");
  EXPECT_EQ(RollingFile::BackupName("quorin.log", kStart + 7ms),
            "quorin-2025-03-14T09-26-53.130.log");
  EXPECT_EQ(RollingFile::BackupName("/d/app", kStart), "/d/app-2025-03-14T09-26-53.123");
}

TEST_F(RollingFileTest, FileAppearsWithFirstWriteOwnerOnly) {
  RollingFile f(options());
  EXPECT_FALSE(fs::exists(file_));
  ASSERT_TRUE(f.Write("a\n").ok());
  ASSERT_TRUE(f.Write("b\n").ok());
  EXPECT_EQ(read(file_), "a\nb\n");
  EXPECT_EQ(mode(file_), 0600u);
}

TEST_F(RollingFileTest, AppendsToExistingFile) {
  touch("quorin.log", "old\n");
  RollingFile f(options());
  ASSERT_TRUE(f.Write("new\n").ok());
  EXPECT_EQ(read(file_), "old\nnew\n");
}

TEST_F(RollingFileTest, RotatesWhenTheEntryWouldNotFit) {
  RollingFile f(options());
  const std::string line(100 * 1024 - 1, 'x');
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(f.Write(line + "\n").ok());
  EXPECT_EQ(names(), std::set<std::string>{"quorin.log"});
  advance(5ms);
  // 10 lines of 100 KiB fit in 1 MiB, the 11th does not.
  ASSERT_TRUE(f.Write(line + "\n").ok());
  const std::string backup = "quorin-2025-03-14T09-26-53.128.log";
  EXPECT_EQ(names(), (std::set<std::string>{"quorin.log", backup}));
  EXPECT_EQ(fs::file_size(file_), 100u * 1024);
  EXPECT_EQ(fs::file_size(dir_ + "/" + backup), 10u * 100 * 1024);
  EXPECT_EQ(mode(dir_ + "/" + backup), 0600u);
  EXPECT_EQ(mode(file_), 0600u);
}

// Two writers of one file stand for two processes: each rotates the file
// the other fills, and none writes on into a backup.
TEST_F(RollingFileTest, WritersOfOneFileKeepItsSize) {
  RollingFile a(options());
  RollingFile b(options());
  const std::string line(100 * 1024 - 1, 'x');
  for (int i = 0; i < 60; ++i) {
    advance(1ms);
    ASSERT_TRUE((i % 2 == 0 ? a : b).Write(line + "\n").ok());
  }
  uintmax_t total = 0;
  for (const std::string& name : names()) {
    const uintmax_t size = fs::file_size(dir_ + "/" + name);
    EXPECT_LE(size, 1024u * 1024) << name;
    total += size;
  }
  // Every entry is in a file of the directory.
  EXPECT_EQ(total, 60u * 100 * 1024);
  EXPECT_LE(names().size(), 7u);
}

TEST_F(RollingFileTest, FullExistingFileIsRotatedBeforeTheFirstEntry) {
  touch("quorin.log", std::string(1024 * 1024 - 10, 'o'));
  RollingFile f(options());
  ASSERT_TRUE(f.Write(std::string(10, 'n')).ok());
  EXPECT_EQ(names(), (std::set<std::string>{"quorin.log", "quorin-2025-03-14T09-26-53.123.log"}));
  EXPECT_TRUE(read(file_) == std::string(10, 'n'));
}

TEST_F(RollingFileTest, OversizedEntryIsDroppedAndLaterOnesWritten) {
  RollingFile f(options());
  quorin::Status st = f.Write(std::string(1024 * 1024 + 1, 'x'));
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "write length 1048577 exceeds maximum file size 1048576");
  ASSERT_TRUE(f.Write("small\n").ok());
  EXPECT_EQ(read(file_), "small\n");
  // Exactly the maximum still fits (after a rotation).
  EXPECT_TRUE(f.Write(std::string(1024 * 1024, 'y')).ok());
}

TEST_F(RollingFileTest, CleanUpKeepsNewestBackupsCountingGzipPairsOnce) {
  touch("quorin-2025-03-10T00-00-00.000.log");
  touch("quorin-2025-03-11T00-00-00.000.log");
  touch("quorin-2025-03-11T00-00-00.000.log.gz");
  touch("quorin-2025-03-12T00-00-00.000.log.gz");
  touch("quorin-2025-03-09T00-00-00.000.log.gz");
  touch("quorin.log");
  touch("other-2025-03-01T00-00-00.000.log");
  touch("quorin-notastamp.log");
  RollingFile f(options(/*maxBackups=*/2));
  f.CleanUpOnce();
  EXPECT_EQ(names(), (std::set<std::string>{
                         "quorin-2025-03-11T00-00-00.000.log",
                         "quorin-2025-03-11T00-00-00.000.log.gz",
                         "quorin-2025-03-12T00-00-00.000.log.gz",
                         "quorin.log",
                         "other-2025-03-01T00-00-00.000.log",
                         "quorin-notastamp.log",
                     }));
}

TEST_F(RollingFileTest, CleanUpRemovesBackupsOlderThanMaxDays) {
  touch("quorin-2025-03-13T09-26-53.124.log");  // 23:59:59.999 old
  touch("quorin-2025-03-13T09-26-53.122.log");  // just over a day old
  touch("quorin-2025-03-01T00-00-00.000.log.gz");
  RollingFile f(options(/*maxBackups=*/0, /*maxDays=*/1));
  f.CleanUpOnce();
  EXPECT_EQ(names(), (std::set<std::string>{"quorin-2025-03-13T09-26-53.124.log"}));
  advance(2ms);
  f.CleanUpOnce();
  EXPECT_TRUE(names().empty());
}

TEST_F(RollingFileTest, CleanUpCompressesRemainingBackups) {
  const std::string name = "quorin-2025-03-13T00-00-00.000.log";
  touch(name, "line one\nline two\n");
  ::chmod((dir_ + "/" + name).c_str(), 0640);
  RollingFile f(options(/*maxBackups=*/5, /*maxDays=*/30, /*compress=*/true));
  f.CleanUpOnce();
  EXPECT_EQ(names(), std::set<std::string>{name + ".gz"});
  const std::string gz = dir_ + "/" + name + ".gz";
  EXPECT_EQ(mode(gz), 0600u);
  gzFile in = gzopen(gz.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char buf[64] = {};
  const int n = gzread(in, buf, sizeof buf);
  gzclose(in);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "line one\nline two\n");
}

TEST_F(RollingFileTest, RotationRequestsBackgroundCleanUp) {
  RollingFile f(options(/*maxBackups=*/1, /*maxDays=*/0, /*compress=*/true));
  ASSERT_TRUE(f.Write("a\n").ok());
  for (int i = 0; i < 3; ++i) {
    advance(1s);
    ASSERT_TRUE(f.Rotate().ok());
    ASSERT_TRUE(f.Write("b\n").ok());
  }
  f.WaitCleanUpIdle();
  EXPECT_EQ(names(),
            (std::set<std::string>{"quorin.log", "quorin-2025-03-14T09-26-56.123.log.gz"}));
}

TEST_F(RollingFileTest, RotationsInOneMillisecondKeepEveryBackup) {
  RollingFile f(options());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(f.Write(std::to_string(i)).ok());
    ASSERT_TRUE(f.Rotate().ok());
  }
  EXPECT_EQ(names(), (std::set<std::string>{"quorin.log", "quorin-2025-03-14T09-26-53.123.log",
                                            "quorin-2025-03-14T09-26-53.124.log",
                                            "quorin-2025-03-14T09-26-53.125.log"}));
  EXPECT_EQ(read(dir_ + "/quorin-2025-03-14T09-26-53.125.log"), "2");
}

TEST_F(RollingFileTest, RemovedDirectoryIsRecreatedOnRotation) {
  RollingFile f(options());
  ASSERT_TRUE(f.Write("a\n").ok());
  fs::remove_all(dir_);
  ASSERT_TRUE(f.Rotate().ok());
  ASSERT_TRUE(f.Write("b\n").ok());
  EXPECT_EQ(read(file_), "b\n");
}

// A planted name in place of the log file is refused at once (a FIFO does not
// block the writer) and nothing is written through it; once it is gone,
// writing goes on.
TEST_F(RollingFileTest, PlantedLogFileIsRefused) {
  const std::string victim = dir_ + "/victim";
  struct Case {
    std::string name;
    std::function<void()> plant;
    std::string error;
  };
  const Case cases[] = {
      {"symlink", [&] { fs::create_symlink(victim, file_); }, "is a symbolic link"},
      {"fifo", [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); }, "not a regular file"},
      {"device link", [&] { fs::create_symlink("/dev/full", file_); }, "is a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touch("victim", "victim\n");
    ::chmod(victim.c_str(), 0644);
    c.plant();
    RollingFile f(options());
    quorin::Status st = f.Write("a\n");
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().Text().find(c.error), std::string::npos) << st.error().Text();
    // Rotation does not move it away either.
    EXPECT_FALSE(f.Rotate().ok());
    EXPECT_EQ(read(victim), "victim\n");
    EXPECT_EQ(mode(victim), 0644u);
    fs::remove(file_);
    ASSERT_TRUE(f.Write("b\n").ok());
    EXPECT_EQ(read(file_), "b\n");
    EXPECT_EQ(mode(file_), 0600u);
    fs::remove(file_);
  }
}

TEST_F(RollingFileTest, CompressionDoesNotWriteThroughAPlantedBackupName) {
  const std::string name = "quorin-2025-03-13T00-00-00.000.log";
  touch(name, "line one\n");
  touch("victim", "victim\n");
  fs::create_symlink(dir_ + "/victim", dir_ + "/" + name + ".gz");
  RollingFile f(options(/*maxBackups=*/5, /*maxDays=*/30, /*compress=*/true));
  f.CleanUpOnce();
  EXPECT_EQ(read(dir_ + "/victim"), "victim\n");
  EXPECT_FALSE(fs::is_symlink(dir_ + "/" + name + ".gz"));
  EXPECT_EQ(mode(dir_ + "/" + name + ".gz"), 0600u);
}

// A backup name that is a link is not compressed through (its target is not read).
TEST_F(RollingFileTest, LinkedBackupIsNotCompressed) {
  const std::string name = "quorin-2025-03-13T00-00-00.000.log";
  touch("victim", "victim\n");
  fs::create_symlink(dir_ + "/victim", dir_ + "/" + name);
  RollingFile f(options(/*maxBackups=*/5, /*maxDays=*/30, /*compress=*/true));
  f.CleanUpOnce();
  EXPECT_FALSE(fs::exists(dir_ + "/" + name + ".gz"));
  EXPECT_EQ(read(dir_ + "/victim"), "victim\n");
}

}  // namespace
}  // namespace quorin::common::log
