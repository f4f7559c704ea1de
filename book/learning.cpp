#include "book/learning.h"

#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/notation.h"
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

}  // namespace

void learn_after_move(LearningLog& log, const Board& board, int repetitions) {
  if (log.current() == 0) return;
  if (options.learning.position_learning) learn_position(log, board, repetitions);
}

void learn_book_result(LearningLog&, int, int, int) {}
