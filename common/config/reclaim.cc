#include "common/config/reclaim.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace quorin::common::config {

namespace {

// One per thread that has entered a guard; reused after its thread ends and
// never freed, so a writer may read any slot at any time.
struct alignas(64) Slot {
  std::atomic<uint64_t> epoch{0};  // 0: outside every guard
  std::atomic<bool> used{true};
  Slot* next = nullptr;
};

struct Retired {
  void* p;
  void (*del)(void*);
  uint64_t epoch;  // the global epoch just after the object was replaced
};

struct State {
  std::atomic<uint64_t> epoch{1};
  std::atomic<Slot*> slots{nullptr};
  std::mutex mu;  // writers only
  std::vector<Retired> retired;
  size_t reclaimAt = 16;
};

State& state() {
  static State* s = new State();  // lives until the process ends
  return *s;
}

struct Local {
  Slot* slot = nullptr;
  uint32_t depth = 0;
};

// Trivially destroyed, so that a guard reaches it without the thread-exit
// wrapper of a thread_local with a destructor; SlotRelease frees the slot.
thread_local Local local;

// Gives the thread's slot back when the thread ends.
struct SlotRelease {
  ~SlotRelease() {
    if (local.slot != nullptr) local.slot->used.store(false, std::memory_order_release);
    local.slot = nullptr;
  }
};

[[gnu::noinline]] Slot* claimSlot() {
  thread_local SlotRelease release;
  (void)&release;
  State& s = state();
  for (Slot* p = s.slots.load(std::memory_order_acquire); p != nullptr; p = p->next) {
    bool expected = false;
    if (!p->used.load(std::memory_order_relaxed) &&
        p->used.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) {
      return p;
    }
  }
  auto* p = new Slot();
  Slot* head = s.slots.load(std::memory_order_relaxed);
  do {
    p->next = head;
  } while (!s.slots.compare_exchange_weak(head, p, std::memory_order_acq_rel));
  return p;
}

// The least epoch a reader inside a guard entered with (max when none).
uint64_t oldestReader(State& s) {
  uint64_t oldest = std::numeric_limits<uint64_t>::max();
  for (Slot* p = s.slots.load(std::memory_order_acquire); p != nullptr; p = p->next) {
    uint64_t e = p->epoch.load(std::memory_order_seq_cst);
    if (e != 0 && e < oldest) oldest = e;
  }
  return oldest;
}

// Under s.mu: moves what no reader can hold into out.
void collect(State& s, std::vector<Retired>& out) {
  const uint64_t oldest = oldestReader(s);
  size_t kept = 0;
  for (Retired& r : s.retired) {
    // A reader that entered at or after r.epoch loaded the epoch after the
    // replacement, so it can only have seen the new object.
    if (r.epoch <= oldest) {
      out.push_back(r);
    } else {
      s.retired[kept++] = r;
    }
  }
  s.retired.resize(kept);
  s.reclaimAt = std::max<size_t>(16, 2 * kept);
}

void freeAll(const std::vector<Retired>& items) {
  for (const Retired& r : items) r.del(r.p);
}

}  // namespace

ReadGuard::ReadGuard() {
  Local& l = local;
  if (l.depth++ != 0) return;
  if (l.slot == nullptr) [[unlikely]]
    l.slot = claimSlot();
  l.slot->epoch.store(state().epoch.load(std::memory_order_seq_cst), std::memory_order_seq_cst);
}

ReadGuard::~ReadGuard() {
  Local& l = local;
  if (--l.depth != 0) return;
  l.slot->epoch.store(0, std::memory_order_release);
}

void Retire(void* p, void (*del)(void*)) {
  if (p == nullptr) return;
  State& s = state();
  std::vector<Retired> ready;
  {
    std::lock_guard lock(s.mu);
    uint64_t e = s.epoch.fetch_add(1, std::memory_order_seq_cst) + 1;
    s.retired.push_back({p, del, e});
    if (s.retired.size() >= s.reclaimAt) collect(s, ready);
  }
  // Deleters may retire again (an object holding a Published member).
  freeAll(ready);
}

size_t ReclaimRetired() {
  State& s = state();
  std::vector<Retired> ready;
  size_t left = 0;
  {
    std::lock_guard lock(s.mu);
    collect(s, ready);
    left = s.retired.size();
  }
  freeAll(ready);
  return left;
}

size_t RetiredCount() {
  State& s = state();
  std::lock_guard lock(s.mu);
  return s.retired.size();
}

}  // namespace quorin::common::config
