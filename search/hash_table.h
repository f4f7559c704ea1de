// The transposition table: one process-wide table shared by every search
// thread, guarded by hash_lock.  Two entries to a 32-byte bucket; slot 0 takes
// every store to its home bucket, slot 1 keeps the deeper results of the
// current search.  A probe or store looks at the home bucket and the next two.
#pragma once

#include <cstdint>
#include <utility>

#include "board/relaxed.h"
#include "board/score.h"
#include "board/types.h"
#include "platform/spin_lock.h"
#include "search/fast_modulo.h"

class Board;
struct Statistics;

enum BoundType : int { NoBound = 0, ExactBound = 2, UpperBound = 3, LowerBound = 4 };

// The depth that marks a tablebase result.
inline constexpr int TablebaseDepth = 768;

struct HashEntry {
  int16_t score = 0;
  uint16_t depthBits = 0;   // low 10 bits: depth in twelfths of a ply
  uint8_t flags = 0;        // bits 0-2 bound, 3-4 age, 5 PV node, 6 in check, 7 only reply
  int8_t from = InvalidSquare;
  int8_t to = 0;
  int8_t promotion = NoPiece;
  uint64_t key = 0;

  static constexpr int PVFlag = 0x20;
  static constexpr int InCheckFlag = 0x40;
  static constexpr int OnlyReplyFlag = 0x80;

  HashEntry() = default;
  // The value part: what a probe hands back.
  HashEntry(int score, int depth, int flags, const Move& move);
  // A complete entry as the search stores it.
  HashEntry(uint64_t key, int depth, int age, BoundType bound, bool inCheck, int score,
            bool pvNode, const Move& move);

  uint64_t hashCode() const { return key; }
  int depth() const { return depthBits & 0x3ff; }
  int age() const { return (flags >> 3) & 3; }
  BoundType bound() const { return BoundType(flags & 7); }
  bool hasMove() const { return from != InvalidSquare; }
  void setScore(int s) { score = int16_t(s); }
  void copyMoveFrom(const HashEntry& other);
  // The stored move rebuilt on the board, with the only-reply flag; NullMove
  // when the entry has none or when it does not fit the position (a key
  // collision), so that nothing unplayable reaches the board.
  Move bestMove(Board& board) const;
};
static_assert(sizeof(HashEntry) == 16, "two entries must fill a 32-byte bucket");

struct HashBucket {
  HashEntry slot[2];
};
static_assert(sizeof(HashBucket) == 32);

enum class HashProbe : int { Miss, NoCutoff, Exact, Upper, Lower };

struct HashProbeResult {
  HashProbe kind = HashProbe::Miss;
  HashEntry entry;            // the value part (score node-relative for exact mates: adjusted)
  bool learned = false;       // came from the position-learning file
};

// The bound and the score a node stores on leaving, from the window it was
// entered with: exact mate scores become relative to the node.
BoundType node_result_bound(int alpha0, int beta, int best, int ply, bool prunedAny, int& score);

// Whether a table entry may end a node: never at a verification node, at a PV
// node only when the entry was stored at one, and with a tablebase probe due
// only when the entry is a tablebase result.
inline bool hash_cutoff_allowed(const HashEntry& e, bool verification, bool pvNode,
                                bool tablebaseDue) {
  if (verification) return false;
  if (pvNode && !(e.flags & HashEntry::PVFlag)) return false;
  if (tablebaseDue && e.depth() != TablebaseDepth) return false;
  return true;
}

extern HashBucket* hash_table;
extern uint64_t hash_table_size;   // buckets; 0 while no table exists
// The remainder by hash_table_size, set with it (0 for every key while no
// table exists).
extern FastModulo hash_bucket_modulo;

// The bucket a key lives in, and the one after it (the table wraps).
inline uint64_t home_bucket(uint64_t key) { return hash_bucket_modulo.of(uint32_t(key)); }
inline uint64_t next_bucket(uint64_t b) { return b + 1 == hash_table_size ? 0 : b + 1; }

// The table's lock, striped by bucket range so that threads working in
// different parts of the table never wait for each other: no probe or store
// sees a half-written entry.  An operation touches three consecutive buckets,
// which lie in at most two stripes; these are taken in index order, and the
// position-learning lock only inside them.  A stripe is held for a few dozen
// nanoseconds, so it is a spin lock.
class HashLock {
 public:
  static constexpr uint64_t BucketsPerStripe = 64;
  static constexpr int Stripes = 1024;

 private:
  struct alignas(64) Stripe {
    SpinLock lock;
    Relaxed<uint64_t> contended;  // acquisitions that found the stripe taken

    void take() {
      if (lock.try_lock()) return;
      contended.fetch_add(1);
      lock.lock();
    }
  };
  static int stripeOf(uint64_t bucket) { return int(bucket / BucketsPerStripe % Stripes); }

 public:
  // Holds the stripes of the buckets a probe or store of key touches.
  // Without a table every key has bucket 0, in stripe 0.
  class Guard {
   public:
    Guard(HashLock& lock, uint64_t key) : home_(home_bucket(key)) {
      int low = stripeOf(home_), high = stripeOf(next_bucket(next_bucket(home_)));
      if (high < low) std::swap(low, high);
      first = &lock.stripes[low];
      second = high != low ? &lock.stripes[high] : nullptr;
      first->take();
      if (second) second->take();
    }
    ~Guard() {
      if (second) second->lock.unlock();
      first->lock.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // The key's home bucket, found once for the lock and the operation.
    uint64_t home() const { return home_; }

   private:
    uint64_t home_;
    Stripe* first;
    Stripe* second;  // null when both ends of the buckets share one stripe
  };

  // Starts loading, for writing, the stripe that guards a bucket.
  void prefetchStripe(uint64_t bucket) const { __builtin_prefetch(&stripes[stripeOf(bucket)], 1); }

  // For the bench: acquisitions that had to wait, over all stripes.
  uint64_t contention() const;
  void clearContention();

 private:
  Stripe stripes[Stripes];
};
extern HashLock hash_lock;

// Sizing: size in units of 1000 bytes -> entries -> buckets (an even count).
constexpr uint64_t hash_entries_for_size(int64_t size) {
  return size <= 0 ? 0 : uint64_t(size) * 1000 / sizeof(HashEntry);
}
constexpr uint64_t hash_buckets_for_entries(uint64_t entries) {
  uint64_t buckets = entries / 2;
  return buckets + (buckets & 1);
}

// Allocates when no table exists; otherwise leaves the existing one in use.
// A failed allocation warns once on standard error and leaves hashing off.
void allocate_hash_table(uint64_t entries);
void release_hash_table();
void clear_hash_table();
bool hash_table_allocated();

// The per-mille fill figure of a search; 0 without a table.
uint64_t hash_fill_per_mille(uint64_t slotsFilled);

// Starts loading the buckets a probe of key reads, and their lock, ahead of
// the probe.
inline void prefetch_hash_buckets(uint64_t key) {
  if (hash_table_size == 0) return;
  const uint64_t home = home_bucket(key);
  __builtin_prefetch(&hash_table[home]);
  __builtin_prefetch(&hash_table[next_bucket(next_bucket(home))]);
  hash_lock.prefetchStripe(home);
}

HashProbeResult probe_hash_table(uint64_t key, int nodeDepth, int alpha, int beta, int ply,
                                 Statistics* stats);
// held guards the entry's key.
void store_hash_entry(const HashLock::Guard& held, const HashEntry& entry, Statistics* stats);
