/*
 * Sends each time query through one atomic function pointer, which starts at the steady clock and
 * can be swapped while other threads read it.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace {

int64_t steady_centiseconds() {
  using namespace std::chrono;
  return duration_cast<duration<int64_t, std::centi>>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<ClockSource> clock_source{steady_centiseconds};

}  // namespace

int64_t current_time() { return clock_source.load(std::memory_order_relaxed)(); }

void set_clock_source(ClockSource source) {
  clock_source.store(source ? source : steady_centiseconds, std::memory_order_relaxed);
}
