// Perft over the primitives and over the staged generator.
#include "bench/perft_count.h"

#include "board/board.h"
#include "board/limits.h"
#include "board/move_buffer.h"
#include "board/move_generator.h"

namespace {

// The men of the side to move that stand alone between their king and an
// enemy slider on its line.
Bitboard pinned_men(const Board& board) {
  // The colours are 0 and 1, so 1 - us is the other side.
  const Color us = board.sideToMove(), them = 1 - us;
  const Square king = board.kingSquare(us);
  // These lines ignore the men in between, so a sniper here is only a candidate; the walk below
  // counts what stands in its way.
  Bitboard snipers = (rook_lines[king] & board.rooksQueens[them]) | (bishop_lines[king] & board.bishopsQueens[them]);
  Bitboard pinned;
  while (!snipers.isZero()) {
    const Square sniper = snipers.popFirst();
    const int step = directions[king][sniper];
    Square between = InvalidSquare;
    int men = 0;
    // Walks from the king towards the sniper and gives up at the second man, since two men in
    // between mean no pin. With the king on e1, a rook on e8 and one man on e2, it ends with men 1
    // and between e2.
    for (Square s = king + step; s != sniper && men < 2; s += step)
      if (board[s] != Empty) {
        between = s;
        ++men;
      }
    // A lone enemy man is not pinned. The count is tested first, because between is still
    // InvalidSquare when no man was found.
    if (men == 1 && color_of(board[between]) == us) pinned.set(between);
  }
  return pinned;
}

}  // namespace

// The pinned men are worked out here once, so the object holds only for this position; moves made
// on the board must be undone before safe is called again.
KingSafety::KingSafety(Board& board) : board_(board), pinned_(pinned_men(board)) {}

// Assumes the side to move is not in check: a move that fails to answer a check can still pass
// these tests.
bool KingSafety::safe(Move m) const {
  const Color us = board_.sideToMove();
  switch (m.type()) {
    case KingSideCastle:
    case QueenSideCastle:
      return true;  // generated only when the king's path is safe
    // With king, both pawns and an enemy rook on one rank, two men stand in between, so pinned_
    // misses the danger that appears when both leave.
    case EnPassant: {
      // Two men leave their squares: try it.
      const BoardState saved = board_.state;
      board_.doMove(m);
      const bool safe = !board_.squareAttacked(board_.kingSquare(us), board_.sideToMove());
      board_.undoMove(m, saved);
      return safe;
    }
    default: {
      // The king still stands on its old square during this test. That hides no attack, because
      // out of check no slider's line reaches the king and so none runs on through it.
      if (m.pieceMoved() == King) return !board_.squareAttacked(m.dest(), 1 - us);
      if (!pinned_.isSet(m.start())) return true;
      // A pinned man may only move along its pin.
      const Square king = board_.kingSquare(us);
      // With the king on e1 and a rook on e2 pinned from e8, e2-e5 keeps the direction and passes,
      // while e2-d2 changes it and fails.
      return directions[king][m.dest()] == directions[king][m.start()];
    }
  }
}

// Finds the pins anew on each call; a loop over many moves should build one KingSafety instead.
bool leaves_king_safe(Board& board, Move m) { return KingSafety(board).safe(m); }

uint64_t perft(Board& board, int depth) {
  if (depth == 0) return 1;
  Move_Generator generator(board, nullptr, 0, NullMove);
  MoveBuffer<> list;
  const bool inCheck = board.checkStatus() == InCheck;
  const int n = generator.generateAll(list);
  // In check the generated moves are taken as legal without a further test, so at the last ply
  // their number is the answer.
  if (depth == 1 && inCheck) return uint64_t(n);
  const KingSafety kingSafety(board);
  uint64_t nodes = 0;
  for (int i = 0; i < n; ++i) {
    const Move m = list[i];
    if (!inCheck && !kingSafety.safe(m)) continue;
    if (depth == 1) {
      ++nodes;
      continue;
    }
    const BoardState saved = board.state;
    board.doMove(m);
    nodes += perft(board, depth - 1);
    board.undoMove(m, saved);
  }
  return nodes;
}

uint64_t perft_staged(Board& board, int depth) {
  if (depth == 0) return 1;
  Move_Generator generator(board, nullptr, 0, NullMove);
  const bool inCheck = board.checkStatus() == InCheck;
  const KingSafety kingSafety(board);
  uint64_t nodes = 0;
  for (;;) {
    // The generator works in stages, so the board must be back in this node's position before each
    // further call; the undo below sees to that.
    const Move m = inCheck ? generator.nextEvasionUnlocked() : generator.nextMoveUnlocked();
    if (m.isNull()) break;
    if ((m.flags() & MoveSkip) || (!inCheck && !kingSafety.safe(m))) continue;
    if (depth == 1) {
      ++nodes;
      continue;
    }
    const BoardState saved = board.state;
    board.doMove(m);
    nodes += perft_staged(board, depth - 1);
    board.undoMove(m, saved);
  }
  return nodes;
}

int legal_moves(Board& board, bool staged, Move* out) {
  Move_Generator generator(board, nullptr, 0, NullMove);
  const bool inCheck = board.checkStatus() == InCheck;
  const KingSafety kingSafety(board);
  int count = 0;
  if (staged) {
    // The null move ends the loop. Once out holds MaxMoves moves, the rest are still drawn from
    // the generator but not stored.
    for (Move m; !(m = inCheck ? generator.nextEvasionUnlocked() : generator.nextMoveUnlocked()).isNull();)
      if (!(m.flags() & MoveSkip) && (inCheck || kingSafety.safe(m)) && count < MaxMoves) out[count++] = m;
    return count;
  }
  MoveBuffer<> list;
  const int n = generator.generateAll(list);
  for (int i = 0; i < n; ++i)
    if (inCheck || kingSafety.safe(list[i])) out[count++] = list[i];
  return count;
}

namespace {

void collect_stats(Board& board, int depth, PerftStats& stats) {
  Move_Generator generator(board, nullptr, 0, NullMove);
  MoveBuffer<> list;
  const int n = generator.generateAll(list);
  const Color us = board.sideToMove();
  for (int i = 0; i < n; ++i) {
    const Move m = list[i];
    const BoardState saved = board.state;
    board.doMove(m);
    // doMove has passed the turn, so sideToMove is now the opponent, while us still names the side
    // that moved.
    if (!board.squareAttacked(board.kingSquare(us), board.sideToMove())) {
      if (depth > 1) {
        collect_stats(board, depth - 1, stats);
      } else {
        ++stats.nodes;
        // The kinds overlap: a promotion that captures adds one to both counts.
        stats.captures += m.isCapture();
        stats.enPassant += m.type() == EnPassant;
        stats.castles += m.isCastle();
        stats.promotions += m.isPromotion();
        if (board.checkStatus() == InCheck) {
          ++stats.checks;
          Move_Generator replies(board, nullptr, 0, NullMove);
          MoveBuffer<> evasions;
          // Asked only when the move gives check, so a stalemate is not counted as a mate.
          stats.mates += replies.generateEvasions(evasions) == 0;
        }
      }
    }
    board.undoMove(m, saved);
  }
}

}  // namespace

PerftStats perft_stats(Board& board, int depth) {
  PerftStats stats;
  // collect_stats would treat depth 0 like depth 1 and count the root's moves, so the single leaf
  // is set here.
  if (depth == 0) stats.nodes = 1;
  else collect_stats(board, depth, stats);
  return stats;
}
