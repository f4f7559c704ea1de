#include "search/driver.h"

#include "search/statistics.h"

// The root search does not run yet: the engine finds no move of its own.
Move search(SearchController*, Board&, Statistics& stats) {
  stats.clear();
  return NullMove;
}
