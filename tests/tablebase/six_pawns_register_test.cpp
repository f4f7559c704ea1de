// A six-man side with pawns registers on its own once its members exist.
#include <gtest/gtest.h>

#include <filesystem>

#include "tablebase/catalogue.h"
#include "tablebase/registration.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

TEST(tb_index_six_pawns, SparseSideRegistersWithoutTheSwitch) {
  const int kppkpp = tb_id("kppkpp");
  ASSERT_TRUE(tb_has_members(kppkpp));
  const std::string dir = tb_test_dir("six_pawns");
  const std::string path = tb_zero_side(dir, kppkpp, 0);
  EXPECT_EQ(std::filesystem::file_size(path), 3835483624u);
  EXPECT_EQ(tb_register(dir), 6);
  EXPECT_TRUE(tb_is_registered(kppkpp, 0));
}

}  // namespace
