// Exhaustive slices of the pawnless six-man members: for four king pairs,
// every legal placement of the other four men (like men once each).  No two
// positions of a slice share an index, every index lies in its king pair's
// block and below the side's count, and the last pair ends the count.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_slice_sweep.h"

namespace {

// The first pair, the last, both kings on the diagonal, a knight's move apart.
const char* const king_pairs[][2] = {{"a1", "c1"}, {"d4", "h8"}, {"c3", "f6"}, {"b1", "c3"}};
constexpr std::size_t last_pair = 1;

TEST(tb_index_six_pawnless_slices, FourKingPairsOfEveryMember) {
  tb_build_index_tables();
  std::vector<TbSliceMember> members;
  for (int id = 1; id <= tb_table_count; ++id)
    if ((id >= 146 && id <= 200) || (id >= 266 && id <= 345))
      for (int side = 0; side < 2; ++side) members.push_back({id, side});
  ASSERT_EQ(members.size(), 270u);
  std::vector<TbSliceKings> kings;
  for (const auto& kp : king_pairs) kings.push_back({tb_square(kp[0]), tb_square(kp[1])});

  const auto start = std::chrono::steady_clock::now();
  const std::vector<TbSliceResult> results = tb_sweep_slices(members, kings);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  uint64_t positions = 0;
  for (std::size_t s = 0; s < results.size(); ++s) {
    const TbSliceMember& m = members[s / kings.size()];
    const TbSliceResult& r = results[s];
    SCOPED_TRACE(std::string(tb_descriptors[m.id].name) + " side " + std::to_string(m.side) + ", kings " +
                 king_pairs[s % kings.size()][0] + " " + king_pairs[s % kings.size()][1]);
    positions += r.positions;
    EXPECT_GT(r.positions, 0u);
    EXPECT_EQ(r.faults, 0u) << r.first_fault;
    if (s % kings.size() == last_pair) {
      EXPECT_EQ(r.end, tb_descriptors[m.id].positions[m.side]);
    }
  }
  std::printf("%llu positions in %.1f s\n", static_cast<unsigned long long>(positions), seconds);
}

}  // namespace
