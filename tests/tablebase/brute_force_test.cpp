// Every legal position of the three-man members, indexed and decoded back
// (tests/support/tb_member_check.h says what is checked).
#include <gtest/gtest.h>

#include "tablebase/index/index_tables.h"
#include "tests/support/tb_member_check.h"

namespace {

TEST(tb_index_brute_force, ThreeMen) {
  tb_build_index_tables();
  for (int id = 1; id <= 5; ++id) tb_expect_members_match_catalogue(id);
}

}  // namespace
