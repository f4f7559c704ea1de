// The constant tables of the index rule, each made from its rule at compile
// time.  Squares are tablebase squares: a1 = 0, file = sq & 7, rank = sq >> 3.
#pragma once

#include <array>
#include <cstdint>

namespace tb_static {

constexpr int file_of(int sq) { return sq & 7; }
constexpr int rank_of(int sq) { return sq >> 3; }
// The larger of the file and rank gaps: a1 to c2 gives max(2, 1) = 2, so kings_apart holds.
constexpr int distance(int a, int b) {
  int df = file_of(a) - file_of(b), dr = rank_of(a) - rank_of(b);
  df = df < 0 ? -df : df;
  dr = dr < 0 ? -dr : dr;
  return df > dr ? df : dr;
}
constexpr bool kings_apart(int a, int b) { return distance(a, b) > 1; }
constexpr bool in_triangle(int sq) { return file_of(sq) <= 3 && rank_of(sq) <= file_of(sq); }
constexpr bool below_diagonal(int sq) { return file_of(sq) >= rank_of(sq); }
constexpr bool on_diagonal(int sq) { return file_of(sq) == rank_of(sq); }

template <class F>
constexpr auto per_square(F f) {
  std::array<int32_t, 64> t{};
  for (int sq = 0; sq < 64; ++sq) t[sq] = f(sq);
  return t;
}

template <class F>
constexpr auto per_square_u8(F f) {
  std::array<uint8_t, 64> t{};
  for (int sq = 0; sq < 64; ++sq) t[sq] = static_cast<uint8_t>(f(sq));
  return t;
}

using PairTable = std::array<std::array<int16_t, 64>, 64>;

// Lies above both pair counts, 1806 and 462, so it cannot be mistaken for a pair number.
inline constexpr int16_t no_pair = 4000;

// Valid pairs numbered in row-major order (king to move major).
template <class Valid>
constexpr PairTable number_pairs(Valid valid) {
  // Numbers run from 0 without gaps: in the pawn table a1 with c1 is 0 and a1 with d1 is 1, as b1
  // touches a1.
  PairTable t{};
  int16_t next = 0;
  for (int to_move = 0; to_move < 64; ++to_move)
    for (int other = 0; other < 64; ++other)
      t[to_move][other] = valid(to_move, other) ? next++ : no_pair;
  return t;
}

// Pawns leave only the left-right mirror, so the king to move is confined to files a to d.
constexpr bool pawn_pair(int to_move, int other) { return file_of(to_move) <= 3 && kings_apart(to_move, other); }

// Without pawns the king to move is confined to the triangle a1-d1-d4. On the diagonal, reflection
// leaves that king in place, so the other king must be on or below the diagonal for mirrored pairs
// to count once.
constexpr bool pawnless_pair(int to_move, int other) {
  return in_triangle(to_move) && kings_apart(to_move, other) &&
         (!on_diagonal(to_move) || below_diagonal(other));
}

}  // namespace tb_static

inline constexpr int tb_pawn_pairs = 1806;
inline constexpr int tb_pawnless_pairs = 462;

inline constexpr tb_static::PairTable tb_king_pair_index = tb_static::number_pairs(tb_static::pawn_pair);
inline constexpr tb_static::PairTable tb_king_pair_index_pawnless = tb_static::number_pairs(tb_static::pawnless_pair);

// Exclusive-or with 7 reverses the file: e4 = 28 gives 28 ^ 7 = 27 = d4.
inline constexpr std::array<int32_t, 64> tb_file_mirror =
    tb_static::per_square([](int sq) { return tb_static::file_of(sq) <= 3 ? 0 : 7; });
inline constexpr std::array<int32_t, 2> tb_invert_mask = {0, 56};
inline constexpr std::array<int32_t, 64> tb_quadrant_mask = tb_static::per_square(
    [](int sq) { return (tb_static::file_of(sq) <= 3 ? 0 : 7) | (tb_static::rank_of(sq) <= 3 ? 0 : 56); });
inline constexpr std::array<uint8_t, 64> tb_in_triangle = tb_static::per_square_u8(tb_static::in_triangle);
inline constexpr std::array<uint8_t, 64> tb_off_diagonal =
    tb_static::per_square_u8([](int sq) { return !tb_static::on_diagonal(sq); });
inline constexpr std::array<uint8_t, 64> tb_below_diagonal = tb_static::per_square_u8(tb_static::below_diagonal);
// Swaps file and rank, a reflection in the a1-h8 diagonal: b1 = 1 becomes a2 = 8.
inline constexpr std::array<int32_t, 64> tb_transpose =
    tb_static::per_square([](int sq) { return tb_static::file_of(sq) * 8 + tb_static::rank_of(sq); });

// d8 with h8 and d4 with h8 are the last valid pairs in row-major order, so their numbers must be
// one below the counts.
static_assert(tb_king_pair_index[59][63] == tb_pawn_pairs - 1);
static_assert(tb_king_pair_index_pawnless[27][63] == tb_pawnless_pairs - 1);
