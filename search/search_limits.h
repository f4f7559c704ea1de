// The limits of one search, as its callers give them to
// SearchController::findBestMove.
#pragma once

#include <cstdint>

#include "config/engine_state.h"

struct SearchLimits {
  SearchType type = FixedDepth;
  int64_t target = 0;       // centiseconds the search may take (clock and fixed-time searches)
  int64_t extra = 0;        // centiseconds it may add when its score drops
  int plyLimit = 0;         // the deepest iteration; 0 or less for none
  int background = 0;       // 1: a ponder or analysis search, ended by input only
  int uci = 0;              // 1: a search under UCI
  int talk = 0;             // 0 quiet, 1 console progress, 2 ponder hit, 3 tracing
};
