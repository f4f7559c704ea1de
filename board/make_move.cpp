// Making and taking back moves, every derived field kept up to date
// incrementally: no recomputation, no allocation, no legality test.
#include "board/board.h"
#include "board/pieces.h"

namespace {

// Plays a move by changing just the squares and totals it touches, and takes it back from the move
// plus a BoardState that the caller saved beforehand. The side to move selects a template for the
// mover's colour. Men, occupancies, king squares, pawn hashes and material are reversed step by
// step on undo, while what lies in state, such as hash, castling status and en-passant square, is
// copied back whole. Moves must therefore be undone in reverse order, each with its own saved
// state, and a new field needs a place in one of the two schemes.
constexpr int pawn_hash_index(Color c) { return c == White ? 0 : 1; }

// Corners whose rook carries a castling right.
constexpr Square a_corner(Color c) { return c == White ? 56 : 0; }
// Squares run from a8 = 0 by rows to h1 = 63, so this is h1 for White and h8 for Black.
constexpr Square h_corner(Color c) { return c == White ? 63 : 7; }

// The status after the rook on `corner` has left or been taken.
constexpr int status_after_rook_loss(int status, Color c, Square corner) {
  // Losing the a-corner rook turns both rights into king side only, and queen side only into none.
  // A status without that right stays as it is.
  if (corner == a_corner(c)) return status == CanCastleBoth ? CanCastleKingSide
                                    : status == CanCastleQueenSide ? CantCastle : status;
  if (corner == h_corner(c)) return status == CanCastleBoth ? CanCastleQueenSide
                                    : status == CanCastleKingSide ? CantCastle : status;
  return status;
}

}  // namespace

// Uses OR, not XOR: on a capture the destination is already marked and must stay marked when the
// capturer arrives.
inline void Board::setRotated(Square s) {
  const SquareRecord& r = square_records[s];
  rotatedFiles |= r.files;
  rotatedA1H8 |= r.a1h8;
  rotatedA8H1 |= r.a8h1;
}

inline void Board::clearRotated(Square s) {
  const SquareRecord& r = square_records[s];
  rotatedFiles &= r.notFiles;
  rotatedA1H8 &= r.notA1H8;
  rotatedA8H1 &= r.notA8H1;
}

// Toggles a man in the bitboards of its kind (not in the occupancies).
inline void Board::toggleMan(PieceType type, Color c, Square s) {
  const Bitboard bit = square_records[s].plain;
  switch (type) {
    case Pawn: pawns[c] ^= bit; break;
    case Knight: knights[c] ^= bit; break;
    case Bishop: bishops[c] ^= bit; bishopsQueens[c] ^= bit; break;
    case Rook: rooks[c] ^= bit; rooksQueens[c] ^= bit; break;
    case Queen: queens[c] ^= bit; rooksQueens[c] ^= bit; bishopsQueens[c] ^= bit; break;
    default: break;
  }
}

// A rook of c has left or been taken on s: the right it carried, if any,
// goes, in the status and in the hash.
inline void Board::rookLeftSquare(Color c, Square s) {
  const int old = state.castleStatus[c];
  // Relies on the order of the status values: those that still hold a right must not exceed
  // CanCastleQueenSide.
  if (old > CanCastleQueenSide) return;
  const int status = status_after_rook_loss(old, c, s);
  // When the square is no corner of c the status is unchanged, and the two equal codes cancel.
  state.hash ^= castle_codes[c][old] ^ castle_codes[c][status];
  state.castleStatus[c] = status;
}

// The king and rook of a castling move, made or taken back; the hash and
// the castling status are the caller's.
inline void Board::moveCastlingMen(Color c, Square kingFrom, Square kingTo, Square rookFrom, Square rookTo) {
  contents[kingFrom] = contents[rookFrom] = Empty;
  contents[kingTo] = make_piece(King, c);
  contents[rookTo] = make_piece(Rook, c);
  kingSquares[c] = kingTo;
  const Bitboard rookMove = square_records[rookFrom].plain | square_records[rookTo].plain;
  rooks[c] ^= rookMove;
  rooksQueens[c] ^= rookMove;
  occupied[c] ^= rookMove | square_records[kingFrom].plain | square_records[kingTo].plain;
  clearRotated(kingFrom);
  clearRotated(rookFrom);
  setRotated(kingTo);
  setRotated(rookTo);
}

void Board::doMove(Move m) {
  if (side == White) doMoveFor<White>(m);
  else doMoveFor<Black>(m);
}

// After a move side already names the opponent, so White to move means that Black's move is
// undone.
void Board::undoMove(Move m, const BoardState& saved) {
  if (side == White) undoMoveFor<Black>(m, saved);
  else undoMoveFor<White>(m, saved);
}

template <Color S>
void Board::doMoveFor(Move m) {
  constexpr Color O = 1 - S;
  state.checkStatus = CheckUnknown;
  // Kept in a local because the field is cleared just below, while an en-passant capture further
  // down still needs the square.
  const Square E = state.epSquare;
  if (E != InvalidSquare) {
    // Entry 0 is the code for no en-passant square, so one code is swapped for the other.
    state.hash ^= ep_codes[E] ^ ep_codes[0];
    state.epSquare = InvalidSquare;
  }
  const Square F = m.start(), T = m.dest();
  const MoveType kind = m.type();

  if (kind == KingSideCastle || kind == QueenSideCastle) {
    // Relative to the king's square; the move's own squares are not used.
    const Square K = kingSquares[S];
    // For White with the king on 60, king side moves it to 62 and the rook from 63 to 61; queen
    // side gives 58 and 56 to 59.
    const bool kingSide = kind == KingSideCastle;
    const Square kingTo = kingSide ? K + 2 : K - 2;
    const Square rookFrom = kingSide ? K + 3 : K - 4;
    const Square rookTo = kingSide ? K + 1 : K - 1;
    const Piece king = make_piece(King, S), rook = make_piece(Rook, S);
    moveCastlingMen(S, K, kingTo, rookFrom, rookTo);
    const int status = kingSide ? CastledKingSide : CastledQueenSide;
    state.hash ^= hash_codes[K][king] ^ hash_codes[kingTo][king] ^ hash_codes[rookFrom][rook] ^
                  hash_codes[rookTo][rook] ^ castle_codes[S][state.castleStatus[S]] ^ castle_codes[S][status];
    state.castleStatus[S] = status;
    state.halfMoveClock = 0;
  } else {
    ++state.halfMoveClock;
    const PieceType t = m.pieceMoved();
    const bool promotion = kind == Promotion;
    const PieceType arriving = promotion ? m.promoteTo() : t;
    const Piece piece = make_piece(t, S), placed = make_piece(arriving, S);
    contents[F] = Empty;
    contents[T] = placed;
    state.hash ^= hash_codes[F][piece] ^ hash_codes[T][placed];
    toggleMan(t, S, F);
    toggleMan(arriving, S, T);

    switch (t) {
      case Pawn:
        state.halfMoveClock = 0;
        // A promoting pawn leaves the pawn hash altogether; the new piece has no part in it.
        pawnHash[pawn_hash_index(S)] ^= hash_codes[F][piece] ^ (promotion ? 0 : hash_codes[T][piece]);
        if (promotion) {
          material[S].info += material_increments[arriving] - material_increments[Pawn];
          material[S].value += piece_values[arriving] - piece_values[Pawn];
          material[S].level += material_levels[arriving];
        } else if ((S == White ? F - T : T - F) == 16 && ep_neighbours[file_of(T)][S].intersects(pawns[O])) {
          // Stores the square of the pawn itself: from 52 to 36 the difference is 16 and 36 is
          // kept. Without an enemy pawn in place to take it nothing is set, so the hash equals
          // that of the same position reached by single steps.
          state.epSquare = T;
          state.hash ^= ep_codes[0] ^ ep_codes[T];
        }
        break;
      case Rook: rookLeftSquare(S, F); break;
      case King: {
        kingSquares[S] = T;
        const int old = state.castleStatus[S];
        // A king that has castled keeps that status on later moves; otherwise its first move gives
        // up both rights.
        if (old != CastledKingSide && old != CastledQueenSide) {
          state.hash ^= castle_codes[S][old] ^ castle_codes[S][CantCastle];
          state.castleStatus[S] = CantCastle;
        }
        break;
      }
      default: break;
    }

    // The victim comes from the move, since contents on T has already been overwritten. A wrong
    // capture type here would corrupt bitboards, hash and material.
    const PieceType c = m.capture();
    if (c != Empty) {
      // En passant takes a man that is not on T: White going from 28 to 19 removes the pawn on 27.
      const Square X = kind == EnPassant ? E : T;
      const Piece victim = make_piece(c, O);
      state.halfMoveClock = 0;
      state.hash ^= hash_codes[X][victim];
      occupied[O].clear(X);
      toggleMan(c, O, X);
      material[O].info -= material_increments[c];
      material[O].value -= piece_values[c];
      material[O].level -= material_levels[c];
      material[O].men -= 1;
      switch (c) {
        case Pawn:
          pawnHash[pawn_hash_index(O)] ^= hash_codes[X][victim];
          if (kind == EnPassant) {
            // Nobody arrives on X in en passant, so it must be emptied here; in other captures the
            // new man covers it.
            contents[X] = Empty;
            clearRotated(X);
          }
          break;
        case Rook: rookLeftSquare(O, X); break;
        case King:
          // Reached only by an illegal move, which the caller takes back at once.
          kingSquares[O] = InvalidSquare;
          state.castleStatus[O] = CantCastle;
          break;
        default: break;
      }
    }
    occupied[S] ^= square_records[F].plain | square_records[T].plain;
    clearRotated(F);
    setRotated(T);
  }

  // Bit 0 of the hash tells the side to move, 1 for Black. It is forced rather than toggled, as
  // the codes XORed in above may have changed it.
  if (S == White) state.hash |= 1;
  else state.hash &= ~uint64_t(1);
  // Must follow the last change to the hash; undo drops the entry by stepping repetitionNext back.
  appendRepetition(state.hash);
  side = O;
  allOccupied = occupied[0] | occupied[1];
}

template <Color S>
void Board::undoMoveFor(Move m, const BoardState& saved) {
  constexpr Color O = 1 - S;
  side = S;
  if (!m.isNull()) {
    const MoveType kind = m.type();
    if (kind == KingSideCastle || kind == QueenSideCastle) {
      // The king now stands on its castled square, so the offsets run back from there: for White
      // 62 gives king 60 and rook 61 to 63, and 58 gives 60 and 59 to 56.
      const Square K = kingSquares[S];
      const bool kingSide = kind == KingSideCastle;
      const Square kingFrom = kingSide ? K - 2 : K + 2;
      const Square rookAt = kingSide ? K - 1 : K + 1;
      const Square rookHome = kingSide ? K + 1 : K - 2;
      moveCastlingMen(S, K, kingFrom, rookAt, rookHome);
    } else {
      const Square F = m.start(), T = m.dest();
      const PieceType t = m.pieceMoved();
      const bool promotion = kind == Promotion;
      const PieceType arriving = promotion ? m.promoteTo() : t;
      // T is emptied before the victim goes back, because in an ordinary capture X is T. The
      // rotated boards below keep the same order.
      contents[T] = Empty;
      contents[F] = make_piece(t, S);
      toggleMan(arriving, S, T);
      toggleMan(t, S, F);
      occupied[S] ^= square_records[F].plain | square_records[T].plain;
      clearRotated(T);
      setRotated(F);
      if (t == Pawn) {
        const Piece pawn = make_piece(Pawn, S);
        pawnHash[pawn_hash_index(S)] ^= hash_codes[F][pawn] ^ (promotion ? 0 : hash_codes[T][pawn]);
        if (promotion) {
          material[S].info -= material_increments[arriving] - material_increments[Pawn];
          material[S].value -= piece_values[arriving] - piece_values[Pawn];
          material[S].level -= material_levels[arriving];
        }
      } else if (t == King) {
        kingSquares[S] = F;
      }

      const PieceType c = m.capture();
      if (c != Empty) {
        // Worked out from T, as the square lies one row behind it: White landing on 19 took the
        // pawn on 27.
        const Square X = kind == EnPassant ? (S == White ? T + 8 : T - 8) : T;
        const Piece victim = make_piece(c, O);
        contents[X] = victim;
        toggleMan(c, O, X);
        occupied[O].set(X);
        setRotated(X);
        material[O].info += material_increments[c];
        material[O].value += piece_values[c];
        material[O].level += material_levels[c];
        material[O].men += 1;
        if (c == Pawn) pawnHash[pawn_hash_index(O)] ^= hash_codes[X][victim];
        else if (c == King) kingSquares[O] = T;
      }
    }
  }
  // Restores hash, clock, check status, castling and en passant at once, so the steps above need
  // not reverse them.
  state = saved;
  --repetitionNext;
  allOccupied = occupied[0] | occupied[1];
}
