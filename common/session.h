// The session table: session handles and the configuration each one reaches.
//
// Slot 0 holds the global configuration itself; every other live slot holds a
// session copy of it. A handle that names no live session reads the global
// configuration; a write through such a handle is refused (WritableConfigOf).
// Requests do not enter the table: a request without a session reads a
// private copy (RequestSettings).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "common/config/config.h"
#include "common/errors/error.h"
#include "common/thread_lease.h"

namespace quorin::common {

inline constexpr size_t default_session_size = 1000;

// One slot of the table. A record is never changed once it is in the table;
// freeing a slot puts a new record there.
struct Session {
  // The handle while live: the slot index in the low 32 bits, the slot's
  // generation above (so a handle is never given out twice); after the slot
  // is freed the next free slot, or -1.
  int64_t SessionID = 0;
  // How many sessions held the slot before this record's.
  uint32_t Generation = 0;
  // The session's configuration; empty once the slot is freed.
  std::shared_ptr<config::Config> Config;
  std::chrono::system_clock::time_point CreateTime;
};

class SessionManager {
 public:
  // A table whose slot 0 holds global (which must outlive the table).
  explicit SessionManager(config::Config& global);

  // A new session with a copy of the global configuration; its handle is its SessionID.
  // A freed slot is taken again with the next generation; a slot whose
  // generations are spent is never taken again.
  Result<std::shared_ptr<const Session>> CreateSession();
  // The live session of handle: "session %d is invalid" outside the table,
  // "session %d is already free" for a freed slot or a handle of an earlier
  // generation of the slot (a stale handle).
  Result<std::shared_ptr<const Session>> GetSession(uint64_t handle) const;
  // Frees a live session other than slot 0; any other handle is refused and
  // leaves the table unchanged.
  Status FreeSession(uint64_t handle);

  // The configuration that reads through handle use: the session's, or the
  // global one when handle names no live session.
  std::shared_ptr<config::Config> ConfigOf(uint64_t handle) const;
  // The configuration that writes through handle use: the session's (the
  // global one for handle 0); a handle that names no live session is refused
  // with GetSession's error, so a stale handle never changes the global object.
  Result<std::shared_ptr<config::Config>> WritableConfigOf(uint64_t handle) const;

  // Number of slots, live and free.
  size_t Size() const;

 private:
  config::Config& global_;
  std::shared_ptr<config::Config> globalRef_;  // does not own global_
  mutable std::shared_mutex mutex;
  std::vector<std::shared_ptr<const Session>> sessions;
  int64_t freeIndex = -1;
};

// A table over the global configuration (config::GlobalConfig()).
std::unique_ptr<SessionManager> NewSessionManager();

// The process's session table, or null before start-up installs one.
SessionManager* SM();
// Makes sm the process's session table; tables installed earlier stay alive.
void InstallSessionManager(std::unique_ptr<SessionManager> sm);

// ConfigOf and WritableConfigOf on SM(); without a table, every handle reads
// the global configuration and only handle 0 may write it. On a thread inside
// a request (RequestSettings) both answer the request's configuration for the
// request's handle, without a lookup.
std::shared_ptr<config::Config> ConfigOf(uint64_t handle);
Result<std::shared_ptr<config::Config>> WritableConfigOf(uint64_t handle);

// The settings of one request, resolved once when it starts. A handle that
// names a live session gives that session's configuration. Any other handle
// (0 included) gives a request copy of the global configuration's snapshot:
// the settings as they were when the request started, read without a lock,
// and the request's own writes (the target version, the no-cache flag) kept
// to the request. Lives on the stack of the thread that runs the request.
class RequestSettings {
 public:
  explicit RequestSettings(uint64_t handle);
  ~RequestSettings();
  RequestSettings(const RequestSettings&) = delete;
  RequestSettings& operator=(const RequestSettings&) = delete;

  config::Config& Config() { return *cfg_; }
  uint64_t Handle() const { return handle_; }
  // The innermost request of the calling thread, or null.
  static RequestSettings* Current();

 private:
  config::ReadGuard guard_;  // keeps the snapshot and the derived maps alive
  uint64_t handle_;
  std::shared_ptr<config::Config> session_;
  // A request copy of the global snapshot, bound to each request's snapshot
  // and emptied of the request's writes when the request ends.
  struct RequestCopy {
    explicit RequestCopy(const config::Config& snap) : cfg(config::Config::RequestCopy, snap) {}
    void Reset(const config::Config& snap) { cfg.RebindRequestCopy(snap); }
    void Release() { cfg.ForgetRequestWrites(); }
    config::Config cfg;
  };
  // The thread's own copy, reused from request to request, or (for a request
  // inside a request) one of this request's.
  std::optional<ThreadLease<RequestCopy>> copy_;
  config::Config* cfg_ = nullptr;
  RequestSettings* outer_;
};

}  // namespace quorin::common
