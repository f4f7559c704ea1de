// The four-man members, every legal position (a few seconds per table).
#include <gtest/gtest.h>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_member_check.h"

namespace {

// Checks each table id from 6 to 35 as a parameterised test of its own, building the index tables
// first and naming the test after the table.
class tb_index_brute_force_slow : public ::testing::TestWithParam<int> {};

TEST_P(tb_index_brute_force_slow, FourMen) {
  tb_build_index_tables();
  tb_expect_members_match_catalogue(GetParam());
}

// Range stops before 36, so 35 is the last id run.
INSTANTIATE_TEST_SUITE_P(Ids, tb_index_brute_force_slow, ::testing::Range(6, 36),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(tb_descriptors[info.param].name);
                         });

}  // namespace
