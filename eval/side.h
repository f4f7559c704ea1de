// Colour traits for the evaluation terms.  Every term is written once for the
// side C, with forward, ranks and table squares counted from C's own side,
// and instantiated for both colours.
#pragma once

#include "board/board.h"
#include "board/pawn_steps.h"
#include "board/tables.h"
#include "board/types.h"

template <Color C>
struct Side {
  static constexpr Color us = C;
  static constexpr Color them = 1 - C;
  static constexpr bool white = C == White;
  // Sign of a term good for C in a White-positive sum.
  static constexpr int sign = white ? 1 : -1;
  // One square toward the enemy's first rank.
  static constexpr int forward = white ? -8 : 8;

  // The rank counted from C's side: 1 on its first rank, 8 on its last.
  static constexpr int relative_rank(Square s) { return ::relative_rank(C, s); }
  // The square at which C reads a table written for White.
  static constexpr Square table_index(Square s) { return white ? s : flip_table[s]; }
  // The square one step forward, or none (InvalidSquare) from the last rank.
  static constexpr Square front_square(Square s) {
    return relative_rank(s) == 8 ? InvalidSquare : s + forward;
  }

  // The side's and the enemy's men.
  static Bitboard own_pawns(const Board& b) { return b.pawns[us]; }
  static Bitboard enemy_pawns(const Board& b) { return b.pawns[them]; }
  static Bitboard own_men(const Board& b) { return b.occupied[us]; }

  static constexpr Piece own(PieceType t) { return make_piece(t, us); }
  static constexpr Piece enemy(PieceType t) { return make_piece(t, them); }
  static constexpr bool is_own(Piece p) { return p != 0 && color_of(p) == us; }
  static constexpr bool is_enemy(Piece p) { return p != 0 && color_of(p) == them; }

  // Rays of bishop_rays that lead toward the enemy's side (-7, -9 for White,
  // +9, +7 for Black) and those that lead back.
  static constexpr int forward_rays[2] = {white ? 0 : 2, white ? 1 : 3};
  static constexpr int backward_rays[2] = {white ? 2 : 0, white ? 3 : 1};

  // Squares attacked by a set of C's pawns.
  static constexpr Bitboard pawn_attacks(Bitboard pawns) { return pawn_attacks_of<C>(pawns); }
};

// The material level capped at 31, used for the game phase and the scales.
inline int capped_level(const Board& board, Color c) {
  return int_min(board.material[c].level, 31);
}

// A file (1..8) as a bit of an 8-bit file mask.
constexpr unsigned file_bit(int file) { return 1u << (file - 1); }
