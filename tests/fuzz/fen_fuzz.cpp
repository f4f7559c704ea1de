// The FEN reader with its validation: whatever it accepts is a position on
// which every legal move can be made and taken back, and whose FEN written
// back reads as the same position.
#include <cstdlib>
#include <string>

#include "bench/perft_count.h"
#include "board/board.h"
#include "board/fen.h"
#include "board/limits.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  const std::string text = fuzz_text(data, size);
  Board board;
  const Board start = board;
  if (!parse_fen(board, text.c_str())) {
    if (board.hashCode() != start.hashCode()) std::abort();  // a refused text changes nothing
    return 0;
  }
  if (!is_valid_position(board) || board.hashCode() != board.computeHash()) std::abort();

  Move moves[MaxMoves];
  const int n = legal_moves(board, false, moves);
  for (int i = 0; i < n; ++i) {
    const BoardState saved = board.state;
    const uint64_t before = board.hashCode();
    board.doMove(moves[i]);
    if (board.hashCode() != board.computeHash()) std::abort();
    board.undoMove(moves[i], saved);
    if (board.hashCode() != before) std::abort();
  }

  Board again;
  const std::string written = fen_fields(board);
  if (!parse_fen(again, written.c_str()) || again.hashCode() != board.hashCode()) std::abort();
  return 0;
}
