// A single word that several search threads read and write without a lock.
// Relaxed ordering is enough: a stale or lost update only costs move-ordering
// quality, never correctness.
#pragma once

#include <atomic>

template <typename T>
class Relaxed {
 public:
  constexpr Relaxed(T value = T()) : value_(value) {}
  Relaxed(const Relaxed& other) : value_(other.load()) {}
  Relaxed& operator=(const Relaxed& other) { store(other.load()); return *this; }
  Relaxed& operator=(T value) { store(value); return *this; }

  T load() const { return value_.load(std::memory_order_relaxed); }
  void store(T value) { value_.store(value, std::memory_order_relaxed); }
  operator T() const { return load(); }

  // An exact addition even when several threads add at once: a locked
  // instruction, for the few counts that must not lose anything.
  T fetch_add(T d) { return value_.fetch_add(d, std::memory_order_relaxed); }
  // For counters: a plain load and store, no locked instruction on the hot
  // path.  An increment that races with another thread's may be lost, which
  // is harmless for counts that are only shown.
  Relaxed& operator+=(T d) { store(load() + d); return *this; }
  Relaxed& operator++() { store(load() + T(1)); return *this; }

 private:
  std::atomic<T> value_;
};
