// Attack and check tests.  The tests after a move look first at the moved man
// and at the line through its start square, and use the full attack test only
// where that does not decide.
#include "board/board.h"
#include "board/line_steps.h"

// Tries the cheap table lookups first and the sliders last. InvalidSquare is turned away before it
// can index a table, so a side whose king is gone counts as not attacked.
bool Board::squareAttacked(Square s, Color c) const {
  if (s == InvalidSquare) return false;
  if (pawn_attackers[s][c].intersects(pawns[c])) return true;
  if (knight_attacks[s].intersects(knights[c])) return true;
  const Square k = kingSquares[c];
  if (k != InvalidSquare && king_attacks[s].isSet(k)) return true;
  const Bitboard straight = rooksQueens[c], diagonal = bishopsQueens[c];
  // rook_lines ignores the men in between and only rules out squares with no rook or queen in
  // line. rookAttacks then stops at the first man each way, so a hit means a clear path.
  if (rook_lines[s].intersects(straight) && rookAttacks(s).intersects(straight)) return true;
  return bishop_lines[s].intersects(diagonal) && bishopAttacks(s).intersects(diagonal);
}

// The nearest men on both sides of `from` along the line toward `target`.
inline Bitboard Board::lineBlockers(Square from, int step) const {
  switch (step) {
    case 1: case -1: return rankBlockers(from);
    case 8: case -8: return fileBlockers(from);
    case 7: case -7: return a1h8Blockers(from);
    case 9: case -9: return a8h1Blockers(from);
    default: return Bitboard();
  }
}

// Is `target` the nearest man from `from` on their common line?
inline bool Board::hitFrom(Square from, Square target) const {
  // The blocker set holds the target only when nothing stands between; with no common line the
  // step is 0 and the set empty.
  return lineBlockers(from, directions[from][target]).isSet(target);
}

int Board::checkStatus() {
  if (state.checkStatus != CheckUnknown) return state.checkStatus;
  return updateCheckStatus();
}

// Recomputes even when a status is stored, whereas checkStatus returns the stored one.
int Board::updateCheckStatus() {
  state.checkStatus = squareAttacked(kingSquares[side], 1 - side) ? InCheck : NotInCheck;
  return state.checkStatus;
}

// Works on the board before the move, with the man still on start. Example: king on 0, man on 32,
// opposing rook on 56. The step is -8, the nearest man behind is the rook, squares 24, 16 and 8
// are empty, and a knight going to 26 opens the file.
bool Board::discoversAttack(Color kingColor, Piece p, Square start, Square dest) const {
  if (p == Empty || p == make_piece(King, kingColor)) return false;
  const Square K = kingSquares[kingColor];
  if (K == InvalidSquare) return false;
  const int step = directions[start][K];
  if (step == 0) return false;
  const Color attacker = 1 - kingColor;

  // The nearest man beyond the start square, on the far side from the king.
  Bitboard beyond;
  Bitboard sliders;
  switch (step) {
    case 1: beyond = rank_blocker_toward_a(allOccupied, start); sliders = rooksQueens[attacker]; break;
    case -1: beyond = rank_blocker_toward_h(allOccupied, start); sliders = rooksQueens[attacker]; break;
    case 8: beyond = file_blocker_toward_rank8(rotatedFiles, start); sliders = rooksQueens[attacker]; break;
    case -8: {
      // Square numbers grow toward rank 1, so the lowest occupied square below start is the
      // nearest one.
      Bitboard below = file_toward_rank1[start] & allOccupied;
      if (!below.isZero()) beyond = Bitboard::of(below.firstSquare());
      sliders = rooksQueens[attacker];
      break;
    }
    default: {
      const DiagonalFamily family = (step == 7 || step == -7) ? FamilyA1H8 : FamilyA8H1;
      const DiagonalRecord& d = diagonal_records[family][start];
      beyond = diagonal_blockers_of(d, family == FamilyA1H8 ? rotatedA1H8 : rotatedA8H1) &
               (step > 0 ? d.towardRank8 : d.towardRank1);
      sliders = bishopsQueens[attacker];
      break;
    }
  }
  if (!beyond.intersects(sliders)) return false;

  for (Square s = start + step; s != K; s += step)
    if (contents[s] != Empty) return false;

  // The man uncovers the line unless it stays on it.
  const int along = directions[start][dest];
  // Moving along the line, toward the king or up to the slider, uncovers nothing.
  return dest != K && along != step && along != -step;
}

// Must be asked before the move is made, since discovered() reads the man from its start square.
// CheckUnknown means these tests do not settle the move, as when a promotion changes the man or
// castling also moves a rook.
int Board::givesCheck(Move m) const {
  const Color S = side;
  const Square K = kingSquares[1 - S];
  if (K == InvalidSquare) return NotInCheck;
  const Square F = m.start(), T = m.dest();
  auto discovered = [&] { return discoversAttack(1 - S, contents[F], F, T) ? InCheck : NotInCheck; };
  const int fromLine = directions[F][K];
  const int toLine = directions[T][K];

  switch (m.pieceMoved()) {
    case Pawn:
      if (m.type() == Promotion) return CheckUnknown;
      if (pawn_attackers[K][S].isSet(T)) return InCheck;
      if (m.type() == EnPassant) return CheckUnknown;
      return fromLine != 0 ? discovered() : NotInCheck;
    case Knight:
      if (knight_attacks[T].isSet(K)) return InCheck;
      return fromLine == 0 ? NotInCheck : discovered();
    case Bishop:
      if (diagonal_step(toLine) && hitFrom(T, K)) return InCheck;
      // A bishop with a clear diagonal to the king would already be giving check, so leaving its
      // square can open only a rank or file. The rook case mirrors this.
      return straight_step(fromLine) ? discovered() : NotInCheck;
    case Rook:
      if (straight_step(toLine) && hitFrom(T, K)) return InCheck;
      return diagonal_step(fromLine) ? discovered() : NotInCheck;
    case Queen:
      if (toLine != 0 && hitFrom(T, K)) return InCheck;
      return (toLine == 0 && fromLine == 0) ? NotInCheck : discovered();
    case King:
      if (m.type() != NormalMove) return CheckUnknown;
      if (king_attacks[T].isSet(K)) return InCheck;
      return fromLine == 0 ? NotInCheck : discovered();
    default:
      return CheckUnknown;
  }
}

// Must run after the move, when side is the player to answer it and the start square is empty. The
// result is stored, so later checkStatus calls cost nothing.
int Board::checkStatusAfterMove(Move m) {
  if (state.checkStatus != CheckUnknown) return state.checkStatus;
  const PieceType moved = m.pieceMoved();
  const Square K = kingSquares[side];
  if (m.isNull() || moved < Pawn || moved > King || K == InvalidSquare) return updateCheckStatus();
  const Color attacker = 1 - side;
  const Square F = m.start(), T = m.dest();
  const int fromLine = directions[F][K];
  const int toLine = directions[T][K];
  // A slider uncovered on the line through the start square.
  auto uncovered = [&](Bitboard sliders) {
    // With the start square empty, its two nearest men face each other. For a start of 32 on an
    // otherwise empty file with the king on 0 and a rook on 56, the set is {0, 56}: king and
    // slider both present, so it is check.
    Bitboard blockers = lineBlockers(F, fromLine);
    return blockers.isSet(K) && blockers.intersects(sliders);
  };
  int status;
  switch (moved) {
    case Pawn:
      // En passant also empties a third square and a promotion puts another type on the
      // destination, so both take the full test.
      if (m.type() != NormalMove) return updateCheckStatus();
      if (pawn_attackers[K][attacker].isSet(T)) status = InCheck;
      else if (fromLine != 0) return updateCheckStatus();
      else status = NotInCheck;
      break;
    case Knight:
      if (knight_attacks[T].isSet(K)) status = InCheck;
      else if (fromLine == 0) status = NotInCheck;
      else return updateCheckStatus();
      break;
    case Bishop:
      if (diagonal_step(toLine) && hitFrom(T, K)) status = InCheck;
      else if (straight_step(fromLine)) status = uncovered(rooksQueens[attacker]) ? InCheck : NotInCheck;
      else status = NotInCheck;
      break;
    case Rook:
      if (straight_step(toLine) && hitFrom(T, K)) status = InCheck;
      else if (diagonal_step(fromLine)) status = uncovered(bishopsQueens[attacker]) ? InCheck : NotInCheck;
      else status = NotInCheck;
      break;
    case Queen:
      // No uncovered line is looked for: a queen covers every line, so a clear one from her start
      // square would have been check before she moved.
      status = (toLine != 0 && hitFrom(T, K)) ? InCheck : NotInCheck;
      break;
    default:  // king
      if (m.isCastle()) return checkStatus();
      if (king_attacks[T].isSet(K)) status = InCheck;
      else if (fromLine != 0) return updateCheckStatus();
      else status = NotInCheck;
      break;
  }
  state.checkStatus = status;
  return status;
}
