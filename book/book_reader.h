// The opening book as the rest of the engine asks it.  book_reader stays null
// while no book is open; callers ask the book only through a non-null reader.
#pragma once

#include "board/types.h"
#include "book/book_info.h"

class Board;

class BookReader {
 public:
  static constexpr int MaxBookMoves = 20;

  BookReader() = default;
  BookReader(const BookReader&) = delete;
  BookReader& operator=(const BookReader&) = delete;
  virtual ~BookReader() = default;

  // The book move chosen for the side to move, with info filled; NullMove
  // (and info's hash 0) when the book holds no move for the position.
  Move pickMove(const Board& board, BookInfo& info);

  // Up to limit book moves of the position with non-zero weight, best first,
  // with their weights; 0 when the position is not in the book.
  int bookMoves(const Board& board, Move* moves, int* weights, int limit);
};

extern BookReader* book_reader;
