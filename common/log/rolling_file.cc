#include "common/log/rolling_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "common/errors/propagate.h"
#include "common/log/safe_file.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::log {

namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

constexpr std::string_view kCompressSuffix = ".gz";
constexpr std::string_view kBackupTimeForm = "2006-01-02T15-04-05.000";
constexpr mode_t kDirMode = 0744;

// An error without a recorded stack: write failures may repeat on every entry.
class plainError : public ErrorBase {
 public:
  explicit plainError(std::string msg) : msg_(std::move(msg)) {}
  std::string Text() const override { return msg_; }

 private:
  std::string msg_;
};

quorin::Error fail(std::string msg) {
  return quorin::Error(std::make_shared<plainError>(std::move(msg)));
}

std::string sysText(std::string_view op, std::string_view path, int err) {
  std::string s(op);
  s.push_back(' ');
  s.append(path);
  s.append(": ");
  s.append(std::strerror(err));
  return s;
}

struct NameParts {
  std::string dir;     // "" or ends without a separator
  std::string prefix;  // base name without extension, then "-"
  std::string ext;     // ".log" or ""
};

NameParts splitName(std::string_view filename) {
  NameParts p;
  std::string_view base = filename;
  if (const size_t slash = filename.rfind('/'); slash != std::string_view::npos) {
    p.dir = std::string(filename.substr(0, slash));
    if (p.dir.empty()) p.dir.assign(1, '/');
    base = filename.substr(slash + 1);
  }
  const size_t dot = base.rfind('.');
  if (dot != std::string_view::npos) {
    p.ext = std::string(base.substr(dot));
    base = base.substr(0, dot);
  }
  p.prefix = std::string(base) + "-";
  return p;
}

std::string dirOf(std::string_view filename) {
  const NameParts p = splitName(filename);
  return p.dir.empty() ? std::string(".") : p.dir;
}

void append2(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10 % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// "2006-01-02T15-04-05.000" of t in local time.
std::string backupStamp(system_clock::time_point t) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
  int64_t sec = ms / 1000;
  int64_t milli = ms % 1000;
  if (milli < 0) {
    milli += 1000;
    --sec;
  }
  const time_t tt = static_cast<time_t>(sec);
  struct tm tm {};
  localtime_r(&tt, &tm);
  std::string s;
  s.reserve(kBackupTimeForm.size());
  const int year = tm.tm_year + 1900;
  append2(s, year / 100);
  append2(s, year % 100);
  s.push_back('-');
  append2(s, tm.tm_mon + 1);
  s.push_back('-');
  append2(s, tm.tm_mday);
  s.push_back('T');
  append2(s, tm.tm_hour);
  s.push_back('-');
  append2(s, tm.tm_min);
  s.push_back('-');
  append2(s, tm.tm_sec);
  s.push_back('.');
  s.push_back(static_cast<char>('0' + milli / 100));
  append2(s, static_cast<int>(milli % 100));
  return s;
}

// The time of a backup stamp read as local time, or false when s is no stamp.
bool parseStamp(std::string_view s, system_clock::time_point& out) {
  if (s.size() != kBackupTimeForm.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char form = kBackupTimeForm[i];
    const bool digit = s[i] >= '0' && s[i] <= '9';
    if ((form >= '0' && form <= '9') ? !digit : s[i] != form) return false;
  }
  const auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
  };
  struct tm tm {};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  tm.tm_isdst = -1;
  if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60) {
    return false;
  }
  const time_t tt = mktime(&tm);
  if (tt == static_cast<time_t>(-1)) return false;
  out = system_clock::from_time_t(tt) + std::chrono::milliseconds(num(20, 3));
  return true;
}

bool writeAll(int fd, const char* p, size_t n, int& err) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (w == 0) {
      err = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Compresses src into dst (a new file, 0600) and removes src; on failure dst
// is removed and src kept. Neither name is followed through a symbolic link.
bool compressFile(const std::string& src, const std::string& dst) {
  Result<int> opened = OpenRegularFile(src, O_RDONLY);
  if (!opened) return false;
  const int in = *opened;
  // A name left in the way (an earlier attempt, a planted link) is removed, not written through.
  ::unlink(dst.c_str());
  Result<int> created = CreatePrivateFile(dst, O_EXCL);
  if (!created) {
    ::close(in);
    return false;
  }
  const int out = *created;
  gzFile gz = gzdopen(out, "wb");
  bool ok = gz != nullptr;
  char buf[1 << 16];
  while (ok) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (gzwrite(gz, buf, static_cast<unsigned>(n)) != n) ok = false;
  }
  if (gz != nullptr) {
    if (gzclose(gz) != Z_OK) ok = false;
  } else {
    ::close(out);
  }
  ::close(in);
  if (!ok) {
    ::unlink(dst.c_str());
    return false;
  }
  return ::unlink(src.c_str()) == 0;
}

}  // namespace

int MakeDirs(const std::string& path, mode_t mode) {
  if (path.empty()) return 0;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (part.empty() || part == "/") continue;
    if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return errno;
  }
  if (::stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

RollingFile::RollingFile(RollingFileOptions opts)
    : opts_(std::move(opts)),
      maxBytes_((opts_.maxSizeMB > 0 ? opts_.maxSizeMB : 300) * int64_t{1024 * 1024}) {}

RollingFile::~RollingFile() {
  {
    std::lock_guard<std::mutex> l(cleanMu_);
    stop_ = true;
  }
  cleanCv_.notify_all();
  if (cleaner_.joinable()) cleaner_.join();
  if (fd_ >= 0) ::close(fd_);
}

system_clock::time_point RollingFile::now() const {
  return opts_.now ? opts_.now() : system_clock::now();
}

std::string RollingFile::BackupName(std::string_view filename, system_clock::time_point t) {
  const NameParts p = splitName(filename);
  std::string s;
  if (!p.dir.empty()) {
    s = p.dir;
    if (s.back() != '/') s.push_back('/');
  }
  s.append(p.prefix);
  s.append(backupStamp(t));
  s.append(p.ext);
  return s;
}

quorin::Status RollingFile::Write(std::string_view bytes) {
  std::lock_guard<std::mutex> l(mu_);
  const auto len = static_cast<int64_t>(bytes.size());
  if (len > maxBytes_) {
    return fail(strfmt::Sprintf("write length %d exceeds maximum file size %d", len, maxBytes_));
  }
  if (fd_ < 0) {
    QUORIN_PASS(openExistingOrNew(bytes.size()));
  }
  // The file's end, with what other processes appended to it.
  if (const off_t end = ::lseek(fd_, 0, SEEK_END); end >= 0) size_ = end;
  if (size_ + len > maxBytes_) {
    QUORIN_PASS(rotateShared(bytes.size()));
  }
  int err = 0;
  if (!writeAll(fd_, bytes.data(), bytes.size(), err)) {
    // Drop a partly written entry so the file keeps whole lines.
    if (::ftruncate(fd_, size_) != 0) {
      // The next entry starts after the broken one; nothing more to do here.
    }
    return fail(sysText("write", opts_.filename, err));
  }
  size_ += len;
  return {};
}

quorin::Status RollingFile::rotateShared(size_t writeLen) {
  // Processes sharing the file rotate it under its lock, taken without
  // waiting: a held lock means another one is rotating, and the entry goes to
  // the file at hand.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return {};
  struct stat mine {};
  struct stat active {};
  const bool current = ::fstat(fd_, &mine) == 0 && ::lstat(opts_.filename.c_str(), &active) == 0 &&
                       mine.st_dev == active.st_dev && mine.st_ino == active.st_ino;
  if (!current) {
    // Another process rotated: the entry goes to the file it started.
    ::close(fd_);
    fd_ = -1;
    if (::lstat(opts_.filename.c_str(), &active) != 0) return openNew();
    Result<int> fd = OpenRegularFile(opts_.filename, O_WRONLY | O_APPEND);
    if (!fd) return fail("can't open logfile: " + fd.error().Text());
    fd_ = *fd;
    size_ = ::fstat(fd_, &active) == 0 ? static_cast<int64_t>(active.st_size) : 0;
    return {};
  }
  if (mine.st_size + static_cast<int64_t>(writeLen) <= maxBytes_) {
    size_ = mine.st_size;
    ::flock(fd_, LOCK_UN);
    return {};
  }
  // The old file stays locked until the next one is in place.
  const int old = fd_;
  fd_ = -1;
  quorin::Status st = openNew();
  ::close(old);
  requestCleanUp();
  return st;
}

quorin::Status RollingFile::Rotate() {
  std::lock_guard<std::mutex> l(mu_);
  return rotateLocked();
}

quorin::Status RollingFile::openExistingOrNew(size_t writeLen) {
  requestCleanUp();
  struct stat st {};
  if (::lstat(opts_.filename.c_str(), &st) != 0) {
    if (errno == ENOENT) return openNew();
    return fail("error getting log file info: " + sysText("stat", opts_.filename, errno));
  }
  Result<int> fd = OpenRegularFile(opts_.filename, O_WRONLY | O_APPEND);
  if (!fd) return fail("can't open logfile: " + fd.error().Text());
  if (::fstat(*fd, &st) != 0) {
    ::close(*fd);
    return rotateLocked();
  }
  fd_ = *fd;
  size_ = st.st_size;
  // A file the entry would fill is rotated too.
  if (size_ + static_cast<int64_t>(writeLen) >= maxBytes_) return rotateShared(writeLen + 1);
  return {};
}

quorin::Status RollingFile::openNew() {
  const std::string dir = dirOf(opts_.filename);
  if (const int err = MakeDirs(dir, kDirMode); err != 0) {
    return fail("can't make directories for new logfile: " + sysText("mkdir", dir, err));
  }

  struct stat old {};
  if (::lstat(opts_.filename.c_str(), &old) == 0) {
    // Only a regular file of ours is kept as a backup; anything else stays where it is.
    if (!S_ISREG(old.st_mode) || old.st_uid != ::geteuid()) {
      Result<int> check = OpenRegularFile(opts_.filename, O_RDONLY);
      if (check) ::close(*check);
      return fail("can't open new logfile: " +
                  (check ? std::string("file changed") : check.error().Text()));
    }
    // Two rotations within one millisecond must not overwrite a backup.
    auto at = now();
    std::string backup = BackupName(opts_.filename, at);
    struct stat taken {};
    for (int i = 0; i < 1000 && ::lstat(backup.c_str(), &taken) == 0; ++i) {
      at += std::chrono::milliseconds(1);
      backup = BackupName(opts_.filename, at);
    }
    if (::rename(opts_.filename.c_str(), backup.c_str()) != 0) {
      return fail("can't rename log file: " + sysText("rename " + opts_.filename, backup, errno));
    }
  }
  Result<int> fd = CreatePrivateFile(opts_.filename, O_TRUNC | O_APPEND);
  if (!fd) return fail("can't open new logfile: " + fd.error().Text());
  fd_ = *fd;
  size_ = 0;
  return {};
}

quorin::Status RollingFile::rotateLocked() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  QUORIN_PASS(openNew());
  requestCleanUp();
  return {};
}

void RollingFile::requestCleanUp() {
  std::lock_guard<std::mutex> l(cleanMu_);
  if (stop_) return;
  if (!cleaner_.joinable()) cleaner_ = std::thread([this] { cleanUpLoop(); });
  cleanPending_ = true;
  cleanCv_.notify_all();
}

void RollingFile::cleanUpLoop() {
  std::unique_lock<std::mutex> l(cleanMu_);
  for (;;) {
    cleanCv_.wait(l, [this] { return stop_ || cleanPending_; });
    if (stop_) return;
    cleanPending_ = false;
    cleanRunning_ = true;
    l.unlock();
    try {
      CleanUpOnce();
    } catch (...) {
      // A failed pass (out of memory) is retried at the next rotation.
    }
    l.lock();
    cleanRunning_ = false;
    cleanCv_.notify_all();
  }
}

void RollingFile::WaitCleanUpIdle() {
  std::unique_lock<std::mutex> l(cleanMu_);
  cleanCv_.wait(l, [this] { return stop_ || (!cleanPending_ && !cleanRunning_); });
}

void RollingFile::CleanUpOnce() {
  const NameParts parts = splitName(opts_.filename);
  const std::string dir = dirOf(opts_.filename);
  struct Backup {
    std::string name;
    system_clock::time_point time;
  };
  std::vector<Backup> files;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (const fs::directory_entry& e : it) {
    std::error_code fec;
    if (!e.is_regular_file(fec)) continue;
    const std::string name = e.path().filename().string();
    if (!name.starts_with(parts.prefix)) continue;
    std::string_view rest = std::string_view(name).substr(parts.prefix.size());
    if (rest.ends_with(kCompressSuffix)) rest.remove_suffix(kCompressSuffix.size());
    if (!rest.ends_with(parts.ext)) continue;
    rest.remove_suffix(parts.ext.size());
    system_clock::time_point t;
    if (!parseStamp(rest, t)) continue;
    files.push_back({name, t});
  }
  std::stable_sort(files.begin(), files.end(),
                   [](const Backup& a, const Backup& b) { return a.time > b.time; });

  std::vector<std::string> remove;
  if (opts_.maxBackups > 0 && opts_.maxBackups < static_cast<int64_t>(files.size())) {
    std::set<std::string> preserved;
    std::vector<Backup> remaining;
    for (Backup& f : files) {
      std::string_view plain = f.name;
      if (plain.ends_with(kCompressSuffix)) plain.remove_suffix(kCompressSuffix.size());
      preserved.emplace(plain);
      if (static_cast<int64_t>(preserved.size()) > opts_.maxBackups) {
        remove.push_back(std::move(f.name));
      } else {
        remaining.push_back(std::move(f));
      }
    }
    files = std::move(remaining);
  }
  if (opts_.maxDays > 0) {
    const auto cutoff = now() - std::chrono::hours(24) * opts_.maxDays;
    std::vector<Backup> remaining;
    for (Backup& f : files) {
      if (f.time < cutoff) {
        remove.push_back(std::move(f.name));
      } else {
        remaining.push_back(std::move(f));
      }
    }
    files = std::move(remaining);
  }
  const std::string prefixDir = dir + "/";
  for (const std::string& name : remove) ::unlink((prefixDir + name).c_str());
  if (!opts_.compress) return;
  for (const Backup& f : files) {
    if (f.name.ends_with(kCompressSuffix)) continue;
    const std::string src = prefixDir + f.name;
    compressFile(src, src + std::string(kCompressSuffix));
  }
}

}  // namespace quorin::common::log
