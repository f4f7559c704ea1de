// What one pass of the root leaves in the statistics as its result: depth,
// score, principal variation and the root's best move.  Kept so that a search
// that stops before a pass can finish reports the last result it completed,
// and so that a multi-PV search answers with its first line.
#pragma once

#include <cstring>

#include "board/types.h"
#include "search/statistics.h"

struct PassResult {
  bool valid = false;
  Move best = NullMove;
  unsigned depth = 0;
  int score = 0;
  int displayScore = 0;
  int multipvIndex = 0;
  Move pv[Statistics::MaxPV];
  char pvText[Statistics::PVTextSize] = "";

  void save(const Statistics& s, Move bestMove) {
    valid = true;
    best = bestMove;
    depth = s.depth;
    score = s.score;
    displayScore = s.displayScore;
    multipvIndex = s.multipvIndex;
    std::memcpy(pv, s.pv, sizeof pv);
    std::memcpy(pvText, s.pvText, sizeof pvText);
  }

  // The counters (time, nodes) stay those of the whole search.
  void restore(Statistics& s) const {
    s.depth = depth;
    s.score = score;
    s.displayScore = displayScore;
    s.multipvIndex = multipvIndex;
    std::memcpy(s.pv, pv, sizeof pv);
    std::memcpy(s.pvText, pvText, sizeof pvText);
  }
};
