// Diagnostics: memory report, profile files and the profiling endpoints.
#include "entry/trans/debug.h"

#include <dirent.h>
#include <fcntl.h>
// The system's cpp-httplib library is built with these; its header must see the same.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "common/config/global_config.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/log/call_stack.h"
#include "common/log/log.h"
#include "common/log/safe_file.h"
#include "common/strfmt/strfmt.h"
#include "entry/trans/cpu_profile.h"

namespace quorin::entry::trans {

namespace log = common::log;
namespace errs = common::errors;

namespace {

// The GNU strerror_r may return a pointer to a constant string and leave buf untouched, so the
// text is taken from its return value, not from buf.
std::string sysErrorText(int err) {
  char buf[256];
  return std::string(strerror_r(err, buf, sizeof(buf)));
}

// Local time as yyyymmdd_hhmmss.
std::string timeStamp() {
  // One-second resolution, with the largest unit first, so comparing two stamps as strings also
  // orders them by time; pruneDumps depends on that order.
  time_t now = time(nullptr);
  struct tm tm {};
  localtime_r(&now, &tm);
  char buf[32];
  strftime(buf, sizeof(buf), "%Y%m%d_%H%M%S", &tm);
  return buf;
}

// Creates or truncates name for writing, readable by the owner only; never
// follows a symbolic link and never opens anything but a regular file.
Result<int> createPrivateFile(const std::string& name) {
  QUORIN_TRY(int fd, log::CreatePrivateFile(name));
  return fd;
}

// The directory of profile files: the log's directory.
std::string dumpDir() {
  std::string dir = common::config::GlobalConfig().LogPath();
  if (dir.empty()) dir = "log";
  // Drops one trailing slash so that dumpPath does not double it: "/var/log/" becomes "/var/log".
  // The size check keeps the root directory "/" intact.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// kind carries its own underscore, so "cpu_" gives <dir>/cpu_yyyymmdd_hhmmss.pprof. pruneDumps
// finds files by this same prefix and suffix; change both together.
std::string dumpPath(std::string_view kind) {
  return dumpDir() + "/" + std::string(kind) + timeStamp() + ".pprof";
}

// Removes profile files of one kind by the log's backup rules: older than
// quorin.log.maxDays days, or beyond the newest quorin.log.maxBackups.
void pruneDumps(std::string_view kind) {
  const auto& cfg = common::config::GlobalConfig();
  const int64_t maxDays = cfg.LogMaxDays();
  const int64_t maxBackups = cfg.LogMaxBackups();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code overloads keep a missing or unreadable directory from throwing; the scan then
  // just ends. it.increment resets ec, so a failed check on one entry does not stop the loop.
  for (std::filesystem::directory_iterator it(dumpDir(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // is_regular_file follows links, so symbolic links have to be excluded by a separate test.
    if (name.starts_with(kind) && name.ends_with(".pprof") && !it->is_symlink(ec) &&
        it->is_regular_file(ec)) {
      files.push_back(it->path());
    }
  }
  // The time stamp in the name sorts by age; newest first.
  std::sort(files.rbegin(), files.rend());
  const auto now = std::filesystem::file_time_type::clock::now();
  int64_t kept = 0;
  // Files come newest first, and a limit of zero or less switches its rule off. With maxBackups 3
  // and five recent files, the first three raise kept to 3 and the last two are removed. A file
  // removed for its age does not count as kept.
  for (const auto& f : files) {
    bool old = false;
    if (maxDays > 0) {
      auto t = std::filesystem::last_write_time(f, ec);
      // When the modification time cannot be read, the file counts as not old, and only the backup
      // limit can remove it.
      old = !ec && now - t > std::chrono::hours(24 * maxDays);
    }
    if (old || (maxBackups > 0 && kept >= maxBackups)) {
      std::filesystem::remove(f, ec);
    } else {
      ++kept;
    }
  }
}

// Loops because write may accept only part of the data; each round drops what was written. An
// interrupted call is repeated. name serves only the error text, and fd stays open for the caller
// to close.
Status writeAll(int fd, std::string_view data, const std::string& name) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      return errs::Errorf("write %s: %s", name, sysErrorText(err));
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return Status::OK();
}

// Values in bytes of the "Name:   123 kB" lines of a /proc status file.
struct ProcStatus {
  int64_t rss = 0;
  int64_t stack = 0;
  // Starts at 1, and readProcStatus never goes below it, so the stack estimate in
  // PrintAnalysisInfo still counts one thread when /proc cannot be read.
  int64_t threads = 1;
};

ProcStatus readProcStatus() {
  ProcStatus st;
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    auto value = [&](std::string_view key) -> std::optional<int64_t> {
      if (!line.starts_with(key)) return std::nullopt;
      // strtoll skips the blanks after the key and stops at " kB". "VmRSS:   123 kB" yields 123,
      // which the caller multiplies by 1024 to get 125952 bytes.
      return std::strtoll(line.c_str() + key.size(), nullptr, 10);
    };
    if (auto v = value("VmRSS:")) st.rss = *v * 1024;
    if (auto v = value("VmStk:")) st.stack = *v * 1024;
    if (auto v = value("Threads:")) st.threads = std::max<int64_t>(*v, 1);
  }
  return st;
}

// The stack size that glibc gives a thread created without an explicit size, or 0 when it cannot
// be read.
int64_t defaultStackSize() {
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return static_cast<int64_t>(size);
}

// ---- CPU profile ----

// The CPU profile of the dumps: at most one runs, written into its file when
// it stops.
struct CpuProfileState {
  // Guards the other three fields. fd and name belong to the running profile and are set only once
  // dumps holds one; between profiles fd is -1.
  std::mutex mu;
  std::optional<CpuProfile> dumps;
  int fd = -1;
  std::string name;
};

CpuProfileState& cpuState() {
  static CpuProfileState* s = new CpuProfileState();  // lives until the process ends
  return *s;
}

// dumpCpu with cpuState().mu held.
void startDumpProfileLocked() {
  CpuProfileState& s = cpuState();
  // Checked before the file is made, so that a running profile's file is never truncated.
  if (s.dumps) {
    log::Errorf("无法写入cup快照文件: %s", "cpu profiling already in use");
    return;
  }
  // The file is made before the sampler starts, so a directory that cannot be written costs no
  // profile. If the sampler then fails to start, the descriptor is closed here because no state
  // owns it yet.
  std::string name = dumpPath("cpu_");
  Result<int> fd = createPrivateFile(name);
  if (!fd) {
    log::Errorf("无法创建cup快照文件: %s", fd.error());
    return;
  }
  Result<CpuProfile> prof = CpuProfile::Start();
  if (!prof) {
    ::close(*fd);
    log::Errorf("无法写入cup快照文件: %s", prof.error());
    return;
  }
  s.dumps.emplace(std::move(*prof));
  s.fd = *fd;
  s.name = name;
  // The file is still empty at this point; its content is written when stopDumpProfileLocked ends
  // the profile.
  log::Infof("cup快照文件生成成功: %s", name);
  // Runs after the new file exists, so that file counts towards maxBackups as well.
  pruneDumps("cpu_");
}

// The caller holds cpuState().mu. Without a running profile this does nothing, so the shutdown
// paths may call it one after the other. A failed write is only logged; the descriptor is closed
// and the state cleared either way, so that a new profile can start.
void stopDumpProfileLocked() {
  CpuProfileState& s = cpuState();
  if (!s.dumps) return;
  std::string data = s.dumps->Finish();
  s.dumps.reset();
  if (Status st = writeAll(s.fd, data, s.name); !st.ok()) {
    log::Errorf("无法写入cup快照文件: %s", st.error());
  }
  ::close(s.fd);
  s.fd = -1;
}

// One limiter shared by all failure dumps that go through the one-argument dumpHeap, so failures
// from different places together get one dump a minute.
DumpLimiter& failureLimiter() {
  static DumpLimiter* l = new DumpLimiter(std::chrono::minutes(1));
  return *l;
}

// One heap file at a time: two dumps within a second share a name.
std::mutex& heapFileMu() {
  static std::mutex* mu = new std::mutex();
  return *mu;
}

}  // namespace

// The first call passes because last_ is empty. A refused call leaves last_ alone, so a steady run
// of failures still gets one dump per interval. With a one-minute interval and a pass at 0 s, a
// call at 59 s is refused and one at 60 s passes.
bool DumpLimiter::Allow(std::chrono::steady_clock::time_point now) {
  std::lock_guard lock(mu_);
  if (last_ && now - *last_ < interval_) return false;
  last_ = now;
  return true;
}

Result<Ram> GetRAM() {
  std::ifstream in("/proc/meminfo");
  if (!in) {
    int err = errno;
    return Unexpected(errs::Errorf("open /proc/meminfo: %s", sysErrorText(err)));
  }
  // -1 marks a line that was not found, which keeps it apart from a real value of 0.
  int64_t totalKB = -1;
  int64_t availableKB = -1;
  std::string line;
  while (std::getline(in, line)) {
    // The offset 9 is the length of "MemTotal:", as 13 below is that of "MemAvailable:"; a changed
    // key needs a changed offset.
    if (line.starts_with("MemTotal:")) totalKB = std::strtoll(line.c_str() + 9, nullptr, 10);
    if (line.starts_with("MemAvailable:")) {
      availableKB = std::strtoll(line.c_str() + 13, nullptr, 10);
    }
  }
  if (totalKB < 0 || availableKB < 0) {
    return Unexpected(errs::New("/proc/meminfo: no MemTotal or MemAvailable"));
  }
  constexpr int64_t kMiB = 1048576;
  // Both values are in kB and the division rounds down. A total of 16384000 kB with 4096000 kB
  // available gives TotalMB 16000 and UsedMB 12000.
  return Ram{.UsedMB = (totalKB - availableKB) * 1024 / kMiB, .TotalMB = totalKB * 1024 / kMiB};
}

void PrintAnalysisInfo() {
  if (log::IsInfoEnabled()) {
    struct mallinfo2 mi = mallinfo2();
    ProcStatus st = readProcStatus();
    // Shifting by 20 divides by 1048576 and rounds down, so anything below one MiB is logged as 0.
    auto mb = [](auto bytes) { return static_cast<int64_t>(bytes) >> 20; };
    log::Info("---------------系统信息输出---------------");
    // Blocks that malloc maps directly are counted in hblkhd and not in uordblks, so the two are
    // added.
    log::Infof("堆空间分配的字节数%dm", mb(mi.uordblks + mi.hblkhd));
    log::Infof("从系统获取到的总内存%dm", mb(st.rss));
    log::Infof("堆空闲(申请未使用)%dm", mb(mi.fordblks));
    log::Infof("使用中堆内存%dm", mb(mi.arena + mi.hblkhd));
    // An estimate of reserved address space, not of touched memory: 10 threads with a default
    // stack of 8 MiB give 80m. A thread created with its own stack size is still counted at the
    // default.
    log::Infof("系统分配作为运行栈的内存%dm", mb(st.threads * defaultStackSize()));
    log::Infof("正在使用栈内存%dm", mb(st.stack));
    // The C allocator counts neither live objects nor collections.
    log::Infof("活动的对象%d", int64_t{0});
    log::Infof("GC调用次数%d", int64_t{0});
    log::Infof("当前goroutines数量%d", st.threads);
  }
  Result<Ram> ram = GetRAM();
  Ram r = ram ? *ram : Ram{};
  if (log::IsInfoEnabled()) log::Infof("已经使用:%dm,总内存:%dm", r.UsedMB, r.TotalMB);
}

// Joins three sources into one text: the mallinfo2 counters, the memory and thread lines of
// /proc/self/status, and the XML of malloc_info. If one of the last two cannot be read, its part
// is left out.
std::string HeapProfileText() {
  struct mallinfo2 mi = mallinfo2();
  std::string out = common::strfmt::Sprintf(
      "heap profile %s pid %d\n"
      "arena %d\nordblks %d\nhblks %d\nhblkhd %d\nuordblks %d\nfordblks %d\nkeepcost %d\n",
      timeStamp(), static_cast<int64_t>(getpid()), static_cast<int64_t>(mi.arena),
      static_cast<int64_t>(mi.ordblks), static_cast<int64_t>(mi.hblks),
      static_cast<int64_t>(mi.hblkhd), static_cast<int64_t>(mi.uordblks),
      static_cast<int64_t>(mi.fordblks), static_cast<int64_t>(mi.keepcost));
  {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("Vm") || line.starts_with("Rss") || line.starts_with("Threads:")) {
        out += line;
        out += '\n';
      }
    }
  }
  char* buf = nullptr;
  size_t size = 0;
  if (FILE* f = open_memstream(&buf, &size)) {
    malloc_info(0, f);
    // open_memstream sets buf and size reliably only on a flush or close, so the stream must be
    // closed before they are read. The buffer then belongs to this function; the free below also
    // covers a failed open, where buf is still null.
    std::fclose(f);
    if (buf != nullptr) out.append(buf, size);
  }
  std::free(buf);
  return out;
}

// Only starts the profile. It keeps collecting until the next dumpHeap or a stop writes it out.
void dumpCpu() {
  std::lock_guard lock(cpuState().mu);
  startDumpProfileLocked();
}

void dumpHeap(DumpCause cause) { dumpHeap(cause, failureLimiter()); }

// The memory report is logged even when the limiter refuses the dump, but a refused call writes no
// heap file and leaves the running CPU profile alone. Periodic dumps never consult the limiter.
// heapFileMu is taken before cpuState().mu; keep that order in new code to avoid a deadlock.
void dumpHeap(DumpCause cause, DumpLimiter& limiter) {
  PrintAnalysisInfo();
  if (cause == DumpCause::Failure && !limiter.Allow(std::chrono::steady_clock::now())) {
    return;
  }
  std::lock_guard heapLock(heapFileMu());
  std::string name = dumpPath("heap_");
  Result<int> fd = createPrivateFile(name);
  if (!fd) {
    log::Errorf("无法创建内存快照文件: %s", fd.error());
  } else {
    Status st = writeAll(*fd, HeapProfileText(), name);
    if (!st.ok()) {
      log::Errorf("无法写入内存快照文件: %s", st.error());
    } else {
      log::Infof("内存快照文件生成成功: %s", name);
    }
    pruneDumps("heap_");
  }
  {
    // One CPU profile covers the time between two heap dumps.
    std::lock_guard lock(cpuState().mu);
    // Stopping writes out the profile collected since the last dump, and starting opens the next
    // file. This happens even when the heap file could not be created.
    stopDumpProfileLocked();
    startDumpProfileLocked();
  }
  if (fd) ::close(*fd);
}

// ---- execution trace ----

namespace {

// One thread's line of /proc/self/task/<tid>/stat: state, CPU ticks, name.
struct ThreadSample {
  char state = '?';
  // User plus system time in clock ticks; ExecutionTrace converts it to microseconds.
  int64_t ticks = 0;
  std::string name;
};

std::optional<ThreadSample> readThread(std::string_view tid) {
  std::string path = "/proc/self/task/";
  path += tid;
  path += "/stat";
  std::ifstream in(path);
  std::string line;
  // A thread may end between the directory listing and this read; it is then skipped like an
  // unparsable line.
  if (!std::getline(in, line)) return std::nullopt;
  // "tid (name) S ..." where the name may hold blanks and parentheses.
  size_t open = line.find('(');
  // The last ')' closes the name, since the name may hold one itself: "12 (a) b) S ..." gives "a)
  // b".
  size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  ThreadSample s;
  s.name = line.substr(open + 1, close - open - 1);
  // Blanks would split the name into several columns of the trace line, so "a) b" is written as
  // "a)_b".
  for (char& c : s.name)
    if (c == ' ' || c == '\n') c = '_';
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  // Fields 3 (state) to 15 (stime), numbered from 1.
  std::vector<std::string> f;
  while (f.size() < 13 && rest >> field) f.push_back(field);
  if (f.size() < 13) return std::nullopt;
  s.state = f[0].empty() ? '?' : f[0][0];
  // f starts at field 3, so f[11] is field 14 (utime) and f[12] is field 15 (stime).
  s.ticks = std::strtoll(f[11].c_str(), nullptr, 10) + std::strtoll(f[12].c_str(), nullptr, 10);
  return s;
}

}  // namespace

// Polls the threads of the process every interval. The first pass writes a line for each thread it
// can read, later passes only for threads that are new or whose state or CPU time changed. A true
// result from sleep ends the trace early, still with its closing line.
std::string ExecutionTrace(std::chrono::milliseconds period, std::chrono::milliseconds interval,
                           const std::function<bool(std::chrono::milliseconds)>& sleep) {
  using Clock = std::chrono::steady_clock;
  // sysconf may return -1; the lower bound keeps the divisor below positive.
  const long ticksPerSecond = std::max(1L, sysconf(_SC_CLK_TCK));
  // Keeps a zero or negative interval from turning the loop into a busy one.
  interval = std::max(interval, std::chrono::milliseconds(1));
  std::string out = common::strfmt::Sprintf(
      "quorin execution trace\nperiod_ms: %d\ninterval_ms: %d\n# t_us tid state cpu_us name\n",
      static_cast<int64_t>(period.count()), static_cast<int64_t>(interval.count()));
  std::map<int64_t, ThreadSample> last;
  const Clock::time_point start = Clock::now();
  auto micros = [&start] {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
  };
  while (true) {
    // Read once per pass, so all lines of a pass carry the same time stamp.
    const int64_t t = micros();
    if (DIR* d = ::opendir("/proc/self/task")) {
      while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        std::optional<ThreadSample> s = readThread(e->d_name);
        if (!s) continue;
        const int64_t tid = std::strtoll(e->d_name, nullptr, 10);
        auto it = last.find(tid);
        if (it != last.end() && it->second.state == s->state && it->second.ticks == s->ticks)
          continue;
        // With 100 ticks per second, 250 ticks become 2500000 microseconds. The multiplication
        // comes first to keep fractions of a second.
        out += common::strfmt::Sprintf("%d %d %s %d %s\n", t, tid, std::string(1, s->state),
                                       s->ticks * 1000000 / ticksPerSecond, s->name);
        last[tid] = std::move(*s);
      }
      ::closedir(d);
    }
    // Tested after the pass, so even a period of 0 gives one full sample. With a period of 25 ms
    // and an interval of 10 ms, passes start at about 0, 10, 20 and 30 ms.
    if (Clock::now() - start >= period) break;
    if (sleep(interval)) break;
  }
  out += common::strfmt::Sprintf("end %d\n", micros());
  return out;
}

// ---- profiling service ----

namespace {

// The links are relative and resolve under /debug/pprof/ because the page is served with the
// trailing slash.
constexpr std::string_view kIndexPage =
    "<html>\n<head><title>/debug/pprof/</title></head>\n<body>\n/debug/pprof/<br>\n<br>\n"
    "Types of profiles available:\n<table>\n"
    "<tr><td><a href=\"heap\">heap</a></td><td>heap report of the C runtime's allocator</td></tr>\n"
    "<tr><td><a href=\"cmdline\">cmdline</a></td><td>the command line of the process</td></tr>\n"
    "<tr><td><a href=\"profile\">profile</a></td><td>CPU profile over ?seconds=N (default "
    "30)</td></tr>\n"
    "<tr><td><a href=\"symbol\">symbol</a></td><td>names of program addresses</td></tr>\n"
    "<tr><td><a href=\"trace\">trace</a></td><td>execution trace of the threads over ?seconds=N "
    "(default 1)</td></tr>\n"
    "</table>\n</body>\n</html>\n";

// The name of the (outermost, not inlined) function at pc, from the
// program's debug information; empty when none is known.
std::string functionAt(uintptr_t pc) {
  quorin::Stack s;
  s.size = 1;
  s.pcs[0] = pc + 1;  // the lookup takes return addresses
  std::string frames;
  log::AppendCallStack(frames, s);
  if (frames == "unknown:0") return "";
  // "func\n\tfile:line" per frame, innermost first.
  size_t end = frames.rfind("\n\t");
  if (end == std::string::npos) return "";
  // Finds the start of the last frame's name. For "in\n\ta.h:3\nout\n\tb.cc:9", end is the break
  // after "out" and the search backwards stops at the break after "a.h:3", which gives "out". With
  // a single frame there is no earlier break and the name starts at 0.
  size_t begin = frames.rfind('\n', end == 0 ? 0 : end - 1);
  begin = begin == std::string::npos ? 0 : begin + 1;
  return frames.substr(begin, end - begin);
}

// Longest CPU profile a request may ask for, and the largest request body
// (symbol lookups).
constexpr int64_t kMaxProfileSeconds = 3600;
constexpr size_t kMaxRequestBody = 1 << 20;

class ProfilingService {
 public:
  explicit ProfilingService(ProfilingOptions opts) : opts_(opts) {}
  ~ProfilingService() { Stop(); }

  // Binding happens on the calling thread, so a port in use is logged before this returns; only
  // accepting runs on serverThread_. When binding fails, the CPU profile and the periodic dumps
  // start all the same, just without the endpoints.
  void Start() {
    // Two workers, so one long profile leaves the other free for requests. A profile and a trace
    // running together occupy both, and further requests wait.
    server_.new_task_queue = [] { return new httplib::ThreadPool(2); };
    server_.set_payload_max_length(kMaxRequestBody);
    // SO_REUSEADDR only: another socket may not share the port.
    server_.set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    routes();
    // Cleared so that a value left by an earlier call is not reported as the cause; if it is still
    // 0 after a failed bind, the message names no cause.
    errno = 0;
    if (server_.bind_to_port("127.0.0.1", opts_.port)) {
      log::Info("pprof web服务启动成功.");
      serverThread_ = std::thread([this] {
        log::RunGuarded("pprof web服务", [this] {
          // Stop sets stopping_ before it stops the server, so an ordinary shutdown is not logged
          // as a failure.
          if (!server_.listen_after_bind() && !stopping()) {
            log::Errorf("pprof web服务启动失败: %s", "the server stopped accepting connections");
          }
        });
      });
    } else {
      int err = errno;
      std::string cause = common::strfmt::Sprintf("listen tcp 127.0.0.1:%d", opts_.port);
      if (err != 0) cause += ": " + sysErrorText(err);
      log::Errorf("pprof web服务启动失败: %s", cause);
    }
    dumpCpu();
    periodicThread_ = std::thread([this] { periodic(); });
  }

  // The flag is set under mu_ so that no waiter in sleepFor can miss the wake-up. Waking them ends
  // running profile and trace requests early; otherwise the join of the server thread could last
  // as long as the requested duration. A second call returns at once.
  void Stop() {
    {
      std::lock_guard lock(mu_);
      if (stopping_) return;
      stopping_ = true;
    }
    cv_.notify_all();
    server_.stop();
    if (serverThread_.joinable()) serverThread_.join();
    // Must come before the CPU profile is stopped: a dump still running on this thread would start
    // a new profile after the stop.
    if (periodicThread_.joinable()) periodicThread_.join();
    std::lock_guard lock(cpuState().mu);
    stopDumpProfileLocked();
  }

 private:
  bool stopping() {
    std::lock_guard lock(mu_);
    return stopping_;
  }

  // Waits for d or until Stop; true when stopped.
  bool sleepFor(std::chrono::milliseconds d) {
    // The predicate absorbs spurious wake-ups and makes a call after Stop return true without
    // waiting.
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, d, [this] { return stopping_; });
  }

  void periodic() {
    while (true) {
      // Read anew in each round, with values below 1 counting as 1. The wait comes before the
      // dump, so the first dump follows one full interval after Start; a setting of 5 waits five
      // times opts_.minute.
      int64_t minutes = common::config::GlobalConfig().PrintLogMemMinute();
      if (sleepFor(opts_.minute * std::max<int64_t>(minutes, 1))) return;
      log::RunGuarded("periodic dump", [] { dumpHeap(DumpCause::Periodic); });
    }
  }

  void routes() {
    server_.Get("/debug/pprof/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kIndexPage), "text/html; charset=utf-8");
    });
    server_.Get("/debug/pprof/cmdline", [](const httplib::Request&, httplib::Response& res) {
      std::ifstream in("/proc/self/cmdline", std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      res.set_content(text.str(), "text/plain; charset=utf-8");
    });
    server_.Get("/debug/pprof/profile", [this](const httplib::Request& req,
                                               httplib::Response& res) { cpuProfile(req, res); });
    auto symbol = [](const httplib::Request& req, httplib::Response& res) { symbols(req, res); };
    server_.Get("/debug/pprof/symbol", symbol);
    server_.Post("/debug/pprof/symbol", symbol);
    server_.Get("/debug/pprof/trace",
                [this](const httplib::Request& req, httplib::Response& res) { trace(req, res); });
    server_.Get("/debug/pprof/heap", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(HeapProfileText(), "text/plain; charset=utf-8");
    });
    // httplib tries the patterns in the order they were added, and this one matches every path
    // above, so it has to stay last.
    server_.Get("/debug/pprof/.*", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("Unknown profile\n", "text/plain; charset=utf-8");
    });
  }

  // The request's ?seconds=N, fallback when absent or not a positive number.
  static int64_t secondsParam(const httplib::Request& req, int64_t fallback) {
    int64_t seconds = 0;
    if (req.has_param("seconds")) {
      const std::string v = req.get_param_value("seconds");
      char* end = nullptr;
      errno = 0;
      seconds = std::strtoll(v.c_str(), &end, 10);
      // The whole value must be a number: "30" is taken, while "30s", an empty value or one that
      // overflows becomes 0 and so yields the fallback. The upper limit is left to the callers.
      if (errno != 0 || end == v.c_str() || *end != '\0') seconds = 0;
    }
    return seconds <= 0 ? fallback : seconds;
  }

  static void fail(httplib::Response& res, int status, std::string_view msg) {
    res.status = status;
    res.set_content(std::string(msg) + "\n", "text/plain; charset=utf-8");
  }

  void trace(const httplib::Request& req, httplib::Response& res) {
    const int64_t seconds = secondsParam(req, 1);
    if (seconds > kMaxProfileSeconds) {
      return fail(res, 400,
                  "trace duration exceeds " + std::to_string(kMaxProfileSeconds) + " seconds");
    }
    // exchange sets the flag and returns its old value in one step, so of two simultaneous
    // requests only one goes on. The duration is checked earlier, so a request refused for it
    // never holds the flag.
    if (traceBusy_.exchange(true)) return fail(res, 500, "a trace is already running");
    std::string data = ExecutionTrace(std::chrono::seconds(seconds), std::chrono::milliseconds(10),
                                      [this](std::chrono::milliseconds d) { return sleepFor(d); });
    traceBusy_ = false;
    res.set_header("Content-Disposition", "attachment; filename=\"trace\"");
    res.set_content(data, "text/plain; charset=utf-8");
  }

  void cpuProfile(const httplib::Request& req, httplib::Response& res) {
    const int64_t seconds = secondsParam(req, 30);
    auto fail = [&res](int status, std::string_view msg) {
      ProfilingService::fail(res, status, msg);
    };
    if (seconds > kMaxProfileSeconds) {
      return fail(400,
                  "profile duration exceeds " + std::to_string(kMaxProfileSeconds) + " seconds");
    }
    // One endpoint profile at a time; it runs beside the dumps' profile.
    if (endpointBusy_.exchange(true)) {
      return fail(500, "Could not enable CPU profiling: cpu profiling already in use");
    }
    Result<CpuProfile> prof = CpuProfile::Start();
    if (!prof) {
      // The flag is already taken here, so this early return has to give it back or later profile
      // requests would be refused.
      endpointBusy_ = false;
      return fail(500, "Could not enable CPU profiling: " + prof.error().Text());
    }
    // The result is ignored on purpose: when Stop cuts the wait short, the samples taken so far
    // are still sent.
    sleepFor(std::chrono::seconds(seconds));
    std::string data = prof->Finish();
    endpointBusy_ = false;
    res.set_header("Content-Disposition", "attachment; filename=\"profile\"");
    res.set_content(data, "application/octet-stream");
  }

  // "num_symbols: 1", then "<address> <name>" for each address of the query
  // or body ("0x1234+0x5678") that names a symbol.
  static void symbols(const httplib::Request& req, httplib::Response& res) {
    // The 1 is not a count; pprof only checks that the number is above zero to learn that symbols
    // can be looked up.
    std::string text = "num_symbols: 1\n";
    std::string_view input;
    if (req.method == "POST") {
      input = req.body;
    } else if (size_t q = req.target.find('?'); q != std::string::npos) {
      // Taken from the raw target because httplib's parsed parameters turn '+' into a blank, and
      // '+' separates the addresses here.
      input = std::string_view(req.target).substr(q + 1);
    }
    while (!input.empty()) {
      size_t plus = input.find('+');
      std::string word(input.substr(0, plus));
      // input moves on before any continue below, so a bad word is skipped and the loop still
      // ends. "0x1234+0x5678" gives "0x1234" first, then "0x5678", after which input is empty.
      input = plus == std::string_view::npos ? std::string_view() : input.substr(plus + 1);
      char* end = nullptr;
      errno = 0;
      // Base 0 accepts hexadecimal with 0x, octal with a leading 0, and decimal.
      unsigned long long pc = std::strtoull(word.c_str(), &end, 0);
      if (errno != 0 || pc == 0 || end == word.c_str()) continue;
      std::string name = functionAt(static_cast<uintptr_t>(pc));
      if (name.empty()) continue;
      text += common::strfmt::Sprintf("%#x %s\n", static_cast<uint64_t>(pc), name);
    }
    res.set_content(text, "text/plain; charset=utf-8");
  }

  const ProfilingOptions opts_;
  httplib::Server server_;
  // Guards stopping_ and is the mutex that cv_ waits on.
  std::mutex mu_;
  std::condition_variable cv_;
  bool stopping_ = false;
  // Separate from traceBusy_, so one profile and one trace may run at the same time.
  std::atomic<bool> endpointBusy_{false};
  std::atomic<bool> traceBusy_{false};
  std::thread serverThread_;
  std::thread periodicThread_;
};

struct ServiceSlot {
  std::mutex mu;
  std::unique_ptr<ProfilingService> service;
};

ServiceSlot& serviceSlot() {
  static ServiceSlot* s = new ServiceSlot();  // lives until the process ends
  return *s;
}

}  // namespace

void WebAnalysis(const ProfilingOptions& opts) {
  if (!common::config::GlobalConfig().PrintSysinfo()) {
    log::Info("定时采集CPU和内存信息功能未开启");
    return;
  }
  ServiceSlot& slot = serviceSlot();
  std::lock_guard lock(slot.mu);
  // While a service exists, a further call changes nothing and its opts are ignored. slot.mu stays
  // held through Start, so StopWebAnalysis cannot take a half-started service.
  if (slot.service) return;
  slot.service = std::make_unique<ProfilingService>(opts);
  slot.service->Start();
}

void StopWebAnalysis() {
  std::unique_ptr<ProfilingService> service;
  {
    ServiceSlot& slot = serviceSlot();
    std::lock_guard lock(slot.mu);
    // The service is moved out under the lock but stopped after its release, so joining its
    // threads does not block other callers of the slot.
    service = std::move(slot.service);
  }
  if (service) service->Stop();
  // Also ends a CPU profile that dumpCpu or dumpHeap started while no service was running.
  std::lock_guard lock(cpuState().mu);
  stopDumpProfileLocked();
}

}  // namespace quorin::entry::trans
