// A node shared by several search threads: the moves still to be searched,
// the helpers working on them and the lock under which each thread draws its
// next move and merges its result.
#pragma once

#include <mutex>

#include "board/types.h"

class ThreadInfo;

struct SplitPoint {
  static constexpr int Capacity = 32;

  int capacity = Capacity;
  int threadCount = 0;                  // helpers currently listed
  ThreadInfo* threads[Capacity] = {};
  Move moves[MaxMoves];  // the node's remaining moves, in generation order
  int ply = 0;
  int depth = 0;
  std::mutex lock;       // guards the node's frame, its generator and this record
};
