// Killer moves, history counts and piece-to counters: what the search learns
// about quiet moves and the move generator reads to order them.  One block per
// search, shared by all its threads without a lock.
#pragma once

#include "board/limits.h"
#include "board/relaxed.h"
#include "board/types.h"

struct HistoryCount {
  Relaxed<int> successes{1};
  Relaxed<int> tries{1};  // never below 1
};

struct MoveOrderTables {

  Relaxed<Move> killer1[MaxPly];  // latest quiet move that cut off at the ply
  Relaxed<Move> killer2[MaxPly];  // the one before it
  HistoryCount history[2][64][64];  // by side to move, start, destination
  Relaxed<int> pieceTo[16][64];     // by moving Piece code and destination

  MoveOrderTables() { init(); }

  // Killers empty, every history pair {1, 1}, every piece-to counter 0.
  void init() {
    for (int ply = 0; ply < MaxPly; ++ply) {
      killer1[ply] = NullMove;
      killer2[ply] = NullMove;
    }
    for (auto& side : history)
      for (auto& from : side)
        for (HistoryCount& count : from) {
          count.successes = 1;
          count.tries = 1;
        }
    for (auto& piece : pieceTo)
      for (Relaxed<int>& count : piece) count = 0;
  }

  // The two killers of a ply stay different: a new one pushes the old first
  // killer into second place unless it is that move.
  // A killer that is already first, word for word, is not written again:
  // every thread reads these lines, and a store, even of the same value,
  // takes them from all.
  void addKiller(Move move, int ply) {
    const Move first = killer1[ply];
    if (first == move) {
      if (first.high != move.high) killer1[ply] = move;
      return;
    }
    killer2[ply] = first;
    killer1[ply] = move;
  }
};
