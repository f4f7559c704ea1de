/*
 * Sets up a thread's searchers and decides where each one counts. A searcher uses the root's
 * statistics until countOnItsOwn gives it a private block. From then on flushCounters moves the
 * private totals into the shared ones, which needs root and its stats to be set.
 */
#include "search/search.h"

#include "board/tables.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"

Search::Search(SearchController* owner)
    : master(this),
      controller(owner),
      root(owner ? owner->getRootSearch() : nullptr),
      node(frames),
      nextSplitPoint(splitPoints),
      ownCounters(nullptr) {
  init_bitboard_tables();
}

Search::Search(SearchController* owner, Search* first, int lvl)
    : EvalCaches(first),
      master(this),
      controller(owner),
      level(lvl),
      root(owner ? owner->getRootSearch() : nullptr),
      node(frames),
      nextSplitPoint(splitPoints),
      ownCounters(nullptr) {
  thread = first->thread;
  countOnItsOwn();
}

Search::~Search() { delete ownCounters; }

Statistics& Search::counters() { return ownCounters ? *ownCounters : *root->stats; }

void Search::countOnItsOwn() {
  if (!ownCounters) ownCounters = new Statistics;
  evalCounts = ownEvalCounts;
}

void Search::flushCounters() {
  if (!ownCounters) return;
  root->nodesSinceTimeCheck.fetch_add(pendingNodes);
  pendingNodes = 0;
  root->stats->takeCounters(*ownCounters);
  // The exchange reads and zeroes in one step, so a count added meanwhile is kept for the next
  // flush.
  for (int i = 0; i < EvalCounterCount; ++i)
    if (const int64_t n = ownEvalCounts[i].exchange(0, std::memory_order_relaxed))
      eval_counters[i].fetch_add(n, std::memory_order_relaxed);
}
