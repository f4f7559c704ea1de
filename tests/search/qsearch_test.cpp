// Quiescence: the capture filter, the lazy material cut and the KPK stand pat.
#include <gtest/gtest.h>

#include "board/limits.h"
#include "board/move_builder.h"
#include "board/move_generator.h"
#include "eval/bitbases.h"
#include "eval/evaluate.h"
#include "eval/material.h"
#include "search/quiescence.h"
#include "search/search.h"
#include "tests/support/search_harness.h"

namespace {

struct Filtered {
  int count;
  std::vector<std::string> moves;
};

// Generates the captures of the position and runs the filter on them. The filter works in the list
// itself and returns the new count, so entries past that count are not read.
Filtered filter(const char* fen, int alpha, int standPat) {
  Board b;
  EXPECT_TRUE(board_from_fen(fen, b)) << fen;
  Move_Generator gen(b, nullptr, 1, NullMove);
  Move list[MaxMoves];
  const int n = gen.generateCaptures(list, MaxMoves);
  Filtered f{quiesce_filter_captures(b, list, n, alpha, standPat), {}};
  for (int i = 0; i < f.count; ++i) f.moves.push_back(coord(list[i]));
  return f;
}

TEST(qsearch, CaptureFilter) {
  // PxN with the knight defended: kept without an exchange evaluation.
  EXPECT_EQ(filter("4k3/8/2p5/3n4/4P3/8/8/4K3 w - - 0 1", -10000, 0).moves,
            std::vector<std::string>{"e4d5"});
  // QxP with the pawn defended: the exchange loses 512.
  EXPECT_EQ(filter("4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", -10000, 0).count, 0);
  // Stand pat 150 below alpha: the pawn cannot reach it, the knight can.
  EXPECT_EQ(filter("4k3/8/8/3n1p2/4P3/8/8/4K3 w - - 0 1", 150, 0).moves,
            std::vector<std::string>{"e4d5"});
  // The same position with alpha far below keeps both captures, so it was the bound that removed
  // e4f5 above.
  EXPECT_EQ(filter("4k3/8/8/3n1p2/4P3/8/8/4K3 w - - 0 1", -10000, 0).moves,
            (std::vector<std::string>{"e4d5", "e4f5"}));
  // A king capture replaces the whole list.
  Board b;
  ASSERT_TRUE(board_from_fen("4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", b));
  // Squares count from a8 = 0 along the ranks, so 36 to 27 is e4 to d5 and 60 to 4 is e1 to e8.
  // The rook move is made up: no rook stands on e1, and the filter is expected to go by the
  // captured piece in the move.
  Move list[3] = {pack_move(36, 27, NoPiece, Pawn, Knight, NormalMove),
                  pack_move(60, 4, NoPiece, Rook, King, NormalMove), NullMove};
  EXPECT_EQ(quiesce_filter_captures(b, list, 2, -10000, 0), 1);
  EXPECT_EQ(list[0].capture(), King);
}

TEST(qsearch, LazyCutSkipsThePositionalScore) {
  Board b;
  ASSERT_TRUE(board_from_fen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1", b));
  const int material = material_score(b, White);
  // Material has to exceed the beta of 0 used below by more than 320 for the cut to apply.
  ASSERT_GT(material, 320);
  EXPECT_EQ(search_child_score(b, -1, -10000, 0), material);
  EXPECT_EQ(eval_counters[PositionalCalls].load(), 0);
  // With beta at 10000 material alone cannot cut, so the positional terms have to be computed.
  search_child_score(b, -1, -10000, 10000);
  EXPECT_GT(eval_counters[PositionalCalls].load(), 0);
}

TEST(qsearch, KingAndPawnStandsPatOnTheBitbase) {
  for (const char* fen : {"3k4/8/3K4/3P4/8/8/8/8 w - - 0 1", "3k4/8/3K4/3P4/8/8/8/8 b - - 0 1"}) {
    Board b;
    ASSERT_TRUE(board_from_fen(fen, b));
    const int kpk = kpk_score(b);
    // -10000 must be ruled out first, so that the comparison below is made with a real bitbase
    // score.
    ASSERT_NE(kpk, -10000);
    EXPECT_EQ(search_child_score(b, -1, -10000, 10000), kpk) << fen;
  }
}

TEST(qsearch, InCheckWithoutEvasionIsMated) {
  Board b;
  ASSERT_TRUE(board_from_fen("3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", b));
  // Depth -1 goes straight to quiescence. In check it may not stand pat, and without an evasion it
  // scores a mate one ply from the root, -9999.
  EXPECT_EQ(search_child_score(b, -1, -10000, 10000), 1 - 10000);
}

}  // namespace
