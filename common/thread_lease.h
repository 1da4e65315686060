// A per-thread object lent to one request at a time: the calling thread's
// object, reset for the request by S::Reset(args...), for as long as the lease
// lives; S::Release() drops every reference to the request (text, tree,
// arena) when the lease ends, and the object is kept for the thread's next
// request. A lease taken while the thread's object is out (a request inside a
// request) holds an object of its own. Never shared between threads.
#pragma once

#include <optional>
#include <utility>

namespace quorin::common {

template <class S>
class ThreadLease {
 public:
  template <class... A>
  explicit ThreadLease(A&&... args) {
    Slot& slot = threadSlot();
    if (slot.out) {
      own_.emplace(std::forward<A>(args)...);
      obj_ = &*own_;
      return;
    }
    if (slot.obj.has_value()) {
      slot.obj->Reset(std::forward<A>(args)...);
    } else {
      slot.obj.emplace(std::forward<A>(args)...);
    }
    slot.out = true;
    obj_ = &*slot.obj;
  }
  ~ThreadLease() {
    if (own_.has_value()) return;
    obj_->Release();
    threadSlot().out = false;
  }
  ThreadLease(const ThreadLease&) = delete;
  ThreadLease& operator=(const ThreadLease&) = delete;

  S& operator*() { return *obj_; }
  S* operator->() { return obj_; }

 private:
  struct Slot {
    std::optional<S> obj;
    bool out = false;
  };
  static Slot& threadSlot() {
    thread_local Slot slot;
    return slot;
  }

  std::optional<S> own_;  // when the thread's object is out
  S* obj_;
};

}  // namespace quorin::common
