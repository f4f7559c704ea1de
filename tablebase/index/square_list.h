// The arguments and result of an index function.
#pragma once

#include <cstdint>

// The men of one side in tablebase numbering (a1 = 0, h1 = 7, a8 = 56):
// slots 0-2 pawns, 3-5 knights, 6-8 bishops, 9-11 rooks, 12-14 queens,
// slot 15 the king.  The i-th man of kind t (1 pawn .. 5 queen) stands in
// slot 3 (t - 1) + i.
struct TablebaseSquareList {
  int32_t square[16];
};

inline constexpr int tb_king_slot = 15;
inline constexpr int tb_no_ep = 127;

constexpr int tb_slot(int kind, int i) { return 3 * (kind - 1) + i; }

// The index of one table side: the white and black lists of the table (the
// white list is the side named first), the en-passant square or 127, and 1
// when the table's white side is the board's Black.  Nothing is checked.
using TablebaseIndexFunction = uint64_t (*)(const TablebaseSquareList& white, const TablebaseSquareList& black,
                                            int ep, int invert);
