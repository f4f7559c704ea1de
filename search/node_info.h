// One frame of a search thread's stack: what the move generator needs of it.
#pragma once

#include "search/split_point.h"

struct NodeInfo {
  SplitPoint* splitPoint = nullptr;  // while the node is shared, else null
  int helpers = 0;                   // helper threads working on this node

  int helperCount() const { return helpers; }
  void lockSplitPoint() { splitPoint->lock.lock(); }
  void unlockSplitPoint() { splitPoint->lock.unlock(); }
};
