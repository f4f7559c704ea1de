// Moves read back from the transposition table or the learning file.  The
// entry holds only the squares; a key collision could hand the search a move
// of another position, so a rebuilt move is served only when it is
// pseudo-legal here.
#include "board/board.h"
#include "board/move_builder.h"
#include "board/move_generator.h"
#include "search/hash_table.h"

namespace {

// Rows count from 0 at Black's side, so White moves by -8 and promotes on row 0.
bool pawn_move_fits(const Board& b, Move m) {
  const Color us = b.sideToMove();
  const Square from = m.start(), to = m.dest();
  const int forward = us == White ? -8 : 8;
  const bool lastRank = row_of(to) == (us == White ? 0 : 7);
  const PieceType promo = m.promoteTo();
  // A promotion piece from Knight to Queen is required on the last row and refused elsewhere; the
  // next line refuses other values off that row.
  if (lastRank != (promo >= Knight && promo <= Queen)) return false;
  if (!lastRank && promo != NoPiece) return false;
  if (file_of(to) == file_of(from)) {
    if (b[to] != Empty) return false;
    if (to == from + forward) return true;
    const int startRow = us == White ? 6 : 1;
    // A White pawn going from 52 to 36 needs 44 empty; 36 itself was found empty above.
    return row_of(from) == startRow && to == from + 2 * forward && b[from + forward] == Empty;
  }
  if (!pawn_attackers[to][us].isSet(from)) return false;
  // enPassantSq is the square of the pawn to be taken: a White pawn on 28 takes the pawn on 27 by
  // moving to 19 = 27 - 8.
  if (m.type() == EnPassant)
    return b.enPassantSq() != InvalidSquare && to == b.enPassantSq() + forward;
  return b[to] != Empty && color_of(b[to]) != us;
}

bool piece_reaches(const Board& b, PieceType type, Square from, Square to) {
  switch (type) {
    case Knight: return knight_attacks[from].isSet(to);
    case Bishop: return b.bishopAttacks(from).isSet(to);
    case Rook: return b.rookAttacks(from).isSet(to);
    case Queen: return b.queenAttacks(from).isSet(to);
    case King: return king_attacks[from].isSet(to);
    default: return false;
  }
}

bool is_pseudo_legal(Board& b, Move m) {
  if (m.isNull()) return false;
  const Square from = m.start(), to = m.dest();
  const Piece p = b[from];
  if (p == Empty || color_of(p) != b.sideToMove() || type_of(p) != m.pieceMoved()) return false;
  // The knight and king tables know nothing of the pieces on the board, so a target held by an own
  // piece must be refused here.
  if (b[to] != Empty && color_of(b[to]) == b.sideToMove()) return false;
  if (m.pieceMoved() == Pawn) return pawn_move_fits(b, m);
  if (m.promoteTo() != NoPiece) return false;
  if (m.isCastle()) return killer_is_playable(b, m);
  return piece_reaches(b, m.pieceMoved(), from, to);
}

}  // namespace

// The test needs a complete move, so the move is built first and dropped if it does not fit.
// Whether it leaves the own king attacked is not tested here.
Move HashEntry::bestMove(Board& board) const {
  if (from == InvalidSquare) return NullMove;
  Move m = create_move(board, from, to, PieceType(promotion));
  if (!is_pseudo_legal(board, m)) return NullMove;
  if (flags & OnlyReplyFlag) m.addFlags(MoveOnlyReply);
  return m;
}
