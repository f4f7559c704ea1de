// A move from outside may be any four squares and a letter; making a move the
// board was not built for can write outside it, so every such move is matched
// against the generated moves first and tried on a copy.
#include "board/legal_move.h"

#include "board/board.h"
#include "board/limits.h"
#include "board/move_generator.h"

namespace {

// The first generated move that match accepts and that leaves the mover's
// king safe.
template <class Match>
Move first_safe_move(const Board& board, Match match) {
  Board copy = board;
  Move_Generator generator(copy, nullptr, 0, NullMove);
  Move moves[MaxMoves];
  const int n = generator.generateAll(moves);
  const Color mover = copy.sideToMove();
  for (int i = 0; i < n; ++i) {
    if (!match(moves[i])) continue;
    const BoardState saved = copy.state;
    copy.doMove(moves[i]);
    const bool safe = !copy.squareAttacked(copy.kingSquare(mover), copy.sideToMove());
    copy.undoMove(moves[i], saved);
    if (safe) return moves[i];
  }
  return NullMove;
}

}  // namespace

Move find_legal_move(const Board& board, Move m) {
  if (m.isNull()) return NullMove;
  return first_safe_move(board, [m](Move candidate) { return candidate == m; });
}

Move first_legal_move(const Board& board) {
  return first_safe_move(board, [](Move) { return true; });
}
