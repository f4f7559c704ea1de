#include "eval/eval_caches.h"

#include <cstring>

#include "eval/evaluate.h"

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

EvalCaches::EvalCaches() : evalCounts(eval_counters) {
  kingPawnHash = allocate_cache<KingPawnEntry>(KingPawnHashSize, kingPawnBlock);
  pawnHash = allocate_cache<PawnHashEntry>(PawnHashSize, pawnBlock);
  kingCoverHash = allocate_cache<KingCoverEntry>(KingCoverHashSize, kingCoverBlock);
  positionHash = allocate_cache<PositionHashEntry>(PositionHashSize, positionBlock);
  clearPositionHash();
}

EvalCaches::EvalCaches(EvalCaches* owner)
    : kingPawnHash(owner->kingPawnHash),
      pawnHash(owner->pawnHash),
      kingCoverHash(owner->kingCoverHash),
      positionHash(owner->positionHash),
      evalCounts(eval_counters) {}

EvalCaches::~EvalCaches() {
  delete[] kingPawnBlock;
  delete[] pawnBlock;
  delete[] kingCoverBlock;
  delete[] positionBlock;
}

void EvalCaches::clearPositionHash() {
  std::memset(static_cast<void*>(kingPawnHash), 0xff, KingPawnHashSize * sizeof(KingPawnEntry));
  std::memset(static_cast<void*>(pawnHash), 0xff, PawnHashSize * sizeof(PawnHashEntry));
  std::memset(static_cast<void*>(kingCoverHash), 0xff, KingCoverHashSize * sizeof(KingCoverEntry));
  std::memset(static_cast<void*>(positionHash), 0xff, PositionHashSize * sizeof(PositionHashEntry));
  for (size_t i = 0; i < PositionHashSize; ++i) {
    positionHash[i].bestMove = NullMove;
    positionHash[i].score = NoScore;
  }
}
