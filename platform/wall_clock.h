// Calendar time, for seeds: whole seconds since the epoch.
#pragma once

#include <cstdint>

int64_t wall_clock_seconds();
