/*
 * Takes a process from an options string to a working library, and answers SQL look-ups in a map
 * of prepared translations. Startup runs its sequence through call_once: it picks the
 * configuration directory, parses the file, sets up the logger, builds the derived maps and the
 * fallback map and installs the session table. The order matters, since later steps read the
 * configuration and write to the log that earlier ones install. The outcome stays in the Startup,
 * and the free functions share one such object. The fallback map is built aside and published
 * whole.
 */
#include "entry/trans/init.h"
#include "entry/trans/debug.h"
#include "entry/trans/reload.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/config/values.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/log/safe_file.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/textutil/utf8.h"
#include "entry/trans/meta.h"

namespace quorin::entry::trans {

namespace errs = common::errors;
namespace config = common::config;
namespace log = common::log;
namespace strfmt = common::strfmt;
using common::config::SplitAll;
using common::config::TrimSpace;

namespace {

// A message that embeds its cause's text and unwraps to the cause.
class wrapError final : public ErrorBase {
 public:
  wrapError(std::string msg, quorin::Error cause)
      : msg_(std::move(msg)), cause_(std::move(cause)) {}
  std::string Text() const override { return msg_; }
  quorin::Error Unwrap() const override { return cause_; }

 private:
  std::string msg_;
  quorin::Error cause_;
};

// The cause is used twice: formatted into the text, and kept as an object so that a caller can
// still reach it through Unwrap.
quorin::Error wrapf(std::string_view format, const quorin::Error& cause) {
  return quorin::Error(std::make_shared<wrapError>(strfmt::Sprintf(format, cause), cause));
}

// The verbs are filled in order, arg first and then the cause, so format must name them in that
// order.
quorin::Error wrapf(std::string_view format, std::string_view arg, const quorin::Error& cause) {
  return quorin::Error(std::make_shared<wrapError>(strfmt::Sprintf(format, arg, cause), cause));
}

// Gives "stat /a/b: <system text>", or "getwd: <system text>" for an empty path. The caller hands
// over the errno value, which later library calls could change.
quorin::Error systemError(std::string_view op, std::string_view path, int err) {
  std::string msg(op);
  if (!path.empty()) msg.append(" ").append(path);
  msg.append(": ").append(std::strerror(err));
  return errs::New(std::move(msg));
}

// Writes s to standard error as it is.
void writeStderr(std::string_view s) {
  // A write may take only part of the text, so the loop goes on with the rest and repeats a call
  // that a signal interrupted. Any other failure ends the output silently.
  while (!s.empty()) {
    ssize_t n = ::write(STDERR_FILENO, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s.remove_prefix(static_cast<size_t>(n));
  }
}

// An unset variable and one set to nothing both come out as "", so the search for the
// configuration goes on to the working directory in either case.
std::string systemGetenv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The buffer starts at 4096 bytes and doubles while getcwd reports ERANGE. The limit is tested
// before growing, so a buffer of 1 MiB still grows to 2 MiB, and that is the last try.
bool systemGetcwd(std::string& out) {
  std::vector<char> buf(4096);
  while (true) {
    if (::getcwd(buf.data(), buf.size()) != nullptr) {
      out = buf.data();
      return true;
    }
    if (errno != ERANGE || buf.size() > (1u << 20)) return false;
    buf.resize(buf.size() * 2);
  }
}

// The n-th line (from 0) of the version text.
std::string_view versionLine(int n) {
  std::string_view v = common::constant::quorinVersion;
  // Each turn cuts off the text through the next newline. For "a\nb\nc" and n = 2 this leaves "c";
  // with n = 3 no newline is left and the answer is empty.
  for (int i = 0; i < n; i++) {
    size_t nl = v.find('\n');
    if (nl == std::string_view::npos) return {};
    v.remove_prefix(nl + 1);
  }
  return v.substr(0, v.find('\n'));
}

}  // namespace

std::map<std::string, std::string, std::less<>> parseOptions(std::string_view options) {
  std::map<std::string, std::string, std::less<>> out;
  if (options.empty()) return out;
  // For "a=1; b ;a = 2=3" the first piece sets a to "1", the second is skipped, and the third
  // replaces the value with "2=3", since only its first "=" splits. Keys and values are copied, so
  // the map does not depend on the lifetime of options.
  for (std::string_view piece : SplitAll(options, ";")) {
    size_t eq = piece.find('=');
    if (eq == std::string_view::npos) continue;
    out.insert_or_assign(std::string(TrimSpace(piece.substr(0, eq))),
                         std::string(TrimSpace(piece.substr(eq + 1))));
  }
  return out;
}

// Works on the text alone and never asks the file system, so "/a/link/.." becomes "/a" wherever
// link points. The result is built element by element in out.
std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  const bool rooted = path[0] == '/';
  std::string out;
  size_t dotdot = rooted ? 1 : 0;  // where ".." can no longer back up
  if (rooted) out = "/";
  size_t r = rooted ? 1 : 0;
  const size_t n = path.size();
  while (r < n) {
    if (path[r] == '/') {
      r++;
    } else if (path[r] == '.' && (r + 1 == n || path[r + 1] == '/')) {
      r++;
    } else if (path[r] == '.' && path[r + 1] == '.' && (r + 2 == n || path[r + 2] == '/')) {
      // Reading path[r + 1] in this condition stays in range, because a "." that ends the path was
      // taken by the branch before.
      r += 2;
      // Drops the last element together with its separator. For "/a/../../b" out goes from "/" to
      // "/a" and back to "/"; the second ".." finds size 1 equal to the limit and is ignored,
      // which gives "/b".
      if (out.size() > dotdot) {
        size_t w = out.size() - 1;
        while (w > dotdot && out[w] != '/') w--;
        out.resize(w);
      } else if (!rooted) {
        // A relative path keeps a ".." it cannot resolve, and the limit moves behind it so that a
        // later ".." does not remove it. "a/../../b" goes through "a", "", ".." and ends as
        // "../b".
        if (!out.empty()) out += '/';
        out += "..";
        dotdot = out.size();
      }
    } else {
      // The separator goes in front of an element, which keeps a trailing one out of the result.
      // The root's own "/" already serves as one, so the first element after it adds none.
      if ((rooted && out.size() != 1) || (!rooted && !out.empty())) out += '/';
      for (; r < n && path[r] != '/'; r++) out += path[r];
    }
  }
  if (out.empty()) return ".";
  return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty() && name.empty()) return "";
  if (dir.empty()) return CleanPath(name);
  if (name.empty()) return CleanPath(dir);
  // A name that begins with "/" still lands below dir: "/a" and "/b" make "/a//b", which is
  // cleaned to "/a/b".
  std::string joined(dir);
  joined += '/';
  joined += name;
  return CleanPath(joined);
}

// <directory of the file holding this code>/<QUORIN_INSTALLED_CONF_DIR_REL>:
// for an installed libquorin.so, the data directory of its prefix.
std::string systemInstalledConfDir() {
#ifdef QUORIN_INSTALLED_CONF_DIR_REL
  // dladdr names the loaded object that contains this very function. A name that is not absolute
  // is refused, since it would have to be read against some working directory.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&systemInstalledConfDir), &info) == 0 ||
      info.dli_fname == nullptr || info.dli_fname[0] != '/')
    return "";
  std::string_view file(info.dli_fname);
  // With the file "/opt/q/lib/libquorin.so" and the relative part "../share" the result is
  // "/opt/q/share".
  return JoinPath(file.substr(0, file.rfind('/')), QUORIN_INSTALLED_CONF_DIR_REL);
#else
  return "";
#endif
}

// Startup keeps a reference to its Platform and not a copy, so this one has static storage.
const Platform& SystemPlatform() {
  static const Platform p{systemGetenv, systemGetcwd, systemInstalledConfDir};
  return p;
}

Result<std::string> Startup::fundQuorinConfFile(
    const std::map<std::string, std::string, std::less<>>& options) {
  // An option given with an empty value sets the source here, but the next test finds the path
  // still empty and overwrites both.
  if (auto it = options.find(confDirKey); it != options.end()) {
    confPath_ = it->second;
    confSource_ = QUORIN_CONF_SOURCE_OPTIONS;
  }
  if (confPath_.empty()) {
    // The key is a string_view, which need not end in a NUL, hence the temporary string; it lives
    // until the call has returned.
    confPath_ = platform_.getenv(std::string(confDirKey).c_str());
    confSource_ = QUORIN_CONF_SOURCE_ENV;
  }
  if (confPath_.empty()) {
    std::string cwd;
    if (!platform_.getcwd(cwd)) {
      quorin::Error err = systemError("getwd", "", errno);
      writeStderr("quorin: 查找配置文件工作目录出错:[" + err.Text() + "]");
      return Unexpected(err);
    }
    confPath_ = JoinPath(cwd, "config");
    confSource_ = QUORIN_CONF_SOURCE_WORKSPACE;
  }
  std::string file = JoinPath(confPath_, confFileName);
  struct stat st;
  int statRc = ::stat(file.c_str(), &st);
  // Saved at once, because the search for the installed copy below makes further system calls that
  // may change errno.
  int e = errno;
  // Only a missing file in the default place leads on to the installed copy. A directory named by
  // option or variable is binding, and an error such as a denied permission is reported as it is.
  if (statRc != 0 && e == ENOENT && confSource_ == QUORIN_CONF_SOURCE_WORKSPACE &&
      platform_.installedConfDir != nullptr) {
    // No working-directory copy: the one installed with the library.
    std::string dir = platform_.installedConfDir();
    std::string installed = dir.empty() ? "" : JoinPath(dir, confFileName);
    if (!installed.empty() && ::stat(installed.c_str(), &st) == 0) {
      // Path, source and file change together, and only after the installed file was found.
      // Otherwise the failure below still names the working directory's file, with the first error
      // number.
      confPath_ = std::move(dir);
      confSource_ = QUORIN_CONF_SOURCE_INSTALLED;
      file = std::move(installed);
      statRc = 0;
    }
  }
  if (statRc != 0) {
    quorin::Error err = systemError("stat", file, e);
    if (e == ENOENT) writeStderr("quorin: 配置文件不存在:[" + file + "]");
    return Unexpected(err);
  }
  if (S_ISDIR(st.st_mode)) {
    std::string msg = "配置文件路径为目录,期望为文件,请检查配置文件路径:[" + file + "]";
    writeStderr("quorin: " + msg);
    return Unexpected(errs::New(std::move(msg)));
  }
  return file;
}

quorin::Status Startup::transInit(std::string_view options, std::string& confFile) {
  // 1. The global configuration with its defaults.
  auto made = config::NewConfig();
  if (!made) return wrapf("初始化配置实例失败,错误信息:%w", made.error());
  config::InstallGlobalConfig(std::move(*made));
  // The configuration was moved into the global place, so the reference is taken from there;
  // parsing then fills the very object that the rest of the library reads.
  config::Config& cfg = config::GlobalConfig();

  // 2, 3. The options and the configuration file.
  auto opts = parseOptions(options);
  // Besides confFile this sets confPath_ and confSource_, which the later steps rely on.
  QUORIN_TRY(confFile, fundQuorinConfFile(opts));

  // 4. The file.
  {
    if (Status st = cfg.ParseFromFile(confFile); !st.ok()) {
      return wrapf("启动初始化配置文件(%s)解析失败, 错误信息:%w", confFile, st.error());
    }
  }

  // 5. The logger.
  log::LogSettings ls;
  // The logger can be set up only once the file is parsed, as its settings come from there.
  // Failures up to this point therefore reach the caller as a returned error and do not go to the
  // log.
  ls.enable = cfg.LogEnable();
  ls.level = cfg.LogLevel();
  ls.path = cfg.LogPath();
  ls.maxSize = cfg.LogMaxSize();
  ls.maxDays = cfg.LogMaxDays();
  ls.maxBackups = cfg.LogMaxBackups();
  ls.compress = cfg.LogCompress();
  if (Status st = log::Configure(ls); !st.ok()) {
    return wrapf("初始化日志组件失败,错误信息:%w", st.error());
  }
  // The printers' information lines (the dual-table rule) go to this log.
  common::ast::SetInfoLogger([](std::string_view msg) { log::Info(msg); });

  // 6. Where the configuration came from.
  log::Info("quorin initialize ....");
  log::Info("quorin.conf: ", {log::String("config", confFile)});
  switch (confSource_) {
    case QUORIN_CONF_SOURCE_OPTIONS:
      log::Info("配置文件位置来源: 初始化接口传入",
                {log::String("options", log::OptionsForLog(options))});
      break;
    case QUORIN_CONF_SOURCE_ENV:
      log::Info("配置文件位置来源: 环境变量", {log::String("env", confDirKey)});
      break;
    case QUORIN_CONF_SOURCE_WORKSPACE:
      log::Info("配置文件位置来源: 当前工作目录下的config目录");
      break;
    case QUORIN_CONF_SOURCE_INSTALLED:
      log::Info("配置文件位置来源: 库的安装目录");
      break;
    default:
      log::Info("配置文件位置来源: 未知");
      break;
  }

  // 7. The derived setting maps.
  QUORIN_PASS(afterConfigParser("", cfg, confPath_));

  // 8. The fallback SQL map.
  if (Status st = LoadGuarantCache(confPath_); !st.ok()) {
    return wrapf("加载兜底配置文件失败,错误信息:%w", st.error());
  }

  // 9. The session table.
  common::InstallSessionManager(common::NewSessionManager());
  return {};
}

quorin::Status Startup::initWithErrorOption(std::string_view options) {
  std::string confFile;
  QUORIN_PASS(transInit(options, confFile));

  log::Info("quorin initialize success");
  // Set before the diagnostics and the watcher start, so both find isInit() true. The release
  // store pairs with the acquire load in isInit().
  isInit_.store(true, std::memory_order_release);

  startDiagnostics();

  if (log::IsInfoEnabled()) {
    log::Info("-------------- quorin init --------------");
    log::Info("code version:", {log::String("revision", versionLine(2))});
    log::Info("quorin version:", {log::String("version", versionLine(0))});
    log::Info("---------- 初始化配置文件 [quorin.conf] 信息开始 ----------");
  }

  if (config::GlobalConfig().ConfigReloadEnable()) startConfigWatcher(confPath_);
  return {};
}

const quorin::Error& Startup::runFirst(std::string_view options) {
  // Callers that arrive during the run block here until it ends. Options of any caller but the one
  // that runs the lambda are ignored.
  std::call_once(initSyncOnce_, [&] {
    Status st;
    // No exception may leave the lambda: call_once would then count the run as not done, and the
    // next caller would start the sequence again.
    try {
      st = initWithErrorOption(options);
    } catch (const std::exception& e) {
      st = errs::New(std::string("start-up failed: ") + e.what());
    } catch (...) {
      st = errs::New("start-up failed");
    }
    if (st.ok()) return;
    initError_ = st.error();
    writeStderr("Dravik初始化失败，应用无法启动:" + initError_.Text() + "\n");
  });
  // Comes after call_once, so initError_ is final by then. The release store makes it visible to
  // callers of Run that see the flag and skip call_once.
  ran_.store(true, std::memory_order_release);
  return initError_;
}

Startup& ProcessStartup() {
  static Startup* s = new Startup();  // lives until the process ends
  return *s;
}

std::string InitWithNoPanic(std::string_view options) {
  const quorin::Error& err = ProcessStartup().Run(options);
  return err ? err.Text() : std::string();
}

// The empty options matter only if this is the first call; the directory then comes from the
// environment or a default place.
quorin::Status Init() { return ProcessStartup().Run(""); }

const std::string& ConfPath() { return ProcessStartup().confPath(); }

bool IsInit() { return ProcessStartup().isInit(); }

void startDiagnostics() { WebAnalysis(); }

void startConfigWatcher(const std::string& confPath) { DynamicLoadConf(confPath); }

// Works on the process-wide state. Start-up uses the longer form instead, because a Startup other
// than the process's own has its own confPath_.
quorin::Status afterConfigParser(std::string_view key) {
  return afterConfigParser(key, config::GlobalConfig(), ConfPath());
}

quorin::Status afterConfigParser(std::string_view key, config::Config& cfg,
                                 const std::string& confPath) {
  const bool all = key.empty();
  if (all || key == "quorin.keyword.doublequotes") initKeywordDoubleQuotesMap(cfg);
  if (all || key == "quorin.on.update.currentimestamp.columns") initOnUpdateColumnMap(cfg);
  if (all || key == "quorin.auto.increment.column") initAutoIncrementColumnMap(cfg);
  if (all || key == "quorin.table.column.metadata.schemas") initTableColumnMetadataSchemas(cfg);
  if (all || key == "quorin.table.column.replace.datatype") initTableColumnReplaceDatatypeMap(cfg);
  if (all || key == "quorin.null.table.columns") initNullTableColumnsMap(cfg);
  // The one map whose building can fail. It comes last, so with an empty key the other six are
  // already rebuilt when the error is returned.
  if (all || key == "quorin.table.column.upper.case") {
    return initTableColumnUpperCaseMap(cfg, confPath);
  }
  return {};
}

// Fallback SQL map.

namespace {

config::Published<GuarantCache>& installedCache() {
  static auto* p = new config::Published<GuarantCache>();  // lives until the process ends
  return *p;
}

void installGuarantCache(std::unique_ptr<GuarantCache> cache) {
  installedCache().Install(std::move(cache));
}

constexpr size_t kMaxLine = 64 * 1024;  // a line with its line end

// The file's lines that are not comments, joined without separators. A line
// too long ends the reading; the lines before it are kept.
Result<std::string> readJoinedLines(const std::string& path) {
  QUORIN_TRY(const int fd, log::OpenRegularFile(path, O_RDONLY, log::FileOwner::SelfOrRoot));
  std::string joined, line;
  // Only the line end is removed; blanks inside and around the text stay. The lines "[", "  #
  // note" and "]" join to "[]", and a JSON text broken over two lines becomes one.
  auto takeLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view t = TrimSpace(line);
    if (t.empty() || t[0] != '#') joined += line;
    line.clear();
  };
  char buf[16384];
  bool tooLong = false;
  while (!tooLong) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of file, or a read error ends the reading
    std::string_view chunk(buf, static_cast<size_t>(n));
    while (!chunk.empty()) {
      size_t nl = chunk.find('\n');
      std::string_view part = chunk.substr(0, nl);
      // The sum leaves out the newline, so 65535 bytes still pass and 65536 stop the reading. A
      // line may span several chunks, which is why the part already held in line counts too.
      if (line.size() + part.size() >= kMaxLine) {
        tooLong = true;
        break;
      }
      line.append(part);
      if (nl == std::string_view::npos) break;
      takeLine();
      chunk.remove_prefix(nl + 1);
    }
  }
  // Takes a last line that has no newline. After a line that is too long, line holds just a
  // fragment, which is dropped.
  if (!tooLong && !line.empty()) takeLine();
  ::close(fd);
  return joined;
}

// A JSON array of objects, each with the members "from" and "to" (names in
// any letter case, texts or null). Other members are ignored.
Result<std::vector<SQLPair>> parsePairs(const std::string& text) {
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return Unexpected(errs::New(common::rewrite::JsonErrorText(e)));
  }
  std::vector<SQLPair> pairs;
  // A file holding just null counts as an empty list, not as an error.
  if (doc.is_null()) return pairs;
  if (!doc.is_array()) return Unexpected(errs::New("the content is not a JSON array"));
  for (size_t i = 0; i < doc.size(); i++) {
    const auto& item = doc[i];
    // One bad entry rejects the whole file; the pairs collected before it are discarded.
    if (!item.is_object()) {
      return Unexpected(errs::Errorf("entry %d is not a JSON object", static_cast<int64_t>(i)));
    }
    SQLPair pair;
    bool hasFrom = false, hasTo = false;
    // The members come in file order, so where "from" and "FROM" both occur the later one wins.
    for (const auto& [key, value] : item.items()) {
      std::string* field = nullptr;
      if (common::textutil::EqualFoldASCII(key, "from")) {
        field = &pair.From;
        hasFrom = true;
      } else if (common::textutil::EqualFoldASCII(key, "to")) {
        field = &pair.To;
        hasTo = true;
      } else {
        continue;
      }
      // A null counts as present and gives an empty text. The loader skips a pair with an empty
      // From, but stores an empty To as a valid answer.
      if (value.is_null()) {
        field->clear();
      } else if (value.is_string()) {
        *field = value.get<std::string>();
      } else {
        return Unexpected(
            errs::Errorf("entry %d: member %q is not a text", static_cast<int64_t>(i), key));
      }
    }
    if (!hasFrom || !hasTo) {
      return Unexpected(errs::Errorf("entry %d lacks the member %q", static_cast<int64_t>(i),
                                     hasFrom ? "to" : "from"));
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

bool isDialectName(std::string_view name) {
  return common::constant::LookupDbType(common::ToUpper(name)).has_value();
}

}  // namespace

const GuarantCache& GuarantCaches() {
  // Stands in until a map is installed, so callers get a usable reference and need no null check.
  static const GuarantCache empty;
  const GuarantCache* c = installedCache().Get();
  return c ? *c : empty;
}

quorin::Status LoadGuarantCache(const std::string& confPath) {
  auto cache = std::make_unique<GuarantCache>();

  std::vector<std::pair<std::string, bool>> entries;  // name, is a directory
  DIR* dir = ::opendir(confPath.c_str());
  if (dir == nullptr) {
    log::Errorf("全局配置文件读取失败,文件路径为:[%s],错误信息为:[%s]", confPath,
                systemError("open", confPath, errno).Text());
    // An unreadable directory still installs a map, an empty one, so entries of an earlier load do
    // not live on.
    installGuarantCache(std::move(cache));
    return {};
  }
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isDir = e->d_type == DT_DIR;
    // Some file systems do not report the type, so it is asked for here. lstat does not follow
    // links: a link to a directory passes as a non-directory and is dropped by the regular-file
    // test further down.
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      isDir = ::lstat(JoinPath(confPath, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.emplace_back(std::move(name), isDir);
  }
  ::closedir(dir);
  // readdir promises no order. Sorting fixes which file wins for the same key: "X2Y.json" comes
  // before "x2y.json", both get the prefix "x2y:", and the later file overwrites the earlier.
  std::sort(entries.begin(), entries.end());

  constexpr std::string_view ext = ".json";
  for (const auto& [name, isDir] : entries) {
    if (log::IsDebugEnabled()) {
      log::Debugf("开始处理配置文件(只有.json才会被处理), 文件路径为:[%s]", name);
    }
    if (isDir || !name.ends_with(ext)) continue;
    std::string_view stem = std::string_view(name).substr(0, name.size() - ext.size());
    // The stem must split into exactly two dialect names; a further "2" in it gives a third part,
    // and the file is passed over.
    std::vector<std::string_view> parts = SplitAll(stem, "2");
    if (parts.size() != 2 || !isDialectName(parts[0]) || !isDialectName(parts[1])) continue;
    log::Infof("开始处理兜底策略配置, 文件路径为:[%s]", name);

    std::string path = JoinPath(confPath, name);
    struct stat st;
    // Only regular files: reading a FIFO or a device could block start-up.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    auto joined = readJoinedLines(path);
    if (!joined) {
      log::Errorf("全局配置文件开启失败,文件路径及名称:[%s],错误信息:[%s]", path,
                  joined.error().Text());
      continue;
    }
    if (joined->empty()) continue;
    auto pairs = parsePairs(*joined);
    if (!pairs) {
      log::Errorf("配置文件[%s]内容转json字符串出错,文件内容信息:[%s], 错误信息:[%s]", path,
                  *joined, pairs.error().Text());
      continue;
    }
    // Must match the key that lookupIn builds. Only the dialect names are lowered; the SQL after
    // the colon keeps its letter case.
    std::string prefix = common::ToLower(stem) + ":";
    for (SQLPair& pair : *pairs) {
      if (pair.From.empty()) continue;
      if (log::IsInfoEnabled()) {
        log::Infof("加载兜底SQL, 文件名 [%s] 源SQL [%s] 映射后SQL [%s]", name, pair.From, pair.To);
      }
      cache->insert_or_assign(prefix + pair.From, std::move(pair.To));
    }
  }
  installGuarantCache(std::move(cache));
  return {};
}

namespace {

[[gnu::noinline]] std::optional<std::string> lookupIn(const GuarantCache& cache,
                                                      std::string_view sourceDialect,
                                                      std::string_view targetDialect,
                                                      std::string_view sql) {
  // For "X", "Y" and "select 1" the key is "x2y:select 1". The SQL must match the stored text byte
  // for byte, blanks included.
  std::string key = common::ToLower(sourceDialect);
  key += '2';
  common::AppendLower(key, targetDialect);
  key += ':';
  key += sql;
  auto it = cache.find(key);
  if (it == cache.end()) return std::nullopt;
  // The text is copied into the result, so the caller may keep it after the map has been replaced.
  return it->second;
}

}  // namespace

std::optional<std::string> LookupGuarantCache(std::string_view sourceDialect,
                                              std::string_view targetDialect,
                                              std::string_view sql) {
  // Most processes load no map: the key is built only for one that holds entries.
  const GuarantCache& cache = GuarantCaches();
  if (cache.empty()) return std::nullopt;
  return lookupIn(cache, sourceDialect, targetDialect, sql);
}

}  // namespace quorin::entry::trans
