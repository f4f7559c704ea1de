#include "search/search.h"

#include <cstdint>
#include <cstring>

#include "board/tables.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"

namespace {

constexpr size_t CacheAlignment = 128;
constexpr size_t AllocationSlack = 256;

// A table of n entries of T, 128-byte aligned inside a block with room to spare.
template <typename T>
T* allocate_cache(size_t n, unsigned char*& block) {
  block = new unsigned char[n * sizeof(T) + AllocationSlack];
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  return reinterpret_cast<T*>((p + CacheAlignment - 1) & ~uintptr_t(CacheAlignment - 1));
}

}  // namespace

Search::Search(SearchController* owner)
    : master(this),
      controller(owner),
      root(owner ? owner->getRootSearch() : nullptr),
      node(frames),
      nextSplitPoint(splitPoints),
      ownCounters(nullptr),
      evalCounts(eval_counters) {
  init_bitboard_tables();
  kingPawnHash = allocate_cache<KingPawnEntry>(KingPawnHashSize, kingPawnBlock);
  pawnHash = allocate_cache<PawnHashEntry>(PawnHashSize, pawnBlock);
  kingCoverHash = allocate_cache<KingCoverEntry>(KingCoverHashSize, kingCoverBlock);
  positionHash = allocate_cache<PositionHashEntry>(PositionHashSize, positionBlock);
  clearPositionHash();
}

Search::~Search() {
  delete ownCounters;
  delete[] kingPawnBlock;
  delete[] pawnBlock;
  delete[] kingCoverBlock;
  delete[] positionBlock;
}

void Search::clearPositionHash() {
  std::memset(static_cast<void*>(kingPawnHash), 0xff, KingPawnHashSize * sizeof(KingPawnEntry));
  std::memset(static_cast<void*>(pawnHash), 0xff, PawnHashSize * sizeof(PawnHashEntry));
  std::memset(static_cast<void*>(kingCoverHash), 0xff, KingCoverHashSize * sizeof(KingCoverEntry));
  std::memset(static_cast<void*>(positionHash), 0xff, PositionHashSize * sizeof(PositionHashEntry));
  for (size_t i = 0; i < PositionHashSize; ++i) {
    positionHash[i].bestMove = NullMove;
    positionHash[i].score = NoScore;
  }
}

Statistics& Search::counters() { return ownCounters ? *ownCounters : *root->stats; }

void Search::countOnItsOwn() {
  if (!ownCounters) ownCounters = new Statistics;
  evalCounts = ownEvalCounts;
}

void Search::flushCounters() {
  if (!ownCounters) return;
  root->nodesSinceTimeCheck += pendingNodes;
  pendingNodes = 0;
  root->stats->takeCounters(*ownCounters);
  for (int i = 0; i < EvalCounterCount; ++i)
    if (const int64_t n = ownEvalCounts[i].exchange(0, std::memory_order_relaxed))
      eval_counters[i].fetch_add(n, std::memory_order_relaxed);
}
