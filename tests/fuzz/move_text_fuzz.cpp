// The move-text readers (SAN and coordinates) on a few fixed positions: a
// move they return is legal there, and reading its SAN gives it back.
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/legal_move.h"
#include "board/notation.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Picks one of the fixed boards with the first input byte and hands the remaining bytes as text to
// each move reader. What a reader returns goes to check, which aborts if the move is illegal or if
// its SAN reads back as a different move. The boards are set up on the first run and reused by
// later ones, so a move must not be left played on them.
const char* const positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/8/8/2pP4/8/8/1p4P1/R3K2R w KQkq c6 0 1",
    "4k3/1P6/8/8/8/8/6p1/4K3 b - - 0 1",
};

void check(const Board& board, Move m) {
  if (m.isNull()) return;
  if (!is_legal_move(board, m)) std::abort();
  char san[MoveTextSize];
  move_to_san(board, m, san);
  if (parse_move(board, san).low != m.low) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  static Board boards[sizeof positions / sizeof positions[0]];
  static const bool ready = [] {
    for (size_t i = 0; i < sizeof positions / sizeof positions[0]; ++i)
      if (!parse_fen(boards[i], positions[i])) std::abort();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  Board& board = boards[data[0] % (sizeof positions / sizeof positions[0])];
  const std::string text = fuzz_text(data + 1, size - 1);
  check(board, parse_move(board, text.c_str()));
  check(board, text_to_move(board, board.sideToMove(), text.c_str()));
  const Move coords = coord_text_to_move(board, text.c_str(), board.sideToMove());
  // Coordinates alone need not name a legal move, so the result is first matched by
  // find_legal_move instead of going straight to check.
  if (!coords.isNull()) check(board, find_legal_move(board, coords));
  is_move_text(board, text.c_str());
  return 0;
}
