#pragma once

// The tablebase probe mode: probes per second on the fixture tables of a
// directory (plain/ and compressed/ below it): cache hits, and misses
// through a one-entry cache; returns the exit status.
int tbprobe_bench(const char* fixtures, int cache_kb);
