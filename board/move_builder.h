// Building single moves: from all their parts, from squares on a board, and
// reading a square's name.
#pragma once

#include "board/types.h"

class Board;

// Flags 0.
constexpr Move pack_move(Square start, Square dest, PieceType promotion, PieceType moving,
                         PieceType captured, MoveType type) {
  return Move(uint32_t(start) | uint32_t(dest) << 8 | uint32_t(moving) << 16 | uint32_t(promotion) << 24,
              uint32_t(captured) | uint32_t(type) << 8);
}

// The complete move (moving and captured piece, castling, en passant,
// promotion) from start to dest on this board; NullMove when start is 127.
// No legality test.
Move create_move(const Board& board, Square start, Square dest, PieceType promotion = NoPiece);

// The square named by the first two characters ("e4"), or 127.
Square square_from_text(const char* text);
