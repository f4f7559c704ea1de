// Every legal placement of the four men besides the kings, for chosen king
// pairs on the masked board, of every six-man member with pawns: no two
// positions share an index, every index is below the side's count, and over
// the two top pairs (d8/h8 holds the last en-passant pair and, for members
// that turn their base over, d1/h1 the last normal one) the largest + 1 is
// the count.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_sweep.h"

namespace {

bool in_group(int id) { return (id >= 201 && id <= 265) || (id >= 346 && id <= 440); }

const std::vector<std::pair<int, int>> top_pairs = {{tb_square("d8"), tb_square("h8")},
                                                    {tb_square("d1"), tb_square("h1")}};
const std::vector<std::pair<int, int>> other_pairs = {{tb_square("a1"), tb_square("c1")},
                                                      {tb_square("c4"), tb_square("d6")}};

void check_members(int first, int last) {
  tb_build_index_tables();
  for (int id = first; id <= last; ++id) {
    if (!in_group(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      const TablebaseIndexFunction member = tb_index_function(id, side);
      TbSweep top = tb_sweep_member(table, side, member, d.positions[side], top_pairs, 2);
      EXPECT_EQ(top.faults, 0u) << top.first_fault;
      EXPECT_EQ(top.end, d.positions[side]);
      TbSweep rest = tb_sweep_member(table, side, member, d.positions[side], other_pairs, 2);
      EXPECT_EQ(rest.faults, 0u) << rest.first_fault;
      EXPECT_GT(rest.positions, 0u);
    }
  }
}

TEST(TbIndexSixPawns, SlicesTwoAgainstTwo) { check_members(201, 265); }
TEST(TbIndexSixPawns, SlicesAgainstKingAndPawn) { check_members(346, 380); }
TEST(TbIndexSixPawns, SlicesAgainstKingAndPiece) { check_members(381, 440); }

}  // namespace
