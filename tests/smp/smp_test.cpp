// The parallel search: recruiting helpers at a node, refusing a fourth split,
// cut-offs at a shared node, the pool's resizing, and whole searches on many
// threads that must stay correct (mates, legal moves, termination).  Node
// counts on more than one thread vary from run to run and are never compared.
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <thread>

#include "bench/perft_count.h"
#include "board/limits.h"
#include "board/move_generator.h"
#include "config/options.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "search/thread_pool.h"
#include "tests/support/search_harness.h"

// Allocations made while `counting` is set, by any thread.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Shares nodes from one ply above the leaves on, so that short searches split.
struct ShallowSplits {
  int saved[32];
  explicit ShallowSplits(int depth = DepthUnit) {
    for (int i = 0; i < 32; ++i) {
      saved[i] = min_split_depth[i];
      min_split_depth[i] = depth;
    }
  }
  ~ShallowSplits() {
    for (int i = 0; i < 32; ++i) min_split_depth[i] = saved[i];
  }
};

SearchController& controller_with(int threads) {
  SearchController& sc = test_controller();
  sc.setThreadCount(threads);
  return sc;
}

// Every helper is back in its idle loop.
void wait_until_all_idle(ThreadPool& pool) {
  for (;;) {
    bool idle = true;
    for (int i = 1; i < pool.threadCount(); ++i) idle = idle && pool.slot(i)->currentState() == Idle;
    if (idle) return;
    std::this_thread::yield();
  }
}

// A node at ply 1 with its first move searched, ready to be shared: the
// window, a fresh generator and the root search's counters.
struct PreparedNode {
  RootSearch& rs;
  Statistics stats;
  NodeInfo* n;
  Move_Generator gen;

  PreparedNode(SearchController& sc, const char* fen, int alpha, int beta)
      : rs(*sc.getRootSearch()), n(rs.frames + 1), gen(rs.board, &rs.tables, 1, NullMove) {
    Board b;
    EXPECT_TRUE(board_from_fen(fen, b));
    rs.board = b;
    rs.rootBoard = b;
    rs.stats = &stats;
    rs.setStop(0);
    rs.terminated = 0;
    rs.stopNow = 0;
    rs.iteration = 3;
    rs.nextSplitPoint = rs.splitPoints;
    rs.frames[0].currentMove = NullMove;
    rs.frames[0].extensionFlags = 0;
    rs.node = n;
    n->best = n->alpha = alpha;
    n->beta = beta;
    n->nextBound = alpha + 1;
    n->cutoffs = 0;
    n->movesSearched = 1;
    n->flags = 0;
    n->threats = 0;
    n->eval = -MateScore;
    n->pruned = 0;
    n->ply = 1;
    n->depth = 0;
    n->splitPoint = nullptr;
    n->helpers = 0;
    n->extensionFlags = 0;
    n->generator = &gen;
    gen = Move_Generator(rs.board, &rs.tables, 1, NullMove);
    EXPECT_FALSE(gen.nextMove(*n).isNull());  // the move searched before the split
  }

  // maybeSplit and the end of the node as the node search runs them.
  int split() {
    const int helpers = rs.maybeSplit(rs.board, n, 1, 0);
    if (n->helpers) rs.unsplit(n);
    n->generator = nullptr;
    return helpers;
  }
};

// White to move: the king on a1 has three moves; with two pawns six.
constexpr const char* ThreeMoves = "7k/8/8/8/8/8/8/K7 w - - 0 1";
constexpr const char* SixMoves = "7k/8/8/8/8/7P/4P3/K7 w - - 0 1";

TEST(smp, HelpersTakeAllButOneOfTheMovesLeftAndAllocateNothing) {
  struct Case {
    const char* fen;
    int threads, helpers, moves;
  } cases[] = {
      {ThreeMoves, 5, 1, 3},  // two moves left: one helper
      {SixMoves, 5, 4, 6},    // five left, four idle threads: four helpers
      {SixMoves, 3, 2, 6},    // five left, two idle threads: both
  };
  for (const Case& c : cases) {
    SearchController& sc = controller_with(c.threads);
    options.search.ncpus = c.threads;
    PreparedNode p(sc, c.fen, -MateScore, MateScore);
    allocations = 0;
    counting = true;
    const int helpers = p.split();
    counting = false;
    EXPECT_EQ(helpers, c.helpers) << c.fen;
    EXPECT_EQ(int(p.stats.splits), c.helpers);
    EXPECT_EQ(int(p.n->movesSearched), c.moves) << "every move merged once";
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(p.rs.nextSplitPoint, p.rs.splitPoints) << "the split point is freed";
    EXPECT_FALSE(p.n->bestMove.isNull());
    wait_until_all_idle(*sc.pool);
  }
}

TEST(smp, AFourthNestedSplitIsRefused) {
  SearchController& sc = controller_with(5);
  PreparedNode p(sc, SixMoves, -MateScore, MateScore);
  p.rs.nextSplitPoint = p.rs.splitPoints + Search::SplitPointCount;
  EXPECT_EQ(p.rs.maybeSplit(p.rs.board, p.n, 1, 0), 0);
  EXPECT_EQ(p.n->helpers, 0);
  for (int i = 1; i < sc.pool->threadCount(); ++i) EXPECT_EQ(sc.pool->slot(i)->currentState(), Idle);
  p.rs.nextSplitPoint = p.rs.splitPoints;
}

TEST(smp, ACutOffAtASharedNodeIsReturnedAfterAllHelpersCheckedIn) {
  SearchController& sc = controller_with(5);
  // Every move beats beta: the first result merged cuts the node off.
  PreparedNode p(sc, SixMoves, -MateScore, 1 - MateScore + 100);
  EXPECT_GT(p.split(), 0);
  EXPECT_GT(int(p.n->cutoffs), 0);
  EXPECT_GE(p.n->best, p.n->beta);
  EXPECT_FALSE(p.n->hasHelpers());
  EXPECT_EQ(p.rs.nextSplitPoint, p.rs.splitPoints);
  wait_until_all_idle(*sc.pool);
}

TEST(smp, OneThreadNeverSplitsAndStopOnlySetsTheFlag) {
  ShallowSplits shallow;
  controller_with(1);
  options.search.ncpus = 1;
  const SearchResult r =
      search_fixed_depth("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8", 6);
  EXPECT_EQ(uint64_t(r.stats.splits), 0u);
  RootSearch& rs = *test_controller().getRootSearch();
  rs.setStop(0);
  rs.stopAllThreads();
  EXPECT_TRUE(rs.stopped());
  EXPECT_EQ(rs.nextSplitPoint, rs.splitPoints);
}

// A wake-up without work given (a late check-in signal) leaves a helper in
// its idle loop; it searches only what a recruiter hands it afterwards.
TEST(smp, AWakeUpWithoutWorkIsIgnored) {
  SearchController& sc = controller_with(3);
  options.search.ncpus = 3;
  for (int i = 0; i < 1000; ++i) sc.pool->slot(1)->signal();
  wait_until_all_idle(*sc.pool);
  EXPECT_EQ(sc.pool->slot(1)->currentState(), Idle);
  PreparedNode p(sc, ThreeMoves, -MateScore, MateScore);
  EXPECT_EQ(p.split(), 1);
  EXPECT_EQ(int(p.n->movesSearched), 3);
  wait_until_all_idle(*sc.pool);
}

TEST(smp, ResizeJoinsRetiredThreadsAndKeepsToSixteen) {
  SearchController& sc = controller_with(1);
  ThreadPool& pool = *sc.pool;
  struct Step {
    int request, count;
  } steps[] = {{3, 3}, {1, 1}, {16, 16}, {17, 16}, {0, 16}, {8, 8}};
  for (const Step& s : steps) {
    sc.setThreadCount(s.request);
    EXPECT_EQ(pool.threadCount(), s.count) << s.request;
    EXPECT_EQ(options.search.ncpus, s.count);
    for (int i = 0; i < MaxThreads; ++i) EXPECT_EQ(pool.slot(i) != nullptr, i < s.count);
    wait_until_all_idle(pool);
  }
  EXPECT_EQ(pool.slot(0)->currentState(), Working) << "the main thread is never recruited";
}

// The mates of the one-thread tests, on eight threads sharing every node
// above the last ply, at the depth that just finds them and two plies deeper.
TEST(smp, MateDistancesAgreeOnOneAndEightThreads) {
  ShallowSplits shallow;
  const struct {
    const char* fen;
    int moves;
  } mates[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1},
      {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 1},
      {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2},
      {"1r4k1/r7/8/8/8/8/8/7K b - - 0 1", 2},
      {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", 2},
      {"4K3/7k/8/8/1N6/2R5/8/8 w - - 0 1", 3},
      {"8/3P4/1K6/8/8/8/3R4/k7 w - - 0 1", 3},
      {"7K/8/5r2/7k/8/5p2/8/8 b - - 0 1", 3},
  };
  for (const auto& m : mates) {
    for (int extra : {0, 2}) {
      const int plies = 2 * m.moves - 1 + extra;
      int scores[2];
      for (int i = 0; i < 2; ++i) {
        controller_with(i == 0 ? 1 : 8);
        options.search.ncpus = i == 0 ? 1 : 8;
        test_controller().clearHashTables();
        const SearchResult r = search_fixed_depth(m.fen, plies);
        scores[i] = r.score;
        Board b;
        ASSERT_TRUE(board_from_fen(m.fen, b));
        EXPECT_TRUE(line_is_legal(b, r.pv)) << m.fen;
      }
      EXPECT_EQ(scores[0], MateScore - (2 * m.moves - 1)) << m.fen << " at " << plies;
      EXPECT_EQ(scores[1], scores[0]) << m.fen << " at " << plies;
    }
  }
}

// Positions from random games, searched on eight threads: the move played
// must be legal in the position.
TEST(smp, EightThreadsPlayLegalMovesInManyPositions) {
  ShallowSplits shallow;
  controller_with(8);
  options.search.ncpus = 8;
  uint64_t seed = 0x9e3779b97f4a7c15ull;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return unsigned(seed >> 33);
  };
  int searched = 0;
  while (searched < 300) {
    Board b;
    ASSERT_TRUE(board_from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", b));
    const int plies = 4 + int(next() % 60);
    Move moves[MaxMoves];
    int count = legal_moves(b, false, moves);
    for (int i = 0; i < plies && count > 0; ++i) {
      b.doMove(moves[next() % unsigned(count)]);
      count = legal_moves(b, false, moves);
    }
    if (count == 0) continue;
    const SearchResult r = search_fixed_depth(b, 3);
    bool legal = false;
    for (int i = 0; i < count; ++i) legal = legal || moves[i] == r.bestMove;
    EXPECT_TRUE(legal) << coord(r.bestMove);
    EXPECT_TRUE(line_is_legal(b, r.pv));
    ++searched;
  }
}

// Threads without work take part in nodes that are shared already: an idle
// helper joins a node that still has moves to hand out, and a master whose
// split node has no moves left searches for its helpers while it waits.
// With nodes shared two plies above the leaves both happen, and the result
// stays right.
TEST(smp, IdleThreadsAndWaitingMastersTakePartInSharedNodes) {
  SearchController& sc = controller_with(4);
  ShallowSplits shallow(2 * DepthUnit);
  options.search.ncpus = 4;
  sc.clearHashTables();
  sc.splitProfile.clear();
  const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8";
  const SearchResult r = search_fixed_depth(fen, 7);
  Board b;
  ASSERT_TRUE(board_from_fen(fen, b));
  EXPECT_TRUE(line_is_legal(b, r.pv));
  EXPECT_GT(uint64_t(sc.splitProfile.lateJoins), 0u);
  EXPECT_GT(uint64_t(sc.splitProfile.masterJobs), 0u);
  wait_until_all_idle(*sc.pool);
  EXPECT_EQ(sc.pool->slot(0)->currentState(), Working);
}

// Deep enough for the normal split depths: helpers really join the search.
TEST(smp, EightThreadsShareTheWorkOfDeepSearches) {
  controller_with(8);
  options.search.ncpus = 8;
  const char* positions[] = {
      "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
  };
  uint64_t splits = 0, samples = 0, busy = 0;
  for (const char* fen : positions) {
    test_controller().clearHashTables();
    const SearchResult r = search_fixed_depth(fen, 10);
    Board b;
    ASSERT_TRUE(board_from_fen(fen, b));
    EXPECT_TRUE(line_is_legal(b, r.pv));
    splits += r.stats.splits;
    samples += r.stats.threadSamples;
    busy += r.stats.threadsBusy;
  }
  EXPECT_GT(splits, 0u);
  ASSERT_GT(samples, 0u);
  const double usage = double(busy) / double(samples);
  EXPECT_GE(usage, 2.5);
  std::printf("splits %llu, average thread usage %.2f\n", (unsigned long long)splits, usage);
}

}  // namespace
