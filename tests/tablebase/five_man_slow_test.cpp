// The five-man members, every legal position of every king pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_sweep.h"

namespace {

// Sweeps each five-man table as a test of its own, so that tables can be run and reported by name.
// For both sides, the index function must show no fault over all canonical king pairs and end at
// the catalogue's position count.
class tb_index_five_all : public ::testing::TestWithParam<int> {};

TEST_P(tb_index_five_all, EveryKingPair) {
  tb_build_index_tables();
  const TablebaseDescriptor& d = tb_descriptors[GetParam()];
  const TbTable table = *tb_table(d.name);
  const auto pairs = tb_canonical_king_pairs(table.pawns());
  // hardware_concurrency may return 0 when the number is unknown.
  const int threads = std::max(4, int(std::thread::hardware_concurrency()));
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
    TbSweep sweep = tb_sweep_member(table, side, tb_index_function(GetParam(), side), d.positions[side], pairs, threads);
    EXPECT_EQ(sweep.faults, 0u) << sweep.first_fault;
    EXPECT_EQ(sweep.end, d.positions[side]);
  }
}

// Range leaves out its end, so the ids are 36 to 145.
INSTANTIATE_TEST_SUITE_P(Ids, tb_index_five_all, ::testing::Range(36, 146),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(tb_descriptors[info.param].name);
                         });

}  // namespace
