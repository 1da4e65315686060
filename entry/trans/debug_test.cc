/*
 * Drives the diagnostics of the running process and checks what they leave behind: log lines,
 * profile files and HTTP answers. The fixture gives each of its tests a new configuration, an
 * in-memory log and a temporary log directory, and stops the diagnostics afterwards, since the CPU
 * profile and the server belong to the process and would otherwise reach into the next test. Small
 * helpers read the results back from the directory, from sockets and from /proc/net. The tests of
 * the execution trace and of the limiter need no fixture, because they pass in their own sleep
 * function or time points.
 */
#include "entry/trans/debug.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

// The system's cpp-httplib library is built with these; its header must see the same.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "common/config/global_config.h"
#include "common/strfmt/strfmt.h"
#include "entry/trans/cpu_profile.h"
#include "entry/trans/diag_test_util.h"

namespace quorin::entry::trans {
namespace {

namespace config = common::config;
namespace fs = std::filesystem;
using diagtest::DiagDir;
using diagtest::WaitFor;

// Files of the directory whose names start with prefix.
std::vector<fs::path> filesWith(const std::string& dir, std::string_view prefix) {
  // The directory is read in no particular order and without its subdirectories, so a caller that
  // compares names sorts them first.
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  }
  return out;
}

// The mask drops the file type bits, which leaves a value to compare with 0600. When stat fails,
// the zeroed struct gives 0, which does not pass for 0600.
mode_t modeOf(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// A completed handshake on loopback is enough: without a listener the kernel refuses the
// connection at once, so false means that nothing listens there.
bool canConnect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return ok;
}

// 6060 when it is free, else a free port the system picks.
int freePort() {
  // The port is found by binding, without listening, and is released before it is returned,
  // because WebAnalysis has to bind it itself.
  for (int want : {kProfilingPort, 0}) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(want));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // For port 0 the kernel picks the number during bind, so it has to be read back with
    // getsockname.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      close(fd);
      return ntohs(addr.sin_port);
    }
    close(fd);
  }
  return -1;
}

// The local addresses (hex "address:port" of /proc/net/tcp and tcp6) that
// listen on port.
std::vector<std::string> listenersOn(int port) {
  std::vector<std::string> out;
  char portHex[8];
  // The kernel prints ports as four upper-case hex digits: 6060 becomes ":17AC". The colon makes
  // the later suffix match cover the whole port field.
  snprintf(portHex, sizeof(portHex), ":%04X", port);
  for (const char* file : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(file);
    std::string line;
    // The first line holds the column titles.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A is LISTEN. Connections that were accepted on the port have the same local port
      // but another state, and are left out.
      if (state == "0A" && local.ends_with(portHex)) out.push_back(local);
    }
  }
  return out;
}

std::string loopbackListener(int port) { return common::strfmt::Sprintf("0100007F:%04X", port); }

std::string hexAddress(uintptr_t a) {
  return common::strfmt::Sprintf("%#x", static_cast<uint64_t>(a));
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  // The configuration is installed first because setFile changes the global one.
  void SetUp() override {
    auto cfg = config::NewConfig();
    ASSERT_TRUE(cfg.has_value());
    config::InstallGlobalConfig(std::move(*cfg));
    log = diagtest::CaptureLog(common::log::Level::Info);
    setFile("quorin.log.path", dir.path);  // profile files go beside the log
  }
  // Also needed by tests that only call dumpHeap, as a dump leaves a CPU profile running. It runs
  // before the fixture's members are destroyed, so the directory still exists while the profile is
  // being stopped.
  void TearDown() override { StopWebAnalysis(); }
  void setFile(std::string_view key, std::string_view value) {
    ASSERT_TRUE(config::GlobalConfig().setStringInternel(key, value).ok());
  }

  std::shared_ptr<diagtest::LogSink> log;
  DiagDir dir;
};

// Relies on quorin.print.sysinfo being off in a new configuration.
TEST_F(DiagnosticsTest, SysinfoOffOpensNothing) {
  int port = freePort();
  WebAnalysis({.port = port});
  EXPECT_TRUE(log->Has("定时采集CPU和内存信息功能未开启"));
  EXPECT_FALSE(canConnect(port));
  EXPECT_TRUE(listenersOn(port).empty());
  EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(DiagnosticsTest, SysinfoOnServesEndpointsOnLoopbackOnly) {
  setFile("quorin.print.sysinfo", "1");
  const int port = freePort();
  ASSERT_GT(port, 0);
  WebAnalysis({.port = port});
  EXPECT_TRUE(log->Has("pprof web服务启动成功."));
  // Comparing the whole list also rules out a second listener, such as one on the wildcard address
  // or on IPv6.
  EXPECT_EQ(listenersOn(port), std::vector<std::string>{loopbackListener(port)});

  // The CPU profile of start-up, readable by the owner only.
  auto cpu = filesWith(dir.path, "cpu_");
  ASSERT_EQ(cpu.size(), 1u);
  EXPECT_EQ(modeOf(cpu[0]), 0600u);
  EXPECT_TRUE(log->Has("cup快照文件生成成功: " + cpu[0].string()));

  httplib::Client client("127.0.0.1", port);
  struct Case {
    std::string path;
    int status;
    std::string body;  // a text the body holds
  };
  // The last case is the largest int64_t: converting that many seconds to a smaller unit would
  // overflow, so it must be refused as too long. The trace length is accepted at 1 second and
  // refused at 3601.
  const Case cases[] = {
      {"/debug/pprof/", 200, "profile"},
      {"/debug/pprof/heap", 200, "uordblks"},
      {"/debug/pprof/cmdline", 200, fs::read_symlink("/proc/self/exe").filename().string()},
      {"/debug/pprof/symbol", 200, "num_symbols: 1"},
      {"/debug/pprof/trace?seconds=1", 200, "quorin execution trace\nperiod_ms: 1000\n"},
      {"/debug/pprof/trace?seconds=3601", 400, "trace duration exceeds"},
      {"/debug/pprof/goroutine", 404, "Unknown profile"},
      {"/debug/pprof/profile?seconds=9223372036854775807", 400, "profile duration exceeds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = client.Get(c.path);
    // The result is empty only when the exchange itself failed; a 400 or 404 is still a result and
    // is checked below.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_NE(res->body.find(c.body), std::string::npos) << res->body;
  }

  // Symbol names of program addresses.
  const std::string addr =
      hexAddress(reinterpret_cast<uintptr_t>(static_cast<void (*)()>(&StopWebAnalysis)));
  // The addresses are joined by plus signs. Zero and a word that is no number stand beside the
  // real address to show that they do not spoil its answer.
  auto sym = client.Post("/debug/pprof/symbol", addr + "+0x0+junk", "text/plain");
  ASSERT_TRUE(sym);
  EXPECT_NE(sym->body.find(addr + " quorin::entry::trans::StopWebAnalysis()\n"), std::string::npos)
      << sym->body;

  StopWebAnalysis();
  EXPECT_FALSE(canConnect(port));
}

// The trace follows each thread: a busy thread is seen running and its CPU
// time grows; a sleep that answers true ends the trace early.
TEST(ExecutionTraceTest, FollowsTheThreads) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> busyTid{0};
  std::thread busy([&] {
    // The kernel's thread id, as the trace prints it. It is never 0, so the main thread can wait
    // for a nonzero value.
    busyTid = gettid();
    // volatile keeps the compiler from dropping the loop's work.
    volatile uint64_t x = 0;
    while (!stop) x = x + 1;
  });
  while (busyTid == 0) std::this_thread::yield();
  const std::string trace =
      ExecutionTrace(std::chrono::milliseconds(400), std::chrono::milliseconds(20),
                     [](std::chrono::milliseconds d) {
                       std::this_thread::sleep_for(d);
                       return false;
                     });
  stop = true;
  busy.join();
  ASSERT_TRUE(trace.starts_with("quorin execution trace\nperiod_ms: 400\ninterval_ms: 20\n# "))
      << trace;
  std::istringstream lines(trace);
  std::string line;
  int64_t firstCpu = -1, lastCpu = -1, endUs = -1;
  bool sawRunning = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("end ")) endUs = std::stoll(line.substr(4));
    std::istringstream f(line);
    int64_t t = 0, tid = 0, cpu = 0;
    std::string state;
    // The header and the "end" line do not start with a number, so the extraction fails and they
    // are skipped along with the lines of other threads.
    if (!(f >> t >> tid >> state >> cpu) || tid != busyTid) continue;
    // -1 means not seen yet, since 0 is a valid CPU time. If the thread never appears, both values
    // stay -1 and the growth check fails.
    if (firstCpu < 0) firstCpu = cpu;
    lastCpu = cpu;
    sawRunning = sawRunning || state == "R";
  }
  EXPECT_TRUE(sawRunning) << trace;
  EXPECT_GT(lastCpu, firstCpu) << trace;
  // 400 ms is 400000 microseconds.
  EXPECT_GE(endUs, 400000);

  int calls = 0;
  const std::string early =
      ExecutionTrace(std::chrono::seconds(60), std::chrono::milliseconds(1),
                     [&calls](std::chrono::milliseconds) { return ++calls == 2; });
  EXPECT_EQ(calls, 2);
  EXPECT_NE(early.find("\nend "), std::string::npos);
}

// The endpoint serves a CPU profile while the dumps' profile runs; a second
// request at the same time is refused.
TEST_F(DiagnosticsTest, ProfileEndpointRunsBesideTheDumps) {
  setFile("quorin.print.sysinfo", "1");
  const int port = freePort();
  WebAnalysis({.port = port});
  ASSERT_EQ(filesWith(dir.path, "cpu_").size(), 1u);
  std::atomic<bool> stop{false};
  // CPU profiles sample consumed CPU time, so a busy thread is needed for the sample count checked
  // at the end.
  std::thread busy([&] {
    volatile uint64_t x = 0;
    while (!stop) x = x + 1;
  });
  // Written by the thread t and read only after its join, so it needs no lock. It stays empty if
  // the request fails.
  std::optional<httplib::Response> first;
  std::thread t([&] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(30));
    if (auto r = client.Get("/debug/pprof/profile?seconds=2")) first = *r;
  });
  // The second request is sent once the first one's profile runs.
  ASSERT_TRUE(WaitFor([] { return CpuProfilesRunning() == 2; }));
  httplib::Client client("127.0.0.1", port);
  auto second = client.Get("/debug/pprof/profile?seconds=1");
  // The busy thread is stopped only after this join, so the first profile has work to sample for
  // its whole length.
  t.join();
  stop = true;
  busy.join();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 500);
  EXPECT_NE(second->body.find("cpu profiling already in use"), std::string::npos);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "application/octet-stream");
  EXPECT_GT(CpuProfileSamples(first->body), 0);
}

TEST_F(DiagnosticsTest, ProfileEndpointTakesTheFreeProfiler) {
  setFile("quorin.print.sysinfo", "1");
  // Creating a directory and removing it again yields a unique path that does not exist.
  DiagDir gone;
  setFile("quorin.log.path", gone.path);
  fs::remove(gone.path);  // the dumps cannot create their CPU file
  const int port = freePort();
  WebAnalysis({.port = port});
  EXPECT_TRUE(log->Has("无法创建cup快照文件: "));
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(std::chrono::seconds(30));
  auto res = client.Get("/debug/pprof/profile?seconds=1");
  ASSERT_TRUE(res);
  // The failed CPU file neither keeps the server from starting nor leaves the profiler occupied.
  EXPECT_EQ(res->status, 200);
  EXPECT_FALSE(res->body.empty());
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/octet-stream");
}

TEST_F(DiagnosticsTest, PeriodicDumpsWriteHeapThenNewCpuFiles) {
  setFile("quorin.print.sysinfo", "1");
  setFile("quorin.print.logMemMinute", "1");
  // With logMemMinute at 1 and a minute of 300 ms, a dump is due every 300 ms.
  WebAnalysis({.port = freePort(), .minute = std::chrono::milliseconds(300)});
  // Every heap dump replaces the CPU profile: start-up's and one per dump.
  ASSERT_TRUE(WaitFor([&] {
    // Log lines are counted instead of files because file names have a resolution of one second,
    // and dumps 300 ms apart can get the same name.
    return log->Count("内存快照文件生成成功: " + dir.path + "/heap_") >= 2 &&
           log->Count("cup快照文件生成成功: " + dir.path + "/cpu_") >= 3;
  }));
  // Ends the periodic task, so that the files no longer change while they are read.
  StopWebAnalysis();
  auto heap = filesWith(dir.path, "heap_");
  ASSERT_FALSE(heap.empty());
  EXPECT_EQ(modeOf(heap[0]), 0600u);
  std::ifstream f(heap[0]);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("uordblks"), std::string::npos);
  EXPECT_NE(text.find("<malloc"), std::string::npos);
  EXPECT_FALSE(filesWith(dir.path, "cpu_").empty());
}

TEST_F(DiagnosticsTest, FailureDumpsWriteFilesOncePerMinute) {
  // A limiter of its own keeps the test independent of failure dumps that other tests may have
  // charged to the process's limiter.
  DumpLimiter perMinute(std::chrono::minutes(1));
  dumpHeap(DumpCause::Failure, perMinute);  // also while quorin.print.sysinfo is off
  dumpHeap(DumpCause::Failure, perMinute);
  EXPECT_EQ(log->Count("已经使用:"), 2u);  // the memory report every time
  EXPECT_EQ(filesWith(dir.path, "heap_").size(), 1u);
  EXPECT_EQ(filesWith(dir.path, "cpu_").size(), 1u);
  EXPECT_EQ(log->Count("内存快照文件生成成功: " + dir.path + "/heap_"), 1u);

  // A second CPU profile does not start while one runs; no file is truncated.
  dumpCpu();
  EXPECT_TRUE(log->Has("无法写入cup快照文件: cpu profiling already in use"));
  EXPECT_EQ(filesWith(dir.path, "cpu_").size(), 1u);
}

TEST_F(DiagnosticsTest, UnwritableDirectoryOnlyLogs) {
  DiagDir gone;
  setFile("quorin.log.path", gone.path);
  fs::remove(gone.path);  // the log directory no longer exists
  dumpHeap(DumpCause::Periodic);
  EXPECT_TRUE(log->Has("无法创建内存快照文件: open " + gone.path + "/heap_"));
  EXPECT_TRUE(log->Has("无法创建cup快照文件: open " + gone.path + "/cpu_"));
  EXPECT_FALSE(log->Has("生成成功"));
}

// Profile files are kept by the log's rules: the newest quorin.log.maxBackups
// of each kind, none older than quorin.log.maxDays days.
TEST_F(DiagnosticsTest, DumpsArePrunedByTheLogRules) {
  setFile("quorin.log.maxBackups", "3");
  setFile("quorin.log.maxDays", "2");
  // These names are from 2020 but the files are written now, so by modification time they are not
  // too old and only the backup count can remove them.
  for (const char* name : {"heap_20200101_000000.pprof", "heap_20200102_000000.pprof",
                           "heap_20200103_000000.pprof", "cpu_20200101_000000.pprof"}) {
    dir.Write(name, "old");
  }
  dir.Write("heap_20200104_000000.pprof", "stale");
  // Three days exceeds the limit of two. Its name is newer than the other three, so if age were
  // ignored it would take the place of heap_20200102 among those kept.
  fs::last_write_time(dir.File("heap_20200104_000000.pprof"),
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 3));
  dir.Write("notes.txt", "kept");
  dumpHeap(DumpCause::Periodic);
  StopWebAnalysis();
  std::vector<std::string> heap;
  for (const auto& p : filesWith(dir.path, "heap_")) heap.push_back(p.filename().string());
  // The timestamps have a fixed width, so order by name is order by time.
  std::sort(heap.begin(), heap.end());
  // The dump adds one heap file to the three recent ones. Of these four the oldest, heap_20200101,
  // goes. The CPU files are counted separately: one old and one new stay below the limit of 3.
  ASSERT_EQ(heap.size(), 3u);
  EXPECT_EQ(heap[0], "heap_20200102_000000.pprof");
  EXPECT_EQ(heap[1], "heap_20200103_000000.pprof");
  EXPECT_EQ(filesWith(dir.path, "cpu_").size(), 2u);
  EXPECT_TRUE(fs::exists(dir.File("notes.txt")));
}

// A planted link in place of a profile file is not written through.
TEST_F(DiagnosticsTest, PlantedProfileNameIsNotFollowed) {
  dir.Write("victim", "victim");
  // Every name a dump may take within the next seconds; time() reads a coarse
  // clock that can still be in the second before this one.
  auto at = std::chrono::system_clock::now();
  // Covers four seconds, from one before now to two after, so the dump meets a link even if the
  // clock ticks on before it picks its name.
  for (int i = -1; i < 3; ++i) {
    time_t t = std::chrono::system_clock::to_time_t(at + std::chrono::seconds(i));
    struct tm tm {};
    localtime_r(&t, &tm);
    char buf[32];
    strftime(buf, sizeof(buf), "%Y%m%d_%H%M%S", &tm);
    fs::create_symlink(dir.File("victim"), dir.File(std::string("heap_") + buf + ".pprof"));
  }
  dumpHeap(DumpCause::Periodic);
  StopWebAnalysis();
  // Opening a profile for writing through the link would have truncated or replaced this text.
  std::ifstream in(dir.File("victim"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");
  EXPECT_TRUE(log->Has("is a symbolic link"));
}

TEST(DumpLimiterTest, OnePerInterval) {
  // The limit is inclusive: 60 seconds after t0 passes. The refused call at 100 does not restart
  // the interval, so 121 is measured from 60 and passes with 61 seconds; measured from 100 it
  // would be only 21.
  DumpLimiter l(std::chrono::minutes(1));
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(l.Allow(t0));
  EXPECT_FALSE(l.Allow(t0 + std::chrono::seconds(59)));
  EXPECT_TRUE(l.Allow(t0 + std::chrono::seconds(60)));
  EXPECT_FALSE(l.Allow(t0 + std::chrono::seconds(100)));
  EXPECT_TRUE(l.Allow(t0 + std::chrono::seconds(121)));
}

TEST_F(DiagnosticsTest, MemoryReport) {
  Result<Ram> ram = GetRAM();
  ASSERT_TRUE(ram.has_value());
  EXPECT_GT(ram->TotalMB, 0);
  EXPECT_GE(ram->UsedMB, 0);
  EXPECT_LE(ram->UsedMB, ram->TotalMB);

  PrintAnalysisInfo();
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NE(lines[0].find("---------------系统信息输出---------------"), std::string::npos);
  EXPECT_NE(lines[9].find("当前goroutines数量"), std::string::npos);
  // Used memory moves between the two readings on a busy machine; the total does not.
  EXPECT_NE(lines[10].find("已经使用:"), std::string::npos);
  EXPECT_NE(lines[10].find(common::strfmt::Sprintf("m,总内存:%dm", ram->TotalMB)),
            std::string::npos)
      << lines[10];

  // Nothing is logged while info is off.
  log = diagtest::CaptureLog(common::log::Level::Error);
  // The fixture's log now points to the new, empty sink, so the lines of the first report are not
  // counted.
  PrintAnalysisInfo();
  EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
}  // namespace quorin::entry::trans
