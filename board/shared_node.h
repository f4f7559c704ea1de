// What the move generator needs of a search node that several threads may
// share: the lock under which each thread draws its next move, the list the
// node's remaining moves are dealt from, and whether any helper works on it.
// The search's node frame and split point build on these.
#pragma once

#include "board/counted_mutex.h"
#include "board/limits.h"
#include "board/types.h"

struct SharedMoves {
  Move moves[MaxMoves];  // the node's remaining moves, in generation order
  CountedMutex lock;     // guards the node's frame, its generator and this record
};

struct SharedNode {
  SharedMoves* splitPoint = nullptr;  // while the node is shared, else null
  int helpers = 0;                    // helper threads working on this node

  // helpers is never lowered while the node is searched: the move generator
  // takes the node lock whenever it is non-zero.
  int helperCount() const { return helpers; }
  void lockSplitPoint() { splitPoint->lock.lock(); }
  void unlockSplitPoint() { splitPoint->lock.unlock(); }
};
