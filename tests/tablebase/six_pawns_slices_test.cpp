// Exhaustive slices of the six-man members with pawns, each reached through
// its table's index function: for four king pairs, every legal placement of
// the other four men with every en-passant variant.  No two positions of a
// slice share an index, every index lies in its king pair's run and below
// the side's count, and over the two top pairs the largest index + 1 is the
// count.  The pair d8/h8 holds the last pair of the en-passant block and of
// the normal block of a member that keeps its squares; d1/h1 the last normal
// pair of one that turns its base over (and of the members that delegate).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_slice_sweep.h"

namespace {

// The first pair, the two top pairs, the kings a knight's move apart.
const char* const king_pairs[][2] = {{"a1", "c1"}, {"d8", "h8"}, {"d1", "h1"}, {"c4", "d6"}};
constexpr std::size_t top_pairs[] = {1, 2};

bool in_group(int id) { return (id >= 201 && id <= 265) || (id >= 346 && id <= 440); }

TEST(tb_index_six_pawns, SlicesOfEveryMember) {
  tb_build_index_tables();
  std::vector<TbSliceMember> members;
  for (int id = 1; id <= tb_table_count; ++id)
    if (in_group(id))
      for (int side = 0; side < 2; ++side) members.push_back({id, side});
  ASSERT_EQ(members.size(), 320u);
  std::vector<TbSliceKings> kings;
  for (const auto& kp : king_pairs) kings.push_back({tb_square(kp[0]), tb_square(kp[1])});

  const auto start = std::chrono::steady_clock::now();
  const std::vector<TbSliceResult> results = tb_sweep_slices(members, kings);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  uint64_t positions = 0, ep_positions = 0;
  for (std::size_t m = 0; m < members.size(); ++m) {
    const TablebaseDescriptor& d = tb_descriptors[members[m].id];
    SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(members[m].side));
    uint64_t top_end = 0;
    for (std::size_t j = 0; j < kings.size(); ++j) {
      const TbSliceResult& r = results[m * kings.size() + j];
      SCOPED_TRACE(std::string("kings ") + king_pairs[j][0] + " " + king_pairs[j][1]);
      positions += r.positions;
      ep_positions += r.ep_positions;
      EXPECT_GT(r.positions, 0u);
      EXPECT_EQ(r.faults, 0u) << r.first_fault;
      if (j == top_pairs[0] || j == top_pairs[1]) top_end = std::max(top_end, r.end);
    }
    EXPECT_EQ(top_end, d.positions[members[m].side]);
  }
  std::printf("%llu positions (%llu en passant) in %.1f s\n", static_cast<unsigned long long>(positions),
              static_cast<unsigned long long>(ep_positions), seconds);
}

}  // namespace
