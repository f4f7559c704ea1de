// The deepest rows of the perft table.
#include "tests/board/perft_table.h"

using namespace perft_table;

// Counts the leaves of each position one ply deeper than the deepest row perft_test.cpp has for
// it, all through expect_nodes.
TEST(perft, StartDeep) { expect_nodes(Start, 6, 119060324); }
TEST(perft, KiwipeteDeep) { expect_nodes(Kiwipete, 5, 193690690); }
TEST(perft, Position3Deep) { expect_nodes(Position3, 6, 11030083); }
TEST(perft, Position4Deep) { expect_nodes(Position4, 5, 15833292); }
TEST(perft, Position5Deep) { expect_nodes(Position5, 4, 2103487); }
TEST(perft, Position6Deep) { expect_nodes(Position6, 4, 3894594); }
