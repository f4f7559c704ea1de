// Worked examples of the endgame terms.
#include <gtest/gtest.h>

#include "eval/bitbases.h"
#include "eval/endgame_pieces.h"
#include "eval/king_pawn.h"
#include "eval/pawn_race.h"
#include "tests/eval/eval_positions.h"

namespace {

int king_pawn_score(const char* fen, Color side) {
  Board board = position(fen);
  const PawnHashEntry pawns = pawn_entry(board);
  KingPawnEntry kp{};
  compute_king_pawn_entry(board, pawns.white(), pawns.black(), kp);
  return side == White ? passed_pawn_king_score<White>(board, pawns.white(), kp)
                       : passed_pawn_king_score<Black>(board, pawns.black(), kp);
}

struct KingPawnCase {
  const char* what;
  const char* fen;
  Color side;
  int score;
};

const KingPawnCase king_pawn_cases[] = {
    // Won KP v K: r * 128 / 7 for a rank-5 pawn; Black to move adds the
    // opposition, 6 * 2.
    {"KP v K, won, White to move", "3k4/8/3K4/3P4/8/8/8/8 w - - 0 1", White, 91},
    {"KP v K, won, Black to move", "3k4/8/3K4/3P4/8/8/8/8 b - - 0 1", White, 12 + 91},
    // Drawn rook pawn, the king two files away behind its rank-4 pawn:
    // -42 - 2 * 4 - 4 * distance 2.
    {"KP v K, not won", "k7/8/8/8/P7/2K5/8/8 w - - 0 1", White, -42 - 8 - 8},
    // 35 - 2 * 0 - 3 * 2; the bare king gets placement 9 - 4 (away from the
    // empty wing rule) and no distance sum.
    {"KQ v K, bare king on a1", "8/7Q/8/8/8/8/2K5/k7 w - - 0 1", White, 29},
    {"KQ v K, the bare king's side", "8/7Q/8/8/8/8/2K5/k7 w - - 0 1", Black, 5},
    // kbn_corner_scores read a quarter turn away for a light bishop:
    // h1 at h8 (20), a8 at a1 (20), a1 at h1 (-20); a dark bishop reads a1.
    {"KBN v K, light bishop, king on h1", "8/8/8/8/8/5K2/8/5BNk w - - 0 1", White, 20 - 2 + 10},
    {"KBN v K, light bishop, king on a8", "k7/2K5/8/8/8/8/8/5BN1 w - - 0 1", White, 20 - 2 + 10},
    {"KBN v K, light bishop, king on a1", "8/8/8/8/8/8/2K5/k4BN1 w - - 0 1", White, -20 - 2 + 10},
    {"KBN v K, dark bishop, king on a1", "8/8/8/8/8/8/2K5/k3BN2 w - - 0 1", White, 20 - 2 + 10},
};

TEST(eval_endgame, PassedPawnKingScore) {
  ASSERT_EQ(kpk_probe(sq("d6"), sq("d5"), sq("d8"), White, White), 1);
  ASSERT_EQ(kpk_probe(sq("d6"), sq("d5"), sq("d8"), White, Black), 1);
  ASSERT_EQ(kpk_probe(sq("c3"), sq("a4"), sq("a8"), White, White), 0);
  for (const auto& c : king_pawn_cases) EXPECT_EQ(king_pawn_score(c.fen, c.side), c.score) << c.what;
}

TEST(eval_endgame, KingPawnEntry) {
  struct Case {
    const char* what;
    const char* fen;
    int support, whitePlacement, blackPlacement, whiteSum, blackSum;
  } cases[] = {
      // d6 reads 12, -4 off the pawns' wing; a1 (a8 mirrored) 9 - 4.
      // Distance sums: 4 - 1 and 4 - 5 for the lone king-side pawn.
      {"king beside its rank-6 passer", "8/8/3KP3/8/8/8/8/k7 w - - 0 1", 24, 12 - 4, 9 - 4, 3, -1},
      {"king beside its rank-7 passer", "8/3KP3/8/8/8/8/8/k7 w - - 0 1", 48, 15 - 4, 9 - 4, 3, -2},
      {"king behind its passer", "8/4P3/4K3/8/8/8/8/k7 w - - 0 1", 0, 12 + 4, 9 - 4, 3, -2},
      {"Black king beside its rank-6 passer", "K7/8/8/8/8/3kp3/8/8 b - - 0 1", -24, 9 - 4, 12 - 4, -1, 3},
  };
  for (const auto& c : cases) {
    Board board = position(c.fen);
    const PawnHashEntry pawns = pawn_entry(board);
    KingPawnEntry e{};
    compute_king_pawn_entry(board, pawns.white(), pawns.black(), e);
    EXPECT_EQ(e.kingSupport, c.support) << c.what;
    EXPECT_EQ(e.whitePlacement, c.whitePlacement) << c.what;
    EXPECT_EQ(e.blackPlacement, c.blackPlacement) << c.what;
    EXPECT_EQ(e.whiteDistanceSum, c.whiteSum) << c.what;
    EXPECT_EQ(e.blackDistanceSum, c.blackSum) << c.what;
  }
}

// A passed pawn with the enemy king in front of it on a neighbouring file
// loses the blockade score and 6; with the king beside it on its rank, 6.
TEST(eval_endgame, EnemyKingAgainstPassedPawn) {
  const char* base_fen = "8/7p/8/3k4/8/P7/8/7K w - - 0 1";
  const char* beside = "8/7p/8/8/8/Pk6/8/7K w - - 0 1";
  const char* in_front = "8/7p/8/1k6/8/P7/8/7K w - - 0 1";
  for (const char* king : {"d5", "b3", "b5"}) ASSERT_EQ(kpk_probe(sq("h1"), sq("a3"), sq(king), White, White), 0);
  const int base = king_pawn_score(base_fen, White);
  EXPECT_EQ(base, -24);  // placement of h1 only: pawns on both wings, king far from a2
  EXPECT_EQ(king_pawn_score(beside, White) - base, -6);
  EXPECT_EQ(king_pawn_score(in_front, White) - base, -5 - 6);
}

int endgame_score(const Board& board, const PawnHashEntry& pawns, Color side) {
  return side == White ? endgame_piece_score<White>(board, pawns) : endgame_piece_score<Black>(board, pawns);
}

struct EndgamePieceCase {
  const char* what;
  const char* fen;
  Color side;
  int score;
};

const EndgamePieceCase endgame_piece_cases[] = {
    // Two bishops, mobility 7 each (6 + 6), and the pair.
    {"bishop pair", "7k/8/8/8/8/8/8/BB5K b - - 0 1", White, 6 + 6 + 20},
    // Mobility 7 (6), five pawns on light squares: -4 * 5 + 8.
    {"light bishop among light pawns", "7k/8/8/3P4/2P3P1/7P/4P3/1B5K w - - 0 1", White, 6 - 12},
    {"rook with one free square", "4k3/8/8/8/8/8/P7/R1K5 w - - 0 1", White, -4},
    {"rook whose free square an enemy pawn attacks", "4k3/8/8/8/8/8/P1p5/R1K5 w - - 0 1", White, -8},
    {"rook on the seventh, White to move", "7k/3R4/8/8/8/8/8/K7 w - - 0 1", White, 12},
    {"rook on the seventh, Black to move", "7k/3R4/8/8/8/8/8/K7 b - - 0 1", White, 12},
    {"Black rook on its seventh", "k7/8/8/8/8/8/3r4/7K w - - 0 1", Black, 12},
};

TEST(eval_endgame, EndgamePieceScore) {
  for (const auto& c : endgame_piece_cases) {
    Board board = position(c.fen);
    EXPECT_EQ(endgame_score(board, pawn_entry(board), c.side), c.score) << c.what;
  }
  // A closed structure halves the pair bonus.
  Board board = position("7k/8/8/8/8/8/8/BB5K b - - 0 1");
  PawnHashEntry pawns = pawn_entry(board);
  pawns.white().closed = 1;
  EXPECT_EQ(endgame_score(board, pawns, White), 6 + 6 + 10);
}

TEST(eval_endgame, PawnRace) {
  // White's a-pawn runs; Black's h-pawn is held by the White king.
  ASSERT_EQ(kpk_probe(sq("e1"), sq("h5"), sq("g3"), Black, White), 0);
  ASSERT_EQ(kpk_probe(sq("g1"), sq("h5"), sq("g3"), Black, Black), 0);
  Board board = position("8/8/P7/7p/8/6K1/8/4k3 w - - 0 1");
  EXPECT_EQ(pawn_race_score(board, pawn_entry(board)), 128);  // 6 + 1 - 4 >= 3
  // Black to move: 6 - 4 < 3, and the Black king stands next to h1.
  board = position("8/8/P7/7p/8/6K1/8/6k1 b - - 0 1");
  EXPECT_EQ(pawn_race_score(board, pawn_entry(board)), 0);
  // The same away from h1: White queens first.
  board = position("8/8/P7/7p/8/6K1/8/4k3 b - - 0 1");
  EXPECT_EQ(pawn_race_score(board, pawn_entry(board)), 128);
}

TEST(eval_endgame, PathClear) {
  Board board = position("4k3/8/8/8/8/8/1P6/4K3 w - - 0 1");
  EXPECT_FALSE(path_clear(board, sq("a1"), sq("h8")));  // b2 in the way
  EXPECT_TRUE(path_clear(board, sq("c3"), sq("h8")));
  EXPECT_FALSE(path_clear(board, sq("a1"), sq("b3")));  // no common line
  EXPECT_TRUE(path_clear(board, sq("e1"), sq("e2")));   // adjacent
  EXPECT_TRUE(path_clear(board, sq("e1"), sq("e7")));
  EXPECT_FALSE(path_clear(board, sq("e1"), sq("e1")));
}

}  // namespace
