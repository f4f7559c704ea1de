// A node shared by several search threads: the moves still to be searched and
// the lock under which each thread draws its next one.
#pragma once

#include <mutex>

#include "board/types.h"

struct SplitPoint {
  Move moves[MaxMoves];  // the node's remaining moves, in generation order
  int ply = 0;
  int depth = 0;
  std::mutex lock;       // guards the node's frame, its generator and this record
};
