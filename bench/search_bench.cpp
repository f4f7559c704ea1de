// tavrin_bench search [--depth D] [--threads N] <FEN file>: searches each
// position to a fixed depth and prints depth, score, nodes, time and the
// principal variation, then the totals and the speed.  On one thread the node
// counts are a signature of the search: a change that alters them must say
// so.  On more threads they vary from run to run.
//
// tavrin_bench scaling [--depth D] [--positions] [--max-threads N] <FEN file>:
// the same set at 1, 2, 4, 8 and 16 threads (up to N); nodes per second, time
// to the depth, CPU time, splits, thread usage and what the parallel search
// did: split offers taken and refused (and why), the time from an offer to a
// helper's first move, masters' waits, and lock use.  --positions adds the
// figures of each position.
#include "bench/search_bench.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "search/hash_table.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_controller.h"
#include "search/thread_pool.h"
#include "tests/support/search_harness.h"

namespace {

constexpr int ThreadCounts[] = {1, 2, 4, 8, 16};

// What the parallel search did during one search: its split offers, lock
// use and waits (search/split_profile.h).
struct SmpCounts {
  uint64_t offers = 0, taken = 0, helpers = 0, lateJoins = 0;
  uint64_t refusedStop = 0, refusedNoMoves = 0, refusedTablebase = 0, refusedNoIdle = 0;
  uint64_t refusedSplitPoints = 0, refusedLostRace = 0, refusedNotBelow = 0;
  uint64_t startNs = 0, masterWaits = 0, masterWaitNs = 0, masterJobs = 0, masterHelpNs = 0;
  LockCounts nodeLocks, poolLock;
  uint64_t stripeContention = 0;

  SmpCounts& operator+=(const SmpCounts& o) {
    offers += o.offers;
    taken += o.taken;
    helpers += o.helpers;
    lateJoins += o.lateJoins;
    refusedStop += o.refusedStop;
    refusedNoMoves += o.refusedNoMoves;
    refusedTablebase += o.refusedTablebase;
    refusedNoIdle += o.refusedNoIdle;
    refusedSplitPoints += o.refusedSplitPoints;
    refusedLostRace += o.refusedLostRace;
    refusedNotBelow += o.refusedNotBelow;
    startNs += o.startNs;
    masterWaits += o.masterWaits;
    masterWaitNs += o.masterWaitNs;
    masterJobs += o.masterJobs;
    masterHelpNs += o.masterHelpNs;
    nodeLocks += o.nodeLocks;
    poolLock += o.poolLock;
    stripeContention += o.stripeContention;
    return *this;
  }
};

struct Totals {
  uint64_t nodes = 0;
  uint64_t splits = 0;
  uint64_t samples = 0;
  uint64_t busy = 0;
  double seconds = 0;
  double cpuSeconds = 0;  // of the whole process: every search thread
  SmpCounts smp;

  void add(const Totals& o) {
    nodes += o.nodes;
    splits += o.splits;
    samples += o.samples;
    busy += o.busy;
    seconds += o.seconds;
    cpuSeconds += o.cpuSeconds;
    smp += o.smp;
  }
};

bool read_positions(const char* file, std::vector<Board>& boards) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tavrin_bench: cannot read '%s'\n", file);
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    Board b;
    if (!board_from_fen(line, b)) {
      std::fprintf(stderr, "tavrin_bench: refused FEN '%s'\n", line.c_str());
      return false;
    }
    boards.push_back(b);
  }
  return true;
}

void clear_smp_counts(SearchController& c) {
  c.splitProfile.clear();
  c.pool->clearLockCounts();
  for (int i = 0; i < c.pool->threadCount(); ++i)
    for (SplitPoint& sp : c.pool->slot(i)->work->splitPoints) sp.lock.clearCounts();
  hash_lock.clearContention();
}

SmpCounts smp_counts(const SearchController& c) {
  const SplitProfile& p = c.splitProfile;
  SmpCounts s;
  s.offers = p.offers;
  s.taken = p.taken;
  s.helpers = p.helpers;
  s.lateJoins = p.lateJoins;
  s.refusedStop = p.refusedStop;
  s.refusedNoMoves = p.refusedNoMoves;
  s.refusedTablebase = p.refusedTablebase;
  s.refusedNoIdle = p.refusedNoIdle;
  s.refusedSplitPoints = p.refusedSplitPoints;
  s.refusedLostRace = p.refusedLostRace;
  s.refusedNotBelow = p.refusedNotBelow;
  s.startNs = p.startNs;
  s.masterWaits = p.masterWaits;
  s.masterWaitNs = p.masterWaitNs;
  s.masterJobs = p.masterJobs;
  s.masterHelpNs = p.masterHelpNs;
  s.poolLock = c.pool->lockCounts();
  for (int i = 0; i < c.pool->threadCount(); ++i)
    for (const SplitPoint& sp : c.pool->slot(i)->work->splitPoints) s.nodeLocks += sp.lock.counts();
  s.stripeContention = hash_lock.contention();
  return s;
}

// One search of each position; with fresh tables each starts from an empty
// table and from the move-order tables of a new engine, so that every run of
// the set does the same work (the history a search leaves behind would
// otherwise steer the next one differently at each thread count).  perPosition, when
// given, receives each position's own totals.
Totals run_set(const std::vector<Board>& boards, int depth, int threads, bool print, bool fresh,
               std::vector<Totals>* perPosition = nullptr) {
  SearchController& controller = test_controller();
  controller.setThreadCount(threads);
  Totals t;
  int index = 0;
  for (const Board& b : boards) {
    if (fresh) {
      controller.clearHashTables();
      controller.getRootSearch()->tables.init();
    }
    clear_smp_counts(controller);
    const std::clock_t cpuStarted = std::clock();
    const auto started = std::chrono::steady_clock::now();
    const SearchResult r = search_fixed_depth(b, depth);
    Totals p;
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    p.cpuSeconds = double(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    p.nodes = r.stats.nodes;
    p.splits = r.stats.splits;
    p.samples = r.stats.threadSamples;
    p.busy = r.stats.threadsBusy;
    p.smp = smp_counts(controller);
    t.add(p);
    if (perPosition) perPosition->push_back(p);
    if (!print) continue;
    std::printf("position %d depth %d score %d nodes %llu time %.3f pv", ++index, r.depth, r.score,
                (unsigned long long)p.nodes, p.seconds);
    for (Move m : r.pv) std::printf(" %s", coord(m).c_str());
    std::printf("\n");
  }
  return t;
}

double nps(const Totals& t) { return t.seconds > 0 ? t.nodes / t.seconds : 0.0; }
double usage(const Totals& t) { return t.samples ? double(t.busy) / double(t.samples) : 0.0; }
double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }
double ms(uint64_t ns) { return double(ns) / 1e6; }

void print_smp(const SmpCounts& s) {
  std::printf("  offers %llu taken %llu helpers %llu late joins %llu; refused: stopping %llu, no moves left %llu, tablebase %llu, "
              "no idle thread %llu, split points in use %llu, lost race %llu, only waiting masters not above %llu\n",
              (unsigned long long)s.offers, (unsigned long long)s.taken, (unsigned long long)s.helpers,
              (unsigned long long)s.lateJoins,
              (unsigned long long)s.refusedStop, (unsigned long long)s.refusedNoMoves,
              (unsigned long long)s.refusedTablebase, (unsigned long long)s.refusedNoIdle,
              (unsigned long long)s.refusedSplitPoints, (unsigned long long)s.refusedLostRace,
              (unsigned long long)s.refusedNotBelow);
  std::printf("  helper start %.1f us avg; master waits %llu, %.1f us avg asleep, %.1f us avg helping (%llu nodes); "
              "node locks %llu, contended %llu, "
              "wait %.2f ms, hold %.2f ms; pool lock %llu, contended %llu, wait %.2f ms, hold %.2f ms; "
              "table stripes contended %llu\n",
              s.helpers ? ms(s.startNs) * 1000 / double(s.helpers) : 0.0, (unsigned long long)s.masterWaits,
              s.masterWaits ? ms(s.masterWaitNs) * 1000 / double(s.masterWaits) : 0.0,
              s.masterWaits ? ms(s.masterHelpNs) * 1000 / double(s.masterWaits) : 0.0,
              (unsigned long long)s.masterJobs,
              (unsigned long long)s.nodeLocks.acquired, (unsigned long long)s.nodeLocks.contended,
              ms(s.nodeLocks.waitNs), ms(s.nodeLocks.holdNs), (unsigned long long)s.poolLock.acquired,
              (unsigned long long)s.poolLock.contended, ms(s.poolLock.waitNs), ms(s.poolLock.holdNs),
              (unsigned long long)s.stripeContention);
}

}  // namespace

int search_bench(const char* file, int depth, int threads) {
  std::vector<Board> boards;
  if (!read_positions(file, boards)) return 1;
  const Totals t = run_set(boards, depth, threads, true, false);
  std::printf("total nodes %llu time %.3f nps %.0f\n", (unsigned long long)t.nodes, t.seconds, nps(t));
  if (threads > 1)
    std::printf("threads %d splits %llu thread usage %.2f\n", threads, (unsigned long long)t.splits, usage(t));
  return 0;
}

int scaling_bench(const char* file, int depth, bool positions, int maxThreads) {
  std::vector<Board> boards;
  if (!read_positions(file, boards)) return 1;
  std::printf("%zu positions, depth %d, %u cores\n", boards.size(), depth, std::thread::hardware_concurrency());
  std::vector<int> counts;
  for (int threads : ThreadCounts)
    if (threads <= maxThreads) counts.push_back(threads);
  std::vector<std::vector<Totals>> rows;  // by thread count, then position
  Totals one;
  for (int threads : counts) {
    rows.emplace_back();
    const Totals t = run_set(boards, depth, threads, false, true, &rows.back());
    if (threads == 1) one = t;
    std::printf("threads %d nodes %llu time %.3f cpu %.3f nps %.0f (x%.2f) time to depth x%.2f splits %llu "
                "usage %.2f\n",
                threads, (unsigned long long)t.nodes, t.seconds, t.cpuSeconds, nps(t), ratio(nps(t), nps(one)),
                ratio(one.seconds, t.seconds), (unsigned long long)t.splits, usage(t));
    if (threads > 1) print_smp(t.smp);
  }
  if (!positions) return 0;
  for (size_t i = 0; i < boards.size(); ++i) {
    const Totals& base = rows[0][i];
    std::printf("position %zu:", i + 1);
    for (size_t k = 0; k < counts.size(); ++k) {
      const Totals& p = rows[k][i];
      std::printf(" | %d: %.2fM nps (x%.2f) %.3f s (x%.2f)", counts[k], nps(p) / 1e6, ratio(nps(p), nps(base)),
                  p.seconds, ratio(base.seconds, p.seconds));
    }
    std::printf("\n");
    for (size_t k = 1; k < counts.size(); ++k) {
      std::printf("  threads %d usage %.2f\n", counts[k], usage(rows[k][i]));
      print_smp(rows[k][i].smp);
    }
  }
  return 0;
}
