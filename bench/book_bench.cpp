// book_bench BOOK [calls]: the time of one book move choice, over book lines
// played from the start position until the book runs out, then again.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/tables.h"
#include "book/book_random.h"
#include "book/book_reader.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: book_bench BOOK [calls]\n");
    return 2;
  }
  const long calls = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 10000;
  if (calls < 1) return 2;
  init_square_masks();
  init_attack_tables();
  init_bitboard_tables();
  BookReader reader(argv[1], BookRandom(1));
  if (!reader.file().isOpen()) return 1;
  Board board;
  long found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) {
    BookInfo info;
    const Move m = reader.pickMove(board, info);
    if (m.isNull()) {
      board = Board();
    } else {
      ++found;
      board.doMove(m);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld choices, %ld book moves, %.2f us per choice\n", calls, found, seconds * 1e6 / double(calls));
  return 0;
}
