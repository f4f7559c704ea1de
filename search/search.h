// The per-thread search object.  Each one owns the evaluation's four caches,
// so no evaluation code takes a lock.
#pragma once

#include <cstddef>

#include "eval/eval_hash.h"

class Search {
 public:
  static constexpr size_t KingPawnHashSize = 65536;
  static constexpr size_t PawnHashSize = 8192;
  static constexpr size_t KingCoverHashSize = 8192;
  static constexpr size_t PositionHashSize = 131072;

  Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  virtual ~Search();

  // Refills the four caches as at construction: every key all ones, every
  // position entry the null move and no score.
  void clearPositionHash();

  // The caches, each 128-byte aligned and indexed by the low bits of its key.
  KingPawnEntry* kingPawnHash;
  PawnHashEntry* pawnHash;
  KingCoverEntry* kingCoverHash;
  PositionHashEntry* positionHash;

  PositionHashEntry& positionEntry(uint64_t hash) { return positionHash[hash & (PositionHashSize - 1)]; }

 private:
  // The blocks behind the aligned tables, for freeing.
  unsigned char* kingPawnBlock;
  unsigned char* pawnBlock;
  unsigned char* kingCoverBlock;
  unsigned char* positionBlock;
};
