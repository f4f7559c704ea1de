// What the parallel search did with its chances to split, for the bench:
// the offers made, why the refused ones were refused, the helpers taken on,
// how long a helper took from the offer to its first move and how long
// masters waited for their helpers.  Each count changes once per offer or
// per helper, never per node.
#pragma once

#include <chrono>
#include <cstdint>

#include "board/relaxed.h"

struct alignas(64) SplitProfile {
  Relaxed<uint64_t> offers;          // maybeSplit calls
  Relaxed<uint64_t> taken;           // offers that found at least one helper
  Relaxed<uint64_t> helpers;         // helpers recruited
  Relaxed<uint64_t> lateJoins;       // idle threads that joined a shared node later
  Relaxed<uint64_t> refusedStop;     // the searcher was stopping
  Relaxed<uint64_t> refusedNoMoves;  // the node's moves had run out
  Relaxed<uint64_t> refusedTablebase;
  Relaxed<uint64_t> refusedNoIdle;   // no thread idle
  Relaxed<uint64_t> refusedSplitPoints;  // the searcher's split points all in use
  Relaxed<uint64_t> refusedLostRace;     // the idle thread seen was taken by another master
  Relaxed<uint64_t> refusedNotBelow;     // only waiting masters were free, none waiting above this node
  Relaxed<uint64_t> startNs;         // sum over helpers: offer to the helper's first move
  Relaxed<uint64_t> masterWaits;     // masters that had to wait for helpers at the end of a node
  Relaxed<uint64_t> masterWaitNs;    // the time they slept in those waits
  Relaxed<uint64_t> masterJobs;      // nodes a waiting master searched for its helpers
  Relaxed<uint64_t> masterHelpNs;    // the time spent on those nodes

  void clear() {
    for (Relaxed<uint64_t>* c : {&offers, &taken, &helpers, &lateJoins, &refusedStop, &refusedNoMoves, &refusedTablebase,
                                 &refusedNoIdle, &refusedSplitPoints, &refusedLostRace, &refusedNotBelow, &startNs, &masterWaits,
                                 &masterWaitNs, &masterJobs, &masterHelpNs})
      *c = 0;
  }

  static int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};
