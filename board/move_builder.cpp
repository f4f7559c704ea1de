// Building a move from its squares on a board, and reading square names.
#include "board/move_builder.h"

#include <cstdlib>

#include "board/board.h"

// Works out the captured piece and the kind of move from what stands on the two squares, and turns
// a square name into an index. Squares off the board give NullMove.
Move create_move(const Board& board, Square start, Square dest, PieceType promotion) {
  if (start < 0 || start > 63 || dest < 0 || dest > 63) return NullMove;
  const PieceType moving = type_of(board[start]);
  PieceType captured = type_of(board[dest]);
  MoveType kind = NormalMove;
  if (moving == Pawn) {
    // Row 0 is rank 8, so White promotes there and Black on row 7.
    const int lastRow = board.sideToMove() == White ? 0 : 7;
    if (row_of(dest) == lastRow) kind = Promotion;
    else if (board[dest] == Empty && file_of(dest) != file_of(start)) {
      kind = EnPassant;
      captured = Pawn;
    }
  } else if (moving == King && std::abs(start - dest) == 2) {
    kind = dest > start ? KingSideCastle : QueenSideCastle;
  }
  return pack_move(start, dest, promotion, moving, captured, kind);
}

Square square_from_text(const char* text) {
  if (text == nullptr || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return InvalidSquare;
  // For "e4" both the row and the file come to 4.
  return make_square('8' - text[1], text[0] - 'a');
}
