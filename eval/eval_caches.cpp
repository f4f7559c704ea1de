/*
 * Allocates, lays out and resets the evaluation caches of one searcher. The tables are carved from
 * a single block in a fixed order, and a second searcher can borrow them through the pointers
 * alone. Only the owning object has a non-null block.
 */
#include "eval/eval_caches.h"

#include <cstring>
#include <new>

#include "eval/evaluate.h"
#include "platform/large_block.h"

namespace {

constexpr size_t CacheAlignment = 128;

// The bytes of a table of n entries of T, rounded up to the alignment.
template <typename T>
constexpr size_t table_bytes(size_t n) {
  // Rounding each size up keeps the next table aligned when the block is: 130 bytes become (130 +
  // 127) / 128 * 128 = 256.
  return (n * sizeof(T) + CacheAlignment - 1) / CacheAlignment * CacheAlignment;
}

constexpr size_t KingPawnBytes = table_bytes<KingPawnEntry>(EvalCaches::KingPawnHashSize);
constexpr size_t PawnBytes = table_bytes<PawnHashEntry>(EvalCaches::PawnHashSize);
constexpr size_t KingCoverBytes = table_bytes<KingCoverEntry>(EvalCaches::KingCoverHashSize);
constexpr size_t PositionBytes = table_bytes<PositionHashEntry>(EvalCaches::PositionHashSize);

}  // namespace

// The four tables lie one after the other in one large block.
EvalCaches::EvalCaches() : evalCounts(eval_counters) {
  block = static_cast<unsigned char*>(
      allocate_large_block(KingPawnBytes + PawnBytes + KingCoverBytes + PositionBytes));
  if (!block) throw std::bad_alloc();
  unsigned char* at = block;
  kingPawnHash = reinterpret_cast<KingPawnEntry*>(at);
  at += KingPawnBytes;
  pawnHash = reinterpret_cast<PawnHashEntry*>(at);
  at += PawnBytes;
  kingCoverHash = reinterpret_cast<KingCoverEntry*>(at);
  at += KingCoverBytes;
  positionHash = reinterpret_cast<PositionHashEntry*>(at);
  clearPositionHash();
}

// block keeps its null default, so the destructor does not free the borrowed tables; owner must
// outlive this object.
EvalCaches::EvalCaches(EvalCaches* owner)
    : kingPawnHash(owner->kingPawnHash),
      pawnHash(owner->pawnHash),
      kingCoverHash(owner->kingCoverHash),
      positionHash(owner->positionHash),
      evalCounts(eval_counters) {}

EvalCaches::~EvalCaches() { free_large_block(block); }

void EvalCaches::clearPositionHash() {
  std::memset(static_cast<void*>(kingPawnHash), 0xff, KingPawnHashSize * sizeof(KingPawnEntry));
  std::memset(static_cast<void*>(pawnHash), 0xff, PawnHashSize * sizeof(PawnHashEntry));
  std::memset(static_cast<void*>(kingCoverHash), 0xff, KingCoverHashSize * sizeof(KingCoverEntry));
  std::memset(static_cast<void*>(positionHash), 0xff, PositionHashSize * sizeof(PositionHashEntry));
  // The fill leaves every score at -1, which would pass for a stored score if a position's hash
  // were all ones; NoScore makes such a match count as empty.
  for (size_t i = 0; i < PositionHashSize; ++i) {
    positionHash[i].bestMove = NullMove;
    positionHash[i].score = NoScore;
  }
}
