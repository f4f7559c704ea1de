/*
 * Checks that allocate_large_block gives blocks aligned to 2 MiB and writable over the whole
 * requested length, and null for sizes it cannot serve.
 */
#include "platform/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(large_block, AlignedAndWritableToItsLastByte) {
  for (size_t bytes : {size_t(1), size_t(3) << 20, size_t(64) * 1000 * 1000}) {
    auto* block = static_cast<unsigned char*>(allocate_large_block(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (size_t(2) << 20), 0u) << bytes;
    std::memset(block, 0x5a, bytes);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    free_large_block(block);
  }
}

TEST(large_block, ImpossibleSizesFailCleanly) {
  EXPECT_EQ(allocate_large_block(0), nullptr);
  EXPECT_EQ(allocate_large_block(SIZE_MAX), nullptr);
  // Rounding this size up to a 2 MiB multiple would wrap around to zero.
  EXPECT_EQ(allocate_large_block(SIZE_MAX - 1000), nullptr);
  free_large_block(nullptr);
}
