// Linked into every test program that probes or evaluates: builds the board
// tables and loads the KPK bitbases the build wrote, as start-up does, before
// the first test runs.  Unloaded arrays read
// as zeros and would make such tests pass or fail for the wrong reason, so a
// failed load stops the whole program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "board/tables.h"
#include "eval/bitbases.h"

namespace {

class BitbaseEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    init_square_masks();
    init_attack_tables();
    init_bitboard_tables();
    if (load_bitbases(TAVRIN_BINARY_DIR) == 1) return;
    std::fprintf(stderr, "cannot load kpk-w.bit and kpk-b.bit from %s; build the target kpk_bitbase_files\n",
                 TAVRIN_BINARY_DIR);
    std::abort();
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new BitbaseEnvironment);

}  // namespace
