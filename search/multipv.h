// How many principal variations the root search finds per iteration.
#pragma once

#include "config/options.h"

inline constexpr int MaxMultiPV = 10;

// The MultiPV count as the search uses it: 1 to 10.
inline int multipv_count() {
  const int n = options.search.MultiPV;
  return n < 1 ? 1 : n > MaxMultiPV ? MaxMultiPV : n;
}
