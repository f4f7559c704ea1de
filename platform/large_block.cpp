#include "platform/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t HugePage = size_t(2) << 20;

}  // namespace

void* allocate_large_block(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - HugePage) return nullptr;
  const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  void* block = std::aligned_alloc(HugePage, rounded);
  if (!block) return nullptr;
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages the block works the same, slower.
  madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void free_large_block(void* block) { std::free(block); }
