#include "common/log/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors/errors.h"
#include "common/errors/propagate.h"

namespace quorin::common::log {

namespace {

constexpr int kSafeFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

std::string errText(int err) {
  char buf[256];
  return std::string(strerror_r(err, buf, sizeof(buf)));
}

// Why path cannot be opened after open failed with err.
Error openError(const std::string& path, int err) {
  struct stat st {};
  if ((err == ELOOP || err == ENXIO || err == EISDIR || err == EWOULDBLOCK) &&
      ::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return errors::Errorf("open %s: is a symbolic link", path);
    if (!S_ISREG(st.st_mode)) return errors::Errorf("open %s: not a regular file", path);
  }
  return errors::Errorf("open %s: %s", path, errText(err));
}

// Checks the open file; closes it and fails when it may not be used.
Result<int> checked(int fd, const std::string& path, FileOwner owner) {
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) {
    why = errText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_uid != ::geteuid() && !(owner == FileOwner::SelfOrRoot && st.st_uid == 0)) {
    why = "not owned by the process's user";
  } else {
    // Regular files ignore O_NONBLOCK; cleared so that the descriptor is plain.
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
  }
  ::close(fd);
  return Unexpected(errors::Errorf("open %s: %s", path, why));
}

}  // namespace

Result<int> OpenRegularFile(const std::string& path, int flags, FileOwner owner) {
  // O_TRUNC waits for the checks: a file that may not be used is left as it is.
  const int fd = ::open(path.c_str(), (flags & ~(O_CREAT | O_TRUNC)) | kSafeFlags);
  if (fd < 0) return Unexpected(openError(path, errno));
  Result<int> r = checked(fd, path, owner);
  if (r && (flags & O_TRUNC) != 0 && ::ftruncate(*r, 0) != 0) {
    const int err = errno;
    ::close(*r);
    return Unexpected(errors::Errorf("truncate %s: %s", path, errText(err)));
  }
  return r;
}

Result<int> CreatePrivateFile(const std::string& path, int flags) {
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | (flags & O_APPEND) | kSafeFlags, 0600);
  if (fd >= 0) return checked(fd, path, FileOwner::Self);
  if (errno != EEXIST || (flags & O_EXCL) != 0) return Unexpected(openError(path, errno));
  Result<int> r = OpenRegularFile(path, O_WRONLY | (flags & (O_TRUNC | O_APPEND)));
  if (r && ::fchmod(*r, 0600) != 0) {
    const int err = errno;
    ::close(*r);
    return Unexpected(errors::Errorf("chmod %s: %s", path, errText(err)));
  }
  return r;
}

Result<std::string> ReadRegularFile(const std::string& path, size_t maxBytes) {
  QUORIN_TRY(const int fd, OpenRegularFile(path, O_RDONLY, FileOwner::SelfOrRoot));
  std::string text;
  char buf[16384];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof(buf));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return Unexpected(errors::Errorf("read %s: %s", path, errText(err)));
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return Unexpected(
          errors::Errorf("read %s: larger than %d bytes", path, static_cast<int64_t>(maxBytes)));
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace quorin::common::log
