// Worked positions of the index rule: the men as text and the index a member
// must give them, checked in every frame that keeps the index.
#pragma once

#include <cstdint>

#include "tests/support/tb_position.h"

struct TbWorkedExample {
  const char* table;
  int side;
  const char* white;
  const char* black;
  const char* ep;  // a square name, or empty
  uint64_t index;
};

// The index the table's member for `side` gives the position.
uint64_t tb_member_index(int id, int side, const TbPosition& p);

// Like men of a side exchanged in their slots, the files mirrored, and the
// board turned over (with `invert` 1 where the table has pawns): each image
// must keep `index`.
void tb_expect_frames_agree(const TbTable& table, int id, int side, const TbPosition& p, uint64_t index);

// The example's position gives its index, in every frame.
void tb_expect_worked_example(const TbWorkedExample& e);
