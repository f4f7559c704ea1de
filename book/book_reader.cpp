/*
 * Answers book questions through one BookFile: a probe locates the position's chain, then chooses
 * from it, and the learning calls write back at the location kept in the info.
 */
#include "book/book_reader.h"

#include <algorithm>

#include "board/board.h"
#include "book/book_random.h"
#include "config/options.h"
#include "platform/program_path.h"
#include "platform/wall_clock.h"

BookInfo book_move_info;
BookReader* book_reader = nullptr;

BookReader::BookReader(const std::string& path, BookFile::RandomSource random) : file_(path, std::move(random)) {}

BookReader::BookReader()
    : BookReader(path_in_directory(program_directory(), "book.bin"),
                 BookRandom(uint32_t(wall_clock_seconds()))) {}

// Clearing first zeroes the hash, so either early return leaves info marked as no book move.
Move BookReader::pickMove(const Board& board, BookInfo& info) {
  info.clear();
  if (!file_.isOpen()) return NullMove;
  const BookLocation where = file_.locate(board);
  if (where.index == NoBookEntry) return NullMove;
  return file_.chooseMove(board, where, info);
}

// A limit of 50 is cut to MaxBookMoves, 20.
int BookReader::bookMoves(const Board& board, Move* moves, int* weights, int limit) {
  if (!file_.isOpen()) return 0;
  return file_.listMoves(board, moves, weights, std::min(limit, MaxBookMoves));
}

void BookReader::learnScore(const BookInfo& info, float factor) { file_.addLearnScore(info.location(), factor); }

void BookReader::learnResult(const BookInfo& info) { file_.writeResultLearn(info.location(), info); }

// A repeated call keeps the existing reader and its random sequence.
void open_book() {
  if (options.book.book_enabled && !book_reader) book_reader = new BookReader();
}
