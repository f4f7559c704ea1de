/*
 * Times tb_probe on four-man positions drawn once from a fixed seed, so both table sets face the
 * same boards. For each set it loads the tables, warms the cache with 50 boards and times those,
 * then times the whole collection, and last swaps in a one-entry cache to time misses. The cache
 * is state shared by all the probe calls, so the order of these measurements decides what each one
 * shows.
 */
#include "bench/tbprobe_bench.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <memory>
#include <vector>

#include "board/board.h"
#include "board/tables.h"
#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

namespace {

// Random kqkr and kbnk positions, White or Black to move.
std::vector<Board> random_boards(int count) {
  std::mt19937 rng(5);
  const int materials[2][4] = {{King + 8, Queen + 8, King, Rook}, {King + 8, Bishop + 8, Knight + 8, King}};
  std::vector<Board> boards;
  while (int(boards.size()) < count) {
    Board b;
    for (Square s = 0; s < 64; ++s) b[s] = Empty;
    for (int piece : materials[rng() % 2]) {
      Square s;
      // A taken square is drawn again, so no man overwrites another and all four stay on the
      // board.
      do s = Square(rng() % 64);
      while (b[s] != Empty);
      b[s] = piece;
    }
    b.setSideToMove(rng() % 2 ? White : Black);
    b.setCastleStatus(CantCastle, White);
    b.setCastleStatus(CantCastle, Black);
    b.state.epSquare = InvalidSquare;
    // The writes above leave the bitboards, king squares and hash of the start position in place;
    // recompute derives them anew.
    b.recompute();
    boards.push_back(b);
  }
  return boards;
}

// Probes per second over the boards, `rounds` times each.
double rate(const std::vector<Board>& boards, int rounds, int& answered) {
  answered = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r)
    for (const Board& b : boards) {
      int score;
      answered += tb_probe(b, score, 0);
    }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return double(boards.size()) * rounds / seconds;
}

}  // namespace

int tbprobe_bench(const char* fixtures, int cache_kb) {
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  const std::vector<Board> boards = random_boards(20000);
  const std::vector<Board> few(boards.begin(), boards.begin() + 50);
  for (const char* kind : {"plain", "compressed"}) {
    const std::string dir = std::string(fixtures) + "/" + kind;
    if (init_tablebases(dir.c_str(), cache_kb) == 0) {
      std::fprintf(stderr, "tavrin_bench: no tables in %s\n", dir.c_str());
      return 1;
    }
    int answered;
    rate(few, 1, answered);  // load their blocks
    const double hits = rate(few, 20000, answered);
    std::printf("%s, cache %d KB (%d entries): hits %.0f probes/s\n", kind, cache_kb, tb_cache_entries, hits);
    // Five rounds of 20000 boards make 100000 probes; dividing the sum by 5 below gives the
    // answers of one round.
    const double spread = rate(boards, 5, answered);
    std::printf("%s, cache %d KB: 20000 random positions %.0f probes/s (%d answered)\n", kind, cache_kb, spread,
                answered / 5);
    tb_cache_alloc(std::make_unique<uint8_t[]>(8260), 8260);
    const double misses = rate(boards, 1, answered);
    std::printf("%s, one entry: misses %.0f probes/s\n", kind, misses);
  }
  return 0;
}
