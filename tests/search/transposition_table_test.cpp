// The transposition table on a table of four buckets, small enough that
// neighbouring keys collide and the probe window wraps around.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "board/board.h"
#include "board/hash_codes.h"
#include "board/move_builder.h"
#include "book/position_learning.h"
#include "config/options.h"
#include "search/hash_table.h"
#include "search/search_controller.h"
#include "search/statistics.h"

namespace {

constexpr uint64_t Buckets = 4;

// A key whose home bucket is b; tag tells keys of one bucket apart.
uint64_t key_in(uint64_t b, uint64_t tag) { return (tag << 32) | (b + Buckets * tag); }

Move move_from(int from, int to) { return Move(uint32_t(from) | uint32_t(to) << 8 | 0x07010000u, 0); }

class transposition_table : public ::testing::Test {
 protected:
  void SetUp() override {
    release_hash_table();
    allocate_hash_table(Buckets * 2);
    ASSERT_EQ(hash_table_size, Buckets);
  }
  void TearDown() override { release_hash_table(); }

  void store(uint64_t key, int depth, int age, BoundType bound, int score, bool pv = true,
             Move m = move_from(52, 36)) {
    HashLock::Guard g(hash_lock, key);
    store_hash_entry(g, HashEntry(key, depth, age, bound, false, score, pv, m), &stats);
  }
  HashProbeResult probe(uint64_t key, int depth, int alpha = -100, int beta = 100, int ply = 0) {
    return probe_hash_table(key, depth, alpha, beta, ply, &stats);
  }

  Statistics stats;
};

TEST_F(transposition_table, FreshTableMissesAndCountsTheProbe) {
  for (uint64_t b = 0; b < Buckets; ++b) EXPECT_EQ(probe(key_in(b, 1), 0).kind, HashProbe::Miss);
  EXPECT_EQ(stats.hashProbes, Buckets);
  EXPECT_EQ(stats.hashHits, 0u);
}

TEST_F(transposition_table, DepthGatesTheCutoffButNotTheMove) {
  uint64_t k = key_in(1, 3);
  store(k, 24, 0, ExactBound, 40);
  EXPECT_EQ(probe(k, 24).kind, HashProbe::Exact);
  EXPECT_EQ(probe(k, 12).kind, HashProbe::Exact);
  HashProbeResult deeper = probe(k, 36);
  EXPECT_EQ(deeper.kind, HashProbe::NoCutoff);
  EXPECT_EQ(deeper.entry.from, 52);
  EXPECT_EQ(deeper.entry.to, 36);
  EXPECT_EQ(stats.hashHits, 3u);
}

TEST_F(transposition_table, RepetitionKeyIsAnotherPosition) {
  uint64_t k = 0x123456789abcdef0ull;
  store(k, 12, 0, ExactBound, 5);
  EXPECT_EQ(probe(k ^ rep_codes[1], 0).kind, HashProbe::Miss);
  EXPECT_EQ(probe(k, 0).kind, HashProbe::Exact);
}

TEST_F(transposition_table, MateScoresAreStoredRelativeToTheNode) {
  // A mate at ply 9 from the root (9991), found at ply 5 and read at ply 7.
  int score;
  ASSERT_EQ(node_result_bound(-100, 10000, 9991, 5, false, score), ExactBound);
  EXPECT_EQ(score, 9996);
  uint64_t k = key_in(2, 1);
  store(k, 12, 0, ExactBound, score);
  HashProbeResult r = probe(k, 12, -10000, 10000, 7);
  EXPECT_EQ(r.kind, HashProbe::Exact);
  EXPECT_EQ(r.entry.score, 9989);

  ASSERT_EQ(node_result_bound(-10000, 100, -9991, 5, false, score), ExactBound);
  EXPECT_EQ(score, -9996);
}

TEST_F(transposition_table, NodeResultBounds) {
  struct Case { int alpha0, beta, best, ply; bool pruned; BoundType bound; int score; };
  const Case cases[] = {
      {10, 20, 10, 3, false, UpperBound, 10},        // fail low keeps the score as found
      {10, 20, 25, 3, false, LowerBound, 25},
      {10, 20, 15, 3, false, ExactBound, 15},
      {10, 20, 15, 3, true, NoBound, 15},            // a pruned node stores its move only
      {9990, 9999, 9995, 6, false, LowerBound, 10001}, // made relative, then past beta
      {-9999, -9990, -9995, 6, false, UpperBound, -10001},
  };
  for (const Case& c : cases) {
    int score;
    EXPECT_EQ(node_result_bound(c.alpha0, c.beta, c.best, c.ply, c.pruned, score), c.bound)
        << c.best;
    EXPECT_EQ(score, c.score) << c.best;
  }
}

TEST_F(transposition_table, BoundOutsideTheWindowGivesOnlyTheMove) {
  uint64_t lower = key_in(0, 1), upper = key_in(1, 1);
  store(lower, 12, 0, LowerBound, 50);
  store(upper, 12, 0, UpperBound, -50);
  EXPECT_EQ(probe(lower, 12, 0, 40).kind, HashProbe::Lower);
  EXPECT_EQ(probe(upper, 12, -40, 0).kind, HashProbe::Upper);
  HashProbeResult a = probe(lower, 12, 0, 60), b = probe(upper, 12, -60, 0);
  EXPECT_EQ(a.kind, HashProbe::NoCutoff);
  EXPECT_EQ(b.kind, HashProbe::NoCutoff);
  EXPECT_TRUE(a.entry.hasMove());
  EXPECT_TRUE(b.entry.hasMove());
}

TEST_F(transposition_table, CutoffGates) {
  HashEntry zeroWindow(1, 12, 0, ExactBound, false, 0, false, NullMove);
  HashEntry pvEntry(1, 12, 0, ExactBound, false, 0, true, NullMove);
  HashEntry tbEntry(1, TablebaseDepth, 0, ExactBound, false, 0, true, NullMove);
  EXPECT_TRUE(hash_cutoff_allowed(zeroWindow, false, false, false));
  EXPECT_FALSE(hash_cutoff_allowed(zeroWindow, false, true, false));
  EXPECT_TRUE(hash_cutoff_allowed(pvEntry, false, true, false));
  EXPECT_FALSE(hash_cutoff_allowed(pvEntry, true, false, false));
  EXPECT_FALSE(hash_cutoff_allowed(pvEntry, false, false, true));
  EXPECT_TRUE(hash_cutoff_allowed(tbEntry, false, true, true));
}

TEST_F(transposition_table, EntryPacksItsFlags) {
  Move only = move_from(4, 12);
  only.addFlags(MoveOnlyReply);
  HashEntry e(7, 0x3ff, 2, LowerBound, true, -3, true, only);
  EXPECT_EQ(e.flags, LowerBound | 2 << 3 | 0x20 | 0x40 | 0x80);
  EXPECT_EQ(e.age(), 2);
  EXPECT_EQ(e.depth(), 0x3ff);
  HashEntry none(7, 12, 0, ExactBound, false, 0, false, NullMove);
  EXPECT_FALSE(none.hasMove());
  EXPECT_EQ(none.flags, ExactBound);
}

TEST_F(transposition_table, FullDeeperBucketsRejectAStoreButSlotZeroTakesIt) {
  // Slot 1 of buckets 1, 2 and 3 hold deeper entries of this search.
  for (uint64_t b = 1; b <= 3; ++b) store(key_in(b, 5), 60, 1, ExactBound, 0);
  ASSERT_EQ(stats.hashInserts, 3u);
  uint64_t k = key_in(1, 9);
  store(k, 24, 1, ExactBound, 7);
  EXPECT_EQ(stats.hashFailed, 1u);
  EXPECT_EQ(hash_table[1].slot[0].key, k);
  for (uint64_t b = 1; b <= 3; ++b) EXPECT_EQ(hash_table[b].slot[1].key, key_in(b, 5));
  // Slot 0 is only consulted at its own depth.
  EXPECT_EQ(probe(k, 24).kind, HashProbe::Exact);
  EXPECT_EQ(probe(k, 36).kind, HashProbe::NoCutoff);
}

TEST_F(transposition_table, ShallowestSameAgeSlotGivesWay) {
  store(key_in(1, 5), 60, 1, ExactBound, 0);
  store(key_in(2, 5), 30, 1, ExactBound, 0);
  store(key_in(3, 5), 40, 1, ExactBound, 0);
  store(key_in(1, 9), 36, 1, ExactBound, 0);
  EXPECT_EQ(stats.hashReplaced, 1u);
  EXPECT_EQ(hash_table[2].slot[1].key, key_in(1, 9));
}

TEST_F(transposition_table, OlderAgeSlotIsOverwrittenAtOnce) {
  store(key_in(2, 5), 200, 0, ExactBound, 0);
  store(key_in(2, 6), 12, 1, ExactBound, 0);
  EXPECT_EQ(hash_table[2].slot[1].key, key_in(2, 6));
  EXPECT_EQ(stats.hashInserts, 2u);
  EXPECT_EQ(stats.hashFull, 2u);
}

TEST_F(transposition_table, SameKeyDeeperEntryKeepsItsDataAndLearnsTheMove) {
  uint64_t k = key_in(0, 2);
  store(k, 60, 0, ExactBound, 11, true, move_from(1, 2));
  store(k, 12, 0, LowerBound, 99, true, move_from(3, 4));
  const HashEntry& e = hash_table[0].slot[1];
  EXPECT_EQ(e.depth(), 60);
  EXPECT_EQ(e.score, 11);
  EXPECT_EQ(e.from, 3);
  EXPECT_EQ(e.to, 4);
}

TEST_F(transposition_table, LastBucketWrapsToBucketZero) {
  store(key_in(3, 5), 60, 0, ExactBound, 0);
  uint64_t k = key_in(3, 6);
  store(k, 12, 0, ExactBound, 21);
  EXPECT_EQ(hash_table[0].slot[1].key, k);
  // Overwrite slot 0 of the home bucket so that only the wrapped slot holds it.
  store(key_in(3, 7), 12, 0, ExactBound, 0);
  HashProbeResult r = probe(k, 12);
  EXPECT_EQ(r.kind, HashProbe::Exact);
  EXPECT_EQ(r.entry.score, 21);
}

TEST_F(transposition_table, ClearEmptiesEveryBucket) {
  store(key_in(1, 1), 12, 0, ExactBound, 0);
  clear_hash_table();
  EXPECT_EQ(probe(key_in(1, 1), 0).kind, HashProbe::Miss);
}

// A learning file held in memory.
class LearningFileInMemory : public PositionLearningFile {
 public:
  LearningFileInMemory() : bytes(LearnedPositionOffset + LearnedPositionSlots * LearnedPositionBytes) {
    bytes[0] = 10;
    view_ = bytes.data();
  }
  void put(uint64_t key, int16_t score, uint16_t depth, uint8_t flags, int from, int to) {
    unsigned char* r = bytes.data() + LearnedPositionOffset + learned_position_slot(key) * LearnedPositionBytes;
    for (int i = 0; i < 8; ++i) r[i] = uint8_t(key >> (8 * i));
    r[8] = uint8_t(score), r[9] = uint8_t(uint16_t(score) >> 8);
    r[10] = uint8_t(depth), r[11] = uint8_t(depth >> 8);
    r[12] = flags, r[13] = uint8_t(from), r[14] = uint8_t(to), r[15] = 7;
  }
  std::vector<unsigned char> bytes;
};

TEST_F(transposition_table, LearnedRecordAnswersAMissWhateverItsDepth) {
  LearningFileInMemory file;
  const uint64_t key = 0xfedcba9876543210ull;
  file.put(key, -300, 24, ExactBound | 0x20, 52, 36);
  position_learning_file = &file;
  HashProbeResult r = probe(key, 600, -100, 100);
  EXPECT_EQ(r.kind, HashProbe::Exact);
  EXPECT_TRUE(r.learned);
  EXPECT_EQ(r.entry.score, -300);
  EXPECT_EQ(r.entry.from, 52);
  EXPECT_EQ(r.entry.to, 36);
  EXPECT_EQ(probe(key ^ 1, 0).kind, HashProbe::Miss);  // same slot, another key
  options.learning.position_learning = 0;
  EXPECT_EQ(probe(key, 0).kind, HashProbe::Miss);
  options.learning.position_learning = 1;
  // A table entry of the key, even a shallow one, keeps the file out.
  store(key, 12, 0, LowerBound, 50);
  r = probe(key, 600, -100, 100);
  EXPECT_EQ(r.kind, HashProbe::NoCutoff);
  EXPECT_FALSE(r.learned);
  position_learning_file = nullptr;
}

TEST_F(transposition_table, LearnedRecordGivesItsDepthFlagsAndMoveOnTheBoard) {
  LearningFileInMemory file;
  Board board;
  const uint64_t key = board.hashCodeWithReps(0);
  const Move e2e4 = create_move(board, square_from_text("e2"), square_from_text("e4"));
  struct Case { const char* from; bool hasMove; };
  for (const Case& c : {Case{"e2", true}, Case{"e5", false}}) {
    file.put(key, 40, 96, ExactBound | HashEntry::PVFlag, square_from_text(c.from), square_from_text("e4"));
    position_learning_file = &file;
    HashProbeResult r = probe(key, 600, -100, 100);
    position_learning_file = nullptr;
    ASSERT_TRUE(r.learned) << c.from;
    EXPECT_EQ(r.entry.depth(), 96);
    EXPECT_EQ(r.entry.flags, 0x22);
    EXPECT_EQ(r.entry.bestMove(board), c.hasMove ? e2e4 : NullMove) << c.from;
  }
}

TEST(transposition_table_sizing, EntriesAndBuckets) {
  struct Case { int64_t size; uint64_t entries, buckets; };
  const Case cases[] = {
      {1, 62, 32}, {8000, 500000, 250000}, {4096000, 256000000, 128000000},
      {0, 0, 0}, {-5, 0, 0}, {3, 187, 94},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hash_entries_for_size(c.size), c.entries) << c.size;
    EXPECT_EQ(hash_buckets_for_entries(hash_entries_for_size(c.size)), c.buckets) << c.size;
  }
}

// The home bucket's remainder against the division, on the dividends where a
// rounding fault would show first (around multiples of the divisor and at the
// top of the 32-bit range) and on a spread of others.  2^32 - 1, 6700417 and 3
// divide 2^64 - 1, which makes the rounding error of their multiplier the
// largest possible; 31250000 is the bucket count of the largest Hash setting.
TEST(transposition_table_sizing, RemainderWithoutDivisionIsExact) {
  const uint64_t divisors[] = {1, 2, 3, 4, 32, 94, 250000, 31250000, 6700417,
                               (1ull << 31) - 1, 1ull << 31, (1ull << 31) + 1, (1ull << 32) - 1,
                               1ull << 32, (1ull << 32) + 1, 1ull << 40};
  for (uint64_t d : divisors) {
    const FastModulo m(d);
    std::vector<uint64_t> ns = {0, 1, 2, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};
    const uint64_t top = 0xffffffffull / d;  // the last multiple's factor
    for (uint64_t k : {uint64_t(1), uint64_t(2), top - 1, top})
      if (k >= 1 && k <= top)
        for (uint64_t n = k * d - 1; n <= k * d + 1; ++n) ns.push_back(n);
    for (uint64_t x = 0x9e3779b97f4a7c15ull, i = 0; i < 20000; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      ns.push_back(x);
    }
    for (uint64_t n : ns) {
      const uint32_t n32 = uint32_t(n);
      ASSERT_EQ(m.of(n32), n32 % d) << n32 << " mod " << d;
    }
  }
  EXPECT_EQ(FastModulo().of(12345), 0u);  // no table: every key in bucket 0
}

// A table of two lock stripes (128 buckets), whose last bucket's window
// wraps into stripe 0.
class transposition_table_lock : public ::testing::Test {
 protected:
  static constexpr uint64_t Buckets = 2 * HashLock::BucketsPerStripe;
  void SetUp() override {
    release_hash_table();
    allocate_hash_table(Buckets * 2);
    ASSERT_EQ(hash_table_size, Buckets);
    hash_lock.clearContention();
  }
  void TearDown() override { release_hash_table(); }
  static uint64_t keyIn(uint64_t bucket) { return (uint64_t(7) << 32) | bucket; }
};

// A guard held on one key keeps out a guard on a key sharing a stripe with it,
// and the waiter is counted: the window's second stripe, the wrapped window's
// first, and one stripe shared.
TEST_F(transposition_table_lock, AGuardWaitsForTheStripesItSharesAndCountsTheWait) {
  struct Case { uint64_t held, waiting; };
  for (const Case& c : {Case{63, 64}, Case{127, 5}, Case{10, 20}, Case{5, 126}}) {
    hash_lock.clearContention();
    std::atomic<bool> entered{false};
    std::thread waiter;
    {
      HashLock::Guard held(hash_lock, keyIn(c.held));
      waiter = std::thread([&] {
        HashLock::Guard g(hash_lock, keyIn(c.waiting));
        entered = true;
      });
      while (hash_lock.contention() == 0 && !entered) std::this_thread::yield();
      EXPECT_FALSE(entered) << c.held << " " << c.waiting;
    }
    waiter.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(hash_lock.contention(), 1u) << c.held << " " << c.waiting;
  }
  // Keys whose windows share no stripe do not wait.
  HashLock::Guard a(hash_lock, keyIn(10));
  std::thread([] { HashLock::Guard b(hash_lock, keyIn(70)); }).join();
  EXPECT_EQ(hash_lock.contention(), 1u);
}

// Every one of these windows holds stripe 0, so the count they guard loses
// nothing however the threads interleave.
TEST_F(transposition_table_lock, GuardsExcludeEachOther) {
  constexpr int Threads = 4, Rounds = 20000;
  const uint64_t buckets[] = {0, 30, 61, 63, 127};
  uint64_t count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < Rounds; ++i) {
        HashLock::Guard g(hash_lock, keyIn(buckets[(i + t) % 5]));
        count = count + 1;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(count, uint64_t(Threads) * Rounds);
}

TEST(transposition_table_sizing, AllocationIsReferenceCountedOnce) {
  allocate_hash_table(62);
  EXPECT_EQ(hash_table_size, 32u);
  allocate_hash_table(500000);  // a table exists: nothing changes
  EXPECT_EQ(hash_table_size, 32u);
  release_hash_table();
  EXPECT_FALSE(hash_table_allocated());
  EXPECT_EQ(hash_table_size, 0u);
  release_hash_table();  // nothing to release
  EXPECT_EQ(hash_fill_per_mille(10), 0u);
  Statistics s;
  EXPECT_EQ(probe_hash_table(1, 0, 0, 1, 0, &s).kind, HashProbe::Miss);
  {
    HashLock::Guard g(hash_lock, 1);
    store_hash_entry(g, HashEntry(1, 12, 0, ExactBound, false, 0, false, NullMove), &s);
  }
  EXPECT_EQ(s.hashFailed + s.hashInserts, 0u);
  allocate_hash_table(0);
  EXPECT_FALSE(hash_table_allocated());
}

TEST(transposition_table_sizing, ControllersFollowTheSizeSettingAndShareOneTable) {
  release_hash_table();
  const int saved = options.search.hash_table_size;
  options.search.hash_table_size = 1;
  SearchController a;
  EXPECT_EQ(a.hashing, 1);
  EXPECT_EQ(hash_table_size, 32u);
  HashBucket* table = hash_table;
  {
    SearchController b;  // finds the table allocated and uses it
    EXPECT_EQ(b.hashing, 1);
    EXPECT_EQ(hash_table, table);
  }
  EXPECT_EQ(hash_table, table);  // a controller's end leaves the table

  options.search.hash_table_size = 0;
  a.initHash();
  EXPECT_EQ(a.hashing, 0);
  EXPECT_FALSE(hash_table_allocated());
  EXPECT_EQ(a.hashSizeInUse, 1);
  a.initHash();
  EXPECT_EQ(a.hashing, 0);
  EXPECT_FALSE(hash_table_allocated());

  options.search.hash_table_size = 3;
  a.initHash();
  EXPECT_EQ(a.hashing, 1);
  EXPECT_EQ(hash_table_size, 94u);
  EXPECT_EQ(a.hashSizeInUse, 3);
  options.search.hash_table_size = saved;
}

}  // namespace
