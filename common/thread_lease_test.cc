#include "common/thread_lease.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace quorin::common {
namespace {

// Counts its makings and resets; holds the text of the request it serves.
struct Held {
  explicit Held(std::string t) : text(std::move(t)) { ++made; }
  void Reset(std::string t) {
    text = std::move(t);
    ++resets;
  }
  void Release() { text.clear(); }

  std::string text;
  int resets = 0;
  static inline thread_local int made = 0;
};

TEST(ThreadLease, OneObjectPerThreadResetPerRequestEmptyBetween) {
  const int madeBefore = Held::made;
  Held* first = nullptr;
  int resets = 0;
  {
    ThreadLease<Held> a("one");
    first = &*a;
    resets = a->resets;
    EXPECT_EQ(a->text, "one");
  }
  EXPECT_EQ(first->text, "");
  {
    ThreadLease<Held> b("two");
    EXPECT_EQ(&*b, first);
    EXPECT_EQ(b->text, "two");
    EXPECT_EQ(b->resets, resets + 1);
  }
  EXPECT_LE(Held::made - madeBefore, 1);
  // Another thread has its own object.
  Held* other = nullptr;
  std::thread([&] {
    ThreadLease<Held> c("three");
    other = &*c;
    EXPECT_EQ(Held::made, 1);
  }).join();
  EXPECT_NE(other, first);
}

TEST(ThreadLease, ALeaseInsideALeaseHoldsItsOwn) {
  ThreadLease<Held> outer("outer");
  {
    ThreadLease<Held> inner("inner");
    EXPECT_NE(&*inner, &*outer);
    EXPECT_EQ(inner->text, "inner");
  }
  // The inner lease's end leaves the outer object and its text alone.
  EXPECT_EQ(outer->text, "outer");
  ThreadLease<Held> again("again");
  EXPECT_NE(&*again, &*outer);
}

}  // namespace
}  // namespace quorin::common
