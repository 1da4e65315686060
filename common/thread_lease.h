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
      slot_ = nullptr;
      return;
    }
    if (slot.obj != nullptr) {
      slot.obj->Reset(std::forward<A>(args)...);
    } else {
      make(slot, std::forward<A>(args)...);
    }
    slot.out = true;
    slot_ = &slot;
  }
  ~ThreadLease() {
    if (slot_ == nullptr) return;
    slot_->obj->Release();
    slot_->out = false;
  }
  ThreadLease(const ThreadLease&) = delete;
  ThreadLease& operator=(const ThreadLease&) = delete;

  S& operator*() { return *get(); }
  S* operator->() { return get(); }

 private:
  // Trivially destroyed, so that a lease reaches it without the thread-exit
  // wrapper of a thread_local with a destructor; Owner deletes the object
  // when the thread ends.
  struct Slot {
    S* obj = nullptr;
    bool out = false;
  };
  struct Owner {
    ~Owner() {
      Slot& slot = threadSlot();
      delete slot.obj;
      slot.obj = nullptr;
    }
  };
  static Slot& threadSlot() {
    thread_local Slot slot;
    return slot;
  }
  // The thread's first lease makes the object.
  template <class... A>
  [[gnu::noinline]] static void make(Slot& slot, A&&... args) {
    thread_local Owner owner;
    (void)&owner;
    slot.obj = new S(std::forward<A>(args)...);
  }
  S* get() { return slot_ != nullptr ? slot_->obj : &*own_; }

  std::optional<S> own_;  // when the thread's object is out
  // The calling thread's slot while its object is lent here, else null. The
  // lease lives on that thread's stack, so the slot outlives it.
  Slot* slot_;
};

}  // namespace quorin::common
