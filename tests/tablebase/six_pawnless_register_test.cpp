// A six-man side registers on its own once its members exist.
#include <gtest/gtest.h>

#include <filesystem>

#include "tablebase/catalogue.h"
#include "tablebase/registration.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

TEST(tb_index_six_pawnless, SparseSideRegistersWithoutTheSwitch) {
  const int knnknn = tb_id("knnknn");
  ASSERT_TRUE(tb_has_members(knnknn));
  const std::string dir = tb_test_dir("six");
  const std::string path = tb_zero_side(dir, knnknn, 0);
  EXPECT_EQ(std::filesystem::file_size(path), 1301488080u);
  // The men count, which start-up keeps in tb_max_men.
  EXPECT_EQ(tb_register(dir), 6);
  EXPECT_TRUE(tb_is_registered(knnknn, 0));
}

}  // namespace
