// Perft over the primitives and over the staged generator.
#include "bench/perft_count.h"

#include "board/board.h"
#include "board/move_buffer.h"
#include "board/move_generator.h"

bool leaves_king_safe(Board& board, Move m) {
  const Color us = board.sideToMove();
  switch (m.type()) {
    case KingSideCastle:
    case QueenSideCastle:
      return true;  // generated only when the king's path is safe
    case EnPassant: {
      // Two men leave the line of the king: try it.
      const BoardState saved = board.state;
      board.doMove(m);
      const bool safe = !board.squareAttacked(board.kingSquare(us), board.sideToMove());
      board.undoMove(m, saved);
      return safe;
    }
    default:
      if (m.pieceMoved() == King) return !board.squareAttacked(m.dest(), 1 - us);
      return !board.discoversAttack(us, board[m.start()], m.start(), m.dest());
  }
}

namespace {

int pseudo_legal_moves(Move_Generator& generator, Move* list) {
  const int n = generator.generateCaptures(list);
  return n + generator.generateNonCaptures(list + n, MaxMoves - n);
}

}  // namespace

uint64_t perft(Board& board, int depth) {
  if (depth == 0) return 1;
  Move_Generator generator(board, nullptr, 0, NullMove);
  MoveBuffer<> list;
  const bool inCheck = board.checkStatus() == InCheck;
  const int n = inCheck ? generator.generateEvasions(list) : pseudo_legal_moves(generator, list);
  if (depth == 1 && inCheck) return uint64_t(n);
  uint64_t nodes = 0;
  for (int i = 0; i < n; ++i) {
    const Move m = list[i];
    if (!inCheck && !leaves_king_safe(board, m)) continue;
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
  uint64_t nodes = 0;
  for (;;) {
    const Move m = inCheck ? generator.nextEvasionUnlocked() : generator.nextMoveUnlocked();
    if (m.isNull()) break;
    if ((m.flags() & MoveSkip) || (!inCheck && !leaves_king_safe(board, m))) continue;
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
  int count = 0;
  if (staged) {
    for (Move m; !(m = inCheck ? generator.nextEvasionUnlocked() : generator.nextMoveUnlocked()).isNull();)
      if (!(m.flags() & MoveSkip) && (inCheck || leaves_king_safe(board, m)) && count < MaxMoves) out[count++] = m;
    return count;
  }
  MoveBuffer<> list;
  const int n = inCheck ? generator.generateEvasions(list) : pseudo_legal_moves(generator, list);
  for (int i = 0; i < n; ++i)
    if (inCheck || leaves_king_safe(board, list[i])) out[count++] = list[i];
  return count;
}

namespace {

void collect_stats(Board& board, int depth, PerftStats& stats) {
  Move_Generator generator(board, nullptr, 0, NullMove);
  MoveBuffer<> list;
  const bool inCheck = board.checkStatus() == InCheck;
  const int n = inCheck ? generator.generateEvasions(list) : pseudo_legal_moves(generator, list);
  const Color us = board.sideToMove();
  for (int i = 0; i < n; ++i) {
    const Move m = list[i];
    const BoardState saved = board.state;
    board.doMove(m);
    if (!board.squareAttacked(board.kingSquare(us), board.sideToMove())) {
      if (depth > 1) {
        collect_stats(board, depth - 1, stats);
      } else {
        ++stats.nodes;
        stats.captures += m.isCapture();
        stats.enPassant += m.type() == EnPassant;
        stats.castles += m.isCastle();
        stats.promotions += m.isPromotion();
        if (board.checkStatus() == InCheck) {
          ++stats.checks;
          Move_Generator replies(board, nullptr, 0, NullMove);
          MoveBuffer<> evasions;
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
  if (depth == 0) stats.nodes = 1;
  else collect_stats(board, depth, stats);
  return stats;
}
