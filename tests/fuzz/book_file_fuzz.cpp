// The book file reader on any file: opening it, and looking up and listing
// the moves of a few positions; every move it gives is legal there.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/legal_move.h"
#include "board/notation.h"
#include "book/book_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_init_tables();
  static const std::string path = "/tmp/tavrin-book-fuzz-" + std::to_string(getpid()) + ".bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    BookFile book(path, [] { return 12345; });
    if (book.isOpen()) {
      Board board;
      for (const char* text : {"", "e4", "e5", "Nf3"}) {
        if (*text != '\0') board.doMove(parse_move(board, text));
        Move moves[BookFile::MaxListed];
        int weights[BookFile::MaxListed];
        const int n = book.listMoves(board, moves, weights, BookFile::MaxListed);
        for (int i = 0; i < n; ++i)
          if (!is_legal_move(board, moves[i])) std::abort();
        BookInfo info;
        const BookLocation where = book.locate(board);
        const Move chosen = book.chooseMove(board, where, info);
        if (!chosen.isNull() && !is_legal_move(board, chosen)) std::abort();
      }
    }
  }
  std::remove(path.c_str());
  return 0;
}
