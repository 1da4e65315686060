// The rolling log file: one active file that is renamed to a time-stamped
// backup when the next entry would make it exceed its maximum size, and a
// background clean-up that removes old backups and compresses the rest.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <sys/types.h>

#include "common/errors/error.h"

namespace quorin::common::log {

// Where the logger's lines go.
class WriteSyncer {
 public:
  virtual ~WriteSyncer() = default;
  // Writes the bytes as one unit.
  virtual quorin::Status Write(std::string_view bytes) = 0;
  virtual quorin::Status Sync() { return {}; }
};

// Creates path and its missing parents with mode (before the umask); 0 or an errno.
int MakeDirs(const std::string& path, mode_t mode);

using Clock = std::function<std::chrono::system_clock::time_point()>;

struct RollingFileOptions {
  std::string filename;    // path of the active file
  int64_t maxSizeMB = 0;   // 0 means 300
  int64_t maxBackups = 0;  // 0 keeps every backup
  int64_t maxDays = 0;     // 0 keeps backups of any age
  bool compress = false;
  Clock now;  // empty means the system clock
};

class RollingFile : public WriteSyncer {
 public:
  explicit RollingFile(RollingFileOptions opts);
  // Stops the clean-up task.
  ~RollingFile() override;
  RollingFile(const RollingFile&) = delete;
  RollingFile& operator=(const RollingFile&) = delete;

  // Appends bytes to the active file, rotating first when they would not fit.
  quorin::Status Write(std::string_view bytes) override;
  // Renames the active file to a backup and starts a new one.
  quorin::Status Rotate();
  // One clean-up pass over the backups (what the background task runs).
  void CleanUpOnce();
  // Blocks until no clean-up is pending or running.
  void WaitCleanUpIdle();

  int64_t maxBytes() const { return maxBytes_; }
  // The backup name of filename for a rotation at t (local time):
  // dir/name-2025-03-14T09-26-53.123.ext
  static std::string BackupName(std::string_view filename, std::chrono::system_clock::time_point t);

 private:
  quorin::Status openExistingOrNew(size_t writeLen);
  quorin::Status openNew();
  quorin::Status rotateLocked();
  // Rotates the active file unless another process did or is doing it.
  quorin::Status rotateShared(size_t writeLen);
  void requestCleanUp();
  void cleanUpLoop();
  std::chrono::system_clock::time_point now() const;

  const RollingFileOptions opts_;
  const int64_t maxBytes_;

  std::mutex mu_;  // guards fd_ and size_
  int fd_ = -1;
  int64_t size_ = 0;

  std::mutex cleanMu_;
  std::condition_variable cleanCv_;
  bool cleanPending_ = false;
  bool cleanRunning_ = false;
  bool stop_ = false;
  std::thread cleaner_;
};

}  // namespace quorin::common::log
