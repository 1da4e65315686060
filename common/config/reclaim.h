// Objects read without locks and freed once no reader can hold them.
//
// A reader brackets its use of shared objects with a ReadGuard. Entering
// stores the current epoch in the thread's own slot (a cache line of its own:
// nothing shared is written), leaving clears it; guards nest and only the
// outermost one touches the slot. A writer that replaces an object hands the
// old one to Retire, which frees it once every reader that entered before the
// replacement has left its guard.
//
// Published<T> is the one way a replaced-whole value is installed: readers
// take the current object with one load inside a guard, writers swap in a new
// one and retire the old.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace quorin::common::config {

class ReadGuard {
 public:
  ReadGuard();
  ~ReadGuard();
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;
};

// Frees p with del(p) once no reader that entered its guard before this call
// is still inside it.
void Retire(void* p, void (*del)(void*));

template <class T>
void RetireObject(const T* p) {
  if (p == nullptr) return;
  Retire(const_cast<T*>(p), [](void* q) { delete static_cast<T*>(q); });
}

// Frees every retired object that no reader can hold now; answers how many
// stay retired.
size_t ReclaimRetired();
// Retired objects not freed yet.
size_t RetiredCount();

template <class T>
class Published {
 public:
  Published() = default;
  ~Published() { RetireObject(current_.load(std::memory_order_acquire)); }
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  // The installed object, or null; valid while the caller's guard lasts.
  const T* Get() const { return current_.load(std::memory_order_seq_cst); }

  // Installs next whole and retires the object it replaces.
  void Install(std::unique_ptr<const T> next) {
    RetireObject(current_.exchange(next.release(), std::memory_order_seq_cst));
  }

 private:
  std::atomic<const T*> current_{nullptr};
};

// A shared_ptr published whole. A reader copies it out with one load and a
// reference-count increment inside a guard of its own, and the copy outlives
// the guard; a writer installs a new pointer and the old one is released once
// no reader can still be copying it.
template <class T>
std::shared_ptr<const T> LoadShared(const Published<std::shared_ptr<const T>>& p) {
  ReadGuard guard;
  const std::shared_ptr<const T>* current = p.Get();
  return current != nullptr ? *current : nullptr;
}

template <class T>
void InstallShared(Published<std::shared_ptr<const T>>& p,
                   std::type_identity_t<std::shared_ptr<const T>> next) {
  p.Install(std::make_unique<const std::shared_ptr<const T>>(std::move(next)));
}

}  // namespace quorin::common::config
