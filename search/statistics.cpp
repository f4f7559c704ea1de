/*
 * Resets a search record, folds one record's counters into another and formats the node rate. The
 * constructor runs the reset, so a new record starts at zero.
 */
#include "search/statistics.h"

#include <cstdio>

void Statistics::clear() {
  state = NormalState;
  score = 0;
  elapsedTime = 0;
  depth = 0;
  gameOver = 0;
  movesGenerated = 0;
  nodes = 0;
  qNodes = 0;
  rootMoves = 0;
  movesLeft = 0;
  tbProbes = 0;
  tbHits = 0;
  futilityPrunes = 0;
  nullCutoffs = 0;
  razoredNodes = 0;
  checkExtensions = 0;
  recaptureExtensions = 0;
  threatExtensions = 0;
  pawnExtensions = 0;
  forcedExtensions = 0;
  hashHits = 0;
  hashInserts = 0;
  hashProbes = 0;
  hashReplaced = 0;
  hashFailed = 0;
  hashFull = 0;
  splits = 0;
  threadSamples = 0;
  threadsBusy = 0;
  for (Move& m : pv) m = NullMove;
  pvText[0] = '\0';
}

// The load and the zeroing of a counter are separate steps, so a count added to `from` between
// them would be lost: nobody may count into `from` during the call.
void Statistics::takeCounters(Statistics& from) {
  static constexpr Relaxed<uint64_t> Statistics::*wide[] = {
      &Statistics::movesGenerated, &Statistics::nodes, &Statistics::qNodes, &Statistics::futilityPrunes,
      &Statistics::nullCutoffs, &Statistics::razoredNodes, &Statistics::checkExtensions,
      &Statistics::recaptureExtensions, &Statistics::threatExtensions, &Statistics::pawnExtensions,
      &Statistics::forcedExtensions, &Statistics::hashHits, &Statistics::hashInserts, &Statistics::hashProbes,
      &Statistics::hashReplaced, &Statistics::hashFailed, &Statistics::hashFull, &Statistics::splits};
  static constexpr Relaxed<int> Statistics::*narrow[] = {&Statistics::tbProbes, &Statistics::tbHits};
  for (auto field : wide) {
    // A zero counter is skipped, which spares a write to the record that receives the sums.
    if (const uint64_t n = (from.*field).load()) (this->*field).fetch_add(n);
    from.*field = 0;
  }
  for (auto field : narrow) {
    if (const int n = (from.*field).load()) (this->*field).fetch_add(n);
    from.*field = 0;
  }
}

void Statistics::npsText(char* out, std::size_t size) const {
  // Thousands of nodes per second; the two-decimal rounding decides the unit
  // only through the threshold on the unrounded value (999.99k stays "k").
  double v = double(nodes.load()) * 100.0 / double(elapsedTime) / 1000.0;
  // With elapsedTime in hundredths of a second, 1,234,600 nodes in 1000 units give 123.46 and
  // print as 123.46k. A value of 999.996 is below the threshold but prints as 1000.00k.
  if (v >= 1000.0)
    std::snprintf(out, size, "%.2fM", v / 1000.0);
  else
    std::snprintf(out, size, "%.2fk", v);
}
