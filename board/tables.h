// The precomputed square tables: constant data computed at compile time, and
// the two stages of tables built once at start-up and read-only afterwards.
//
// Rows and files count from 0: row 0 is rank 8, row 7 rank 1, file 0 the
// a-file; Square = 8 * row + file.  Pairs indexed by Color hold Black first.
#pragma once

#include <array>
#include <cstdint>

#include "board/bitboard.h"
#include "board/types.h"

constexpr int row_of(Square s) { return s >> 3; }
constexpr int file_of(Square s) { return s & 7; }
// The rank of s counted from c's own side: 1 its first rank, 8 its last.
constexpr int relative_rank(Color c, Square s) { return c == White ? 8 - row_of(s) : row_of(s) + 1; }
constexpr Square make_square(int row, int file) { return 8 * row + file; }
constexpr bool on_board(int row, int file) { return row >= 0 && row < 8 && file >= 0 && file < 8; }

inline constexpr int EndOfList = 255;

// ---- Constant tables ----------------------------------------------------

namespace table_detail {

template <typename F>
constexpr std::array<int, 64> per_square(F f) {
  std::array<int, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = f(s);
  return t;
}

// Destinations of single steps (drow, dfile) that stay on the board, in the
// given order, ended by EndOfList.
constexpr std::array<std::array<int, 8>, 64> step_table(const int (&steps)[8][2]) {
  std::array<std::array<int, 8>, 64> t{};
  for (int s = 0; s < 64; ++s) {
    int n = 0;
    for (auto& step : steps) {
      int r = row_of(s) + step[0], f = file_of(s) + step[1];
      if (on_board(r, f)) t[s][n++] = make_square(r, f);
    }
    for (; n < 8; ++n) t[s][n] = EndOfList;
  }
  return t;
}

// For each of four directions, the squares along the ray by increasing distance.
constexpr std::array<std::array<std::array<int, 8>, 4>, 64> ray_table(const int (&dirs)[4][2]) {
  std::array<std::array<std::array<int, 8>, 4>, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 4; ++d) {
      int n = 0, r = row_of(s) + dirs[d][0], f = file_of(s) + dirs[d][1];
      for (; on_board(r, f); r += dirs[d][0], f += dirs[d][1]) t[s][d][n++] = make_square(r, f);
      for (; n < 8; ++n) t[s][d][n] = EndOfList;
    }
  return t;
}

// Steps as (drow, dfile): -15 -> (-2,+1), +15 -> (+2,-1), -17 -> (-2,-1), ...
inline constexpr int knight_steps[8][2] = {{-2, 1}, {2, -1}, {-2, -1}, {2, 1},
                                           {-1, 2}, {1, -2}, {1, 2},   {-1, -2}};
// -7, -9, +9, +7, -8, +8, +1, -1
inline constexpr int king_steps[8][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1},
                                         {-1, 0}, {1, 0},   {0, 1}, {0, -1}};
inline constexpr int bishop_dirs[4][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};  // -7, -9, +9, +7
inline constexpr int rook_dirs[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};      // -8, +8, +1, -1

}  // namespace table_detail

// File number 1 (a) to 8 (h).
inline constexpr std::array<int, 64> file_table = table_detail::per_square([](int s) { return file_of(s) + 1; });
// Row + 1: 1 on rank 8 up to 8 on rank 1 (White's rank is 9 - value).
inline constexpr std::array<int, 64> rank_table = table_detail::per_square([](int s) { return row_of(s) + 1; });
// The square mirrored between rank 1 and rank 8.
inline constexpr std::array<int, 64> flip_table = table_detail::per_square([](int s) { return s ^ 56; });
// 1 on light squares (a8, h1, ...), 0 on dark ones.
inline constexpr std::array<int, 64> square_color =
    table_detail::per_square([](int s) { return (row_of(s) + file_of(s) + 1) & 1; });
// 7 - file: the byte of rotatedFiles holding the square's file.
inline constexpr std::array<int, 64> rotated_file_byte = table_detail::per_square([](int s) { return 7 - file_of(s); });

inline constexpr std::array<Bitboard, 64> square_masks = [] {
  std::array<Bitboard, 64> t{};
  for (int s = 0; s < 64; ++s) t[s] = Bitboard::of(s);
  return t;
}();

enum RotationMap { RotateFiles = 0, RotateA1H8 = 1, RotateA8H1 = 2 };
// The bit of each square in rotatedFiles, rotatedA1H8 and rotatedA8H1.
inline constexpr std::array<std::array<int, 64>, 3> rotation_maps = {
    table_detail::per_square([](int s) { return 8 * (7 - file_of(s)) + row_of(s); }),
    table_detail::per_square([](int s) { return 8 * ((file_of(s) + row_of(s)) % 8) + row_of(s); }),
    table_detail::per_square([](int s) { return 8 * ((7 - file_of(s) + row_of(s)) % 8) + row_of(s); }),
};

// Knight destinations in the step order -15, +15, -17, +17, -6, +6, +10, -10.
inline constexpr auto knight_moves = table_detail::step_table(table_detail::knight_steps);
// King destinations in the step order -7, -9, +9, +7, -8, +8, +1, -1.
inline constexpr auto king_moves = table_detail::step_table(table_detail::king_steps);
// Rays for the directions -7, -9, +9, +7 and -8, +8, +1, -1.
inline constexpr auto bishop_rays = table_detail::ray_table(table_detail::bishop_dirs);
inline constexpr auto rook_rays = table_detail::ray_table(table_detail::rook_dirs);

namespace table_detail {

using RayMasks = std::array<std::array<Bitboard, 4>, 64>;

constexpr RayMasks ray_masks(const std::array<std::array<std::array<int, 8>, 4>, 64>& rays) {
  RayMasks t{};
  for (int s = 0; s < 64; ++s)
    for (int d = 0; d < 4; ++d)
      for (int i = 0; i < 8 && rays[s][d][i] != EndOfList; ++i) t[s][d] |= Bitboard::of(rays[s][d][i]);
  return t;
}

}  // namespace table_detail

// The squares at most two king steps from each square, the square included.
inline constexpr std::array<Bitboard, 64> within_two_masks = [] {
  std::array<Bitboard, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (int x = 0; x < 64; ++x) {
      const int dr = row_of(s) - row_of(x), df = file_of(s) - file_of(x);
      if (dr >= -2 && dr <= 2 && df >= -2 && df <= 2) t[s] |= Bitboard::of(x);
    }
  return t;
}();

// The squares of each ray of bishop_rays and rook_rays as a set.
inline constexpr auto bishop_ray_masks = table_detail::ray_masks(bishop_rays);
inline constexpr auto rook_ray_masks = table_detail::ray_masks(rook_rays);

// ---- First stage: init_square_masks, then init_attack_tables -------------

// A square's bit in the plain occupancy and in the three rotated ones, then
// the complements of these four.
struct SquareRecord {
  Bitboard plain, a1h8, a8h1, files;
  Bitboard notPlain, notA1H8, notA8H1, notFiles;
};

extern SquareRecord square_records[64];
extern int bit_scan_table[32];

extern Bitboard knight_attacks[64];
extern Bitboard king_attacks[64];
extern Bitboard pawn_attackers[64][2];  // [square][colour]: where a pawn of that colour attacks from
extern Bitboard file_masks[8];          // a..h
extern Bitboard rank_masks[8];          // row 0 (rank 8) .. row 7 (rank 1)
extern Bitboard file_toward_rank8[64];
extern Bitboard file_toward_rank1[64];
extern Bitboard rank_toward_a[64];
extern Bitboard rank_toward_h[64];
extern Bitboard diagonal_a1h8[64];      // the whole diagonal, the square included
extern Bitboard diagonal_a8h1[64];
extern Bitboard rook_lines[64];         // rank and file, the square excluded
extern Bitboard bishop_lines[64];       // both diagonals, the square excluded
extern int8_t directions[64][64];       // step from the first square toward the second, 0 if not aligned
extern Bitboard color_masks[2];         // [0] dark squares, [1] light squares
extern Bitboard ep_neighbours[8][2];    // [file][colour of the pawn that double-stepped]

// Blocker patterns: for an occupancy byte v and a place p, the pattern of the
// nearest set bit below p and the nearest set bit above p.
inline constexpr int BlockerPatterns = 36;
extern uint8_t blocker_index[256][8];
extern uint8_t lower_blocker[BlockerPatterns];  // toward bit 0
extern uint8_t upper_blocker[BlockerPatterns];  // toward bit 7
extern uint8_t both_blockers[BlockerPatterns];
extern Bitboard file_blockers[BlockerPatterns];       // both_blockers spread onto the h-file
extern Bitboard file_lower_blocker[BlockerPatterns];  // lower_blocker spread onto the h-file

// Where a square's diagonal lies in a rotated occupancy; the diagonal's bits
// run by row from the end nearest rank 8.
struct DiagonalRecord {
  int byte;                  // byte of the rotated occupancy holding the diagonal
  int shift;                 // the diagonal's first bit in that byte
  int position;              // the square's place on the diagonal
  int mask;                  // 2^L - 1 for a diagonal of L squares
  const Bitboard* blockers;  // the diagonal's blocker squares by pattern
  Bitboard towardRank8;      // the ray from the square toward rank 8
  Bitboard towardRank1;      // the ray toward rank 1
};

enum DiagonalFamily { FamilyA1H8 = 0, FamilyA8H1 = 1 };
extern DiagonalRecord diagonal_records[2][64];        // [family][square]
extern Bitboard diagonal_blockers[2][15][BlockerPatterns];  // [family][diagonal][pattern]

// ---- Second stage: init_bitboard_tables --------------------------------

extern Bitboard king_area[64];
extern Bitboard knight_king_area[64];
extern int distance_table[64][64];
extern int opposition_table[64][64];
extern Bitboard passed_masks[2][64];
extern Bitboard file_front_masks[2][64];
extern Bitboard adjacent_front_masks[2][64];
extern Bitboard adjacent_rear_masks[2][64];
extern Bitboard unstoppable_pawn_masks[2][64];  // [pawn side to move][defending king square]
extern Bitboard king_shield_near[2][64];
extern Bitboard king_shield_far[2][64];
extern Bitboard rank_neighbours[64];
extern Bitboard king_zone[2][64];
extern Bitboard files_left_of[8];
extern Bitboard files_right_of[8];
extern Bitboard file_windows[8];
extern Bitboard rank_windows[8];
extern Bitboard rook_files;
extern Bitboard queenside_files;
extern Bitboard kingside_files;
extern uint8_t near_king_files[8];
extern int first_bit_in_byte[256];

void init_square_masks();
void init_attack_tables();
void init_bitboard_tables();

// ---- Blocker lookups ----------------------------------------------------
// Each gives the nearest occupied square on each side of s along one line
// (or only one side), read from one byte of an occupancy.

inline Bitboard rank_blockers(Bitboard allOccupied, Square s) {
  int row = row_of(s);
  return Bitboard(uint64_t(both_blockers[blocker_index[allOccupied.byte(row)][file_of(s)]]) << (8 * row));
}
inline Bitboard rank_blocker_toward_a(Bitboard allOccupied, Square s) {
  int row = row_of(s);
  return Bitboard(uint64_t(lower_blocker[blocker_index[allOccupied.byte(row)][file_of(s)]]) << (8 * row));
}
inline Bitboard rank_blocker_toward_h(Bitboard allOccupied, Square s) {
  int row = row_of(s);
  return Bitboard(uint64_t(upper_blocker[blocker_index[allOccupied.byte(row)][file_of(s)]]) << (8 * row));
}

// The file's pattern is built on the h-file and shifted onto file f.
inline Bitboard file_blockers_of(Bitboard rotatedFiles, Square s) {
  int shift = rotated_file_byte[s];
  return file_blockers[blocker_index[rotatedFiles.byte(shift)][row_of(s)]] >> shift;
}
inline Bitboard file_blocker_toward_rank8(Bitboard rotatedFiles, Square s) {
  int shift = rotated_file_byte[s];
  return file_lower_blocker[blocker_index[rotatedFiles.byte(shift)][row_of(s)]] >> shift;
}

inline Bitboard diagonal_blockers_of(const DiagonalRecord& d, Bitboard rotated) {
  unsigned v = (rotated.byte(d.byte) >> d.shift) & unsigned(d.mask);
  return d.blockers[blocker_index[v][d.position]];
}
inline Bitboard a1h8_blockers(Bitboard rotatedA1H8, Square s) {
  return diagonal_blockers_of(diagonal_records[FamilyA1H8][s], rotatedA1H8);
}
inline Bitboard a8h1_blockers(Bitboard rotatedA8H1, Square s) {
  return diagonal_blockers_of(diagonal_records[FamilyA8H1][s], rotatedA8H1);
}
