// Worked examples of the pawn structure record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eval/pawn_structure.h"
#include "tests/eval/eval_positions.h"

namespace {

PawnData white_pawns(const char* fen) {
  Board board = position(fen);
  PawnData d;
  compute_pawn_data<White>(board, d);
  return d;
}

std::vector<int> passers(const PawnData& d) { return {d.passedSquares, d.passedSquares + d.passedCount}; }


TEST(eval_pawns, IsolatedPawnFacingAnEnemyPawn) {
  const PawnData d = white_pawns("4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1");
  EXPECT_EQ(d.score, -4);  // isolated, not passed, not backward
  EXPECT_EQ(d.weakFiles, 0x10);
  EXPECT_EQ(d.weakCount, 0);  // a Black pawn stands on the e-file
  EXPECT_EQ(d.midgameScore, -2);
  EXPECT_EQ(d.passedCount, 0);
  EXPECT_EQ(d.passerMinFile, 9);
  EXPECT_EQ(d.passerMaxFile, 0);
  EXPECT_EQ(d.homePawns, 1);
  EXPECT_EQ(d.pawnlessFiles, 0xef);
}

struct PawnCase {
  const char* what;
  const char* fen;
  int score;
  std::vector<int> passed;
  int weakFiles;
};

const PawnCase pawn_cases[] = {
    // 24 for the rank-4 passer; neither weak nor counted as isolated.
    {"lone passed pawn", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", 24, {sq("e4")}, 0},
    // 33 + 48 + connected_passer_scores[6].
    {"connected passers on ranks 5 and 6", "4k3/8/4P3/3P4/8/8/8/4K3 w - - 0 1", 33 + 48 + 25, {sq("e6"), sq("d5")}, 0},
    // 24 + 48 + 8 for neighbours two ranks apart.
    {"passers on ranks 4 and 6", "4k3/8/4P3/8/3P4/8/8/4K3 w - - 0 1", 24 + 48 + 8, {sq("e6"), sq("d4")}, 0},
    // The front pawn is passed (33); the rear one is doubled (-10), weak,
    // advanced (+1) and not listed.
    {"doubled passed pawns", "4k3/8/8/4P3/4P3/8/8/4K3 w - - 0 1", 33 - 10 + 1, {sq("e5")}, 0x10},
    // A rook pawn passer: 33 + (-10 * 5 - 10) / 8.
    {"passed rook pawn", "4k3/8/8/P7/8/8/8/4K3 w - - 0 1", 33 - 7, {sq("a5")}, 0},
};

TEST(eval_pawns, WorkedExamples) {
  for (const auto& c : pawn_cases) {
    const PawnData d = white_pawns(c.fen);
    EXPECT_EQ(d.score, c.score) << c.what;
    EXPECT_EQ(passers(d), c.passed) << c.what;
    EXPECT_EQ(d.weakFiles, c.weakFiles) << c.what;
  }
}

TEST(eval_pawns, BackwardPawnsAndWingMajority) {
  struct Case {
    const char* what;
    const char* fen;
    int white, black;
  } cases[] = {
      // White: e4 passed and defended (24), d3 backward against c5 (-4).
      // Black: c5 isolated (-4), backward against d3 (-4), advanced (+1).
      {"backward pawns on both sides", "4k3/8/8/2p5/4P3/3P4/8/4K3 w - - 0 1", 24 - 4, -4 - 4 + 1},
      // a2 and b2 against a7 with the c-file empty: +15 for the a-pawn.
      {"queen-side majority", "4k3/p7/8/8/8/8/PP6/4K3 w - - 0 1", 15, -4},
  };
  for (const auto& c : cases) {
    Board board = position(c.fen);
    PawnData w, b;
    EXPECT_EQ(compute_pawn_data<White>(board, w), c.white) << c.what;
    EXPECT_EQ(compute_pawn_data<Black>(board, b), c.black) << c.what;
  }
}

TEST(eval_pawns, AdvancedPawnsAreNeverBackwardImmobileOrSolid) {
  // e6 is defended by d5 and blocked by e7; on rank 6 it is none of these.
  const PawnData d = white_pawns("4k3/4p3/4P3/3P4/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(d.solidPawns.isSet(sq("e6")));
  EXPECT_EQ(d.closed, 0);
  // d4 blocked by d5 and defended by e3 is solid and immobile.
  const PawnData e = white_pawns("4k3/8/8/3p4/3P4/4P3/8/4K3 w - - 0 1");
  EXPECT_TRUE(e.solidPawns.isSet(sq("d4")));
}

TEST(eval_pawns, OutsidePasserFlags) {
  struct Case {
    const char* fen;
    bool white, black;
  } cases[] = {
      {"4k3/5pp1/8/8/8/8/5PP1/4K3 w - - 0 1", false, false},  // no passed pawn at all
      {"4k3/5pp1/8/P7/8/8/5PP1/4K3 w - - 0 1", true, false},  // a-pawn far from the king-side pawns
      {"4k3/p4pp1/8/8/8/8/5PP1/4K3 w - - 0 1", false, true},
      {"4k3/7p/8/8/P7/8/8/4K3 w - - 0 1", true, true},  // one passer each, on opposite wings
  };
  for (const auto& c : cases) {
    Board board = position(c.fen);
    PawnHashEntry e;
    compute_pawn_data<White>(board, e.white());
    compute_pawn_data<Black>(board, e.black());
    mark_outside_pawns(board, e);
    EXPECT_EQ(bool(e.white().outsidePasser), c.white) << c.fen;
    EXPECT_EQ(bool(e.black().outsidePasser), c.black) << c.fen;
  }
}

}  // namespace
