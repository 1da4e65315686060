#include "common/session.h"

#include <atomic>
#include <mutex>

#include "common/config/global_config.h"
#include "common/errors/errors.h"

namespace quorin::common {

namespace errs = quorin::common::errors;

SessionManager::SessionManager(config::Config& global)
    : global_(global), globalRef_(std::shared_ptr<void>(), &global) {
  sessions.reserve(default_session_size);
  auto first = std::make_shared<Session>();
  first->SessionID = 0;
  first->Config = globalRef_;
  first->CreateTime = std::chrono::system_clock::now();
  sessions.push_back(std::move(first));
}

Result<std::shared_ptr<const Session>> SessionManager::CreateSession() {
  // The copy takes the global configuration's own lock, so it is made first.
  auto session = std::make_shared<Session>();
  Result<std::unique_ptr<config::Config>> copy = global_.NewSubConfig();
  if (!copy) return Unexpected(copy.error());
  session->Config = std::move(*copy);
  session->CreateTime = std::chrono::system_clock::now();

  std::shared_ptr<const Session> freed;  // released after the lock
  std::unique_lock lock(mutex);
  if (freeIndex == -1) {
    session->SessionID = static_cast<int64_t>(sessions.size());
    sessions.push_back(session);
  } else {
    int64_t slot = freeIndex;
    freed = std::move(sessions[slot]);
    freeIndex = freed->SessionID;
    session->SessionID = slot;
    sessions[slot] = session;
  }
  return std::shared_ptr<const Session>(std::move(session));
}

Result<std::shared_ptr<const Session>> SessionManager::GetSession(uint64_t handle) const {
  const int64_t id = static_cast<int64_t>(handle);
  std::shared_lock lock(mutex);
  if (id < 0 || static_cast<uint64_t>(id) >= sessions.size()) {
    return Unexpected(errs::Errorf("session %d is invalid", id));
  }
  const std::shared_ptr<const Session>& s = sessions[id];
  if (s->SessionID != id) return Unexpected(errs::Errorf("session %d is already free", id));
  return s;
}

Status SessionManager::FreeSession(uint64_t handle) {
  const int64_t id = static_cast<int64_t>(handle);
  std::shared_ptr<const Session> old;  // released after the lock
  std::unique_lock lock(mutex);
  if (id < 0 || static_cast<uint64_t>(id) >= sessions.size()) {
    return errs::Errorf("session %d is invalid", id);
  }
  if (sessions[id]->SessionID != id) return errs::Errorf("session %d is already free", id);
  if (id == 0) return errs::New("session 0 holds the global configuration and is never freed");
  auto slot = std::make_shared<Session>();
  slot->SessionID = freeIndex;
  slot->CreateTime = sessions[id]->CreateTime;
  old = std::move(sessions[id]);
  sessions[id] = std::move(slot);
  freeIndex = id;
  return Status::OK();
}

std::shared_ptr<config::Config> SessionManager::ConfigOf(uint64_t handle) const {
  // Slot 0 holds the global object for the table's whole life: no lock needed.
  if (handle == 0) return globalRef_;
  const int64_t id = static_cast<int64_t>(handle);
  std::shared_lock lock(mutex);
  if (id < 0 || static_cast<uint64_t>(id) >= sessions.size()) return globalRef_;
  const Session& s = *sessions[id];
  if (s.SessionID != id) return globalRef_;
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
  installedTable.store(sm.get(), std::memory_order_release);
  kept->push_back(std::move(sm));
}

namespace {

thread_local RequestSettings* currentRequest = nullptr;

// A reference that owns nothing: no count is written when it is copied.
std::shared_ptr<config::Config> Unowned(config::Config* cfg) {
  return std::shared_ptr<config::Config>(std::shared_ptr<void>(), cfg);
}

std::shared_ptr<config::Config> RequestConfigOf(uint64_t handle) {
  RequestSettings* r = currentRequest;
  if (r == nullptr || r->Handle() != handle) return nullptr;
  return Unowned(&r->Config());
}

}  // namespace

RequestSettings::RequestSettings(uint64_t handle) : handle_(handle), outer_(currentRequest) {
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
      copy_.emplace(config::Config::RequestCopy, *snap);
      cfg_ = &*copy_;
    }
  }
  currentRequest = this;
}

RequestSettings::~RequestSettings() { currentRequest = outer_; }

RequestSettings* RequestSettings::Current() { return currentRequest; }

std::shared_ptr<config::Config> ConfigOf(uint64_t handle) {
  if (auto r = RequestConfigOf(handle)) return r;
  if (SessionManager* sm = SM()) return sm->ConfigOf(handle);
  return Unowned(&config::GlobalConfig());
}

Result<std::shared_ptr<config::Config>> WritableConfigOf(uint64_t handle) {
  if (auto r = RequestConfigOf(handle)) return r;
  if (SessionManager* sm = SM()) return sm->WritableConfigOf(handle);
  if (handle == 0) return Unowned(&config::GlobalConfig());
  return Unexpected(errs::Errorf("session %d is invalid", static_cast<int64_t>(handle)));
}

}  // namespace quorin::common
