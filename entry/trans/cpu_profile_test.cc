#include "entry/trans/cpu_profile.h"

#include <pthread.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quorin::entry::trans {
namespace {

struct Parsed {
  uintptr_t periodUs = 0;
  std::vector<std::pair<uint64_t, std::vector<uintptr_t>>> samples;
  std::string maps;
};

// Parses a legacy-format profile; fails the test on a malformed one.
Parsed parse(const std::string& p) {
  Parsed out;
  constexpr size_t w = sizeof(uintptr_t);
  size_t i = 0;
  auto word = [&]() {
    uintptr_t v = 0;
    if (i + w <= p.size()) std::memcpy(&v, p.data() + i, w);
    i += w;
    return v;
  };
  EXPECT_EQ(word(), 0u);
  EXPECT_EQ(word(), 3u);
  EXPECT_EQ(word(), 0u);
  out.periodUs = word();
  EXPECT_EQ(word(), 0u);
  while (i < p.size()) {
    uintptr_t n = word(), depth = word();
    if (n == 0) {
      EXPECT_EQ(depth, 1u);
      EXPECT_EQ(word(), 0u);
      break;
    }
    std::vector<uintptr_t> pcs;
    for (uintptr_t d = 0; d < depth; ++d) pcs.push_back(word());
    out.samples.emplace_back(n, std::move(pcs));
  }
  if (i <= p.size()) out.maps = p.substr(i);
  return out;
}

double cpuSeconds(pthread_t t) {
  clockid_t c;
  if (pthread_getcpuclockid(t, &c) != 0) return 0;
  struct timespec ts {};
  clock_gettime(c, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Spins with the frame-pointer register holding fp, as code built without
// frame pointers may leave it; the profiler's unwinder starts from it.
void spinWithFramePointer(uintptr_t fp, const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) {
#if defined(__x86_64__)
    uint64_t n = 200000;
    asm volatile(
        "mov %%rbp, %%r11\n\t"
        "mov %[fp], %%rbp\n\t"
        "1: sub $1, %[n]\n\t"
        "jnz 1b\n\t"
        "mov %%r11, %%rbp\n\t"
        : [n] "+c"(n)
        : [fp] "d"(fp)
        : "r11", "cc", "memory");
#else
    (void)fp;
#endif
  }
}

// A thread stack with an inaccessible page and an unmapped page just above it.
struct FencedStack {
  static constexpr size_t kStack = 256 * 1024;
  char* base = nullptr;
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  FencedStack() {
    void* p = mmap(nullptr, kStack + 2 * page, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    base = static_cast<char*>(p);
    mprotect(base + kStack, page, PROT_NONE);
    munmap(base + kStack + page, page);
  }
  ~FencedStack() { munmap(base, kStack + page); }
  uintptr_t top() const { return reinterpret_cast<uintptr_t>(base + kStack); }
};

struct EvilThread {
  FencedStack stack;
  std::function<uintptr_t(uintptr_t top)> fp;
  const std::atomic<bool>* stop = nullptr;
  pthread_t thread{};

  static void* run(void* arg) {
    auto* self = static_cast<EvilThread*>(arg);
    // A frame record on this stack whose caller link leads to the fence.
    volatile uintptr_t record[2] = {self->stack.top() + 16, 0x1234};
    uintptr_t fp = self->fp(self->stack.top());
    if (fp == 0) fp = reinterpret_cast<uintptr_t>(&record[0]);
    spinWithFramePointer(fp, *self->stop);
    return nullptr;
  }
  void Start() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, stack.base, FencedStack::kStack);
    ASSERT_EQ(pthread_create(&thread, &attr, run, this), 0);
    pthread_attr_destroy(&attr);
  }
};

#if defined(__x86_64__)
TEST(CpuProfileTest, FramePointerOutsideEveryStackCannotCrash) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Where the register points: 0 stands for a record on the stack that links
  // to the fence.
  const std::vector<std::function<uintptr_t(uintptr_t)>> parked = {
      [](uintptr_t top) { return top; },                        // inaccessible page
      [page](uintptr_t top) { return top + page; },             // unmapped page
      [page](uintptr_t top) { return top + page - 8; },         // straddles both
      [](uintptr_t) { return uintptr_t{0}; },                   // chain into the fence
      [](uintptr_t) { return uintptr_t{0x10}; },                // null page
      [](uintptr_t) { return uintptr_t{0xffffffffff600000}; },  // kernel space
      [](uintptr_t top) { return top - 3; },                    // misaligned
  };
  std::atomic<bool> stop{false};
  std::vector<std::unique_ptr<EvilThread>> threads;
  for (const auto& f : parked) {
    auto t = std::make_unique<EvilThread>();
    t->fp = f;
    t->stop = &stop;
    t->Start();
    threads.push_back(std::move(t));
  }
  // Each round samples every parked thread about a hundred times; the
  // sanitizer builds, many times slower, run one round.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  constexpr int kRounds = 1;
#else
  constexpr int kRounds = 3;
#endif
  int64_t total = 0;
  for (int round = 0; round < kRounds; ++round) {
    Result<CpuProfile> prof = CpuProfile::Start();
    ASSERT_TRUE(prof.has_value());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Parsed p = parse(prof->Finish());
    for (const auto& s : p.samples) total += static_cast<int64_t>(s.first);
  }
  double cpu = 0;
  for (auto& t : threads) cpu += cpuSeconds(t->thread);
  stop = true;
  for (auto& t : threads) pthread_join(t->thread, nullptr);
  EXPECT_GT(total, static_cast<int64_t>(cpu * kCpuProfileHz / 4));
}
#endif

TEST(CpuProfileTest, BusyThreadsAreSampledAtTheConfiguredRate) {
  constexpr int kThreads = 6;
  std::atomic<bool> stop{false};
  std::latch running(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      running.count_down();
      volatile uint64_t x = 0;
      while (!stop.load(std::memory_order_relaxed)) x = x + 1;
    });
  }
  running.wait();
  Result<CpuProfile> prof = CpuProfile::Start();
  ASSERT_TRUE(prof.has_value());
  // The sampler finds new threads within a rescan; count CPU time after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::vector<double> before;
  for (auto& t : threads) before.push_back(cpuSeconds(t.native_handle()));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  double cpu = 0;
  for (size_t i = 0; i < threads.size(); ++i)
    cpu += cpuSeconds(threads[i].native_handle()) - before[i];
  std::string data = prof->Finish();
  stop = true;
  for (auto& t : threads) t.join();

  Parsed p = parse(data);
  EXPECT_EQ(p.periodUs, 1000000u / kCpuProfileHz);
  EXPECT_NE(p.maps.find("r-xp"), std::string::npos);
  int64_t samples = CpuProfileSamples(data);
  // The profile ran 200 ms longer than the measured window.
  const double expected = cpu * kCpuProfileHz;
  EXPECT_GE(samples, static_cast<int64_t>(expected * 0.85)) << "cpu seconds " << cpu;
  EXPECT_LE(samples, static_cast<int64_t>(expected * 1.3 + 2 * kThreads * 0.2 * kCpuProfileHz))
      << "cpu seconds " << cpu;
}

// Frame pointers kept, so the sampler can walk from leaf to caller (clang's
// sanitizer builds keep them everywhere).
#if defined(__clang__)
#define QUORIN_FRAMED [[gnu::noinline]]
#else
#define QUORIN_FRAMED [[gnu::noinline, gnu::optimize("no-omit-frame-pointer")]]
#endif

QUORIN_FRAMED void leaf(const std::atomic<bool>& stop) {
  volatile uint64_t x = 0;
  while (!stop.load(std::memory_order_relaxed)) x = x + 1;
}
QUORIN_FRAMED void caller(const std::atomic<bool>& stop) {
  leaf(stop);
  asm volatile("");  // not a tail call
}

// Waits until thread t has run for another cpu seconds.
void runFor(std::thread& t, double cpu) {
  const double until = cpuSeconds(t.native_handle()) + cpu;
  while (cpuSeconds(t.native_handle()) < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(CpuProfileTest, StacksFollowFramePointers) {
  std::atomic<bool> stop{false};
  Result<CpuProfile> prof = CpuProfile::Start();
  ASSERT_TRUE(prof.has_value());
  std::thread t([&] { caller(stop); });
  runFor(t, 0.5);
  Parsed p = parse(prof->Finish());
  stop = true;
  t.join();
  bool deep = false;
  for (const auto& s : p.samples) deep = deep || s.second.size() >= 3;
  EXPECT_TRUE(deep);
}

TEST(CpuProfileTest, OverlappingProfilesBothCollect) {
  std::atomic<bool> stop{false};
  std::thread t([&] { leaf(stop); });
  Result<CpuProfile> a = CpuProfile::Start();
  ASSERT_TRUE(a.has_value());
  runFor(t, 0.3);
  Result<CpuProfile> b = CpuProfile::Start();
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(CpuProfilesRunning(), 2);
  runFor(t, 0.3);
  int64_t nb = CpuProfileSamples(b->Finish());
  runFor(t, 0.2);
  int64_t na = CpuProfileSamples(a->Finish());
  stop = true;
  t.join();
  EXPECT_GT(nb, 0);
  EXPECT_GT(na, nb);
  // A sampler stopped and started again still samples.
  Result<CpuProfile> c = CpuProfile::Start();
  ASSERT_TRUE(c.has_value());
  stop = false;
  std::thread u([&] { leaf(stop); });
  runFor(u, 0.3);
  EXPECT_GT(CpuProfileSamples(c->Finish()), 0);
  stop = true;
  u.join();
}

}  // namespace
}  // namespace quorin::entry::trans
