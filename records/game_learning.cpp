/*
 * Connects the game log to the learning code. Each entry point wraps game_log in a short-lived
 * GameLogLearning and passes it to the overload that takes a log; without a game log, nothing is
 * learned.
 */
#include "records/game_learning.h"

#include "book/learning.h"
#include "records/log.h"

namespace {

// The game log as learning reads it.
class GameLogLearning : public LearningLog {
 public:
  explicit GameLogLearning(Log& log) : log_(log) {}
  unsigned current() const override { return log_.current(); }
  int score(unsigned entry) const override { return log_[int(entry)].score(); }
  int depth(unsigned entry) const override { return log_[int(entry)].depth(); }
  Move move(unsigned entry) const override { return log_[int(entry)].move(); }
  // Refers to the stored entry itself, so changes made through it stay in the game log.
  BookInfo& bookInfo(unsigned entry) override { return *log_[int(entry)].bookInfo(); }
  void write(const char* text) override { log_.write(text); }
  void endLine() override { log_.endLine(); }

 private:
  // Borrowed: the log must outlive this adapter.
  Log& log_;
};

}  // namespace

void learn_after_move(const Board& board, int repetitions) {
  if (!game_log) return;
  GameLogLearning log(*game_log);
  learn_after_move(log, board, repetitions);
}

void learn_book_result(int computerWhite, int result, int ratingDiff) {
  if (!game_log) return;
  GameLogLearning log(*game_log);
  learn_book_result(log, computerWhite, result, ratingDiff);
}
