// The evaluation's four caches of one searcher and where it counts their use.
// Every search thread owns a set, so no evaluation code takes a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "eval/eval_hash.h"

class EvalCaches {
 public:
  static constexpr size_t KingPawnHashSize = 65536;
  static constexpr size_t PawnHashSize = 8192;
  static constexpr size_t KingCoverHashSize = 8192;
  static constexpr size_t PositionHashSize = 131072;

  // The caches as clearPositionHash leaves them, counting into eval_counters.
  EvalCaches();
  // Uses the tables of owner, which it never clears or frees: for a second
  // searcher of the same thread, which never evaluates while owner does.
  explicit EvalCaches(EvalCaches* owner);
  EvalCaches(const EvalCaches&) = delete;
  EvalCaches& operator=(const EvalCaches&) = delete;
  ~EvalCaches();

  // Refills the four caches as at construction: every key all ones, every
  // position entry the null move and no score.
  void clearPositionHash();

  std::atomic<int64_t>* evalCounters() { return evalCounts; }

  PositionHashEntry& positionEntry(uint64_t hash) { return positionHash[hash & (PositionHashSize - 1)]; }
  // Starts loading the position entry of hash and the pawn entry of
  // pawnKey, so that the evaluation of a position just reached finds them in
  // the cache.
  void prefetchEntries(uint64_t hash, uint64_t pawnKey) const {
    __builtin_prefetch(&positionHash[hash & (PositionHashSize - 1)]);
    __builtin_prefetch(&pawnHash[pawnKey & (PawnHashSize - 1)]);
  }

  // The caches, each 128-byte aligned and indexed by the low bits of its key.
  KingPawnEntry* kingPawnHash;
  PawnHashEntry* pawnHash;
  KingCoverEntry* kingCoverHash;
  PositionHashEntry* positionHash;

 protected:
  std::atomic<int64_t>* evalCounts;  // eval_counters, or a block of the owner's own

 private:
  // The block that holds the four tables, for freeing; null when borrowed.
  unsigned char* block = nullptr;
};
