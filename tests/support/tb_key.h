// The symmetry class of a tablebase position: positions that every member
// must give one index.  With pawns the file mirror (and the colour exchange,
// undone by reading the position with `invert`); without pawns the eight
// symmetries of the board.  Like men are unordered.
#pragma once

#include <cstdint>

#include "tests/support/tb_position.h"

uint64_t tb_canonical_key(const TbTable& table, const TbPosition& position);

// The position under one of the eight board symmetries (0 the identity,
// 1 the file mirror, ...), en-passant square included.
TbPosition tb_transform(const TbTable& table, const TbPosition& position, int symmetry);

// The square under the symmetry: bit 0 mirrors the files, bit 1 the ranks,
// bit 2 reflects in the a1-h8 diagonal (after the mirrors).
int tb_transform_square(int square, int symmetry);
