// Diagnostics: the memory report, CPU and heap profile files, and the
// profiling HTTP service.
//
// Profile files are written into the log directory (quorin.log.path) as
// "heap_<yyyymmdd_hhmmss>.pprof" (a text report of the C runtime's heap) and
// "cpu_<yyyymmdd_hhmmss>.pprof" (a CPU profile in the legacy gperftools
// format), readable by the owner only, and pruned by the log's backup count
// and age. At most one CPU profile of the dumps runs at a time; the
// endpoint's profile runs beside it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "common/errors/error.h"

namespace quorin::entry::trans {

// The system's used and total memory in MiB.
struct Ram {
  int64_t UsedMB = 0;
  int64_t TotalMB = 0;
};

// Used (total minus available) and total memory from /proc/meminfo.
Result<Ram> GetRAM();

// Logs the memory report at info level: heap, stack and thread figures of the
// process, then the system's used and total memory.
void PrintAnalysisInfo();

// Why a heap dump is taken.
enum class DumpCause {
  Periodic,  // the periodic task of the profiling service
  Failure,   // a recovery caught an unexpected failure of a request
};

// Starts a CPU profile into a new file, unless a CPU profile is running
// already (that is logged as an error). Failures are only logged.
void dumpCpu();

// The heap profile: the C runtime's allocator figures and its per-arena
// statistics, and the memory lines of /proc/self/status.
std::string HeapProfileText();

// Lets one event through per interval.
class DumpLimiter {
 public:
  explicit DumpLimiter(std::chrono::steady_clock::duration interval) : interval_(interval) {}
  // True for the first call and for a call at least interval after the last
  // call that was let through.
  bool Allow(std::chrono::steady_clock::time_point now);

 private:
  std::mutex mu_;
  std::chrono::steady_clock::duration interval_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

// Logs the memory report, writes a heap profile file and replaces the running
// CPU profile by a new one. For DumpCause::Failure the files are written only
// when limiter allows it (the memory report is logged every time). Failures
// are only logged.
void dumpHeap(DumpCause cause, DumpLimiter& limiter);
// dumpHeap with the process's limiter for failures: one set of files a
// minute, so that a stream of bad requests cannot fill the disk.
void dumpHeap(DumpCause cause);

// The execution trace of the endpoint "/debug/pprof/trace": the process's
// threads sampled every interval for period, in text lines
//   "<microseconds since start> <thread id> <state> <CPU microseconds> <name>"
// after a header ("quorin execution trace", "period_ms: N",
// "interval_ms: N", then a "#" line naming the columns), one line when a
// thread is first seen and whenever its state or CPU time changed, and
// "end <microseconds>" last. State is the kernel's letter (R running, S
// sleeping, D waiting on I/O ...). sleep waits one interval and answers true
// to end the trace early.
std::string ExecutionTrace(std::chrono::milliseconds period, std::chrono::milliseconds interval,
                           const std::function<bool(std::chrono::milliseconds)>& sleep);

inline constexpr int kProfilingPort = 6060;

struct ProfilingOptions {
  // Port of the profiling endpoints on 127.0.0.1.
  int port = kProfilingPort;
  // Length of one minute of quorin.print.logMemMinute (shorter in tests).
  std::chrono::milliseconds minute = std::chrono::minutes(1);
};

// Starts the diagnostics when quorin.print.sysinfo is on: the profiling
// endpoints under "/debug/pprof/" on 127.0.0.1 (loopback only), a CPU
// profile, and the periodic task that calls dumpHeap every
// quorin.print.logMemMinute minutes. Does nothing more while they run.
void WebAnalysis(const ProfilingOptions& opts = {});

// Stops what WebAnalysis started (the server and the periodic task) and
// waits for their threads; stops the CPU profile of the dumps.
void StopWebAnalysis();

}  // namespace quorin::entry::trans
