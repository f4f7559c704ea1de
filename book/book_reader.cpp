#include "book/book_reader.h"

BookInfo book_move_info;
BookReader* book_reader = nullptr;

// No book file is read yet: every position is out of book.
Move BookReader::pickMove(const Board&, BookInfo& info) {
  info.clear();
  return NullMove;
}

int BookReader::bookMoves(const Board&, Move*, int*, int) { return 0; }
