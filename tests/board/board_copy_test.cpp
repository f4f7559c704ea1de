// Copying boards: independence of the copies, and no allocation when copying
// into a board that is already in use.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "board/board.h"
#include "tests/board/board_test_util.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocation functions.  They pair
// malloc with free throughout, which the compiler cannot see across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(board, CopiesAreIndependent) {
  Board copy;
  {
    auto source = std::make_unique<Board>();
    play(*source, {"e2e4", "e7e5", "g1f3"});
    copy = *source;
    ASSERT_TRUE(same_board(copy, *source));
    const Board snapshot = *source;
    play(copy, {"b8c6", "f1b5"});
    EXPECT_TRUE(same_board(*source, snapshot));
    EXPECT_EQ(source->repetitionCount(), 4);
  }
  // The source is gone; the copy's history is its own.
  EXPECT_EQ(copy.repetitionCount(), 6);
  play(copy, {"a7a6"});
  EXPECT_EQ(copy.hashCode(), copy.computeHash());
  const Board copied(copy);
  EXPECT_TRUE(same_board(copied, copy));
  Board& self = copy;
  copy = self;
  EXPECT_EQ(copy.repetitionCount(), 7);
}

TEST(board, CopyIntoBoardInUseAllocatesNothing) {
  Board game;
  play(game, {"d2d4", "d7d5", "c2c4"});
  Board search;  // already holds a list of its own
  const long before = allocations.load();
  for (int i = 0; i < 10; ++i) {
    search = game;
    play(search, {"e7e6", "b1c3", "g8f6"});
  }
  EXPECT_EQ(allocations.load(), before);
  EXPECT_EQ(search.repetitionCount(), 7);
}
