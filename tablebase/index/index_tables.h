// The run-time tables of the index rule: per placement kind the numbering of
// the squares a man may take beside the other king, and per king pair the
// offsets at which each pair's positions begin.  Built once, read-only after.
//
// Placement kinds: 0 a pawn of the side not to move, 1 a pawn of the side to
// move, 2 knight, 3 bishop, 4 rook, 5 queen (men of the side to move).
#pragma once

#include <cstdint>

#include "tablebase/index/static_tables.h"

inline constexpr int tb_kinds = 6;
inline constexpr uint8_t tb_unnumbered = 255;

extern bool tb_index_tables_built;

// [kind][other king][square]: the square's number, or 255.
extern uint8_t tb_legal_squares[tb_kinds][64][64];
extern uint8_t tb_legal_count[tb_kinds][64];

extern uint32_t tb_pair_offsets[tb_kinds][tb_pawn_pairs];
extern uint32_t tb_pair_total[tb_kinds];
extern uint32_t tb_pair_offsets_pawnless[tb_kinds][tb_pawnless_pairs];
extern uint32_t tb_pair_total_pawnless[tb_kinds];

// Filled for (0, 0) and 1 <= b <= a <= 5; the pawnless ones for 2 <= b <= a.
extern uint32_t tb_combination_offsets2[tb_kinds][tb_kinds][tb_pawn_pairs];
extern uint32_t tb_combination_total2[tb_kinds][tb_kinds];
extern uint32_t tb_combination_offsets2_pawnless[tb_kinds][tb_kinds][tb_pawnless_pairs];
extern uint32_t tb_combination_total2_pawnless[tb_kinds][tb_kinds];

// Filled for (0, 0, 0) and 1 <= c <= b <= a <= 5; the pawnless ones for 2 <= c.
extern uint32_t tb_combination_offsets3[tb_kinds][tb_kinds][tb_kinds][tb_pawn_pairs];
extern uint32_t tb_combination_total3[tb_kinds][tb_kinds][tb_kinds];
extern uint32_t tb_combination_offsets3_pawnless[tb_kinds][tb_kinds][tb_kinds][tb_pawnless_pairs];
extern uint32_t tb_combination_total3_pawnless[tb_kinds][tb_kinds][tb_kinds];

// Fills the numbering and the counts of one placement kind.
void tb_build_legal_squares(int kind, uint8_t table[64][64], uint8_t counts[64]);

// Builds every run-time table on the first call; later calls return at once.
void tb_build_index_tables();

constexpr uint64_t tb_choose2(uint64_t n) { return n * (n - 1) / 2; }
constexpr uint64_t tb_choose3(uint64_t n) { return n * (n - 1) * (n - 2) / 6; }

// n(kind): the squares one man of the kind may take for the king pair
// (K the king to move, k the other king), the two king squares left out.
inline uint32_t tb_n(int kind, int K, int k) {
  return tb_legal_count[kind][k] - (tb_legal_squares[kind][k][K] != tb_unnumbered);
}

// number(kind, sq): the square's number with K's square left out.
inline uint32_t tb_number(int kind, int K, int k, int sq) {
  return tb_legal_squares[kind][k][sq] - (K < sq && tb_legal_squares[kind][k][K] != tb_unnumbered);
}
