// A workout of the parallel search for the thread sanitizer: every way that
// threads are started, recruited, stopped, resized and ended, many times.
//
// stress_smp <bitbase directory> <step> [count]
//   searches   fixed-depth searches on 8 threads
//   stops      fixed-time searches on 8 threads ended by "stop" on a pipe
//              after 5 to 300 ms
//   resize     thread counts cycled through 1..16 between searches
//   lifetimes  controllers built and destroyed
//   teardowns  a controller destroyed right after each of its searches
// Prints "ok" and exits 0 when every search returned a legal move.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "bench/perft_count.h"
#include "board/limits.h"
#include "board/tables.h"
#include "config/options.h"
#include "eval/bitbases.h"
#include "platform/input.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "tests/support/search_harness.h"

namespace {

const char* const positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};
constexpr int PositionCount = sizeof positions / sizeof positions[0];

std::mt19937 rng(20261220);
int failures = 0;

Board position(int i) {
  Board b;
  if (!board_from_fen(positions[i % PositionCount], b)) std::abort();
  return b;
}

void check_move(const Board& position, Move m) {
  Board b(position);
  Move moves[MaxMoves];
  const int count = legal_moves(b, false, moves);
  for (int i = 0; i < count; ++i)
    if (moves[i] == m) return;
  std::fprintf(stderr, "stress_smp: illegal move %s\n", coord(m).c_str());
  ++failures;
}

// Shares nodes from two plies above the leaves, so that short searches split.
void shallow_splits() {
  for (int& d : min_split_depth) d = 2 * DepthUnit;
}

Move search(SearchController& sc, const Board& b, int depth) {
  Statistics s;
  const Move m = sc.findBestMove(b, FixedDepth, 0, 0, depth, 0, 0, &s, 0);
  check_move(b, m);
  return m;
}

void searches(int count) {
  SearchController sc;
  shallow_splits();
  for (int i = 0; i < count; ++i) search(sc, position(i), 3 + i % 4);
}

void stop_monitor(const char* line, int* stop) {
  if (!std::strcmp(line, "stop")) *stop = 1;
}

void stops(int count) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  InputReader input(fds[0]);
  SearchController sc;
  sc.input = &input;
  sc.registerMonitor(stop_monitor);
  time_check_interval = 200;
  for (int i = 0; i < count; ++i) {
    const int delay = 5 + int(rng() % 296);
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      if (write(fds[1], "stop\n", 5) != 5) std::abort();
    });
    const Board b = position(i);
    Statistics s;
    const Move m = sc.findBestMove(b, FixedTime, 99999, 0, 9999, 0, 0, &s, 0);
    writer.join();
    if (!m.isNull()) check_move(b, m);
    // A stop that came after the search ended is still waiting: drop it.
    while (input.readWaiting() > 0)
      while (input.nextBuffered() >= 0) {}
  }
  close(fds[0]);
  close(fds[1]);
}

void resize(int count) {
  SearchController sc;
  shallow_splits();
  for (int i = 0; i < count; ++i) {
    sc.setThreadCount(1 + i % 16);
    search(sc, position(i), 4);
  }
}

void lifetimes(int count) {
  for (int i = 0; i < count; ++i) {
    options.search.ncpus = 1 + i % 16;
    SearchController sc;
  }
}

void teardowns(int count) {
  for (int i = 0; i < count; ++i) {
    SearchController sc;
    shallow_splits();
    search(sc, position(i), 2 + i % 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stress_smp <bitbase directory> searches|stops|resize|lifetimes|teardowns [count]\n");
    return 2;
  }
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  if (load_bitbases(argv[1]) != 1) {
    std::fprintf(stderr, "stress_smp: cannot load the bitbases from %s\n", argv[1]);
    return 2;
  }
  options.search.hash_table_size = 4000;
  options.search.ncpus = 8;
  const std::string step = argv[2];
  const int count = argc > 3 ? std::atoi(argv[3]) : 20;
  if (step == "searches") searches(count);
  else if (step == "stops") stops(count);
  else if (step == "resize") resize(count);
  else if (step == "lifetimes") lifetimes(count);
  else if (step == "teardowns") teardowns(count);
  else return 2;
  if (failures) return 1;
  std::printf("ok\n");
  return 0;
}
