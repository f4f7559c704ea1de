// Legality of a tablebase position, on a board of its own: the men on
// distinct squares, pawns on ranks 2-7, the side not to move not in check (a
// man between blocks a slider), and for an en-passant square a pawn of the
// side not to move that has just advanced two squares past it, its start
// square empty, and a pawn of the side to move beside it.
#pragma once

#include "tests/support/tb_position.h"

// side 0: the table's white side is to move; side 1: the other side.  With
// `invert` 1 the table's white side moves down the board.
bool tb_legal(const TbTable& table, const TbPosition& position, int side);

// The board of a position: 0 empty, else 1 + side * 8 + kind (kind 6 king).
struct TbBoard {
  int square[64];
};

// False when two men share a square or a pawn stands on rank 1 or 8.
bool tb_fill_board(const TbTable& table, const TbPosition& position, TbBoard& board);

// True when a man of `side` (0 the table's white side) attacks the square;
// `white_up` tells whether the table's white pawns move up the board.
bool tb_attacked_by(const TbBoard& board, int side, int square, bool white_up);
