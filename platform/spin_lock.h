// A lock for sections of a few dozen nanoseconds that are entered at every
// node: one atomic exchange takes it and a plain store leaves it, where a
// mutex costs a library call and a locked instruction each way.
//
// A thread that finds it taken watches the word, reading only, so that the
// holder keeps its cache line, with a pause between reads.  After a short
// spin it yields its processor between reads, so that a holder that lost its
// processor in the middle of the section gets to run and leave it.
#pragma once

#include <atomic>
#include <thread>

// A hint to the processor that this thread spins on a word.
inline void cpu_pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

class SpinLock {
 public:
  static constexpr int SpinsBeforeYield = 64;

  SpinLock() = default;
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  bool try_lock() { return !taken.exchange(true, std::memory_order_acquire); }
  void lock() {
    while (!try_lock()) waitWhileTaken();
  }
  void unlock() { taken.store(false, std::memory_order_release); }

 private:
  void waitWhileTaken() const {
    for (int spins = 0; taken.load(std::memory_order_relaxed); ++spins) {
      if (spins < SpinsBeforeYield) cpu_pause();
      else std::this_thread::yield();
    }
  }

  std::atomic<bool> taken{false};
};
