/*
 * Pairs a mutex-guarded flag with an atomic copy: the setter raises both, a waiter spins on the
 * copy, then takes the mutex and consumes the signal.
 */
#include "platform/event.h"

#include <chrono>

#include "platform/spin_lock.h"

void Event::set() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    signalled = true;
    seen.store(true, std::memory_order_release);
  }
  changed.notify_one();
}

void Event::reset() {
  std::lock_guard<std::mutex> guard(mutex);
  signalled = false;
  seen.store(false, std::memory_order_relaxed);
}

void Event::wait() {
  if (!seen.load(std::memory_order_acquire)) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(SpinMicroseconds);
    for (int i = 1; !seen.load(std::memory_order_acquire); ++i) {
      cpu_pause();
      if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
  }
  // The copy only ends the spin early; signalled decides under the mutex, so if another waiter
  // took the signal first, this one sleeps.
  std::unique_lock<std::mutex> guard(mutex);
  changed.wait(guard, [this] { return signalled; });
  signalled = false;
  seen.store(false, std::memory_order_relaxed);
}
