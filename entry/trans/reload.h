// Configuration reload and setting overrides.
//
// An operator edits quorin.conf and then creates quorin.reload next to it; the
// watcher sees the creation, reloads the file into the global configuration,
// rebuilds the derived setting maps and deletes the trigger. Hosts change
// settings one key at a time (SetParam*) or as a JSON object
// (SetGlobalStaticParameter).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "common/config/config.h"
#include "common/errors/error.h"

namespace quorin::entry::trans {

// Reads the file at path into cfg and rebuilds the derived setting maps from
// cfg (confDir is the configuration directory). Nothing of the file is
// applied unless all of it parses: it is parsed into a fresh object first,
// then applied line by line. Keys absent from the file keep their values.
Status ReloadInto(const std::string& path, common::config::Config& cfg, const std::string& confDir);

// ReloadInto the global configuration once start-up has completed;
// "热加载配置文件失败,未初始化" before.
Status reloadConfigFile(const std::string& path);

// Watches confDir (not its subdirectories) on a thread of its own: the
// creation of quorin.reload reloads quorin.conf and deletes the trigger; the
// removal of quorin.conf is logged as dangerous. Failures are logged; the
// watcher keeps running until Stop.
class ConfigWatcher {
 public:
  using ReloadFn = std::function<Status(const std::string& confFile)>;
  explicit ConfigWatcher(std::string confDir, ReloadFn reload = reloadConfigFile);
  ~ConfigWatcher();
  ConfigWatcher(const ConfigWatcher&) = delete;
  ConfigWatcher& operator=(const ConfigWatcher&) = delete;

  // Starts watching; the watch is in place when Start returns.
  void Start();
  // Stops the thread and waits for it.
  void Stop();

 private:
  void run();
  void handle(uint32_t mask, const std::string& path);

  const std::string confDir_;
  const std::string confFile_;
  const std::string trigger_;
  const ReloadFn reload_;
  int inotifyFd_ = -1;
  int stopFd_ = -1;
  std::thread thread_;
};

// The process's watcher over confDir, started once (later calls do nothing);
// it runs until the process ends or StopConfigWatcher.
void DynamicLoadConf(const std::string& confDir);
// Stops the watcher that DynamicLoadConf started, if any.
void StopConfigWatcher();

// Sets key from value on the configuration of handle (0: the global one),
// then rebuilds the derived map of key. Failures are logged. A handle that
// names no live session is refused (logged) and changes nothing.
void SetParamStr(std::string_view key, std::string_view value, uint64_t handle);
// Sets key as an integer or a flag on the configuration of handle; the
// setter's failure is returned, not logged.
Status SetParamInt(std::string_view key, int64_t value, uint64_t handle);
Status SetParamBool(std::string_view key, bool value, uint64_t handle);

// Sets each member of a JSON object on the global configuration: strings
// through SetString, numbers (truncated toward zero) through SetInt, booleans
// through SetBool. A member that fails is logged and skipped; malformed JSON
// or a JSON value other than an object or null is logged and returned, and
// changes nothing. The derived setting maps are not rebuilt.
Status SetGlobalStaticParameter(std::string_view json);

}  // namespace quorin::entry::trans
