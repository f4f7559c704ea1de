/*
 * Keeps search results in a shared table and finds them again by key, with striped locks around
 * each access. A probe takes its own guard, tries the table and then the position-learning file,
 * and judges a copy of the entry against the caller's window. A store relies on a guard the caller
 * already holds. A table size of 0 means hashing is off, and probes and stores then return at
 * once. Allocating, clearing and releasing take no stripe, so no search may be using the table
 * meanwhile.
 */
#include "search/hash_table.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "book/position_learning.h"
#include "config/options.h"
#include "platform/large_block.h"
#include "search/statistics.h"

HashBucket* hash_table = nullptr;
uint64_t hash_table_size = 0;
FastModulo hash_bucket_modulo;
HashLock hash_lock;

namespace {

bool allocated = false;
int reference_count = 0;

// Bucket 130 belongs to stripe 2; the stripes repeat after 65536 buckets, so bucket 65536 is back
// at stripe 0.
inline int stripe_of(uint64_t bucket) { return int(bucket / HashLock::BucketsPerStripe % HashLock::Stripes); }

}  // namespace

// Only the stripes of the first and third bucket are looked up. Home bucket 62 needs stripes 0 and
// 1. Without a table, stripe 0 is taken all the same, so the destructor always has a lock to
// release.
HashLock::Guard::Guard(HashLock& lock, uint64_t key) : home_(home_bucket(key)), second(nullptr) {
  int low = 0, high = 0;
  if (hash_table_size != 0) {
    low = stripe_of(home_);
    high = stripe_of(next_bucket(next_bucket(home_)));
    // A range that wraps gives the higher stripe first: in a table of 1024 buckets, home 1023
    // yields stripes 15 and 0. Swapping keeps one order for all threads, without which two guards
    // could deadlock.
    if (high < low) std::swap(low, high);
  }
  first = &lock.stripes[low].mutex;
  // Trying first shows whether the stripe was taken, which a plain lock would not reveal.
  if (!first->try_lock()) {
    lock.stripes[low].contended.fetch_add(1);
    first->lock();
  }
  // A std::mutex must not be locked twice by one thread, so a shared stripe is taken once.
  if (high != low) {
    second = &lock.stripes[high].mutex;
    if (!second->try_lock()) {
      lock.stripes[high].contended.fetch_add(1);
      second->lock();
    }
  }
}

uint64_t HashLock::contention() const {
  uint64_t n = 0;
  for (const Stripe& s : stripes) n += s.contended.load();
  return n;
}

void HashLock::clearContention() {
  for (Stripe& s : stripes) s.contended = 0;
}

HashLock::Guard::~Guard() {
  if (second) second->unlock();
  first->unlock();
}

HashEntry::HashEntry(int s, int depth, int f, const Move& move)
    : score(int16_t(s)), depthBits(uint16_t(depth)), flags(uint8_t(f)) {
  // Without a move, from keeps its default InvalidSquare, which is what hasMove tests.
  if (!move.isNull()) {
    from = int8_t(move.start());
    to = int8_t(move.dest());
    promotion = int8_t(move.promoteTo());
  }
}

// The age must lie in 0 to 3, since 4 << 3 would set PVFlag. A lower bound of age 2 at a PV node
// packs to 4 + 16 + 32 = 52.
HashEntry::HashEntry(uint64_t k, int depth, int age, BoundType bound, bool inCheck, int s,
                     bool pvNode, const Move& move)
    : HashEntry(s, depth,
                bound | age << 3 | (pvNode ? PVFlag : 0) | (inCheck ? InCheckFlag : 0) |
                    ((move.flags() & MoveOnlyReply) ? OnlyReplyFlag : 0),
                move) {
  key = k;
}

void HashEntry::copyMoveFrom(const HashEntry& other) {
  if (!other.hasMove()) return;
  from = other.from;
  to = other.to;
  promotion = other.promotion;
}

BoundType node_result_bound(int alpha0, int beta, int best, int ply, bool prunedAny, int& score) {
  score = best;
  if (best <= alpha0) return UpperBound;
  if (best >= beta) return LowerBound;
  if (best > HashMateThreshold) score = best + ply;
  else if (best < -HashMateThreshold) score = best - ply;
  // The mate adjustment can carry the score out of the window, so it is tested again: best 9990 at
  // ply 5 with beta 9993 becomes 9995, a lower bound.
  if (score <= alpha0) return UpperBound;
  if (score >= beta) return LowerBound;
  // A pruned move might have been better, so the score proves nothing; NoBound keeps the entry
  // useful for its move but gives no cut-off.
  return prunedAny ? NoBound : ExactBound;
}

void allocate_hash_table(uint64_t entries) {
  if (allocated) return;
  // The even count matters to the guard: with 129 buckets, home 127 would touch buckets 127, 128
  // and 0 in three different stripes, and the middle one would go unlocked.
  uint64_t buckets = hash_buckets_for_entries(entries);
  if (buckets == 0) return;
  // The byte count is 64-bit throughout: a large Hash setting must fail
  // cleanly rather than wrap to a small table.
  uint64_t bytes = buckets * sizeof(HashBucket);
  // Dividing back exposes a wrapped product: 2^59 buckets of 32 bytes give 0, and 0 / 32 is below
  // the count.
  if (bytes / sizeof(HashBucket) < buckets || bytes > SIZE_MAX) {
    std::fprintf(stderr, "warning: hash table of %llu buckets is too large, hashing is off\n",
                 (unsigned long long)buckets);
    return;
  }
  void* block = allocate_large_block(size_t(bytes));
  if (!block) {
    std::fprintf(stderr, "warning: cannot allocate a hash table of %llu bytes, hashing is off\n",
                 (unsigned long long)bytes);
    return;
  }
  // Pointer and size must be set before clear_hash_table, which reads both.
  hash_table = static_cast<HashBucket*>(block);
  hash_table_size = buckets;
  hash_bucket_modulo = FastModulo(buckets);
  clear_hash_table();
  ++reference_count;
  allocated = true;
}

void release_hash_table() {
  if (!allocated) return;
  if (--reference_count > 0) return;
  free_large_block(hash_table);
  hash_table = nullptr;
  hash_table_size = 0;
  hash_bucket_modulo = FastModulo();
  allocated = false;
}

bool hash_table_allocated() { return allocated; }

void clear_hash_table() {
  if (!hash_table) return;
  std::memset(static_cast<void*>(hash_table), 0, hash_table_size * sizeof(HashBucket));
}

// Stores count a filled slot only for slot 1, one per bucket, so the bucket count is the whole:
// 500 filled of 2000 gives 250.
uint64_t hash_fill_per_mille(uint64_t slotsFilled) {
  return hash_table_size ? slotsFilled * 1000 / hash_table_size : 0;
}

namespace {

// Turns the entry found into a probe result for this window and ply.
HashProbe classify(HashEntry& e, int alpha, int beta, int ply) {
  switch (e.bound()) {
    case ExactBound:
      // Exact mate scores are stored relative to their node, so the ply is put back: 9995 read at
      // ply 3 becomes 9992.
      if (e.score >= HashMateThreshold) e.setScore(e.score - ply);
      else if (e.score <= -HashMateThreshold) e.setScore(e.score + ply);
      return HashProbe::Exact;
    case LowerBound:
      return e.score >= beta ? HashProbe::Lower : HashProbe::NoCutoff;
    case UpperBound:
      return e.score <= alpha ? HashProbe::Upper : HashProbe::NoCutoff;
    default:
      return HashProbe::NoCutoff;
  }
}

// The learned record of a key, when the file holds one (lock order: hash_lock, then this).
bool probe_learning_file(uint64_t key, HashEntry& out) {
  if (!position_learning_file || !options.learning.position_learning) return false;
  std::lock_guard<std::mutex> guard(position_learning_lock);
  LearnedPosition r;
  // Different keys can share a record slot, so the full key is compared.
  if (!position_learning_file->readRecord(learned_position_slot(key), r) || r.key != key)
    return false;
  out.score = r.score;
  out.depthBits = r.depth;
  out.flags = r.flags;
  out.from = r.from;
  out.to = r.to;
  out.promotion = r.promotion;
  out.key = r.key;
  return true;
}

}  // namespace

HashProbeResult probe_hash_table(uint64_t key, int nodeDepth, int alpha, int beta, int ply,
                                 Statistics* stats) {
  HashProbeResult result;
  {
    HashLock::Guard guard(hash_lock, key);
    if (hash_table_size == 0) return result;
    uint64_t b = guard.home();
    bool found = false, deepEnough = false;
    const HashEntry& first = hash_table[b].slot[0];
    if (first.key == key) {
      result.entry = first;
      found = true;
      deepEnough = first.depth() >= nodeDepth;
    }
    // A match in slot 0 that is too shallow is kept for its move while slot 1 is searched for a
    // deeper result.
    if (!deepEnough) {
      for (int i = 0; i < 3; ++i, b = next_bucket(b)) {
        const HashEntry& e = hash_table[b].slot[1];
        if (e.key != key) continue;
        result.entry = e;
        found = true;
        deepEnough = e.depth() >= nodeDepth;
        break;
      }
    }
    if (found) {
      result.kind = deepEnough ? classify(result.entry, alpha, beta, ply) : HashProbe::NoCutoff;
    } else if (probe_learning_file(key, result.entry)) {
      // A learned record is trusted whatever its depth.
      result.learned = true;
      result.kind = classify(result.entry, alpha, beta, ply);
    }
  }
  if (stats) {
    ++stats->hashProbes;
    if (result.kind != HashProbe::Miss) ++stats->hashHits;
  }
  return result;
}

// The home bucket comes from the guard, not from the entry, so a guard for another key would put
// the entry where no probe looks for it.
void store_hash_entry(const HashLock::Guard& held, const HashEntry& entry, Statistics* stats) {
  if (hash_table_size == 0) return;
  uint64_t b = held.home();
  hash_table[b].slot[0] = entry;

  int shallowest = 10000;
  HashEntry* candidate = nullptr;
  for (int i = 0; i < 3; ++i, b = next_bucket(b)) {
    HashEntry& e = hash_table[b].slot[1];
    // An empty slot or one from another search is taken at once, whatever its depth.
    if (e.key == 0 || e.age() != entry.age()) {
      e = entry;
      if (stats) { ++stats->hashInserts; ++stats->hashFull; }
      return;
    }
    if (e.key == entry.key) {
      // When the new result is shallower, the deeper entry keeps its score and takes over only the
      // newer move.
      e.copyMoveFrom(entry);
      if (entry.depth() >= e.depth()) {
        e = entry;
        if (stats) ++stats->hashReplaced;
        return;
      }
    } else if (e.depth() < shallowest) {
      // The shallowest slot gives way, if it is no deeper than the new entry. With depths 60, 36
      // and 48, a depth of 40 replaces the 36; a depth of 30 replaces none and remains in slot 0
      // alone.
      shallowest = e.depth();
      if (entry.depth() >= e.depth()) candidate = &e;
    }
  }
  if (candidate) {
    *candidate = entry;
    if (stats) ++stats->hashReplaced;
  } else if (stats) {
    ++stats->hashFailed;
  }
}
