// Room for a list of moves that is not cleared when it is made: generators
// write every entry before anything reads it, and a generator is built at
// every node of the search, where clearing its buffers would cost more than
// filling them.
#pragma once

#include "board/limits.h"
#include "board/types.h"

template <int N = MaxMoves>
struct MoveBuffer {
  union {
    Move items[N];
  };

  MoveBuffer() {}
  operator Move*() { return items; }
  operator const Move*() const { return items; }
};
