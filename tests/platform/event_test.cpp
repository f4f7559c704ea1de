#include <atomic>
#include <gtest/gtest.h>

#include "platform/event.h"
#include "platform/thread_owner.h"

// A set before the wait is kept: the wait returns at once and clears it.
TEST(event, SetBeforeWaitIsKeptAndCleared) {
  Event e;
  e.set();
  e.wait();
  std::atomic<bool> woke{false};
  ThreadOwner waiter([&] {
    e.wait();
    woke = true;
  });
  // The first wait cleared the event: the second waits for this set.
  EXPECT_FALSE(woke.load());
  e.set();
  waiter.join();
  EXPECT_TRUE(woke.load());
}

TEST(event, ResetDropsAPendingSet) {
  Event e;
  e.set();
  e.reset();
  std::atomic<int> passes{0};
  ThreadOwner waiter([&] {
    e.wait();
    ++passes;
  });
  e.set();
  waiter.join();
  EXPECT_EQ(passes.load(), 1);
}

// Two threads hand a token back and forth many times: a lost wake-up hangs.
TEST(event, PingPongLosesNoWakeUp) {
  Event ping, pong;
  constexpr int Rounds = 20000;
  ThreadOwner other([&] {
    for (int i = 0; i < Rounds; ++i) {
      ping.wait();
      pong.set();
    }
  });
  for (int i = 0; i < Rounds; ++i) {
    ping.set();
    pong.wait();
  }
  other.join();
  SUCCEED();
}

TEST(thread_owner, JoinsOnDestructionAndRestarts) {
  std::atomic<int> runs{0};
  {
    ThreadOwner t([&] { ++runs; });
    EXPECT_TRUE(t.running());
    t.start([&] { ++runs; });  // joins the first thread before starting again
  }
  EXPECT_EQ(runs.load(), 2);
  ThreadOwner idle;
  EXPECT_FALSE(idle.running());
  idle.join();
}
