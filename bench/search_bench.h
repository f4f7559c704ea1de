#pragma once

// The search mode of the bench program on the given number of threads;
// returns the exit status.
int search_bench(const char* file, int depth, int threads);
// The scaling mode: the whole set at 1, 2, 4, 8 and 16 threads (at most
// maxThreads), with nodes per second and the time to the depth of each
// against one thread, the split counts and, with positions, each position's.
int scaling_bench(const char* file, int depth, bool positions, int maxThreads);
