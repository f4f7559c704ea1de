// An auto-reset event: set wakes one waiter, or the next one to come, and the
// wait clears the event again.  The flag keeps a set that happens before the
// wait, so no wake-up is lost.
#pragma once

#include <condition_variable>
#include <mutex>

class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void set();
  void reset();
  // Waits until the event is set, then clears it.
  void wait();

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool signalled = false;
};
