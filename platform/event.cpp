#include "platform/event.h"

#include <chrono>
#include <thread>

namespace {

inline void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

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
      pause_briefly();
      if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
  }
  std::unique_lock<std::mutex> guard(mutex);
  changed.wait(guard, [this] { return signalled; });
  signalled = false;
  seen.store(false, std::memory_order_relaxed);
}
