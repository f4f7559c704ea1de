// What tests may watch or switch in the tablebase code.  Nothing here
// changes what the engine does unless a test sets it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The last probe's table, side, colour reversal, en-passant argument and
// index, per thread.
struct TablebaseProbeTrace {
  int id = 0;
  int side = 0;
  int invert = 0;
  int ep = 0;
  uint64_t index = 0;
};
extern thread_local TablebaseProbeTrace tb_last_probe;

// Blocks loaded into the cache and files opened by it, since start.
extern std::atomic<uint64_t> tb_block_loads;
extern std::atomic<uint64_t> tb_file_opens;

// Off by default: registration then skips tables whose index functions are
// not built.  On, it takes their files too (they never answer a probe).
extern bool tb_register_without_members;

// Where tb_checked_malloc takes its memory: std::malloc unless a test makes
// an allocation fail.
extern void* (*tb_allocator)(size_t bytes);
