// The evaluation's entry points.  The score of a position for the side to
// move is material_score(board, side to move) + positional_score(...).
#pragma once

#include <atomic>
#include <cstdint>

#include "board/board.h"
#include "eval/eval_hash.h"
#include "eval/material.h"

class EvalCaches;

// Statistics of the caches, shared by all threads and cleared by the root
// search.  64-bit, so that a long analysis does not wrap them.
enum EvalCounter {
  PositionHashHits = 0,
  PositionalCalls = 1,
  PawnHashHits = 2,
  PawnHashProbes = 3,
  KingPawnHashHits = 4,
  KingPawnHashProbes = 5,
  KingCoverHashHits = 6,
  KingCoverHashProbes = 7,
  LazyCutoffs = 8,
  LazyChances = 9,
  EvalCounterCount = 10
};
extern std::atomic<int64_t> eval_counters[EvalCounterCount];

// The positional score for the side to move.  alpha and beta bound the
// positional part alone; a result at least a margin outside them may be a
// partial score (a lazy cut-off).  entry is this board's position hash
// entry, or null for no position caching.
int positional_score(const Board& board, EvalCaches& search, int alpha, int beta, PositionHashEntry* entry);

// The full static score for the side to move, with the recognised draws and
// the exact king and pawn against king score in the late ending.
int display_eval(const Board& board, EvalCaches& search);

// The game phase from the capped material levels: 0 middlegame, 1
// transition, 2 ending.
int game_phase(const Board& board);
