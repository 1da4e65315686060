// Loads the built libquorin.so the way a host does (dlopen) and resolves
// every export of include/quorin.h; used by the end-to-end tests.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "quorin.h"

// clang-format off
#define QUORIN_EXPORTS(X) \
  X(QuorinVersion) \
  X(QuorinInit) \
  X(QuorinFree) \
  X(FreePointer) \
  X(QuorinSetRestoreFormat) \
  X(SetRestoreFormat) \
  X(QuorinSetGlobalStaticParameter) \
  X(SetGlobalStaticParameter) \
  X(QuorinTransform) \
  X(Transform) \
  X(QuorinSetParamInt) \
  X(SetParamInt) \
  X(QuorinSetParamStr) \
  X(SetParamStr) \
  X(QuorinSetParamBool) \
  X(SetParamBool) \
  X(QuorinSetSessionParamStr) \
  X(QuorinTransformPro) \
  X(TransformPro) \
  X(QuorinTransformInternel) \
  X(QuorinTransformSQL) \
  X(TransformSQL) \
  X(QuorinSetGoGc) \
  X(SetGoGc) \
  X(QuorinSetGoMemLimit) \
  X(SetGoMemLimit) \
  X(QuorinCreateSession) \
  X(QuorinFreeSession) \
  X(QuorinParamStr) \
  X(TransferSQL) \
  X(frontQuorinSetConfig) \
  X(QuorinInitTableMetas) \
  X(InitTableMetas) \
  X(QuorinInitTableColumnMetas) \
  X(InitTableColumnMetas) \
  X(QuorinIdentifySQLType) \
  X(QuorinGetTableName) \
  X(GetTableName) \
  X(QuorinCheckCompatibleScanSql) \
  X(CheckCompatibleScanSql) \
  X(QuorinCheckIterationVersion) \
  X(CheckIterationVersion) \
  X(QuorinCreateUserDefinedFunctionNameSetMap) \
  X(CreateUserDefinedFunctionNameSetMap) \
  X(QuorinVeskParse) \
  X(VeskParse) \
  X(QuorinParseSimpleStatement) \
  X(QuorinParseSimpleStatementInfo) \
  X(QuorinGetDqlByDml) \
  X(GetDqlByDml)
// clang-format on

struct QuorinApi {
#define QUORIN_FIELD(name) decltype(&::name) name = nullptr;
  QUORIN_EXPORTS(QUORIN_FIELD)
#undef QUORIN_FIELD
  volatile bool* skip = nullptr;
  volatile bool* logEnable = nullptr;
  volatile QuorinGucQuorinLogLevelType* logLevel = nullptr;
};

// Resolves every export or exits with the missing name.
inline QuorinApi LoadQuorin() {
  void* h = dlopen(QUORIN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    std::exit(2);
  }
  QuorinApi api;
  auto need = [h](const char* name) {
    void* p = dlsym(h, name);
    if (p == nullptr) {
      std::fprintf(stderr, "missing export %s\n", name);
      std::exit(2);
    }
    return p;
  };
#define QUORIN_RESOLVE(name) api.name = reinterpret_cast<decltype(&::name)>(need(#name));
  QUORIN_EXPORTS(QUORIN_RESOLVE)
#undef QUORIN_RESOLVE
  api.skip = static_cast<volatile bool*>(need("front_quorin_guc_quorin_skip"));
  api.logEnable = static_cast<volatile bool*>(need("front_quorin_guc_quorin_log_enable"));
  api.logLevel =
      static_cast<volatile QuorinGucQuorinLogLevelType*>(need("front_quorin_guc_quorin_log_level"));
  return api;
}

// The directories MakeConfDir made, removed with their logs when the
// program ends, so that repeated runs do not fill the temporary directory.
struct MadeConfDirs {
  std::mutex m;
  std::vector<std::filesystem::path> dirs;
  ~MadeConfDirs() {
    for (const auto& d : dirs) {
      std::error_code ec;
      std::filesystem::remove_all(d, ec);
    }
  }
  static MadeConfDirs& Get() {
    static MadeConfDirs made;
    return made;
  }
};

// A configuration directory of its own under the temporary directory: the
// repository's quorin.conf with the log in that directory, plus the given
// extra files. It is removed when the program ends.
inline std::string MakeConfDir(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& files) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    MadeConfDirs& made = MadeConfDirs::Get();
    std::lock_guard lock(made.m);
    made.dirs.push_back(dir);
  }
  std::ifstream in(std::string(QUORIN_SOURCE_DIR) + "/config/quorin.conf");
  std::ofstream out(dir / "quorin.conf");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("quorin.log.path", 0) == 0) line = "quorin.log.path = " + (dir / "log").string();
    out << line << "\n";
  }
  for (const auto& [file, text] : files) std::ofstream(dir / file) << text;
  return dir.string();
}

// The text of a malloc'ed result, which is freed.
inline std::string Take(const QuorinApi& api, char* p) {
  std::string s = p == nullptr ? std::string("<null>") : std::string(p);
  api.QuorinFree(p);
  return s;
}

// Loads rows (JSON objects of the metadata cache file, schema app) from a
// file in dir as the dialect's registry, replacing what it held; answers
// the loader's answer.
inline std::string LoadRegistry(const QuorinApi& api, const std::string& dir,
                                const std::string& dialect, const std::string& rows) {
  std::string path = dir + "/rows.json";
  std::filesystem::remove(path);
  std::ofstream(path) << "[" << rows << "]";
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::string in = R"({"targetDialect":")" + dialect + R"(","schemas":"app","metaDataFilePath":")" +
                   path + "\"}";
  return Take(api, api.QuorinInitTableColumnMetas(in.data()));
}

// Loads the library into api and starts it on a configuration directory of
// its own named name, with extraConf appended to its quorin.conf. Returns
// QuorinInit's answer ("" when it started) and the directory in *confDir.
inline std::string StartQuorin(QuorinApi& api, const std::string& name,
                               const std::string& extraConf = "", std::string* confDir = nullptr) {
  api = LoadQuorin();
  std::string dir = MakeConfDir(name, {});
  if (!extraConf.empty()) std::ofstream(dir + "/quorin.conf", std::ios::app) << extraConf;
  if (confDir != nullptr) *confDir = dir;
  std::string options = "quorin_conf_dir=" + dir;
  return Take(api, api.QuorinInit(options.data()));
}

// State and message of a binary answer (header, then state, target SQL and
// message as tagged strings).
struct BinaryAnswer {
  int32_t length = 0;
  std::string state, targetSql, message;
};
inline BinaryAnswer ParseBinaryAnswer(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  auto word = [&](size_t at) {
    uint32_t w = 0;
    std::memcpy(&w, b + at, 4);
    return w;
  };
  BinaryAnswer a;
  a.length = static_cast<int32_t>(word(4));
  size_t at = 8;
  std::string* fields[] = {&a.state, &a.targetSql, &a.message};
  for (std::string* f : fields) {
    if (at + 4 > static_cast<size_t>(a.length)) break;
    uint32_t tag = word(at);
    size_t len = tag & ((1u << 28) - 1);
    at += 4;
    if ((tag >> 28) == 2 && at + len <= static_cast<size_t>(a.length)) {
      f->assign(reinterpret_cast<const char*>(b + at), len);
      at += len;
    }
  }
  return a;
}
