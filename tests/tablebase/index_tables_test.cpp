// The run-time tables of the index rule against the published figures.
#include <gtest/gtest.h>

#include "tablebase/index/index_tables.h"
#include "tests/support/tb_position.h"

namespace {

// Checks the tables filled by tb_build_index_tables against fixed figures and against each other.
// The fixture builds them once, before the first test of the suite, and the tests only read them,
// so they can run in any order. One test compares single entries, while the other two walk all 64
// by 64 king squares to find the last pair's end and to count the numbered pairs. In the king pair
// tables 4000 marks a pair that has no number.
class tb_index_tables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tb_build_index_tables(); }
};

TEST_F(tb_index_tables, Constants) {
  struct Case {
    const char* what;
    // Both are 64 bits wide, so that table entries of different sizes fit one list.
    uint64_t got, want;
  };
  const int e4 = tb_square("e4"), e8 = tb_square("e8"), a1 = tb_square("a1");
  // The pair_offsets rows use pair numbers that the KingPairs test ties to squares: 229 is d1 with
  // d8, and 884 is d4 with f6.
  const Case cases[] = {
      {"legal_count[0][e4]", tb_legal_count[0][e4], 47},
      {"legal_count[1][e4]", tb_legal_count[1][e4], 45},
      {"legal_count[2][e4]", tb_legal_count[2][e4], 55},
      {"legal_count[3][e4]", tb_legal_count[3][e4], 59},
      {"legal_count[4][e4]", tb_legal_count[4][e4], 59},
      {"legal_count[5][e4]", tb_legal_count[5][e4], 55},
      {"legal_count[0][e8]", tb_legal_count[0][e8], 48},
      {"legal_count[1][e8]", tb_legal_count[1][e8], 46},
      {"legal_count[2][a1]", tb_legal_count[2][a1], 61},
      {"legal_count[3][a1]", tb_legal_count[3][a1], 62},
      {"legal_count[4][a1]", tb_legal_count[4][a1], 61},
      {"legal_count[5][a1]", tb_legal_count[5][a1], 60},
      {"pair_total[0]", tb_pair_total[0], 84012},
      {"pair_total[1]", tb_pair_total[1], 81664},
      {"pair_total[2]", tb_pair_total[2], 102748},
      {"pair_total[3]", tb_pair_total[3], 106500},
      {"pair_total[4]", tb_pair_total[4], 105684},
      {"pair_total[5]", tb_pair_total[5], 100212},
      {"pair_total_pawnless[2]", tb_pair_total_pawnless[2], 26282},
      {"pair_total_pawnless[3]", tb_pair_total_pawnless[3], 27243},
      {"pair_total_pawnless[4]", tb_pair_total_pawnless[4], 27036},
      {"pair_total_pawnless[5]", tb_pair_total_pawnless[5], 25635},
      {"combination_total2[0][0]", tb_combination_total2[0][0], 1912372},
      {"combination_total2[1][1]", tb_combination_total2[1][1], 1806671},
      {"combination_total2_pawnless[2][2]", tb_combination_total2_pawnless[2][2], 735304},
      {"combination_total2_pawnless[3][2]", tb_combination_total2_pawnless[3][2], 1550621},
      {"combination_total2_pawnless[3][3]", tb_combination_total2_pawnless[3][3], 789885},
      {"combination_total2_pawnless[4][2]", tb_combination_total2_pawnless[4][2], 1538479},
      {"combination_total2_pawnless[4][3]", tb_combination_total2_pawnless[4][3], 1594560},
      {"combination_total2_pawnless[4][4]", tb_combination_total2_pawnless[4][4], 777639},
      {"combination_total2_pawnless[5][2]", tb_combination_total2_pawnless[5][2], 1459616},
      {"combination_total2_pawnless[5][3]", tb_combination_total2_pawnless[5][3], 1512507},
      {"combination_total2_pawnless[5][4]", tb_combination_total2_pawnless[5][4], 1500642},
      {"combination_total2_pawnless[5][5]", tb_combination_total2_pawnless[5][5], 699072},
      {"combination_total3[4][3][2]", tb_combination_total3[4][3][2], 354930000},
      {"combination_total3_pawnless[4][3][2]", tb_combination_total3_pawnless[4][3][2], 90787360},
      {"pair_offsets[1][229]", tb_pair_offsets[1][229], 10484},
      {"pair_offsets[0][229]", tb_pair_offsets[0][229], 10811},
      {"pair_offsets[1][884]", tb_pair_offsets[1][884], 39933},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Every offsets table starts at 0 and grows by each pair's count up to its
// total; a wrong walk order or a missed pair breaks it.
TEST_F(tb_index_tables, OffsetsAddUpToTotals) {
  for (int kind = 0; kind < tb_kinds; ++kind) {
    EXPECT_EQ(tb_pair_offsets[kind][0], 0u);
    // The offsets give only where each pair starts, so the end is the last pair's offset plus its
    // own count. The walk searches for the squares of that pair, number tb_pawn_pairs - 1; if no
    // squares had it, this would stay 0 and the comparison would fail.
    uint64_t last = 0;
    for (int K = 0; K < 64; ++K)
      for (int k = 0; k < 64; ++k)
        if (tb_king_pair_index[K][k] == tb_pawn_pairs - 1)
          last = tb_pair_offsets[kind][tb_pawn_pairs - 1] + tb_n(kind, K, k);
    EXPECT_EQ(last, tb_pair_total[kind]) << "kind " << kind;
  }
}

TEST_F(tb_index_tables, KingPairs) {
  int pawn = 0, pawnless = 0;
  for (int K = 0; K < 64; ++K)
    for (int k = 0; k < 64; ++k) {
      // Each comparison adds 1 for a pair with a number and 0 for one without.
      pawn += tb_king_pair_index[K][k] != 4000;
      pawnless += tb_king_pair_index_pawnless[K][k] != 4000;
    }
  // Two kings can stand apart in 3612 ways, and the file mirror halves that to 1806. Without pawns
  // the board can also be turned and reflected, which leaves 462.
  EXPECT_EQ(pawn, 1806);
  EXPECT_EQ(pawnless, 462);
  EXPECT_EQ(tb_king_pair_index[tb_square("d1")][tb_square("d8")], 229);
  EXPECT_EQ(tb_king_pair_index[tb_square("d4")][tb_square("f6")], 884);
  // The highest number, as 462 pairs are numbered from 0.
  EXPECT_EQ(tb_king_pair_index_pawnless[tb_square("d4")][tb_square("h8")], 461);
  EXPECT_EQ(tb_king_pair_index_pawnless[tb_square("a1")][tb_square("h7")], 31);
  // With one king on a1, the reflection in the a1-h8 diagonal maps b3 to c2, so squares above the
  // diagonal get no number; h7, below it, has 31.
  EXPECT_EQ(tb_king_pair_index_pawnless[tb_square("a1")][tb_square("b3")], 4000);  // above the diagonal
}

}  // namespace
