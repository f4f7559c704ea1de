// Learning from the engine's games.  After each move of its own the engine
// stores positions where its search changed its mind sharply (position
// learning) and credits the book moves that led to the game with the score
// of a later search (score learning); at the end of a game it credits the
// result to its book moves (result learning).
//
// The game itself lives above this folder (the game log): its callers hand
// it in through LearningLog.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "book/book_info.h"

class Board;

// What learning reads and writes of the game log: the entries 0 .. current()
// - 1 of the game and lines of the log file.
class LearningLog {
 public:
  virtual ~LearningLog() = default;
  virtual unsigned current() const = 0;
  // The search's display score (pawn = 64, the engine's view; 0 for a move
  // of the interface) and depth in plies.
  virtual int score(unsigned entry) const = 0;
  virtual int depth(unsigned entry) const = 0;
  virtual Move move(unsigned entry) const = 0;
  virtual BookInfo& bookInfo(unsigned entry) = 0;
  virtual void write(const char* text) = 0;
  virtual void endLine() = 0;
};

// Position and score learning for the engine's move just logged (the last
// entry); board is the position before that move, repetitions its earlier
// occurrences (0..2).
void learn_after_move(LearningLog& log, const Board& board, int repetitions);

// Result learning for the book moves of the finished game; result is +1 for
// a White win, -1 for a Black win, 0 for a draw.
void learn_book_result(LearningLog& log, int computerWhite, int result, int ratingDiff);
