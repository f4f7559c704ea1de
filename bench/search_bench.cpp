// tavrin_bench search [--depth D] [--threads N] <FEN file>: searches each
// position to a fixed depth and prints depth, score, nodes, time and the
// principal variation, then the totals and the speed.  On one thread the node
// counts are a signature of the search: a change that alters them must say
// so.  On more threads they vary from run to run.
//
// tavrin_bench scaling [--depth D] <FEN file>: the same set at 1, 2, 4 and 8
// threads; nodes per second, time to the depth, splits and thread usage.
#include "bench/search_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "search/search_controller.h"
#include "tests/support/search_harness.h"

namespace {

struct Totals {
  uint64_t nodes = 0;
  uint64_t splits = 0;
  uint64_t samples = 0;
  uint64_t busy = 0;
  double seconds = 0;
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

// With fresh tables each position is searched from an empty table, so that
// every run of the set does the same work.
Totals run_set(const std::vector<Board>& boards, int depth, int threads, bool print, bool fresh) {
  test_controller().setThreadCount(threads);
  Totals t;
  int index = 0;
  for (const Board& b : boards) {
    if (fresh) test_controller().clearHashTables();
    const auto started = std::chrono::steady_clock::now();
    const SearchResult r = search_fixed_depth(b, depth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const uint64_t nodes = r.stats.nodes;
    t.nodes += nodes;
    t.seconds += seconds;
    t.splits += r.stats.splits;
    t.samples += r.stats.threadSamples;
    t.busy += r.stats.threadsBusy;
    if (!print) continue;
    std::printf("position %d depth %d score %d nodes %llu time %.3f pv", ++index, r.depth, r.score,
                (unsigned long long)nodes, seconds);
    for (Move m : r.pv) std::printf(" %s", coord(m).c_str());
    std::printf("\n");
  }
  return t;
}

double nps(const Totals& t) { return t.seconds > 0 ? t.nodes / t.seconds : 0.0; }
double usage(const Totals& t) { return t.samples ? double(t.busy) / double(t.samples) : 0.0; }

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

int scaling_bench(const char* file, int depth) {
  std::vector<Board> boards;
  if (!read_positions(file, boards)) return 1;
  std::printf("%zu positions, depth %d, %u cores\n", boards.size(), depth, std::thread::hardware_concurrency());
  Totals one;
  for (int threads : {1, 2, 4, 8}) {
    const Totals t = run_set(boards, depth, threads, false, true);
    if (threads == 1) one = t;
    std::printf("threads %d nodes %llu time %.3f nps %.0f (x%.2f) time to depth x%.2f splits %llu usage %.2f\n",
                threads, (unsigned long long)t.nodes, t.seconds, nps(t), nps(one) > 0 ? nps(t) / nps(one) : 0.0,
                t.seconds > 0 ? one.seconds / t.seconds : 0.0, (unsigned long long)t.splits, usage(t));
  }
  return 0;
}
