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

  // For counters; a lost increment between threads is harmless.
  T fetch_add(T d) { return value_.fetch_add(d, std::memory_order_relaxed); }
  Relaxed& operator+=(T d) { fetch_add(d); return *this; }
  Relaxed& operator++() { fetch_add(T(1)); return *this; }

 private:
  std::atomic<T> value_;
};
