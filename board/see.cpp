// Static exchange evaluation over attacker sets: the board's occupancy is
// never changed; a man that has captured only leaves its side's set, and the
// sliders behind it join through add_xray_attacker.
#include "board/see.h"

#include "board/board.h"
#include "board/line_steps.h"
#include "board/pawn_steps.h"
#include "board/pieces.h"

namespace {

// Longest possible exchange: 16 men a side, each capturing once.
constexpr int MaxExchange = 32;

}  // namespace

namespace {

// The men of side that attack square, given what a rook and a bishop on the
// square would reach.
Bitboard attackers_along(const Board& board, Square square, Color side, Bitboard straightLines,
                         Bitboard diagonalLines) {
  Bitboard result = (pawn_attackers[square][side] & board.pawns[side]) |
                    (knight_attacks[square] & board.knights[side]) |
                    (straightLines & board.rooksQueens[side]) | (diagonalLines & board.bishopsQueens[side]);
  const Square king = board.kingSquare(side);
  if (king != InvalidSquare && king_attacks[square].isSet(king)) result.set(king);
  return result;
}

}  // namespace

Bitboard attackers_of(const Board& board, Square square, Color side) {
  // The lines are looked at only when a slider of the right kind stands on them.
  const bool straight = rook_lines[square].intersects(board.rooksQueens[side]);
  const bool diagonal = bishop_lines[square].intersects(board.bishopsQueens[side]);
  return attackers_along(board, square, side, straight ? board.rookAttacks(square) : Bitboard(),
                         diagonal ? board.bishopAttacks(square) : Bitboard());
}

Bitboard least_valuable_attacker(const Board& board, Bitboard attackers, Color side) {
  for (Bitboard kind : {board.pawns[side], board.knights[side], board.bishops[side], board.rooks[side],
                        board.queens[side]}) {
    const Bitboard cheapest = attackers & kind;
    if (!cheapest.isZero()) return cheapest;
  }
  const Square king = board.kingSquare(side);
  return king != InvalidSquare && attackers.isSet(king) ? attackers : Bitboard();
}

namespace {

// The index in rook_rays or bishop_rays of the ray that runs by step.
constexpr int ray_of_step(int step) {
  switch (step) {
    case -8: case -7: return 0;
    case 8: case -9: return 1;
    case 1: case 9: return 2;
    default: return 3;  // -1, +7
  }
}

}  // namespace

void add_xray_attacker(const Board& board, Bitboard& attackers, Square removed, Square target,
                       Color side) {
  const int step = directions[removed][target];
  if (step == 0) return;
  // The first man beyond removed, away from the target.
  const bool straight = straight_step(step);
  const int away = ray_of_step(-step);
  const Bitboard men = (straight ? rook_ray_masks : bishop_ray_masks)[removed][away] & board.allOccupied;
  if (men.isZero()) return;
  const Square s = step > 0 ? men.lastSquare() : men.firstSquare();
  const Bitboard sliders = straight ? board.rooksQueens[side] : board.bishopsQueens[side];
  if (sliders.isSet(s)) attackers.set(s);
}

Bitboard pawn_attacks(const Board& board, Color side) {
  return side == White ? pawn_attacks_of<White>(board.pawns[White]) : pawn_attacks_of<Black>(board.pawns[Black]);
}

int static_exchange(const Board& board, Move move) {
  const Square s = move.start();
  const Piece mover = board[s];
  const Color d = color_of(mover);
  const Square t = move.type() == EnPassant ? board.enPassantSq() : move.dest();
  const int victimValue = piece_values[type_of(board[t])];

  // Both sides' sliders see the target along the same lines.
  const Bitboard straightLines = board.rookAttacks(t), diagonalLines = board.bishopAttacks(t);
  Bitboard opp = attackers_along(board, t, 1 - d, straightLines, diagonalLines);
  if (opp.isZero()) {
    return move.type() == Promotion ? victimValue + piece_values[move.promoteTo()] - 64 : victimValue;
  }
  if (type_of(mover) != Pawn && opp.intersects(board.pawns[1 - d]))
    return victimValue - piece_values[type_of(mover)];

  Bitboard own = attackers_along(board, t, d, straightLines, diagonalLines);
  own.clear(s);
  if (type_of(mover) != Knight) add_xray_attacker(board, own, s, t, d);

  int swap[MaxExchange];
  int n = 0;
  Square c = s;
  Color g = d;
  Piece onTarget = board[t];
  int total = 0;
  for (;;) {
    int gain = piece_values[type_of(onTarget)];
    onTarget = board[c];
    const int lastRow = g == White ? 0 : 7;
    if (type_of(onTarget) == Pawn && row_of(t) == lastRow) {
      if (n == 0) {
        gain += piece_values[move.promoteTo()] - 64;
        onTarget = make_piece(move.promoteTo(), g);
      } else {
        gain += piece_values[Queen] - piece_values[Pawn];
        onTarget = make_piece(Queen, g);
      }
    }
    total += g == d ? gain : -gain;
    swap[n++] = total;

    g = 1 - g;
    Bitboard& set = g == d ? own : opp;
    if (set.isZero() || n == MaxExchange) break;
    c = least_valuable_attacker(board, set, g).firstSquare();
    set.clear(c);
    add_xray_attacker(board, set, c, t, g);
  }

  // Each side may stop capturing: back the running totals up from the end.
  int value = swap[n - 1];
  for (int j = n - 2; j >= 0; --j) value = (j % 2 == 0) ? int_min(swap[j], value) : int_max(swap[j], value);
  return value;
}
