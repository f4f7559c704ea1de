// tavrin_bench search [--depth D] <FEN file>: searches each position to a
// fixed depth on one thread and prints depth, score, nodes, time and the
// principal variation, then the totals and the speed.  The node counts are a
// signature of the search: a change that alters them must say so.
#include "bench/search_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "tests/support/search_harness.h"

int search_bench(const char* file, int depth) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tavrin_bench: cannot read '%s'\n", file);
    return 1;
  }
  uint64_t totalNodes = 0;
  double totalSeconds = 0;
  int positions = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    Board b;
    if (!board_from_fen(line, b)) {
      std::fprintf(stderr, "tavrin_bench: refused FEN '%s'\n", line.c_str());
      return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const SearchResult r = search_fixed_depth(b, depth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const uint64_t nodes = r.stats.nodes;
    totalNodes += nodes;
    totalSeconds += seconds;
    ++positions;
    std::printf("position %d depth %d score %d nodes %llu time %.3f pv", positions, r.depth, r.score,
                (unsigned long long)nodes, seconds);
    for (Move m : r.pv) std::printf(" %s", coord(m).c_str());
    std::printf("\n");
  }
  std::printf("total nodes %llu time %.3f nps %.0f\n", (unsigned long long)totalNodes, totalSeconds,
              totalSeconds > 0 ? totalNodes / totalSeconds : 0.0);
  return 0;
}
