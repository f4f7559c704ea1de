/*
 * Returns the C library's current time as a 64-bit integer.
 */
#include "platform/wall_clock.h"

#include <ctime>

int64_t wall_clock_seconds() { return int64_t(std::time(nullptr)); }
