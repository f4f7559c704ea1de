// The game log: one entry per move of the current game, with the position
// state before the move, what the search said about it or where it came from
// in the book, and the result once known.  Learning, the undo command, PGN
// saving and the time control read it.
#pragma once

#include <cstdint>
#include <string>

#include "board/tavrin_vector.h"
#include "board/types.h"
#include "book/book_info.h"

class Board;
struct Statistics;

class Log_Entry {
 public:
  Log_Entry() = default;
  Log_Entry(const BoardState& state, Move move, const std::string& image)
      : state_(state), move_(move), image_(image) {}

  const BoardState& state() const { return state_; }
  Move move() const { return move_; }
  const std::string& image() const { return image_; }
  uint64_t movesGenerated() const { return movesGenerated_; }
  int score() const { return score_; }
  int depth() const { return depth_; }
  const std::string& result() const { return result_; }
  const BookInfo* bookInfo() const { return &bookInfo_; }
  BookInfo* bookInfo() { return &bookInfo_; }

  void setResult(const std::string& text) { result_ = text; }
  void setBookInfo(const BookInfo& info) { bookInfo_ = info; }
  // What the search reported for the move.
  void setSearchResult(uint64_t movesGenerated, int score, int depth) {
    movesGenerated_ = movesGenerated;
    score_ = score;
    depth_ = depth;
  }

 private:
  BoardState state_{};
  Move move_ = NullMove;
  std::string image_;
  uint64_t movesGenerated_ = 0;   // 0: the move was not searched
  int score_ = 0;                 // the search's display score
  int depth_ = 0;                 // plies
  std::string result_;
  BookInfo bookInfo_;
};

class Log : public TavrinVector<Log_Entry> {
 public:
  Log() = default;
  ~Log() override = default;

  // Records a move made on board (the position before it).  stats is null
  // for a move from the interface, book for a move not taken from the book.
  // Entries after the current position (taken-back moves) are dropped.
  void addMove(const Board& board, Move move, const std::string& image, const Statistics* stats,
               const BookInfo* book, int write);

  // Empties the log.
  void clear();

  // The number of entries up to the current game position.
  unsigned current() const { return unsigned(current_); }

  // Moves the current position back one entry; false when already at 0.
  bool backUp();

  // The result text of the last stored entry; nothing on an empty log.
  void setResult(const std::string& text);
  std::string result() const;

 private:
  int current_ = 0;
};

// The game log, created at start-up and deleted at exit.
extern Log* game_log;
