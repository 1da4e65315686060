// The process-wide logger.
//
// Callers ask a level check before they build a message, then write the
// entry with its message and fields:
//
//   if (log::IsDebugEnabled()) log::Debugf("开始初始化元数据, 入参:[%s}", MaskPasswordJSON(in));
//   log::Error("parse failed", {log::String("sql", sql), log::Err(err)});
//
// A check costs one atomic load and is true only while logging is enabled
// and the installed level admits the level. Entries go to the rolling file
// `quorin.log` as one bracketed line each; error-level entries carry the call
// stack of their caller. A failed write loses the entry and is reported once
// on standard error (again after the next successful write); the caller is
// never told.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/errors/error.h"
#include "common/log/field.h"
#include "common/log/rolling_file.h"
#include "common/log/text_encoder.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::log {

// Settings of the log file.
struct FileLogConfig {
  std::string Filename;    // path of the active file
  int64_t MaxSize = 0;     // megabytes; 0 means 300
  int64_t MaxDays = 0;     // 0 keeps backups of any age
  int64_t MaxBackups = 0;  // 0 keeps every backup
  bool Compress = false;
};

// Settings of a logger.
struct Config {
  log::Level Level = log::Level::Info;
  FileLogConfig File;
  bool DisableErrorVerbose = false;  // no "<key>Verbose" bracket for error fields
};

// What start-up reads from the quorin.log.* settings.
struct LogSettings {
  bool enable = true;           // quorin.log.enable
  std::string level = "error";  // quorin.log.level
  std::string path;             // quorin.log.path; empty means "log/"
  int64_t maxSize = 300;        // quorin.log.maxSize
  int64_t maxDays = 7;          // quorin.log.maxDays
  int64_t maxBackups = 40;      // quorin.log.maxBackups
  bool compress = true;         // quorin.log.compress
};

// The level of a level text: "debug", "info", "warn", "error"; anything else is info.
log::Level LevelFromText(std::string_view text);

// The core: level filter, encoder and output.
class textIOCore {
 public:
  textIOCore(std::shared_ptr<std::atomic<int32_t>> levelEnabler, textEncoder enc,
             std::shared_ptr<WriteSyncer> out)
      : LevelEnabler(std::move(levelEnabler)), enc(std::move(enc)), out(std::move(out)) {}

  bool Enabled(log::Level l) const {
    return static_cast<int32_t>(l) >= LevelEnabler->load(std::memory_order_relaxed);
  }
  // Encodes the entry into one line and hands it to the output in one write.
  quorin::Status Write(const Entry& ent, std::span<const Field> fields) const;
  quorin::Status Sync() const { return out->Sync(); }

  const std::shared_ptr<std::atomic<int32_t>> LevelEnabler;
  const textEncoder enc;
  const std::shared_ptr<WriteSyncer> out;
};

struct Logger {
  textIOCore core;
};

struct Properties {
  std::shared_ptr<Logger> Core;
  std::shared_ptr<WriteSyncer> Syncer;
  std::shared_ptr<std::atomic<int32_t>> Level;
};

struct InitResult {
  std::shared_ptr<Logger> logger;
  std::shared_ptr<Properties> props;
};

// Applies the quorin.log.* settings. The first successful call installs the
// logger (level, file and rotation are fixed from then on); every call sets
// the enable switch, so reloads and overrides of quorin.log.enable call it
// again. Fails with "can't use directory as log file name" when the file
// path names a directory (nothing is installed then).
quorin::Status Configure(const LogSettings& settings);
// Turns the level checks on or off (quorin.log.enable).
void SetEnabled(bool on);

// The path of the active log file for a quorin.log.path value; creates a
// missing directory. An unusable directory is reported on standard error
// and gives "quorin.log" in the working directory.
std::string generateLogFileName(std::string_view logPath);
// The rolling writer for the file settings.
Result<std::shared_ptr<RollingFile>> initFileLog(const FileLogConfig& cfg, Clock now = {});
// A logger over the rolling file of cfg.File.
Result<InitResult> initLogger(const Config& cfg);
// A logger over out.
Result<InitResult> InitLoggerWithWriteSyncer(const Config& cfg, std::shared_ptr<WriteSyncer> out);
// Installs logger and props as the process-wide logger. Replaced loggers
// stay alive, so threads still writing through them are safe.
void ReplaceGlobals(std::shared_ptr<Logger> logger, std::shared_ptr<Properties> props);

namespace detail {
inline constexpr int32_t kOff = 127;
// Lowest level the checks admit: the installed level while enabled, else kOff.
extern std::atomic<int32_t> checkLevel;
// Lowest level the installed logger writes; kOff before one is installed.
extern std::atomic<int32_t> writeLevel;

inline bool writes(log::Level l) {
  return static_cast<int32_t>(l) >= writeLevel.load(std::memory_order_relaxed);
}
[[gnu::noinline]] void write(log::Level l, std::string_view msg, std::span<const Field> fields,
                             const std::source_location& loc);
[[gnu::noinline]] void writef(log::Level l, const std::source_location& loc, std::string_view fmt,
                              std::span<const strfmt::Arg> args);
}  // namespace detail

inline bool IsDebugEnabled() { return detail::checkLevel.load(std::memory_order_relaxed) <= -1; }
inline bool IsInfoEnabled() { return detail::checkLevel.load(std::memory_order_relaxed) <= 0; }
inline bool IsWarnEnabled() { return detail::checkLevel.load(std::memory_order_relaxed) <= 1; }
inline bool IsErrorEnabled() { return detail::checkLevel.load(std::memory_order_relaxed) <= 2; }

// Writes one entry; the caller's file and line are recorded.
[[gnu::always_inline]] inline void Debug(
    std::string_view msg, std::initializer_list<Field> fields = {},
    const std::source_location& loc = std::source_location::current()) {
  if (detail::writes(log::Level::Debug))
    detail::write(log::Level::Debug, msg, {fields.begin(), fields.size()}, loc);
}
[[gnu::always_inline]] inline void Info(
    std::string_view msg, std::initializer_list<Field> fields = {},
    const std::source_location& loc = std::source_location::current()) {
  if (detail::writes(log::Level::Info))
    detail::write(log::Level::Info, msg, {fields.begin(), fields.size()}, loc);
}
[[gnu::always_inline]] inline void Warn(
    std::string_view msg, std::initializer_list<Field> fields = {},
    const std::source_location& loc = std::source_location::current()) {
  if (detail::writes(log::Level::Warn))
    detail::write(log::Level::Warn, msg, {fields.begin(), fields.size()}, loc);
}
// Error entries also carry the caller's call stack.
[[gnu::always_inline]] inline void Error(
    std::string_view msg, std::initializer_list<Field> fields = {},
    const std::source_location& loc = std::source_location::current()) {
  if (detail::writes(log::Level::Error)) {
    detail::write(log::Level::Error, msg, {fields.begin(), fields.size()}, loc);
    asm volatile("");  // no tail call: the caller's frame heads the stack
  }
}

// A format text together with the place of the call.
struct FormatAt {
  template <class S>
  requires std::convertible_to<const S&, std::string_view> FormatAt(
      const S& s, const std::source_location& l = std::source_location::current())
      : fmt(s), loc(l) {}
  std::string_view fmt;
  std::source_location loc;
};

namespace detail {
template <class... A>
[[gnu::always_inline]] inline void logf(log::Level l, const FormatAt& f, A&&... a) {
  if (!writes(l)) return;
  if constexpr (sizeof...(A) == 0) {
    writef(l, f.loc, f.fmt, {});
  } else {
    const strfmt::Arg arr[] = {strfmt::Arg(std::forward<A>(a))...};
    writef(l, f.loc, f.fmt, arr);
  }
}
}  // namespace detail

// Writes one entry whose message is fmt formatted with the printf verbs of
// strfmt; nothing is formatted when the level is not written.
template <class... A>
[[gnu::always_inline]] inline void Debugf(FormatAt fmt, A&&... a) {
  detail::logf(log::Level::Debug, fmt, std::forward<A>(a)...);
}
template <class... A>
[[gnu::always_inline]] inline void Infof(FormatAt fmt, A&&... a) {
  detail::logf(log::Level::Info, fmt, std::forward<A>(a)...);
}
template <class... A>
[[gnu::always_inline]] inline void Warnf(FormatAt fmt, A&&... a) {
  detail::logf(log::Level::Warn, fmt, std::forward<A>(a)...);
}
template <class... A>
[[gnu::always_inline]] inline void Errorf(FormatAt fmt, A&&... a) {
  detail::logf(log::Level::Error, fmt, std::forward<A>(a)...);
  asm volatile("");  // no tail call: the caller's frame heads the stack
}

namespace detail {
void logUncaught(std::string_view task, const char* what) noexcept;
}

// The log one call may write on its thread, in encoded bytes.
inline constexpr size_t kCallLogBudget = size_t{256} << 10;

// Bounds the log of one call: while the outermost scope of a thread lives,
// entries after kCallLogBudget bytes are left out and counted, and closing
// the scope writes one line at the highest level left out, naming how many.
// Scopes nest; only the outermost one counts.
class CallLogScope {
 public:
  CallLogScope() noexcept;
  ~CallLogScope();
  CallLogScope(const CallLogScope&) = delete;
  CallLogScope& operator=(const CallLogScope&) = delete;
};

// Runs fn, the body of a thread the library started: an exception it throws
// is logged and ends only fn, never the thread's host process.
template <class F>
void RunGuarded(std::string_view task, F&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    detail::logUncaught(task, e.what());
  } catch (...) {
    detail::logUncaught(task, "unknown exception");
  }
}

}  // namespace quorin::common::log
