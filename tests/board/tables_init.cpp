// Builds the square tables once before any test runs, as start-up does.
#include <gtest/gtest.h>

#include "board/tables.h"

namespace {

class TablesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    init_square_masks();
    init_attack_tables();
    init_bitboard_tables();
  }
};

const auto* const tables_environment = ::testing::AddGlobalTestEnvironment(new TablesEnvironment);

}  // namespace
