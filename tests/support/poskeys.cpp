// poskeys '<FEN>'|startpos <coordinate moves>...: for each ply, the key under
// which the transposition table and the position-learning file know the
// position before the move, the key's learning-file slot and the position's
// own hash (the book's key):
//   <ply> <move> <key, 16 hex digits> <slot> <hash, 16 hex digits>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "board/fen.h"
#include "board/notation.h"
#include "board/tables.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: poskeys '<FEN>'|startpos <coordinate moves>...\n");
    return 2;
  }
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  Board board;
  if (std::strcmp(argv[1], "startpos") != 0 && !parse_fen(board, argv[1])) {
    std::fprintf(stderr, "poskeys: refused FEN '%s'\n", argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const Move move = parse_move(board, argv[i]);
    if (move.isNull()) {
      std::fprintf(stderr, "poskeys: no legal move '%s' at ply %d\n", argv[i], i - 2);
      return 1;
    }
    const uint64_t key = board.hashCodeWithReps(board.repetitions());
    std::printf("%d %s %016" PRIx64 " %u %016" PRIx64 "\n", i - 2, argv[i], key, unsigned(key & 0x7fff),
                board.hashCode());
    board.doMove(move);
  }
  return 0;
}
