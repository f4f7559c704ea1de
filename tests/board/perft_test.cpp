// Leaf counts of the published perft positions, and leaf statistics that
// tell which kind of move a wrong count comes from.
#include "tests/board/perft_table.h"

using namespace perft_table;

// Compares leaf counts at fixed depths with known totals, then breaks two of those totals down by
// kind of move. The plain counts go through expect_nodes, and the last test reads the separate
// counters of perft_stats.
TEST(perft, Start) {
  expect_nodes(Start, 4, 197281);
  expect_nodes(Start, 5, 4865609);
}
TEST(perft, Kiwipete) {
  expect_nodes(Kiwipete, 3, 97862);
  expect_nodes(Kiwipete, 4, 4085603);
}
TEST(perft, Position3) { expect_nodes(Position3, 5, 674624); }
TEST(perft, Position4) { expect_nodes(Position4, 4, 422333); }
// Must equal the count of Position4, so a rule that treats the two colours differently shows up
// here.
TEST(perft, Position4Mirrored) { expect_nodes(Position4Mirrored, 4, 422333); }
TEST(perft, Position5) { expect_nodes(Position5, 3, 62379); }
TEST(perft, Position6) { expect_nodes(Position6, 3, 89890); }
TEST(perft, Moves218) { expect_nodes(Moves218, 1, 218); }

TEST(perft, LeafStatistics) {
  struct Case {
    const char* fen;
    int depth;
    PerftStats want;
  };
  // Start at depth 4: of 197281 leaves 1576 come from captures, 469 are checks and 8 are mates.
  const Case cases[] = {
      {Start, 4, {197281, 1576, 0, 0, 0, 469, 8}},
      {Kiwipete, 3, {97862, 17102, 45, 3162, 0, 993, 1}},
  };
  for (const Case& c : cases) {
    Board board = board_from_fen(c.fen);
    const PerftStats got = perft_stats(board, c.depth);
    EXPECT_EQ(got.nodes, c.want.nodes) << c.fen;
    EXPECT_EQ(got.captures, c.want.captures) << c.fen;
    EXPECT_EQ(got.enPassant, c.want.enPassant) << c.fen;
    EXPECT_EQ(got.castles, c.want.castles) << c.fen;
    EXPECT_EQ(got.promotions, c.want.promotions) << c.fen;
    EXPECT_EQ(got.checks, c.want.checks) << c.fen;
    EXPECT_EQ(got.mates, c.want.mates) << c.fen;
  }
}
