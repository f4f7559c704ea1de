// Worked examples of the king cover record.
#include <gtest/gtest.h>

#include "eval/king_cover.h"
#include "eval/pawn_structure.h"
#include "tests/eval/eval_positions.h"

namespace {

// Both colours' pawn data are filled before the call, because calc_king_cover takes the whole pawn
// entry, and the record starts zeroed so that no field holds a leftover value.
KingCoverEntry cover_of(const char* fen, Color side) {
  Board board = position(fen);
  PawnHashEntry pawns;
  compute_pawn_data<White>(board, pawns.white());
  compute_pawn_data<Black>(board, pawns.black());
  KingCoverEntry e{};
  calc_king_cover(board, board.kingSquares[side], side, pawns, e);
  return e;
}

// In the table cover and rankPenalty are zero or below and storm is zero or above; the side picks
// whose king is measured, whoever is to move.
struct CoverCase {
  const char* what;
  const char* fen;
  Color side;
  int cover, storm, rankPenalty;
};

// Black pawns on the queen side keep the files a-c closed.
const CoverCase cover_cases[] = {
    {"g1 behind f2 g2 h2", "4k3/ppp5/8/8/8/8/5PPP/6K1 w - - 0 1", White, -6, 0, 0},
    {"g1 behind f2 g3 h2", "4k3/ppp5/8/8/8/6P1/5P1P/6K1 w - - 0 1", White, -15, 0, 0},
    {"six pawns in front: never a bonus", "4k3/ppp5/8/8/8/5PPP/5PPP/6K1 w - - 0 1", White, 0, 0, 0},
    // base = 18 * 2 - 60 = -24; (2 * base) / 3 - 14.
    {"e1 with only the e-file open", "4k3/ppp3pp/8/8/8/8/3P1P2/4K3 w - - 0 1", White, -16 - 14, 0, 0},
    {"the same for Black", "4k3/3p1p2/8/8/8/8/PPP3PP/4K3 b - - 0 1", Black, -16 - 14, 0, 0},
    // The storm pawn on the king's own rank; then attacked by g2.
    {"enemy pawn on the king's rank", "4k3/ppp5/8/8/8/6Kp/8/8 w - - 0 1", White, -60 - 28, 16, -20},
    {"... attacked by a pawn of the king's side", "4k3/ppp5/8/8/8/6Kp/6P1/8 w - - 0 1", White, -60 - 14, 24, -20},
    // g5 four ranks ahead, blocked by g4: -4 / 2.
    {"blocked storm pawn four ranks ahead", "4k3/ppp5/8/6p1/6P1/8/5P1P/6K1 w - - 0 1", White, -24, 2, 0},
};

// Each field is checked on its own, so a failure names the position and shows which term moved.
TEST(eval_king_cover, WorkedExamples) {
  for (const auto& c : cover_cases) {
    const KingCoverEntry e = cover_of(c.fen, c.side);
    EXPECT_EQ(e.cover, c.cover) << c.what;
    EXPECT_EQ(e.storm, c.storm) << c.what;
    EXPECT_EQ(e.rankPenalty, c.rankPenalty) << c.what;
  }
}

// These boards hold only the two kings, so pawns play no part: the penalty is 0 on the first rank
// whatever the file, -10 on the second and -20 on e4, as for g3 in the table.
TEST(eval_king_cover, RankPenaltyByRank) {
  const char* first_rank[] = {"4k3/8/8/8/8/8/8/K7 w - - 0 1", "4k3/8/8/8/8/8/8/7K w - - 0 1",
                              "4k3/8/8/8/8/8/8/3K4 w - - 0 1"};
  for (const char* fen : first_rank) EXPECT_EQ(cover_of(fen, White).rankPenalty, 0) << fen;
  EXPECT_EQ(cover_of("k7/8/8/8/8/8/8/4K3 b - - 0 1", Black).rankPenalty, 0);
  EXPECT_EQ(cover_of("4k3/8/8/8/8/8/4K3/8 w - - 0 1", White).rankPenalty, -10);
  // Ranks count from the king's own side: e7 is Black's second rank and costs 10, like e2 for
  // White.
  EXPECT_EQ(cover_of("8/4k3/8/8/8/8/8/4K3 w - - 0 1", Black).rankPenalty, -10);
  EXPECT_EQ(cover_of("4k3/8/8/8/4K3/8/8/8 w - - 0 1", White).rankPenalty, -20);
}

}  // namespace
