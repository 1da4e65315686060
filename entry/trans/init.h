// Start-up of the library, the derived setting maps' dispatcher and the
// fallback SQL map.
//
// Start-up runs once per process: the first caller of InitWithNoPanic or
// Init runs the whole sequence (configuration, logger, derived maps, fallback
// SQL map, session table, diagnostics, configuration watcher); callers that
// arrive meanwhile wait for it. A failure is remembered and every later call
// reports it; nothing is retried.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/config/config.h"
#include "common/derived_maps.h"
#include "common/errors/error.h"

namespace quorin::entry::trans {

// Where the configuration directory came from.
inline constexpr int QUORIN_CONF_SOURCE_UNKNOWN = 0;
inline constexpr int QUORIN_CONF_SOURCE_OPTIONS = 1;
inline constexpr int QUORIN_CONF_SOURCE_ENV = 2;
inline constexpr int QUORIN_CONF_SOURCE_WORKSPACE = 3;
inline constexpr int QUORIN_CONF_SOURCE_INSTALLED = 4;

inline constexpr std::string_view confFileName = "quorin.conf";
inline constexpr std::string_view confReloadFileName = "quorin.reload";
// The option key and environment variable naming the configuration directory.
inline constexpr std::string_view confDirKey = "quorin_conf_dir";
// Start-up and reload refuse a configuration file larger than this.
using common::config::kMaxConfFileBytes;

// "k=v;k2=v2": pieces split at ";", each at its first "="; key and value
// trimmed; pieces without "=" ignored; a later key overwrites an earlier one.
std::map<std::string, std::string, std::less<>> parseOptions(std::string_view options);

// The lexically cleaned path: duplicate and trailing separators, "." and ".."
// elements resolved; "" becomes ".".
std::string CleanPath(std::string_view path);
// The non-empty elements joined by "/" and cleaned; "" when both are empty.
std::string JoinPath(std::string_view dir, std::string_view name);

// The process environment and working directory, replaceable in tests.
struct Platform {
  // The value of an environment variable; empty when unset.
  std::string (*getenv)(const char* name);
  // The working directory, or false with errno set.
  bool (*getcwd)(std::string& out);
  // The configuration directory installed with the library (found from the
  // library file's own place); empty when unknown. May be null.
  std::string (*installedConfDir)() = nullptr;
};
const Platform& SystemPlatform();

// One start-up run and its remembered result. The library has one of these
// (ProcessStartup()); tests make their own to start over.
class Startup {
 public:
  explicit Startup(const Platform& platform = SystemPlatform()) : platform_(platform) {}
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Runs start-up with options unless it has run already (with any options)
  // and answers the remembered failure, empty after success.
  const quorin::Error& Run(std::string_view options) {
    // After the first run every caller answers with one load.
    if (ran_.load(std::memory_order_acquire)) return initError_;
    return runFirst(options);
  }

  // Valid once Run has returned.
  const std::string& confPath() const { return confPath_; }
  int confSource() const { return confSource_; }
  // Whether every step up to the session table succeeded.
  bool isInit() const { return isInit_.load(std::memory_order_acquire); }

  // Finds quorin.conf from the options, the environment or the working
  // directory, in this order; where neither the option nor the variable is
  // given and the working directory has no config/quorin.conf, the copy
  // installed with the library. Sets confPath and confSource. Failures of
  // the search are written to standard error.
  Result<std::string> fundQuorinConfFile(
      const std::map<std::string, std::string, std::less<>>& options);

 private:
  const quorin::Error& runFirst(std::string_view options);
  quorin::Status initWithErrorOption(std::string_view options);
  quorin::Status transInit(std::string_view options, std::string& confFile);

  const Platform& platform_;
  std::once_flag initSyncOnce_;
  quorin::Error initError_;
  std::string confPath_;
  int confSource_ = QUORIN_CONF_SOURCE_UNKNOWN;
  std::atomic<bool> isInit_{false};
  std::atomic<bool> ran_{false};  // set once Run's first call has returned
};

// The library's start-up state.
Startup& ProcessStartup();

// Start-up with the options of QuorinInit: the failure's text, or "" after success.
std::string InitWithNoPanic(std::string_view options);
// Start-up without options for every other export that needs it: the
// remembered failure, if any.
quorin::Status Init();
// The guard every export that needs start-up calls first.
inline quorin::Status EnsureStarted() { return Init(); }

// The configuration directory chosen by the library's start-up.
const std::string& ConfPath();
// Whether the library's start-up got past the session table.
bool IsInit();

// Rebuilds the derived maps from the global configuration: all seven for an
// empty key, only its own for one of the seven keys, nothing for any other
// key. Fails only when quorin.table.column.upper.case is set without its
// confirmation switch.
quorin::Status afterConfigParser(std::string_view key);
quorin::Status afterConfigParser(std::string_view key, common::config::Config& cfg,
                                 const std::string& confPath);

// The fallback SQL map: "<source>2<target>:<sql>" (lower-case dialect
// names) to the SQL answered without translating.
using GuarantCache =
    std::unordered_map<std::string, std::string, common::TextHash, std::equal_to<>>;
// The installed map (guarant_caches); empty until start-up loads one. A map,
// once installed, is never changed; readers take no lock and use it inside a
// ReadGuard (every request holds one).
const GuarantCache& GuarantCaches();

// One record of a fallback file.
struct SQLPair {
  std::string From;
  std::string To;
};

// Replaces the fallback SQL map with the one read from the
// "<source>2<target>.json" files of confPath. Problems are logged; the call
// always succeeds.
quorin::Status LoadGuarantCache(const std::string& confPath);
// The answer the fallback map holds for sql from source to target (dialect
// names in any letter case).
std::optional<std::string> LookupGuarantCache(std::string_view sourceDialect,
                                              std::string_view targetDialect, std::string_view sql);

// Start-up steps of services that are not built yet; both do nothing so far.
// Starts the diagnostics (profiling endpoints, memory reports).
void startDiagnostics();
// Starts the watcher of quorin.reload in confPath as a background task.
void startConfigWatcher(const std::string& confPath);

}  // namespace quorin::entry::trans
