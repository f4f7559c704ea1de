// Memory for the engine's big tables (the transposition table, the
// evaluation caches), which are read at random: aligned to 2 MB and, where
// the kernel offers it, backed by huge pages, so that a probe seldom misses
// the processor's address-translation cache as well as its data cache.
#pragma once

#include <cstddef>

// A block of at least `bytes`, 2 MB aligned, its contents undefined; null
// when it cannot be had.
void* allocate_large_block(size_t bytes);
void free_large_block(void* block);
