// The castling test shared by the generator and the killer check.  Castling
// on a wing is open when the status allows it, the squares between king and
// rook are empty, and the king is not in check and crosses no attacked
// square; the status vouches for king and rook standing on their squares.
#pragma once

#include "board/board.h"

inline bool king_side_castle_open(Board& board, Color us) {
  const int status = board.state.castleStatus[us];
  if (status != CanCastleBoth && status != CanCastleKingSide) return false;
  const Square K = board.kingSquare(us);
  const Color them = 1 - us;
  return board[K + 1] == Empty && board[K + 2] == Empty && board.checkStatus() != InCheck &&
         !board.squareAttacked(K + 1, them) && !board.squareAttacked(K + 2, them);
}

inline bool queen_side_castle_open(Board& board, Color us) {
  const int status = board.state.castleStatus[us];
  if (status != CanCastleBoth && status != CanCastleQueenSide) return false;
  const Square K = board.kingSquare(us);
  const Color them = 1 - us;
  return board[K - 1] == Empty && board[K - 2] == Empty && board[K - 3] == Empty &&
         board.checkStatus() != InCheck && !board.squareAttacked(K - 1, them) &&
         !board.squareAttacked(K - 2, them);
}
