#include "common/log/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quorin::common::log {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quorin_safe_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    write(victim(), "victim\n");
    ::chmod(victim().c_str(), 0644);
    write(dir_ + "/plain", "plain\n");
    fs::create_symlink(victim(), dir_ + "/link");
    ASSERT_EQ(::mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ + "/dir");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void write(const std::string& p, const std::string& text) { std::ofstream(p) << text; }
  static std::string read(const std::string& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string victim() const { return dir_ + "/victim"; }
  std::string dir_;
};

// Every case returns at once (a FIFO never blocks) and a refused file is untouched.
TEST_F(SafeFileTest, OnlyRegularFilesAreUsed) {
  struct Case {
    std::string name;
    std::string error;  // empty: opened
  };
  const Case cases[] = {
      {"plain", ""},
      {"link", "is a symbolic link"},
      {"fifo", "not a regular file"},
      {"dir", "not a regular file"},
      {"missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = dir_ + "/" + c.name;
    Result<std::string> text = ReadRegularFile(p, 1024);
    Result<int> w = OpenRegularFile(p, O_WRONLY | O_APPEND | O_TRUNC);
    Result<int> created = CreatePrivateFile(p);
    if (c.error.empty()) {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, "plain\n");
      ASSERT_TRUE(w.has_value());
      ::close(*w);
      ASSERT_TRUE(created.has_value());
      ::close(*created);
      continue;
    }
    ASSERT_FALSE(text.has_value());
    EXPECT_NE(text.error().Text().find(c.error), std::string::npos) << text.error().Text();
    ASSERT_FALSE(w.has_value());
    EXPECT_NE(w.error().Text().find(c.error), std::string::npos) << w.error().Text();
    if (c.name != "missing") {
      ASSERT_FALSE(created.has_value());
    } else if (created) {
      ::close(*created);
    }
  }
  EXPECT_EQ(read(victim()), "victim\n");
  struct stat st {};
  ASSERT_EQ(::stat(victim().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(SafeFileTest, CreatedFilesAreOwnerOnly) {
  const mode_t old = ::umask(0);
  Result<int> fd = CreatePrivateFile(dir_ + "/new");
  ::umask(old);
  ASSERT_TRUE(fd.has_value());
  ::close(*fd);
  EXPECT_EQ(fs::status(dir_ + "/new").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // An existing file is narrowed to the owner and truncated.
  ::chmod((dir_ + "/plain").c_str(), 0666);
  fd = CreatePrivateFile(dir_ + "/plain");
  ASSERT_TRUE(fd.has_value());
  ::close(*fd);
  EXPECT_EQ(fs::status(dir_ + "/plain").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read(dir_ + "/plain"), "");
  EXPECT_FALSE(CreatePrivateFile(dir_ + "/new", O_EXCL).has_value());
}

TEST_F(SafeFileTest, ReadsAreCapped) {
  write(dir_ + "/big", std::string(5000, 'x'));
  EXPECT_TRUE(ReadRegularFile(dir_ + "/big", 5000).has_value());
  Result<std::string> r = ReadRegularFile(dir_ + "/big", 4999);
  ASSERT_FALSE(r.has_value());
  EXPECT_NE(r.error().Text().find("larger than 4999 bytes"), std::string::npos);
}

TEST_F(SafeFileTest, FilesOfOtherUsersAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  const std::string p = dir_ + "/plain";
  ASSERT_EQ(::chown(p.c_str(), 4242, 4242), 0);
  Result<int> w = OpenRegularFile(p, O_WRONLY);
  ASSERT_FALSE(w.has_value());
  EXPECT_NE(w.error().Text().find("not owned by the process's user"), std::string::npos);
  EXPECT_FALSE(ReadRegularFile(p, 100).has_value());
  EXPECT_FALSE(CreatePrivateFile(p).has_value());
  EXPECT_EQ(read(p), "plain\n");
}

}  // namespace
}  // namespace quorin::common::log
