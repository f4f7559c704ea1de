// One frame of a search thread's stack of 64: the window, the results and the
// bookkeeping of one node.  The parent fills the child's window, ply, depth
// and flags before it searches the child.
#pragma once

#include "board/limits.h"
#include "board/relaxed.h"
#include "board/shared_node.h"
#include "board/types.h"
#include "search/split_point.h"

class Move_Generator;


struct NodeInfo : SharedNode {
  // flags
  static constexpr int IIDFlag = 1;          // internal iterative deepening in progress
  static constexpr int VerifyFlag = 2;       // verification node: no null move, no table cut-off
  static constexpr int ExactFlag = 4;        // the result is exact
  // extensionFlags
  static constexpr int RecaptureExtension = 0x01;
  static constexpr int CheckExtension = 0x02;
  static constexpr int PawnExtension = 0x04;
  static constexpr int ForcedExtension = 0x10;
  static constexpr int Reduced = 0x40;
  static constexpr int ThreatExtension = 0x80;

  // Helpers of a split node read alpha, cutoffs, movesSearched, threats and
  // eval outside the node lock while others write them under it, and several
  // of them fill eval and count pruned moves: those fields are relaxed words.
  int best = 0;
  Relaxed<int> alpha = 0;
  int beta = 0;
  int nextBound = 0;        // negated upper bound for the next child
  Relaxed<int> cutoffs = 0;
  Relaxed<int> movesSearched = 0;
  int flags = 0;
  Relaxed<int> threats = 0;        // mate threats found by the null move
  Move bestMove = NullMove;
  Move currentMove = NullMove;
  int extensionFlags = 0;
  Move pv[MaxPly];          // by absolute ply: entries ply .. ply + pvLength - 1
  int pvLength = 0;
  Move searched[MaxMoves];  // moves searched, in order; quiescence generates into it
  Relaxed<int> eval = -10000;
  Relaxed<int> pruned = 0;
  int ply = 0;
  int depth = 0;
  Move_Generator* generator = nullptr;
  NodeInfo* splitNode = nullptr;

  // The split point while the node is shared, else null; every shared
  // record a node frame holds is a SplitPoint.
  SplitPoint* sharedPoint() const { return static_cast<SplitPoint*>(splitPoint); }
  // Whether the node's split point still lists a helper, read under the lock.
  bool hasHelpers() {
    if (!splitPoint) return false;
    std::lock_guard<CountedMutex> guard(splitPoint->lock);
    return sharedPoint()->threadCount() > 0;
  }
};
