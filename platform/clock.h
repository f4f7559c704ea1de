// The engine's clock: centiseconds from a fixed, monotonic starting point.
// Every time and time target of the engine is an int64_t in centiseconds.
#pragma once

#include <cstdint>

int64_t current_time();

// Tests replace the clock to drive the time control; null restores the
// steady clock.
using ClockSource = int64_t (*)();
void set_clock_source(ClockSource source);
