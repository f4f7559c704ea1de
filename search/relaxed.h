// A counter or hint word that several search threads update without a lock.
// Every access is a relaxed atomic operation: a lost ordering between threads is
// harmless for display counters and move-ordering hints, a torn word is not.
// Copying takes a snapshot of the value, so records holding these stay copyable.
#pragma once

#include <atomic>

template <typename T>
class Relaxed {
 public:
  constexpr Relaxed(T v = T()) noexcept : value_(v) {}
  Relaxed(const Relaxed& other) noexcept : value_(other.load()) {}
  Relaxed& operator=(const Relaxed& other) noexcept { store(other.load()); return *this; }
  Relaxed& operator=(T v) noexcept { store(v); return *this; }

  T load() const noexcept { return value_.load(std::memory_order_relaxed); }
  void store(T v) noexcept { value_.store(v, std::memory_order_relaxed); }
  operator T() const noexcept { return load(); }

  T fetch_add(T d) noexcept { return value_.fetch_add(d, std::memory_order_relaxed); }
  Relaxed& operator+=(T d) noexcept { fetch_add(d); return *this; }
  Relaxed& operator++() noexcept { fetch_add(T(1)); return *this; }

 private:
  std::atomic<T> value_;
};
