/*
 * Keeps a table of session records behind a shared mutex and decides which configuration a handle
 * reaches. Records are replaced whole and never edited in place, so a caller that holds one keeps
 * a consistent view after the lock is gone. Free slots form a linked list through their SessionID,
 * starting at freeIndex, and a lookup succeeds only when the record's SessionID equals the full
 * handle. The free functions at the end ask the thread's current request first, then the installed
 * table, then fall back to the global configuration.
 */
#include "common/session.h"

#include <atomic>
#include <mutex>

#include "common/config/global_config.h"
#include "common/errors/errors.h"

namespace quorin::common {

namespace errs = quorin::common::errors;

// globalRef_ points at global but shares an empty owner, so dropping the last copy never deletes
// the global object.
SessionManager::SessionManager(config::Config& global)
    : global_(global), globalRef_(std::shared_ptr<void>(), &global) {
  sessions.reserve(default_session_size);
  auto first = std::make_shared<Session>();
  first->SessionID = 0;
  first->Config = globalRef_;
  first->CreateTime = std::chrono::system_clock::now();
  sessions.push_back(std::move(first));
}

namespace {

constexpr int kSlotBits = 32;
constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;
// Generations stay below 2^31, so a handle is a positive int64_t.
constexpr uint32_t kMaxGeneration = (uint32_t{1} << 31) - 1;

// Slot 2 in generation 1 gives 2^32 + 2 = 4294967298; in generation 0 the handle is simply the
// slot index.
int64_t handleOf(uint64_t slot, uint32_t generation) {
  return static_cast<int64_t>((uint64_t{generation} << kSlotBits) | slot);
}

}  // namespace

Result<std::shared_ptr<const Session>> SessionManager::CreateSession() {
  // The copy takes the global configuration's own lock, so it is made first.
  auto session = std::make_shared<Session>();
  // A failed copy returns before the table is touched, so no slot is lost.
  Result<std::unique_ptr<config::Config>> copy = global_.NewSubConfig();
  if (!copy) return Unexpected(copy.error());
  session->Config = std::move(*copy);
  session->CreateTime = std::chrono::system_clock::now();

  // Declared before the lock, so it is destroyed after the lock on every return path.
  std::shared_ptr<const Session> freed;  // released after the lock
  std::unique_lock lock(mutex);
  if (freeIndex == -1) {
    // The new index must fit in the low 32 bits of a handle.
    if (sessions.size() > kSlotMask) return Unexpected(errs::New("session table is full"));
    session->SessionID = static_cast<int64_t>(sessions.size());
    sessions.push_back(session);
  } else {
    // Pops the head of the free list: the free record's SessionID is the next free slot, or -1 at
    // the end. After freeing 3 and then 1, the next two creations take slot 1 and then slot 3.
    int64_t slot = freeIndex;
    freed = std::move(sessions[slot]);
    freeIndex = freed->SessionID;
    // This cannot pass kMaxGeneration, because FreeSession keeps a slot that has reached it off
    // the list.
    session->Generation = freed->Generation + 1;
    session->SessionID = handleOf(static_cast<uint64_t>(slot), session->Generation);
    sessions[slot] = session;
  }
  return std::shared_ptr<const Session>(std::move(session));
}

Result<std::shared_ptr<const Session>> SessionManager::GetSession(uint64_t handle) const {
  const int64_t id = static_cast<int64_t>(handle);
  const uint64_t slot = handle & kSlotMask;
  std::shared_lock lock(mutex);
  if (id < 0 || slot >= sessions.size()) {
    return Unexpected(errs::Errorf("session %d is invalid", id));
  }
  const std::shared_ptr<const Session>& s = sessions[slot];
  // A free record holds another slot's index or -1, never its own slot, so no non-negative handle
  // matches it.
  if (s->SessionID != id) return Unexpected(errs::Errorf("session %d is already free", id));
  return s;
}

Status SessionManager::FreeSession(uint64_t handle) {
  const int64_t id = static_cast<int64_t>(handle);
  const uint64_t slot = handle & kSlotMask;
  std::shared_ptr<const Session> old;  // released after the lock
  std::unique_lock lock(mutex);
  if (id < 0 || slot >= sessions.size()) {
    return errs::Errorf("session %d is invalid", id);
  }
  if (sessions[slot]->SessionID != id) return errs::Errorf("session %d is already free", id);
  // Handle 0 passes the checks above because its slot is live, so it needs its own refusal.
  if (id == 0) return errs::New("session 0 holds the global configuration and is never freed");
  // The replacement has no Config but keeps the generation, from which the next CreateSession
  // counts on. The old record lives on for whoever still holds it.
  auto rec = std::make_shared<Session>();
  rec->CreateTime = sessions[slot]->CreateTime;
  rec->Generation = sessions[slot]->Generation;
  old = std::move(sessions[slot]);
  // One more generation would be 2^31, which shifted by 32 sets the sign bit of the handle.
  if (rec->Generation >= kMaxGeneration) {
    // Every handle of this slot is spent: it stays free for good.
    rec->SessionID = -1;
  } else {
    rec->SessionID = freeIndex;
    freeIndex = static_cast<int64_t>(slot);
  }
  sessions[slot] = std::move(rec);
  return Status::OK();
}

std::shared_ptr<config::Config> SessionManager::ConfigOf(uint64_t handle) const {
  // Slot 0 holds the global object for the table's whole life: no lock needed.
  if (handle == 0) return globalRef_;
  const int64_t id = static_cast<int64_t>(handle);
  const uint64_t slot = handle & kSlotMask;
  std::shared_lock lock(mutex);
  if (id < 0 || slot >= sessions.size()) return globalRef_;
  const Session& s = *sessions[slot];
  if (s.SessionID != id) return globalRef_;
  // The copy is taken under the lock, so the configuration outlives a concurrent FreeSession.
  return s.Config;
}

Result<std::shared_ptr<config::Config>> SessionManager::WritableConfigOf(uint64_t handle) const {
  Result<std::shared_ptr<const Session>> s = GetSession(handle);
  if (!s) return Unexpected(s.error());
  return (*s)->Config;
}

size_t SessionManager::Size() const {
  std::shared_lock lock(mutex);
  return sessions.size();
}

std::unique_ptr<SessionManager> NewSessionManager() {
  return std::make_unique<SessionManager>(config::GlobalConfig());
}

namespace {
std::atomic<SessionManager*> installedTable{nullptr};
}  // namespace

SessionManager* SM() { return installedTable.load(std::memory_order_acquire); }

void InstallSessionManager(std::unique_ptr<SessionManager> sm) {
  static std::mutex mu;
  static auto* kept = new std::vector<std::unique_ptr<SessionManager>>();
  std::lock_guard lock(mu);
  // The release pairs with the acquire in SM(), so a reader that sees the pointer also sees a
  // fully built table. It must come before the move, which empties sm.
  installedTable.store(sm.get(), std::memory_order_release);
  kept->push_back(std::move(sm));
}

namespace {

thread_local RequestSettings* currentRequest = nullptr;

// A reference that owns nothing: no count is written when it is copied.
std::shared_ptr<config::Config> Unowned(config::Config* cfg) {
  return std::shared_ptr<config::Config>(std::shared_ptr<void>(), cfg);
}

// Only the innermost request is compared; the handle of an outer request goes to the table. The
// reference is valid only while that request lives.
std::shared_ptr<config::Config> RequestConfigOf(uint64_t handle) {
  RequestSettings* r = currentRequest;
  if (r == nullptr || r->Handle() != handle) return nullptr;
  return Unowned(&r->Config());
}

}  // namespace

RequestSettings::RequestSettings(uint64_t handle) : handle_(handle), outer_(currentRequest) {
  // Handle 0 skips the table, which would answer the shared global object instead of a private
  // copy. A failed lookup is not reported: the request falls through to the copy as well.
  if (handle != 0) {
    if (SessionManager* sm = SM()) {
      if (auto s = sm->GetSession(handle)) session_ = (*s)->Config;
    }
  }
  if (session_) {
    cfg_ = session_.get();
  } else {
    config::Config& global = config::GlobalConfig();
    const config::Config* snap = global.Snapshot();
    if (snap == nullptr) {
      // An object that never ran Init: no snapshot to read.
      cfg_ = &global;
    } else {
      copy_.emplace(*snap);
      cfg_ = &(*copy_)->cfg;
    }
  }
  // Set last, so a constructor that throws leaves the thread's current request as it was.
  currentRequest = this;
}

// Requests on a thread must end in reverse order of their start, or currentRequest would point at
// a dead object.
RequestSettings::~RequestSettings() { currentRequest = outer_; }

RequestSettings* RequestSettings::Current() { return currentRequest; }

std::shared_ptr<config::Config> ConfigOf(uint64_t handle) {
  if (auto r = RequestConfigOf(handle)) return r;
  if (SessionManager* sm = SM()) return sm->ConfigOf(handle);
  return Unowned(&config::GlobalConfig());
}

Result<std::shared_ptr<config::Config>> WritableConfigOf(uint64_t handle) {
  // Inside a request even a stale handle or handle 0 may write, because the write lands in the
  // request's own copy.
  if (auto r = RequestConfigOf(handle)) return r;
  if (SessionManager* sm = SM()) return sm->WritableConfigOf(handle);
  if (handle == 0) return Unowned(&config::GlobalConfig());
  return Unexpected(errs::Errorf("session %d is invalid", static_cast<int64_t>(handle)));
}

}  // namespace quorin::common
