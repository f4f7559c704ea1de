// Exhaustive slices of the six-man members with pawns, each reached through
// its table's index function: for four king pairs, every legal placement of
// the other four men with every en-passant variant.  No two positions of a
// slice share an index, every index lies in its king pair's run and below
// the side's count, and over the two top pairs the largest index + 1 is the
// count.  The pair d8/h8 holds the last pair of the en-passant block and of
// the normal block of a member that keeps its squares; d1/h1 the last normal
// pair of one that turns its base over (and of the members that delegate).
//
// TAVRIN_TB_SLICE_KINGS, a list of the pair numbers below such as "12",
// sweeps only those pairs (the count is then checked only when both top
// pairs are among them).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_slice_sweep.h"

namespace {

// The first pair, the two top pairs, the kings a knight's move apart.
const char* const king_pairs[][2] = {{"a1", "c1"}, {"d8", "h8"}, {"d1", "h1"}, {"c4", "d6"}};
constexpr int top_pairs[] = {1, 2};

bool in_group(int id) { return (id >= 201 && id <= 265) || (id >= 346 && id <= 440); }

std::vector<int> chosen_pairs() {
  const char* env = std::getenv("TAVRIN_TB_SLICE_KINGS");
  std::vector<int> chosen;
  for (const char* c = env ? env : "0123"; *c; ++c)
    if (*c >= '0' && *c <= '3') chosen.push_back(*c - '0');
  return chosen;
}

TEST(TbIndexSixPawns, SlicesOfEveryMember) {
  tb_build_index_tables();
  std::vector<TbSliceMember> members;
  for (int id = 1; id <= tb_table_count; ++id)
    if (in_group(id))
      for (int side = 0; side < 2; ++side) members.push_back({id, side});
  ASSERT_EQ(members.size(), 320u);
  const std::vector<int> chosen = chosen_pairs();
  ASSERT_FALSE(chosen.empty());
  std::vector<TbSliceKings> kings;
  for (int j : chosen) kings.push_back({tb_square(king_pairs[j][0]), tb_square(king_pairs[j][1])});

  const auto start = std::chrono::steady_clock::now();
  const std::vector<TbSliceResult> results = tb_sweep_slices(members, kings);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  uint64_t positions = 0, ep_positions = 0;
  for (std::size_t m = 0; m < members.size(); ++m) {
    const TablebaseDescriptor& d = tb_descriptors[members[m].id];
    SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(members[m].side));
    uint64_t top_end = 0;
    int tops = 0;
    for (std::size_t j = 0; j < kings.size(); ++j) {
      const TbSliceResult& r = results[m * kings.size() + j];
      SCOPED_TRACE(std::string("kings ") + king_pairs[chosen[j]][0] + " " + king_pairs[chosen[j]][1]);
      positions += r.positions;
      ep_positions += r.ep_positions;
      EXPECT_GT(r.positions, 0u);
      EXPECT_EQ(r.faults, 0u) << r.first_fault;
      if (chosen[j] == top_pairs[0] || chosen[j] == top_pairs[1]) {
        top_end = std::max(top_end, r.end);
        ++tops;
      }
    }
    if (tops == 2) {
      EXPECT_EQ(top_end, d.positions[members[m].side]);
    }
  }
  std::printf("%llu positions (%llu en passant) in %.1f s\n", static_cast<unsigned long long>(positions),
              static_cast<unsigned long long>(ep_positions), seconds);
}

}  // namespace
