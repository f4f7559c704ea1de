// The exact KP v K score, from the side to move's view, for both pawn colours.
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/fen.h"
#include "eval/bitbases.h"
#include "tests/support/position_text.h"

namespace {

int score_of(const Men& men, char side_to_move) {
  Board board;
  std::string fen = fen_of(men, side_to_move);
  EXPECT_TRUE(parse_fen(board, fen.c_str())) << fen;
  return kpk_score(board);
}

struct ScoreCase {
  Men men;  // White king and pawn against the Black king
  int pawn_side_to_move, defender_to_move;
};

// In the mirrored form Black has the pawn, so the columns swap sides.
TEST(kpk_score, TableForBothPawnColours) {
  const ScoreCase cases[] = {
      {{{'K', "d6"}, {'P', "d5"}, {'k', "d8"}}, 169, -169},  // king in front
      {{{'K', "e1"}, {'P', "e2"}, {'k', "e8"}}, 137, 0},     // king behind, drawn for Black to move
      {{{'K', "d5"}, {'P', "d4"}, {'k', "d7"}}, 0, -160},    // drawn for White to move
      {{{'K', "g6"}, {'P', "e4"}, {'k', "a8"}}, 144, -144},  // king in front, two files away
      {{{'K', "e5"}, {'P', "e4"}, {'k', "e7"}}, 0, -160},    // e-pawn the bitbase calls drawn
  };
  for (const ScoreCase& c : cases) {
    std::string fen = fen_of(c.men, 'w');
    EXPECT_EQ(score_of(c.men, 'w'), c.pawn_side_to_move) << fen;
    EXPECT_EQ(score_of(c.men, 'b'), c.defender_to_move) << fen;
    EXPECT_EQ(score_of(mirrored(c.men), 'b'), c.pawn_side_to_move) << fen << " mirrored";
    EXPECT_EQ(score_of(mirrored(c.men), 'w'), c.defender_to_move) << fen << " mirrored";
  }
}

TEST(kpk_score, OtherMaterialIsNotScored) {
  const Men cases[] = {
      {{'K', "e1"}, {'P', "e2"}, {'k', "e8"}, {'n', "b8"}},  // KP v KN
      {{'K', "e1"}, {'P', "e2"}, {'P', "d2"}, {'k', "e8"}},  // two pawns
      {{'K', "e1"}, {'P', "e2"}, {'k', "e8"}, {'p', "e7"}},  // a pawn each
      {{'K', "e1"}, {'k', "e8"}},
  };
  for (const Men& men : cases) {
    EXPECT_EQ(score_of(men, 'w'), -10000) << fen_of(men, 'w');
    EXPECT_EQ(score_of(mirrored(men), 'b'), -10000) << fen_of(mirrored(men), 'b');
  }
}

}  // namespace
