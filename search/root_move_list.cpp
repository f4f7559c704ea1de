// The root move list: generated once per search, scored by a cheap static
// rule, sorted best first, and reordered before every pass.
#include <utility>

#include "board/board.h"
#include "board/limits.h"
#include "board/move_generator.h"
#include "board/move_list.h"
#include "board/move_sort.h"
#include "board/pieces.h"
#include "board/see.h"
#include "search/root_search.h"
#include "search/statistics.h"

namespace {

// Lies below the scores scoreMove gives legal moves, so a best-first sort leaves the illegal ones
// at the tail.
constexpr int IllegalRootMove = -10000;

}  // namespace

int Root_Move_Generator::scoreMove(Move move) const {
  const Board& b = *board;
  const Color us = b.sideToMove();
  int score;
  const Piece target = b[move.dest()];
  if (target != Empty && type_of(target) == King) {
    score = 2000;
  } else if (target != Empty) {
    const int s = static_exchange(b, move);
    // A losing exchange is squeezed towards 10 so that it stays among the quiet moves: -320
    // becomes -10, while an even trade gets 10, above castling.
    score = s > 0 ? s : s / 16 + 10;
  } else if (move.isPromotion()) {
    score = piece_values[move.promoteTo()] - PawnScore;
  } else if (move.isCastle()) {
    score = 5;
  } else {
    const int to = relative_rank(us, move.dest());
    score = to - relative_rank(us, move.start());
    if (move.pieceMoved() == Pawn) score += to;
  }
  // Legality is tested on a copy with the move made, so the generator's board needs no undo; the
  // side to move there is the opponent.
  Board after(b);
  after.doMove(move);
  if (after.squareAttacked(after.kingSquare(us), after.sideToMove())) return IllegalRootMove;
  if (after.checkStatus() == InCheck) score += 15;
  return score;
}

int Root_Move_Generator::scoreAndSort() {
  init_bitboard_tables();
  const int n = batchCount;
  int scores[MaxMoves];
  int illegal = 0;
  for (int i = 0; i < n; ++i) {
    scores[i] = scoreMove(batch[i]);
    if (scores[i] == IllegalRootMove) ++illegal;
  }
  sort_moves_by_score(batch, scores, n);
  // The caller must cut the list to this count, which drops the illegal tail.
  return n - illegal;
}

void Root_Move_Generator::reorder(Move best) {
  index = 0;
  phase = 0;
  const int n = batchCount;
  if (n < 2) return;
  for (int i = 0; i < n; ++i) batch[i].clearFlags(MoveSkip);
  int k = 0;
  // Swapping, not shifting: with A B C D, best C and first killer D, the list becomes C B A D,
  // then C D A B. Each later scan starts at k, so a move already placed stays put.
  for (int i = 0; i < n; ++i)
    if (batch[i] == best) std::swap(batch[i], batch[k++]);
  const Move killer1 = tables->killer1[0], killer2 = tables->killer2[0];
  for (int i = k; i < n; ++i)
    if (batch[i] == killer1) std::swap(batch[i], batch[k++]);
  for (int i = k; i < n; ++i)
    if (batch[i] == killer2) {
      std::swap(batch[i], batch[k]);
      break;
    }
}

// Only marks the moves, and reorder clears the marks, so this must run after it in every pass.
void Root_Move_Generator::exclude(const Move* excluded, int count) {
  for (int j = 0; j < count; ++j)
    for (int i = 0; i < batchCount; ++i)
      if (batch[i] == excluded[j]) batch[i].addFlags(MoveSkip);
}

int RootSearch::buildRootMoves(Root_Move_Generator& gen) {
  Board& b = board;
  const bool inCheck = b.checkStatus() == InCheck;
  gen.batchCount = gen.generateAll(rootMoves, MaxMoves);
  const int n = gen.scoreAndSort();
  if (inCheck && n == 1) rootMoves[0].addFlags(MoveOnlyReply);
  gen.batchCount = n;
  gen.phase = Move_Generator::Exhausted;
  rootGenerator = &gen;
  rootMoveCount = n;
  if (stats) {
    stats->rootMoves = n;
    stats->movesGenerated += n;
  }

  // An easy move: the best-ordered move recaptures on the square where the
  // opponent has just captured.
  easyMoveCandidate = gen.firstMove();
  easyMove = 0;
  // An en passant capture lands on an empty square, so it never counts as easy.
  if (n > 0 && b[easyMoveCandidate.dest()] != Empty && easyMoveCandidate.capture() != Empty &&
      game_moves && game_moves->size() > 0) {
    const Move last = game_moves->last().move;
    easyMove = last.isCapture() && last.dest() == easyMoveCandidate.dest();
  }
  return n;
}
