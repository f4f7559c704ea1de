// The opening book as the rest of the engine asks it.  book_reader exists
// whenever the book was enabled when the search files were started; a book
// that could not be opened answers no move and lists nothing.
#pragma once

#include <string>

#include "board/types.h"
#include "book/book_file.h"
#include "book/book_info.h"

class Board;

class BookReader {
 public:
  static constexpr int MaxBookMoves = 20;

  // Opens the book at path; random gives the numbers 0..32767 of the choice.
  BookReader(const std::string& path, BookFile::RandomSource random);
  // The book beside the program, choices seeded with the time in seconds.
  BookReader();
  BookReader(const BookReader&) = delete;
  BookReader& operator=(const BookReader&) = delete;
  virtual ~BookReader() = default;

  // The book move chosen for the side to move, with info filled; NullMove
  // (and info's hash 0) when the book holds no move for the position.
  Move pickMove(const Board& board, BookInfo& info);

  // Up to limit book moves of the position with non-zero weight, best first,
  // with their weights; 0 when the position is not in the book.
  int bookMoves(const Board& board, Move* moves, int* weights, int limit);

  // Score learning: adds the factor to the score-learning value of the
  // entry the info came from.
  void learnScore(const BookInfo& info, float factor);
  // Result learning: writes the info's whole result byte into its entry.
  void learnResult(const BookInfo& info);

  BookFile& file() { return file_; }

 private:
  BookFile file_;
};

extern BookReader* book_reader;

// Job of the search-file start-up: the reader of the book beside the
// program, when the book is enabled.
void open_book();
