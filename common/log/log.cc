#include "common/log/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/errors/errors.h"
#include "common/errors/propagate.h"
#include "common/errors/stack_recording.h"
#include "common/errors/symbolizer.h"
#include "common/log/call_stack.h"
#include "common/log/mask.h"

namespace quorin::common::log {

namespace detail {
std::atomic<int32_t> checkLevel{kOff};
std::atomic<int32_t> writeLevel{kOff};
}  // namespace detail

namespace {

constexpr std::string_view kFileName = "quorin.log";
constexpr size_t kLineBufferCapacity = 1024;
constexpr size_t kLineBufferKeep = 64 * 1024;

// The installed logger. Replaced loggers are kept in `retired`, so a thread
// that loaded the old pointer can finish its entry.
std::atomic<Logger*> gLogger{nullptr};
std::atomic<Properties*> gProps{nullptr};
std::atomic<bool> gEnabled{true};
// Whether the current run of write failures has been reported.
std::atomic<bool> gWriteErrorReported{false};

std::mutex& globalsMu() {
  static std::mutex mu;
  return mu;
}

struct Retired {
  std::vector<std::shared_ptr<Logger>> loggers;
  std::vector<std::shared_ptr<Properties>> props;
  bool configured = false;
};

Retired& retired() {
  static Retired* r = new Retired();  // lives until the process ends
  return *r;
}

// Recomputes the check level; globalsMu is held.
void refreshCheckLevel() {
  Properties* p = gProps.load(std::memory_order_acquire);
  int32_t level = detail::kOff;
  if (p != nullptr && p->Level) level = p->Level->load(std::memory_order_relaxed);
  detail::writeLevel.store(level, std::memory_order_relaxed);
  const int32_t check = gEnabled.load(std::memory_order_relaxed) ? level : detail::kOff;
  detail::checkLevel.store(check, std::memory_order_relaxed);
  // Errors record stacks only while some entry could print one.
  errors::SetStackRecording(check != detail::kOff);
}

// What the current call of this thread has written and left out.
struct CallBudget {
  uint32_t depth = 0;  // open CallLogScopes
  size_t used = 0;
  uint64_t dropped = 0;
  log::Level worst = log::Level::Debug;
};
thread_local CallBudget callBudget;

// Whether an entry at l is left out because its call has used its budget.
bool overCallBudget(log::Level l) {
  CallBudget& b = callBudget;
  if (b.depth == 0 || b.used < kCallLogBudget) return false;
  ++b.dropped;
  if (l > b.worst) b.worst = l;
  return true;
}

void stderrLine(const std::string& s) {
  for (size_t done = 0; done < s.size();) {
    const ssize_t n = ::write(STDERR_FILENO, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void reportWriteError(const Entry& ent, std::string_view err) {
  if (gWriteErrorReported.exchange(true, std::memory_order_relaxed)) return;
  std::string line;
  DefaultTimeEncoder(line, ent.time, ent.utcOffset);
  line.append(" write error: ");
  line.append(err);
  line.push_back('\n');
  stderrLine(line);
}

void writeEntry(log::Level l, std::string_view msg, std::span<const Field> fields,
                const std::source_location& loc, const quorin::Stack* callStack) {
  Logger* lg = gLogger.load(std::memory_order_acquire);
  if (lg == nullptr || !lg->core.Enabled(l)) return;
  Entry ent;
  ent.level = l;
  ent.time = std::chrono::system_clock::now();
  ent.utcOffset = LocalUtcOffset(ent.time);
  ent.callerDefined = true;
  ent.callerFile = loc.file_name();
  ent.callerLine = static_cast<int>(loc.line());
  ent.message = msg;
  quorin::Status st;
  try {
    std::string stack;
    if (callStack != nullptr) {
      AppendCallStack(stack, *callStack);
      ent.stack = stack;
    }
    st = lg->core.Write(ent, fields);
  } catch (const std::exception& e) {
    // Out of memory while encoding: the entry is lost, the caller goes on.
    reportWriteError(ent, e.what());
    return;
  }
  if (!st.ok()) {
    reportWriteError(ent, st.error().Text());
  } else if (gWriteErrorReported.load(std::memory_order_relaxed)) {
    gWriteErrorReported.store(false, std::memory_order_relaxed);
  }
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

namespace detail {

// The stack is recorded here, one frame below the caller: the entry
// functions above are always inlined into the caller.
void write(log::Level l, std::string_view msg, std::span<const Field> fields,
           const std::source_location& loc) {
  if (overCallBudget(l)) return;
  if (l >= log::Level::Error) {
    const quorin::Stack s = quorin::CaptureStack(1);
    writeEntry(l, msg, fields, loc, &s);
  } else {
    writeEntry(l, msg, fields, loc, nullptr);
  }
}

void writef(log::Level l, const std::source_location& loc, std::string_view fmt,
            std::span<const strfmt::Arg> args) {
  if (overCallBudget(l)) return;
  quorin::Stack s;
  if (l >= log::Level::Error) s = quorin::CaptureStack(1);
  std::string msg;
  try {
    msg = strfmt::Format(fmt, args);
  } catch (const std::bad_alloc&) {
    return;
  }
  writeEntry(l, msg, {}, loc, l >= log::Level::Error ? &s : nullptr);
}

}  // namespace detail

log::Level LevelFromText(std::string_view text) {
  if (text == "debug") return log::Level::Debug;
  if (text == "info") return log::Level::Info;
  if (text == "warn") return log::Level::Warn;
  if (text == "error") return log::Level::Error;
  return log::Level::Info;
}

quorin::Status textIOCore::Write(const Entry& ent, std::span<const Field> fields) const {
  // One line buffer per thread; a nested entry (a value that logs while it
  // is printed) gets its own.
  thread_local std::string line;
  thread_local bool busy = false;
  if (busy) {
    std::string own = enc.EncodeEntry(ent, fields);
    if (ScopeHoldsSecrets()) own = MaskScopeSecrets(own);
    if (callBudget.depth != 0) callBudget.used += own.size();
    return out->Write(own);
  }
  struct Release {
    ~Release() {
      busy = false;
      if (line.capacity() > kLineBufferKeep) {
        std::string().swap(line);
        line.reserve(kLineBufferCapacity);
      }
    }
  } release;
  busy = true;
  if (line.capacity() < kLineBufferCapacity) line.reserve(kLineBufferCapacity);
  line = enc.EncodeEntry(ent, fields, std::move(line));
  // The request's passwords, wherever the entry quotes them.
  if (ScopeHoldsSecrets()) line = MaskScopeSecrets(line);
  if (callBudget.depth != 0) callBudget.used += line.size();
  return out->Write(line);
}

CallLogScope::CallLogScope() noexcept {
  CallBudget& b = callBudget;
  if (b.depth++ == 0) b = CallBudget{1};
}

CallLogScope::~CallLogScope() {
  CallBudget& b = callBudget;
  if (--b.depth != 0) return;
  if (b.dropped == 0 || !detail::writes(b.worst)) return;
  try {
    detail::write(b.worst,
                  strfmt::Sprintf("...(%d more log entries of this call left out)", b.dropped), {},
                  std::source_location::current());
  } catch (...) {
    // Out of memory: the summary is lost like any entry.
  }
}

std::string generateLogFileName(std::string_view logPath) {
  std::string dir = logPath.empty() ? std::string("log/") : std::string(logPath);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      if (const int mkErr = MakeDirs(dir, 0755); mkErr != 0) {
        stderrLine(strfmt::Sprintf(
            "quorin: 日志目录不存在且无法创建，Dravik日志输出到程序当前目录下:  %s failed: %v\n",
            dir, "mkdir " + dir + ": " + std::strerror(mkErr)));
        return std::string(kFileName);
      }
    } else {
      stderrLine(strfmt::Sprintf("quorin: 日志目录无法访问:  %s failed: %v\n", dir,
                                 "stat " + dir + ": " + std::strerror(err)));
      return std::string(kFileName);
    }
  } else if (!S_ISDIR(st.st_mode)) {
    stderrLine(strfmt::Sprintf("quorin: 日志路径不是目录:  %s\n", dir));
    return std::string(kFileName);
  }
  if (dir.back() != '/') dir.push_back('/');
  dir.append(kFileName);
  return dir;
}

Result<std::shared_ptr<RollingFile>> initFileLog(const FileLogConfig& cfg, Clock now) {
  if (isDirectory(cfg.Filename)) {
    return Unexpected(errors::New("can't use directory as log file name"));
  }
  RollingFileOptions o;
  o.filename = cfg.Filename;
  o.maxSizeMB = cfg.MaxSize > 0 ? cfg.MaxSize : 300;
  o.maxBackups = cfg.MaxBackups;
  o.maxDays = cfg.MaxDays;
  o.compress = cfg.Compress;
  o.now = std::move(now);
  return std::make_shared<RollingFile>(std::move(o));
}

Result<InitResult> initLogger(const Config& cfg) {
  QUORIN_TRY(auto file, initFileLog(cfg.File));
  return InitLoggerWithWriteSyncer(cfg, std::move(file));
}

Result<InitResult> InitLoggerWithWriteSyncer(const Config& cfg, std::shared_ptr<WriteSyncer> out) {
  auto level = std::make_shared<std::atomic<int32_t>>(static_cast<int32_t>(cfg.Level));
  InitResult r;
  r.logger = std::make_shared<Logger>(
      Logger{textIOCore(level, NewTextEncoder(cfg.DisableErrorVerbose), out)});
  r.props = std::make_shared<Properties>(Properties{r.logger, out, level});
  return r;
}

void ReplaceGlobals(std::shared_ptr<Logger> logger, std::shared_ptr<Properties> props) {
  std::lock_guard<std::mutex> l(globalsMu());
  gLogger.store(logger.get(), std::memory_order_release);
  gProps.store(props.get(), std::memory_order_release);
  retired().loggers.push_back(std::move(logger));
  retired().props.push_back(std::move(props));
  gWriteErrorReported.store(false, std::memory_order_relaxed);
  refreshCheckLevel();
}

void SetEnabled(bool on) {
  std::lock_guard<std::mutex> l(globalsMu());
  gEnabled.store(on, std::memory_order_relaxed);
  refreshCheckLevel();
}

quorin::Status Configure(const LogSettings& s) {
  static std::mutex configureMu;
  std::lock_guard<std::mutex> l(configureMu);
  if (!retired().configured) {
    Config cfg;
    cfg.Level = LevelFromText(s.level);
    cfg.File =
        FileLogConfig{generateLogFileName(s.path), s.maxSize, s.maxDays, s.maxBackups, s.compress};
    QUORIN_TRY(auto r, initLogger(cfg));
    ReplaceGlobals(r.logger, r.props);
    retired().configured = true;
  }
  SetEnabled(s.enable);
  return {};
}

void detail::logUncaught(std::string_view task, const char* what) noexcept {
  try {
    Errorf("%s: uncaught exception: %s", task, what);
  } catch (...) {
    // Nothing is left to report it with.
  }
}

}  // namespace quorin::common::log
