// The SIGPROF sampler behind CPU profiles.
#include "entry/trans/cpu_profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "common/convert/result.h"
#include "common/errors/errors.h"

namespace quorin::entry::trans {

namespace {

constexpr int kMaxDepth = 64;
constexpr size_t kSlots = 4096;  // a power of two
// Sent as the timers' value, so that a SIGPROF of someone else is not counted.
constexpr int kTimerTag = 0x51c0;
// A frame record further than this above the one below it ends the walk.
constexpr uintptr_t kMaxFrameGap = uintptr_t{64} << 20;
constexpr auto kRescan = std::chrono::milliseconds(50);

// One sample in the queue between the signal handlers (many producers) and
// the collector (one consumer): Vyukov's bounded queue, lock-free.
struct Slot {
  std::atomic<uint64_t> seq;
  uint32_t depth;
  uint32_t count;
  uintptr_t pcs[kMaxDepth];
};

struct Queue {
  Slot slots[kSlots];
  std::atomic<uint64_t> head{0};  // next position to write
  uint64_t tail = 0;              // next position to read (collector only)
  std::atomic<uint64_t> dropped{0};
  Queue() {
    for (size_t i = 0; i < kSlots; ++i) slots[i].seq.store(i, std::memory_order_relaxed);
  }
};

// Lives until the process ends: a signal may arrive after the last profile.
Queue& queue() {
  static Queue* q = new Queue();
  return *q;
}
std::atomic<bool> sampling{false};
std::atomic<int> inHandler{0};
std::atomic<Queue*> handlerQueue{nullptr};

// Reads the two words of a frame record at addr; false when they are not
// readable. The kernel copies them, so a bad address is an error, not a fault.
bool readFrame(uintptr_t addr, uintptr_t out[2]) {
  struct iovec local = {out, 2 * sizeof(uintptr_t)};
  struct iovec remote = {reinterpret_cast<void*>(addr), 2 * sizeof(uintptr_t)};
  long n = syscall(SYS_process_vm_readv, static_cast<long>(getpid()), &local, 1L, &remote, 1L, 0L);
  return n == static_cast<long>(2 * sizeof(uintptr_t));
}

void registersOf(const void* ucv, uintptr_t& pc, uintptr_t& fp, uintptr_t& sp) {
  const auto* uc = static_cast<const ucontext_t*>(ucv);
#if defined(__x86_64__)
  pc = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
  fp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RBP]);
  sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  pc = static_cast<uintptr_t>(uc->uc_mcontext.pc);
  fp = static_cast<uintptr_t>(uc->uc_mcontext.regs[29]);
  sp = static_cast<uintptr_t>(uc->uc_mcontext.sp);
#else
  pc = 0;
  fp = 0;
  sp = 0;
  (void)uc;
#endif
}

void onSigprof(int, siginfo_t* info, void* uc) {
  const int savedErrno = errno;
  inHandler.fetch_add(1, std::memory_order_seq_cst);
  Queue* q = handlerQueue.load(std::memory_order_acquire);
  if (q != nullptr && sampling.load(std::memory_order_seq_cst) && info->si_code == SI_TIMER &&
      info->si_value.sival_int == kTimerTag) {
    uintptr_t pcs[kMaxDepth];
    uintptr_t pc, fp, sp;
    registersOf(uc, pc, fp, sp);
    int depth = 0;
    if (pc != 0) pcs[depth++] = pc;
    // Frame records hold the caller's frame pointer and the return address;
    // each lies above the one below it on the same stack.
    uintptr_t low = sp;
    while (depth > 0 && depth < kMaxDepth) {
      if (fp < low || fp - low > kMaxFrameGap || fp % sizeof(uintptr_t) != 0) break;
      uintptr_t frame[2];
      if (!readFrame(fp, frame) || frame[1] == 0) break;
      pcs[depth++] = frame[1];
      low = fp + 2 * sizeof(uintptr_t);
      fp = frame[0];
    }
    uint32_t count = 1;
    if (info->si_overrun > 0) count += static_cast<uint32_t>(std::min(info->si_overrun, 1000));
    // Enqueue, or drop the sample when the collector is behind.
    uint64_t pos = q->head.load(std::memory_order_relaxed);
    while (depth > 0) {
      Slot& s = q->slots[pos & (kSlots - 1)];
      uint64_t seq = s.seq.load(std::memory_order_acquire);
      auto diff = static_cast<int64_t>(seq - pos);
      if (diff == 0) {
        if (q->head.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          s.depth = static_cast<uint32_t>(depth);
          s.count = count;
          std::memcpy(s.pcs, pcs, sizeof(uintptr_t) * static_cast<size_t>(depth));
          s.seq.store(pos + 1, std::memory_order_release);
          break;
        }
      } else if (diff < 0) {
        q->dropped.fetch_add(count, std::memory_order_relaxed);
        break;
      } else {
        pos = q->head.load(std::memory_order_relaxed);
      }
    }
  }
  inHandler.fetch_sub(1, std::memory_order_seq_cst);
  errno = savedErrno;
}

using Stack = std::vector<uintptr_t>;
using Counts = std::map<Stack, uint64_t>;

// The clock of one thread's CPU time, by thread id (the kernel's encoding
// behind pthread_getcpuclockid).
clockid_t threadCpuClock(pid_t tid) { return static_cast<clockid_t>((~tid << 3) | 6); }

class Sampler {
 public:
  Result<uint64_t> Begin() {
    std::lock_guard control(controlMu_);
    std::lock_guard lock(mu_);
    if (profiles_.empty()) {
      QUORIN_PASS(startLocked());
    }
    uint64_t id = ++lastId_;
    profiles_[id];
    return id;
  }

  int Running() {
    std::lock_guard lock(mu_);
    return static_cast<int>(profiles_.size());
  }

  // The profile's counts; stops the sampler after the last profile.
  Counts End(uint64_t id) {
    std::lock_guard control(controlMu_);
    Counts out;
    bool last = false;
    {
      std::lock_guard lock(mu_);
      auto it = profiles_.find(id);
      if (it == profiles_.end()) return out;
      drainLocked();
      out = std::move(it->second);
      profiles_.erase(it);
      last = profiles_.empty();
      if (last) stop_ = true;
    }
    if (last) {
      cv_.notify_all();
      if (collector_.joinable()) collector_.join();
    }
    return out;
  }

 private:
  Status startLocked() {
    static const bool installed = [] {
      struct sigaction sa {};
      sa.sa_sigaction = onSigprof;
      sa.sa_flags = SA_SIGINFO | SA_RESTART;
      sigemptyset(&sa.sa_mask);
      return sigaction(SIGPROF, &sa, nullptr) == 0;
    }();
    if (!installed) return common::errors::New("cpu profiler: cannot install the SIGPROF handler");
    Queue& q = queue();
    handlerQueue.store(&q, std::memory_order_release);
    // Samples left by an earlier profile's late signals are discarded.
    drainInto(nullptr);
    stop_ = false;
    sampling.store(true, std::memory_order_seq_cst);
    rescanLocked();
    collector_ = std::thread([this] { collect(); });
    return Status::OK();
  }

  void collect() {
    std::unique_lock lock(mu_);
    collectorTid_ = static_cast<pid_t>(syscall(SYS_gettid));
    while (!cv_.wait_for(lock, kRescan, [this] { return stop_; })) {
      try {
        rescanLocked();
        drainLocked();
      } catch (...) {
        // Out of memory: the samples wait in the queue for the next pass.
      }
    }
    for (auto& [tid, timer] : timers_) syscall(SYS_timer_delete, timer);
    timers_.clear();
    sampling.store(false, std::memory_order_seq_cst);
    // A handler that saw sampling on finishes before the queue is reused.
    while (inHandler.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    drainInto(nullptr);
  }

  // Gives every thread of the process a CPU-clock timer; forgets exited ones.
  void rescanLocked() {
    std::map<pid_t, int> live;
    if (DIR* d = opendir("/proc/self/task")) {
      while (struct dirent* e = readdir(d)) {
        char* end = nullptr;
        long tid = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || tid <= 0) continue;
        auto t = static_cast<pid_t>(tid);
        if (t == collectorTid_) continue;
        if (auto it = timers_.find(t); it != timers_.end()) {
          live.insert(*it);
          timers_.erase(it);
        } else if (int timer = armTimer(t); timer >= 0) {
          live.emplace(t, timer);
        }
      }
      closedir(d);
    }
    for (auto& [tid, timer] : timers_) syscall(SYS_timer_delete, timer);
    timers_ = std::move(live);
  }

  static int armTimer(pid_t tid) {
    struct sigevent sev {};
    sev.sigev_notify = SIGEV_THREAD_ID;
    sev.sigev_signo = SIGPROF;
    sev.sigev_value.sival_int = kTimerTag;
    sev._sigev_un._tid = tid;
    int timer = -1;
    if (syscall(SYS_timer_create, threadCpuClock(tid), &sev, &timer) != 0) return -1;
    struct itimerspec spec {};
    spec.it_interval.tv_nsec = 1000000000L / kCpuProfileHz;
    spec.it_value = spec.it_interval;
    if (syscall(SYS_timer_settime, timer, 0, &spec, nullptr) != 0) {
      syscall(SYS_timer_delete, timer);
      return -1;
    }
    return timer;
  }

  void drainLocked() { drainInto(&profiles_); }

  static void drainInto(std::map<uint64_t, Counts>* profiles) {
    Queue& q = queue();
    while (true) {
      Slot& s = q.slots[q.tail & (kSlots - 1)];
      if (s.seq.load(std::memory_order_acquire) != q.tail + 1) break;
      if (profiles != nullptr) {
        Stack stack(s.pcs, s.pcs + s.depth);
        for (auto& [id, counts] : *profiles) counts[stack] += s.count;
      }
      s.seq.store(q.tail + kSlots, std::memory_order_release);
      ++q.tail;
    }
  }

  std::mutex controlMu_;  // one Begin or End at a time
  std::mutex mu_;         // everything below
  std::condition_variable cv_;
  bool stop_ = false;
  uint64_t lastId_ = 0;
  std::map<uint64_t, Counts> profiles_;
  std::map<pid_t, int> timers_;
  pid_t collectorTid_ = 0;
  std::thread collector_;
};

Sampler& sampler() {
  static Sampler* s = new Sampler();  // lives until the process ends
  return *s;
}

void putWord(std::string& out, uintptr_t w) {
  out.append(reinterpret_cast<const char*>(&w), sizeof(w));
}

std::string legacyFormat(const Counts& counts) {
  std::string out;
  for (uintptr_t w : {uintptr_t{0}, uintptr_t{3}, uintptr_t{0}, uintptr_t{1000000 / kCpuProfileHz},
                      uintptr_t{0}}) {
    putWord(out, w);
  }
  for (const auto& [stack, n] : counts) {
    putWord(out, static_cast<uintptr_t>(n));
    putWord(out, stack.size());
    for (uintptr_t pc : stack) putWord(out, pc);
  }
  for (uintptr_t w : {uintptr_t{0}, uintptr_t{1}, uintptr_t{0}}) putWord(out, w);
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof(buf))) > 0 || (n < 0 && errno == EINTR)) {
      if (n > 0) out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
  }
  return out;
}

}  // namespace

Result<CpuProfile> CpuProfile::Start() {
  QUORIN_TRY(uint64_t id, sampler().Begin());
  return CpuProfile(id);
}

CpuProfile::~CpuProfile() {
  if (id_ != 0) sampler().End(id_);
}

std::string CpuProfile::Finish() {
  if (id_ == 0) return legacyFormat({});
  Counts counts = sampler().End(id_);
  id_ = 0;
  return legacyFormat(counts);
}

int CpuProfilesRunning() { return sampler().Running(); }

int64_t CpuProfileSamples(std::string_view p) {
  constexpr size_t w = sizeof(uintptr_t);
  auto word = [&](size_t i, uintptr_t& v) {
    if ((i + 1) * w > p.size()) return false;
    std::memcpy(&v, p.data() + i * w, w);
    return true;
  };
  uintptr_t hdr = 0;
  if (!word(1, hdr) || hdr != 3) return -1;
  int64_t total = 0;
  for (size_t i = 5;;) {
    uintptr_t n = 0, depth = 0;
    if (!word(i, n) || !word(i + 1, depth)) return -1;
    if (n == 0) return total;  // the trailer
    total += static_cast<int64_t>(n);
    i += 2 + depth;
  }
}

}  // namespace quorin::entry::trans
