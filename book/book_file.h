// The book file: opens book.bin, finds a position's chain of entries, decodes
// entries, writes back the two learned fields and makes the weighted choice
// of a book move.  The file is read and written with positioned reads and
// writes: a lookup reads the slot, then the chain in blocks, never beyond the
// page it lies in.  Used by the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/types.h"
#include "book/book_format.h"
#include "book/book_info.h"
#include "platform/file.h"

class Board;

class BookFile {
 public:
  // A source of pseudo-random numbers 0..32767.
  using RandomSource = std::function<int()>;

  static constexpr int MaxCandidates = 100;
  static constexpr int MaxListed = 256;

  BookFile(const std::string& path, RandomSource random);
  BookFile(const BookFile&) = delete;
  BookFile& operator=(const BookFile&) = delete;

  bool isOpen() const { return open_; }
  const BookHeader& header() const { return header_; }

  // The first entry of the position's chain; index NoBookEntry when there is
  // none, and always for a position that occurred before in the game.
  BookLocation locate(const Board& board);
  // The same for a bare hash, without the repetition test.
  BookLocation locateHash(uint64_t hash);
  // Decodes the entry into info (the candidate count and the move are left);
  // false when it lies beyond its page or cannot be read.
  bool readEntry(BookLocation where, BookInfo& info);

  // Adds the factor to the entry's score-learning value, in single precision.
  bool addLearnScore(BookLocation where, float factor);
  // Stores info's whole result byte into the entry.
  bool writeResultLearn(BookLocation where, const BookInfo& info);

  // The weighted choice among the entries of the chain at where.
  Move chooseMove(const Board& board, BookLocation where, BookInfo& out);
  // Keeps the candidates within the selectivity of maxWeight, draws one by
  // weight and fills out with it; NullMove when none is left.
  Move pickWeighted(const Board& board, const BookInfo* candidates, const int* weights, int count,
                    int maxWeight, BookInfo& out);
  // The position's moves of non-zero weight, best first: at most max of them.
  int listMoves(const Board& board, Move* moves, int* weights, int max);
  // The number of entries of the hash with a non-zero weight.  Given the
  // board of that hash, entries naming no legal move are left out too.
  int countPlayable(uint64_t hash, const Board* board = nullptr);

 private:
  // Calls visit(info) for each entry of the chain at where, in order.
  template <typename Visit>
  void walkChain(BookLocation where, Visit visit);
  bool readAt(void* buffer, size_t n, uint64_t offset);
  uint64_t entryOffset(BookLocation where) const;
  uint32_t entriesInPage() const;
  void reportReadFailure(int64_t result);

  File file_;
  RandomSource random_;
  BookHeader header_;
  bool open_ = false;
};
