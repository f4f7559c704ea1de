// The result and the counters of one search.  The caller owns the record; the
// root search writes the result fields and every search thread adds to the
// counters without a lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/types.h"
#include "board/relaxed.h"

enum SearchState : int {
  NormalState = 0, Checkmate = 3, Stalemate = 4, DrawAtRoot = 5, Resigns = 6
};

struct Statistics {
  static constexpr int MaxPV = 64;          // 63 moves and the closing NullMove
  static constexpr int PVTextSize = 256;

  int state;
  int score;
  int displayScore = 0;
  int multipvIndex = 0;
  Move pv[MaxPV];
  char pvText[PVTextSize];
  int64_t elapsedTime;
  unsigned depth;
  Relaxed<uint64_t> movesGenerated;
  Relaxed<uint64_t> nodes;
  Relaxed<uint64_t> qNodes;
  int rootMoves;
  int movesLeft;
  Relaxed<int> tbProbes;
  Relaxed<int> tbHits;
  Relaxed<uint64_t> futilityPrunes;
  Relaxed<uint64_t> nullCutoffs;
  Relaxed<uint64_t> razoredNodes;
  Relaxed<uint64_t> checkExtensions;
  Relaxed<uint64_t> recaptureExtensions;
  Relaxed<uint64_t> threatExtensions;
  Relaxed<uint64_t> pawnExtensions;
  Relaxed<uint64_t> forcedExtensions;
  Relaxed<uint64_t> hashHits;
  Relaxed<uint64_t> hashInserts;
  Relaxed<uint64_t> hashProbes;
  Relaxed<uint64_t> hashReplaced;
  Relaxed<uint64_t> hashFailed;
  Relaxed<uint64_t> hashFull;
  Relaxed<uint64_t> splits;
  Relaxed<uint64_t> threadSamples;
  Relaxed<uint64_t> threadsBusy;
  int gameOver;

  Statistics() { clear(); }

  // Everything but displayScore and multipvIndex back to the state before a
  // search: those two carry over so that a fail-low display survives.
  void clear();

  // Moves the counters of a helper's own block into this record: added here,
  // zero there.  Helpers count into their own block so that no cache line is
  // written by every thread at every node.
  void takeCounters(Statistics& from);

  // The search speed, "123.46k" or "1.00M"; out holds at least 128 characters.
  // Only meaningful when elapsedTime is above 0.
  void npsText(char* out, std::size_t size = 128) const;
};
