// perft '<FEN>' <depth> [--divide] [--staged]: counts the leaves of the move
// tree and reports the time taken.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/perft_count.h"
#include "board/board.h"
#include "board/fen.h"
#include "board/limits.h"
#include "board/notation.h"
#include "board/tables.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: perft '<FEN>' <depth> [--divide] [--staged]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  bool divide = false, staged = false;
  // Options start after the FEN and the depth and may come in either order.
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--divide") == 0) divide = true;
    else if (std::strcmp(argv[i], "--staged") == 0) staged = true;
    else return usage();
  }
  char* end = nullptr;
  const long depth = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || depth < 0 || depth > 32) {
    std::fprintf(stderr, "perft: bad depth '%s'\n", argv[2]);
    return 2;
  }

  // The tables are filled before the FEN is parsed and any move is generated.
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  Board board;
  if (!parse_fen(board, argv[1])) {
    std::fprintf(stderr, "perft: refused FEN '%s'\n", argv[1]);
    return 1;
  }

  // Both counters share one signature, so the code below is the same for either generator.
  auto count = staged ? perft_staged : perft;
  const auto started = std::chrono::steady_clock::now();
  uint64_t nodes = 0;
  // At depth 0 there is no root move to divide by, so the plain count handles it and gives 1.
  if (divide && depth > 0) {
    Move moves[MaxMoves];
    // The root moves come from the same generator as the counts below them, so the lines follow
    // its order.
    const int n = legal_moves(board, staged, moves);
    for (int i = 0; i < n; ++i) {
      const BoardState saved = board.state;
      board.doMove(moves[i]);
      // At depth 1 this is a count at depth 0, so each root move contributes 1. The sum over the
      // root moves equals the undivided count.
      const uint64_t below = count(board, int(depth) - 1);
      board.undoMove(moves[i], saved);
      char text[MoveTextSize];
      move_to_coord_text(moves[i], text);
      std::printf("%s: %llu\n", text, static_cast<unsigned long long>(below));
      nodes += below;
    }
  } else {
    nodes = count(board, int(depth));
  }
  // With --divide the time includes printing the lines, so the speed is best read from a run
  // without it.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("time %.3f\n", seconds);
  // A run too short for the clock to measure prints 0 instead of dividing by zero.
  std::printf("nps %.0f\n", seconds > 0 ? double(nodes) / seconds : 0.0);
  std::printf("nodes %llu\n", static_cast<unsigned long long>(nodes));
  return 0;
}
