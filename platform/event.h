// An auto-reset event: set wakes one waiter, or the next one to come, and the
// wait clears the event again.  The flag keeps a set that happens before the
// wait, so no wake-up is lost.
//
// A waiter first watches the flag for a short while (SpinMicroseconds) before
// it sleeps: a set that comes soon, as when a search thread is handed work
// just after it went idle, then costs no sleep and no wake-up in the kernel.
// The watch is bounded, so a thread that waits for long uses no processor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

class Event {
 public:
  static constexpr int SpinMicroseconds = 50;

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
  bool signalled = false;           // under mutex
  std::atomic<bool> seen{false};    // follows signalled, for the watch before sleeping
};
