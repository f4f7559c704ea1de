#include "book/learning.h"

#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/notation.h"
#include "book/book_reader.h"
#include "book/position_learning.h"
#include "config/options.h"

namespace {

bool from_book(LearningLog& log, unsigned entry) { return log.bookInfo(entry).isBookMove(); }

// The record of the searched position: the transposition-table key, the
// score and depth of the search and the move it chose.
LearnedPosition learned_record(const Board& board, int repetitions, int score, int depth, Move move) {
  LearnedPosition r;
  r.key = board.hashCodeWithReps(repetitions < 0 ? 0 : repetitions > 2 ? 2 : repetitions);
  r.score = int16_t(score);
  r.depth = uint16_t(depth * 12);
  const bool inCheck = board.squareAttacked(board.kingSquare(board.sideToMove()), board.oppositeSide());
  r.flags = uint8_t(0x22 | (inCheck ? 0x40 : 0));
  r.from = int8_t(move.start());
  r.to = int8_t(move.dest());
  r.promotion = int8_t(move.promoteTo());
  return r;
}

// A search of the engine's that scored far from one of its two searches
// before: the position is stored with what the search found.  The entries
// three and five back are taken to be the engine's own moves.
void learn_position(LearningLog& log, const Board& board, int repetitions) {
  const LearningOptions& settings = options.learning;
  const unsigned c = log.current(), last = c - 1;
  if (from_book(log, last) || c < 3 || c > 60 || from_book(log, c - 3)) return;
  const int s = log.score(last), d = log.depth(last);
  if (d <= settings.position_learning_minDepth) return;
  const int jump = std::abs(s - log.score(c - 3));
  const int earlierJump = c >= 5 && !from_book(log, c - 5) ? std::abs(s - log.score(c - 5)) : 0;
  // The stored threshold is scaled once more here.
  const int threshold = settings.position_learning_threshold * 64 / 100;
  if (jump <= threshold && earlierJump <= threshold) return;
  if (position_learning_file) position_learning_file->store(learned_record(board, repetitions, s, d, log.move(last)));
  char scoreText[MoveTextSize];
  score_to_text(s, scoreText);
  char line[80];
  std::snprintf(line, sizeof line, "learning position, score = %s depth = %d\n", scoreText, d);
  log.write(line);
}

// The score of the engine's latest search credited to the book moves that
// led to the game, once: when its newest book move lies exactly horizon of
// its own moves back.  Each book move further back gets the factor divided
// by the candidate counts of the book moves from it up to the second newest.
void learn_score(LearningLog& log) {
  const LearningOptions& settings = options.learning;
  const unsigned c = log.current();
  const int s = log.score(c - 1), d = log.depth(c - 1);
  int i = int(c) - 1;
  for (int k = settings.score_learning_horizon;; --k, i -= 2) {
    if (k < 0 || i < 0) return;
    if (from_book(log, unsigned(i))) {
      if (k > 0) return;
      break;
    }
  }
  if (d < settings.score_learning_minDepth || std::abs(s) < settings.score_learning_threshold) return;
  log.write("learning");
  log.endLine();
  float factor = float(s) / 64.0f;
  bool newest = true;
  for (int j = i; j >= 0; j -= 2) {
    const BookInfo& info = log.bookInfo(unsigned(j));
    if (!info.isBookMove()) continue;
    // A count of 0 would make the factor infinite: it stays as it is.
    if (!newest && info.alternatives() != 0) factor /= float(info.alternatives());
    newest = false;
    char line[80];
    std::snprintf(line, sizeof line, "page = %d index = %d factor = %7.2f\n", info.location().page,
                  int(info.location().index), double(factor));
    log.write(line);
    if (book_reader) book_reader->learnScore(info, factor);
  }
}

// The step of a result for the engine's book moves; false when the game
// teaches nothing.  A draw counts, from the engine's side whichever colour it
// played, only against an opponent rated more than 100 points higher.
bool result_step(int computerWhite, int result, int ratingDiff, int& delta) {
  if (ratingDiff < -250) return false;
  if (result == 0) {
    delta = 1;
    return ratingDiff > 100;
  }
  delta = computerWhite ? result : -result;
  return true;
}

}  // namespace

void learn_after_move(LearningLog& log, const Board& board, int repetitions) {
  if (log.current() == 0) return;
  if (options.learning.position_learning) learn_position(log, board, repetitions);
  if (options.learning.score_learning) learn_score(log);
}

// From the engine's newest book move back over its own moves, as long as the
// positions offered no real choice; the game's first entry is never changed.
void learn_book_result(LearningLog& log, int computerWhite, int result, int ratingDiff) {
  if (!book_reader) return;
  int f = int(log.current()) - 1;
  while (f >= 0 && !from_book(log, unsigned(f))) --f;
  int delta = 0;
  if (f <= 0 || !result_step(computerWhite, result, ratingDiff, delta)) return;
  for (int i = f; i > 0; i -= 2) {
    BookInfo& info = log.bookInfo(unsigned(i));
    if (!info.isBookMove()) continue;
    const int old = info.resultLearn();
    info.addResultLearn(delta);
    book_reader->learnResult(info);
    char line[120];
    std::snprintf(line, sizeof line, "Learning result .. page = %d index = %d current value = %d, new value = %d\n",
                  info.location().page, int(info.location().index), old, info.resultLearn());
    log.write(line);
    if (book_reader->file().countPlayable(info.hash) > 1) break;
  }
}
