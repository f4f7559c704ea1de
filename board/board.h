// The position: the 64 squares with every derived value that move generation,
// evaluation and search read without recomputing it, and the list of the
// hashes of the positions played so far, from which repetitions are found.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/bitboard.h"
#include "board/hash_codes.h"
#include "board/line_attacks.h"
#include "board/tables.h"
#include "board/types.h"

class Board {
 public:
  // Fields in their fixed order; pairs indexed by Color hold Black first,
  // except pawnHash (White first).
  int contents[64];        // Piece on each square
  int kingSquares[2];      // 127 after that king was captured by an illegal move
  Material material[2];
  int side;                // Color to move
  BoardState state;        // the words saved before a move and restored by undoMove
  uint64_t pawnHash[2];    // White's pawns, then Black's
  Bitboard pawns[2], knights[2], bishops[2], rooks[2];
  Bitboard rooksQueens[2], bishopsQueens[2], queens[2];
  Bitboard occupied[2];    // all the side's men, king included
  Bitboard allOccupied;
  Bitboard rotatedFiles;   // (row r, file f) at bit 8 * (7 - f) + r
  Bitboard rotatedA1H8;    // at bit 8 * ((f + r) mod 8) + r
  Bitboard rotatedA8H1;    // at bit 8 * ((7 - f + r) mod 8) + r
  uint64_t* repetitionList;  // owned hashes of the positions played, the current one last
  uint64_t* repetitionNext;  // next free entry
  uint64_t* repetitionEnd;   // end of the allocated list

  static constexpr int InitialRepetitionCapacity = 1024;
  // Room a copy keeps beyond its source's entries: more than any search line.
  static constexpr int CopyRepetitionReserve = 128;

  Board();
  Board(const Board& source);
  ~Board();
  Board& operator=(const Board& source);

  void reset();
  void recompute();

  int& operator[](Square s) { return contents[s]; }
  int operator[](Square s) const { return contents[s]; }
  int& kingSquare(Color c) { return kingSquares[c]; }
  int kingSquare(Color c) const { return kingSquares[c]; }
  Material& getMaterial(Color c) { return material[c]; }
  const Material& getMaterial(Color c) const { return material[c]; }
  Color sideToMove() const { return side; }
  Color oppositeSide() const { return 1 - side; }
  uint64_t hashCode() const { return state.hash; }
  uint64_t hashCodeWithReps(int n) const { return state.hash ^ rep_codes[n]; }
  Square enPassantSq() const { return state.epSquare; }

  // The setters change single fields and keep nothing else consistent: call
  // recompute() after editing.
  void setSideToMove(Color c) { side = c; }
  void setCastleStatus(CastleStatus status, Color c) { state.castleStatus[c] = status; }
  void setContents(Piece p, Square s) { contents[s] = p; }

  uint64_t computeHash() const;

  int repCount(int n) const;
  int repetitions() const;
  bool repetitionDraw() const;
  int repetitionCount() const { return int(repetitionNext - repetitionList); }
  // Appends a position's hash to the history (the list grows when full).
  void appendRepetition(uint64_t hash);
  // Forget the game history: half-move clock 0 and the current hash as the
  // only repetition entry (used when a position is loaded).
  void clearHistory();

  void doMove(Move m);
  void undoMove(Move m, const BoardState& saved);

  bool squareAttacked(Square s, Color c) const;
  int checkStatus();
  int updateCheckStatus();
  int checkStatusAfterMove(Move m);
  int givesCheck(Move m) const;
  bool discoversAttack(Color kingColor, Piece p, Square start, Square dest) const;

  // Nearest men on each side of s along its lines.
  Bitboard rankBlockers(Square s) const { return rank_blockers(allOccupied, s); }
  Bitboard fileBlockers(Square s) const { return file_blockers_of(rotatedFiles, s); }
  Bitboard a1h8Blockers(Square s) const { return a1h8_blockers(rotatedA1H8, s); }
  Bitboard a8h1Blockers(Square s) const { return a8h1_blockers(rotatedA8H1, s); }
  // Squares a slider on s reaches: every line up to and including its first man.
  Bitboard rookAttacks(Square s) const { return rook_attacks(s, allOccupied); }
  Bitboard bishopAttacks(Square s) const { return bishop_attacks(s, allOccupied); }
  Bitboard queenAttacks(Square s) const { return rookAttacks(s) | bishopAttacks(s); }

 private:
  void reserveRepetitions(size_t entries);
  void setRotated(Square s);
  void clearRotated(Square s);
  void toggleMan(PieceType type, Color c, Square s);
  void rookLeftSquare(Color c, Square s);
  void moveCastlingMen(Color c, Square kingFrom, Square kingTo, Square rookFrom, Square rookTo);
  Bitboard lineBlockers(Square from, int step) const;
  bool hitFrom(Square from, Square target) const;
  template <Color S> void doMoveFor(Move m);
  template <Color S> void undoMoveFor(Move m, const BoardState& saved);
};

// The squares a knight, bishop, rook, queen or king on s attacks; pawns are
// never asked, so any other type is taken for the king.
inline Bitboard piece_attacks(const Board& board, PieceType type, Square s) {
  switch (type) {
    case Knight: return knight_attacks[s];
    case Bishop: return board.bishopAttacks(s);
    case Rook: return board.rookAttacks(s);
    case Queen: return board.queenAttacks(s);
    default: return king_attacks[s];
  }
}

// The position has occurred twice before, or the material on the board
// cannot win.
bool is_static_draw(const Board& board);

int square_distance(Square a, Square b);
constexpr int int_min(int a, int b) { return a < b ? a : b; }
constexpr int int_max(int a, int b) { return a > b ? a : b; }
constexpr int int_abs(int a) { return a < 0 ? -a : a; }
constexpr Color opposite_side(Color c) { return 1 - c; }
