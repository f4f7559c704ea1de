// The window of one principal variation's passes: 32 either side of the last
// score, widened on a fail high or a fail low until the score lies inside.
#pragma once

#include <algorithm>

#include "board/score.h"

struct AspirationWindow {
  static constexpr int Margin = 32;
  static constexpr int Infinity = ScoreInfinity;
  // A fail high is re-searched from here at most, so that a mate score found
  // on the narrow window is confirmed with room below it.
  static constexpr int FailHighAlphaCap = 9936;

  int alpha = -Infinity;
  int beta = Infinity;
  int failHighs = 0;
  int failLows = 0;

  // The window of the first pass of a line; iteration 0 searches everything.
  void open(int iteration, int lastScore) {
    alpha = iteration == 0 ? -Infinity : std::max(lastScore - Margin, -Infinity);
    beta = iteration == 0 ? Infinity : std::min(lastScore + Margin, Infinity);
    failHighs = failLows = 0;
  }

  // After a pass that scored s: true, with the window of the re-search, when
  // s fell outside the window.  A fail low after a fail high opens it fully.
  bool widen(int s) {
    if (s >= beta) {
      ++failHighs;
      alpha = std::min(s, FailHighAlphaCap);
      beta = Infinity;
      failLows = 0;
      return true;
    }
    if (s > alpha) return false;
    if (failHighs > 0) {
      alpha = -Infinity;
      beta = Infinity;
      failHighs = failLows = 0;
    } else {
      ++failLows;
      beta = alpha;
      alpha = -Infinity;
      failHighs = 0;
    }
    return true;
  }
};
