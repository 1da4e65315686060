// Configuration reload and setting overrides.
#include "entry/trans/reload.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/config/global_config.h"
#include "common/config/values.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/log/safe_file.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "entry/trans/init.h"

namespace quorin::entry::trans {

namespace config = common::config;
namespace errs = common::errors;
namespace log = common::log;

namespace {

// Relies on the strerror_r that returns a pointer, which may refer to a fixed text and not to buf.
// The text is copied into the string before buf goes away.
std::string reloadSysErrorText(int err) {
  char buf[256];
  return std::string(strerror_r(err, buf, sizeof(buf)));
}

// Applies configuration text that has parsed without error: the same lines,
// split the same way as Config::Parse; unknown keys were reported then.
Status applyLines(config::Config& cfg, std::string_view text) {
  // Each round cuts one line off the front. A last line without a newline is taken whole, and text
  // then becomes empty, which ends the loop.
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = config::TrimSpace(raw);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first "=", so a value may contain more of them: "a = b=c" sets key "a" to
    // "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return errs::Errorf("invalid config item: %s", line);
    Status st = cfg.setStringInternel(config::TrimSpace(line.substr(0, eq)),
                                      config::TrimSpace(line.substr(eq + 1)));
    // An unsupported key is passed over and the loop goes on; any other failure ends it.
    if (!st.ok() && !Is(st.error(), config::ErrUnsupported)) return st;
  }
  return Status::OK();
}

// The kind names of an event: CREATE, REMOVE, WRITE, RENAME, CHMOD.
std::string kindNames(uint32_t mask) {
  // Names are joined with "|" in the fixed order below, and an event with none of these bits gives
  // an empty text. A file moved into the directory counts as CREATE and one moved out as RENAME.
  std::string out;
  auto add = [&](bool on, std::string_view name) {
    if (!on) return;
    if (!out.empty()) out += '|';
    out += name;
  };
  add(mask & (IN_CREATE | IN_MOVED_TO), "CREATE");
  add(mask & (IN_DELETE | IN_DELETE_SELF), "REMOVE");
  add(mask & IN_MODIFY, "WRITE");
  add(mask & (IN_MOVED_FROM | IN_MOVE_SELF), "RENAME");
  add(mask & IN_ATTRIB, "CHMOD");
  return out;
}

}  // namespace

// Works in two passes over one text: a trial parse into a throwaway configuration, then the same
// lines applied to cfg. A file that does not parse is thus refused before cfg is touched.
Status ReloadInto(const std::string& path, config::Config& cfg, const std::string& confDir) {
  if (log::IsInfoEnabled()) log::Info("重新加载配置文件: ", {log::String("config", path)});
  auto fail = [](const quorin::Error& cause) {
    return errs::Errorf("热加载配置文件失败,错误信息:%s", cause);
  };
  // The file is read once, up to kMaxConfFileBytes, so both passes see the same bytes even if the
  // file changes meanwhile.
  Result<std::string> text = log::ReadRegularFile(path, kMaxConfFileBytes);
  if (!text) return fail(text.error());
  {
    // The trial configuration lives just in this block and is gone before cfg is changed.
    Result<std::unique_ptr<config::Config>> fresh = config::NewConfig();
    if (!fresh) return fail(fresh.error());
    std::istringstream in(*text);
    if (Status st = (*fresh)->Parse(in); !st.ok()) return fail(st.error());
  }
  if (Status st = applyLines(cfg, *text); !st.ok()) return fail(st.error());
  // The log switch is not part of cfg, so only the global configuration may move it; a reload into
  // another one leaves logging as it is.
  if (cfg.IsGlobal()) log::SetEnabled(cfg.LogEnable());
  return afterConfigParser("", cfg, confDir);
}

// Needs a finished initialization, since it reloads into the global configuration with the
// directory that ConfPath gives.
Status reloadConfigFile(const std::string& path) {
  if (!IsInit()) return errs::New("热加载配置文件失败,未初始化");
  return ReloadInto(path, config::GlobalConfig(), ConfPath());
}

// ---- watcher ----

ConfigWatcher::ConfigWatcher(std::string confDir, ReloadFn reload)
    : confDir_(std::move(confDir)),
      confFile_(JoinPath(confDir_, confFileName)),
      trigger_(JoinPath(confDir_, confReloadFileName)),
      reload_(std::move(reload)) {}

// A std::thread that is still joinable when destroyed terminates the process, so the thread has to
// be joined here.
ConfigWatcher::~ConfigWatcher() { Stop(); }

// Opens both descriptors before the thread exists, because run() uses them without a lock. A
// second call while the thread is joinable does nothing.
void ConfigWatcher::Start() {
  if (thread_.joinable()) return;
  if (confDir_.empty()) log::Error("热加载配置文件监听器初始化失败,监听文件路径不能为空");
  inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotifyFd_ < 0) {
    // errno is saved first, because building the message can allocate and overwrite it.
    int err = errno;
    log::Error("热加载配置文件监听器初始化失败,失败原因:[" + reloadSysErrorText(err) + "]");
    return;
  }
  // This descriptor exists to wake the poll in run(), which otherwise waits without a time limit.
  stopFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stopFd_ < 0) {
    int err = errno;
    log::Error("热加载配置文件监听器初始化失败,失败原因:[" + reloadSysErrorText(err) + "]");
    ::close(inotifyFd_);
    // Set back so that a later Stop does not close the same number again, which may by then belong
    // to another file.
    inotifyFd_ = -1;
    return;
  }
  // The directory is watched and not the file, so the events carry names and the trigger is
  // noticed when it appears. IN_MOVED_TO covers a trigger that is renamed into place instead of
  // created there.
  constexpr uint32_t kMask = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF | IN_MODIFY |
                             IN_MOVED_FROM | IN_MOVE_SELF | IN_ATTRIB;
  if (inotify_add_watch(inotifyFd_, confDir_.c_str(), kMask) < 0) {
    int err = errno;
    log::Error("热加载配置文件监听器添加监听路径失败,失败原因:[" + reloadSysErrorText(err) + "]");
  }
  if (log::IsDebugEnabled()) {
    log::Debug("启动动态加载Dravik配置文件监听,配置文件:[" + confFile_ + "], 更新触发文件[" +
               trigger_ + "]");
  }
  thread_ = std::thread([this] { run(); });
}

// Signals, joins, then closes, in that order: closing first could leave run() polling a closed or
// reused descriptor. It must not be called from the reload function, which runs on the watcher
// thread, as a thread cannot join itself. Repeated calls do nothing more.
void ConfigWatcher::Stop() {
  if (thread_.joinable()) {
    uint64_t one = 1;
    // Retried when a signal interrupts the write; without the wake-up the join below could wait
    // forever.
    while (::write(stopFd_, &one, sizeof(one)) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  if (inotifyFd_ >= 0) ::close(inotifyFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
  inotifyFd_ = stopFd_ = -1;
}

void ConfigWatcher::run() {
  // handle() compares paths as plain strings, so the directory must be spelled here as it is in
  // trigger_ and confFile_.
  const std::string dirPath = CleanPath(confDir_);
  // Has room for at least 16 events with names of the greatest length; a read into a buffer too
  // small for the next event would fail. The alignment is needed because records are read in place
  // through a struct pointer.
  alignas(struct inotify_event) char buf[16 * (sizeof(struct inotify_event) + NAME_MAX + 1)];
  while (true) {
    struct pollfd fds[2] = {{inotifyFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      log::Error("热加载配置文件监听器失败,失败原因:[" + reloadSysErrorText(err) + "]");
      return;
    }
    // Looked at before the file events, so a requested stop wins over events still waiting in the
    // queue.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    ssize_t n = ::read(inotifyFd_, buf, sizeof(buf));
    if (n < 0) {
      // Neither case is a failure: a signal came in, or the non-blocking descriptor had nothing to
      // read after all. The loop goes back to poll.
      if (errno == EINTR || errno == EAGAIN) continue;
      int err = errno;
      log::Error("热加载配置文件监听器失败,失败原因:[" + reloadSysErrorText(err) + "]");
      return;
    }
    // One read can return several records of different size. Each takes the fixed header plus
    // ev->len bytes, which include the padding of the name: with a 16-byte header and two names
    // padded to 16, the records start at 0 and 32 and end at n = 64.
    for (ssize_t off = 0; off + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
      const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + off);
      off += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
      // An event about the directory itself carries no name, so its path is the directory.
      const std::string path = ev->len > 0 ? JoinPath(dirPath, ev->name) : dirPath;
      log::RunGuarded("热加载配置文件监听器", [&] { handle(ev->mask, path); });
    }
  }
}

// Runs on the watcher thread, so a reload holds up the events behind it. Creating the trigger file
// starts a reload, and the trigger is then deleted so that creating it again asks for the next
// one. That deletion raises an event too, but its path is not confFile_, so it falls through both
// branches.
void ConfigWatcher::handle(uint32_t mask, const std::string& path) {
  const std::string kinds = kindNames(mask);
  if (kinds.empty()) return;  // overflow or watch removal: no file event
  if (log::IsDebugEnabled()) {
    log::Debug("触发热加载文件监听事件[" + kinds + "],event.Name = [" + path +
               "], updateLoadConf:[" + trigger_ + "], quorinconf:[" + confFile_ + "]");
  }
  const bool created = (mask & (IN_CREATE | IN_MOVED_TO)) != 0;
  const bool removed = (mask & (IN_DELETE | IN_DELETE_SELF)) != 0;
  if (created && path == trigger_) {
    // The configuration file has to exist before a reload is tried; otherwise the current settings
    // stay and the trigger is still used up.
    struct stat st {};
    if (::stat(confFile_.c_str(), &st) == 0) {
      log::Info("开始更新Dravik配置信息[" + confFile_ + " ]");
      if (Status s = reload_(confFile_); !s.ok()) {
        log::Error("热加载配置文件失败,失败原因:[" + s.error().Text() + "]");
      }
      log::Info("完成更新Dravik配置信息[" + confFile_ + " ]");
    } else {
      log::Error("配置文件[" + confFile_ +
                 "]不存在, 禁止动态更新,请先恢复配置文件[quorin.conf]再进行更新");
    }
    // A trigger that is already gone counts as deleted, since the aim is just that it no longer
    // exists.
    if (std::remove(trigger_.c_str()) != 0 && errno != ENOENT) {
      int err = errno;
      log::Error("删除文件[" + trigger_ + "]失败,失败原因:[" + reloadSysErrorText(err) + "]");
    } else {
      log::Info("文件[" + trigger_ + "]已删除,如需再次更新Dravik配置请重新添加");
    }
  } else if (removed && path == confFile_) {
    log::Error("危险操作:删除Dravik配置文件:" + confFile_);
  }
}

namespace {

// mu guards the pointer: starting and stopping both go through it, so at most one watcher sits in
// the slot.
struct WatcherSlot {
  std::mutex mu;
  std::unique_ptr<ConfigWatcher> watcher;
};

// The object is never deleted, so the mutex can still be locked by the exit handler, whatever the
// order in which static objects are destroyed.
WatcherSlot& watcherSlot() {
  static WatcherSlot* s = new WatcherSlot();  // lives until the process ends
  return *s;
}

}  // namespace

// While a watcher is in the slot, further calls are ignored, even with another directory.
// StopConfigWatcher empties the slot, after which a new call can start one again; the exit handler
// is still registered once.
void DynamicLoadConf(const std::string& confDir) {
  WatcherSlot& slot = watcherSlot();
  std::lock_guard lock(slot.mu);
  if (slot.watcher) return;
  // At exit the thread is stopped and joined before the objects made before
  // it (the settings and tables it reads) are destroyed.
  static const bool stopAtExit = std::atexit([] { StopConfigWatcher(); }) == 0;
  (void)stopAtExit;
  slot.watcher = std::make_unique<ConfigWatcher>(confDir);
  // Started while the lock is held, so a concurrent StopConfigWatcher cannot take out a watcher
  // that is half started.
  slot.watcher->Start();
}

void StopConfigWatcher() {
  std::unique_ptr<ConfigWatcher> w;
  {
    WatcherSlot& slot = watcherSlot();
    std::lock_guard lock(slot.mu);
    // Moved out under the lock but joined after it is released, so other callers do not wait for a
    // reload in progress.
    w = std::move(slot.watcher);
  }
  if (w) w->Stop();
}

// ---- overrides ----

void SetParamStr(std::string_view key, std::string_view value, uint64_t handle) {
  // This function returns nothing, so a failed lookup or a refused value ends in the log. For keys
  // that IsPasswordName accepts, just the key is logged.
  Result<std::shared_ptr<config::Config>> cfg = common::WritableConfigOf(handle);
  if (!cfg) {
    log::Error(cfg.error().Text());
  } else if (Status st = (*cfg)->SetString(key, value); !st.ok()) {
    // The failure quotes the value.
    log::Error(log::IsPasswordName(key) ? std::string("invalid value for ") + log::CutForLog(key)
                                        : log::JSONForLog(st.error().Text()));
  }
  if (Status st = afterConfigParser(key); !st.ok()) log::Error(st.error().Text());
}

// Unlike SetParamStr, this hands the failure of the setter to the caller instead of logging it.
Status SetParamInt(std::string_view key, int64_t value, uint64_t handle) {
  QUORIN_TRY(std::shared_ptr<config::Config> cfg, common::WritableConfigOf(handle));
  return cfg->SetInt(key, value);
}

Status SetParamBool(std::string_view key, bool value, uint64_t handle) {
  QUORIN_TRY(std::shared_ptr<config::Config> cfg, common::WritableConfigOf(handle));
  return cfg->SetBool(key, value);
}

namespace {

// A JSON number as an integer, fractions truncated toward zero; none when it
// lies outside the 64-bit range.
std::optional<int64_t> jsonInteger(const nlohmann::json& v) {
  // The library counts unsigned numbers as integers too, so they are excluded here and get their
  // own range check below. The caller must already have checked that v is a number.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // 9223372036854775807 still fits; 9223372036854775808 is one too many and gives none.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  double d = v.get<double>();
  // 2^63 is exact as a double; every double in [-2^63, 2^63) converts.
  constexpr double kLimit = 9223372036854775808.0;
  // Checked before the cast, because converting a double outside the range is undefined. The
  // bounds differ: -2^63 is a valid integer and passes, 2^63 is not. Within them 2.9 becomes 2 and
  // -2.9 becomes -2.
  if (!std::isfinite(d) || d < -kLimit || d >= kLimit) return std::nullopt;
  return static_cast<int64_t>(d);
}

}  // namespace

// Returns an error just when the text is not JSON or not an object or null. After that each key
// stands alone: one that is refused is logged and the others are still set, so OK does not mean
// that all were taken. For {"a":"x","b":2.7,"c":[1]}, "a" is set as a string, "b" as the integer
// 2, and "c" is logged as unsupported.
Status SetGlobalStaticParameter(std::string_view json) {
  nlohmann::json doc;
  quorin::Error parseErr;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    parseErr = errs::New(common::rewrite::JsonErrorText(e));
  }
  // A null document passes this check and is treated below as having nothing to set.
  if (!parseErr && !doc.is_null() && !doc.is_object()) {
    parseErr = errs::Errorf("json: cannot read a JSON %s as an object", doc.type_name());
  }
  if (parseErr) {
    log::Error("SetGlobalStaticParameter 全局静态参数json字符串解析失败",
               {log::String("json", log::JSONForLog(json)), log::Err(parseErr)});
    return parseErr;
  }
  if (doc.is_null()) return Status::OK();

  config::Config& cfg = config::GlobalConfig();
  // The parser keeps the last of duplicate keys and holds them sorted, so settings are applied in
  // key order and not in the order of the text.
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      const std::string& text = v.get_ref<const std::string&>();
      if (Status st = cfg.SetString(key, text); !st.ok()) {
        log::Warn("SetGlobalStaticParameter 设置字符串类型参数失败",
                  {log::String("配置项", log::CutForLog(key)),
                   log::String("value", log::SettingForLog(key, text)), log::Err(st.error())});
      }
    } else if (v.is_number()) {
      // Numbers reach the configuration as integers; one that does not fit is logged and skipped,
      // not clamped.
      std::optional<int64_t> n = jsonInteger(v);
      if (!n) {
        quorin::Error err = errs::Errorf("value %s out of range", v.dump());
        log::Warn("SetGlobalStaticParameter 设置整型类型参数失败",
                  {log::String("配置项", log::CutForLog(key)),
                   log::String("value", log::CutForLog(v.dump())), log::Err(err)});
      } else if (Status st = cfg.SetInt(key, *n); !st.ok()) {
        log::Warn("SetGlobalStaticParameter 设置整型类型参数失败",
                  {log::String("配置项", log::CutForLog(key)), log::Int64("value", *n),
                   log::Err(st.error())});
      }
    } else if (v.is_boolean()) {
      bool b = v.get<bool>();
      if (Status st = cfg.SetBool(key, b); !st.ok()) {
        log::Warn("SetGlobalStaticParameter 设置布尔型类型参数失败",
                  {log::String("配置项", log::CutForLog(key)), log::Bool("value", b),
                   log::Err(st.error())});
      }
    } else {
      log::Warn("SetGlobalStaticParameter 不支持的类型",
                {log::String("配置项", log::CutForLog(key))});
    }
  }
  return Status::OK();
}

}  // namespace quorin::entry::trans
