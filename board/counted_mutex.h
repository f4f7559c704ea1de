// A mutex that keeps count of its use: acquisitions, those that found it
// taken, and the nanoseconds spent waiting for it and holding it.  For locks
// taken a few thousand times a second (split nodes, the thread pool), where
// two clock reads per acquisition cost nothing that shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "board/relaxed.h"

struct LockCounts {
  uint64_t acquired = 0;
  uint64_t contended = 0;
  uint64_t waitNs = 0;
  uint64_t holdNs = 0;

  LockCounts& operator+=(const LockCounts& o) {
    acquired += o.acquired;
    contended += o.contended;
    waitNs += o.waitNs;
    holdNs += o.holdNs;
    return *this;
  }
};

class CountedMutex {
 public:
  void lock() {
    if (mutex.try_lock()) {
      lockedAt = now();
    } else {
      const int64_t asked = now();
      mutex.lock();
      lockedAt = now();
      bump(contended, 1);
      bump(waitNs, uint64_t(lockedAt - asked));
    }
    bump(acquired, 1);
  }
  bool try_lock() {
    if (!mutex.try_lock()) return false;
    lockedAt = now();
    bump(acquired, 1);
    return true;
  }
  void unlock() {
    bump(holdNs, uint64_t(now() - lockedAt));
    mutex.unlock();
  }

  // Read at any time; exact once no thread holds the lock.
  LockCounts counts() const { return {acquired.load(), contended.load(), waitNs.load(), holdNs.load()}; }
  void clearCounts() {
    std::lock_guard<std::mutex> guard(mutex);
    acquired = contended = waitNs = holdNs = 0;
  }

 private:
  static int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // Only the holder writes the counts: no read-modify-write is needed.
  static void bump(Relaxed<uint64_t>& c, uint64_t d) { c = c.load() + d; }

  std::mutex mutex;
  int64_t lockedAt = 0;  // under the mutex
  Relaxed<uint64_t> acquired, contended, waitNs, holdNs;
};
