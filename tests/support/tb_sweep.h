// The check of a large member over every legal position of chosen king
// pairs, without the decoder: one bit per index of the member's range (for
// a few pairs, the sorted list of the indexes given).
//  - every index is below the side's count;
//  - no two positions share an index;
//  - the largest index + 1 (over the pairs swept).
// The positions are the canonical ones of each pair: `invert` 0, like men
// once each (rising squares), and every en-passant variant.  Legality is
// decided on a board of the sweep's own (bit masks of attacks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tablebase/index/square_list.h"
#include "tests/support/tb_position.h"

// The canonical king pairs of a table, the king to move first: with pawns
// that king on files a-d; without, in a1-d1-d4 and, when it stands on the
// a1-h8 diagonal, the other king on or below it.  In rising order of the
// king to move, then of the other king.
std::vector<std::pair<int, int>> tb_canonical_king_pairs(bool pawns);

struct TbSweep {
  uint64_t positions = 0;
  uint64_t end = 0;  // largest index + 1
  uint64_t faults = 0;
  std::string first_fault;
};

TbSweep tb_sweep_member(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count,
                        const std::vector<std::pair<int, int>>& pairs, int threads = 8);
