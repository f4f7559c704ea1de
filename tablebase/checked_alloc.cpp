/*
 * Allocation goes through a replaceable pointer, and a null result ends the program.
 */
#include "tablebase/checked_alloc.h"

#include <cstdarg>
#include <cstdio>

#include "tablebase/test_hooks.h"

// A replacement must return memory that std::free accepts.
void* (*tb_allocator)(size_t bytes) = std::malloc;

void tb_fatal(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
  std::exit(1);
}

void* tb_checked_malloc(size_t bytes) {
  // malloc(0) may return null, which would look like exhausted memory below.
  if (bytes == 0) bytes = 1;
  void* memory = tb_allocator(bytes);
  if (!memory) tb_fatal("*** Cannot allocate %zu bytes of memory\n", bytes);
  return memory;
}
