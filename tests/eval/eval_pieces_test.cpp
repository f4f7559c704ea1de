// Worked examples of the middlegame piece terms and the king attack.
#include <gtest/gtest.h>

#include "eval/piece_score.h"
#include "tests/eval/eval_positions.h"

namespace {

int score_of(const char* fen, Color side, KingCoverEntry cover, int phase) {
  Board board = position(fen);
  const PawnHashEntry pawns = pawn_entry(board);
  return side == White ? piece_score<White>(board, pawns, cover, phase) : piece_score<Black>(board, pawns, cover, phase);
}

constexpr KingCoverEntry NoCover{0, 0, 0, 0};

struct PieceCase {
  const char* what;
  const char* fen;
  Color side;
  KingCoverEntry cover;
  int phase;
  int score;
};

// Knight e5: square 6 halved (level 3) + mobility 8 + outpost.  A side with
// one minor piece has no king attack, however weak the cover.
const PieceCase piece_cases[] = {
    {"outpost doubled by the d4 pawn, phase 0", "6k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", White, NoCover, 0, 3 + 8 + 20},
    {"outpost in phase 1", "6k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", White, NoCover, 1, 3 + 8 + 10},
    {"one minor piece: no king attack", "6k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", White, {0, -60, 40, -20}, 0, 3 + 8 + 20},
    {"the same for Black", "6k1/8/8/3p4/4n3/8/8/6K1 b - - 0 1", Black, {0, -60, 40, -20}, 0, 3 + 8 + 20},
    // Rear rook 12 + 8, front rook 12; in phase 1 no +8.
    {"one rook on an open file", "r5k1/8/8/8/8/8/8/4R1K1 w - - 0 1", White, NoCover, 0, 12},
    {"two rooks on an open file", "r5k1/8/8/8/8/8/4R3/4R1K1 w - - 0 1", White, NoCover, 0, 20 + 12},
    {"two rooks on an open file, phase 1", "r5k1/8/8/8/8/8/4R3/4R1K1 w - - 0 1", White, NoCover, 1, 12 + 12},
    {"open file against a lone minor piece", "6kn/8/8/8/8/8/4R3/4R1K1 w - - 0 1", White, NoCover, 0, 0},
    // A queen beside the king (distance 2) on its rank gets no rank hit; at
    // distance 4 the rank walk hits c8 (weight 3: 24 * 7 / 32).
    {"queen at distance 2 on the king's rank", "2Q1k3/8/8/8/8/8/8/4K3 b - - 0 1", White, NoCover, 0, 0},
    {"queen at distance 4 on the king's rank", "Q3k3/8/8/8/8/8/8/4K3 b - - 0 1", White, NoCover, 0, 5},
    {"queen at distance 2 hitting through the diagonal", "4k3/2Q5/8/8/8/8/8/4K3 b - - 0 1", White, NoCover, 0, 5},
    // Queens -2 each, rooks 12 each on open files; the enemy rook on the open
    // d-file beside its king raises cover0 by 8: attack -8 at full scale.
    {"enemy rook on an open file beside its king", "3rk3/8/8/8/8/8/RR6/QQ2K3 w - - 0 1", White, NoCover, 0, 20 - 8},
    {"enemy rook away from its king", "r3k3/8/8/8/8/8/RR6/QQ2K3 w - - 0 1", White, NoCover, 0, 20},
};

TEST(eval_pieces, WorkedExamples) {
  for (const auto& c : piece_cases) EXPECT_EQ(score_of(c.fen, c.side, c.cover, c.phase), c.score) << c.what;
}

// Eight pieces bear on the king: n = 8, weight 14, so w would be 21.  With a
// full scale and no cover the attack is 8 * w until it reaches 224.
TEST(eval_pieces, KingAttackIsCapped) {
  const char* fen = "6k1/4N3/5N1B/3B4/8/8/7Q/K4QRR b - - 0 1";
  const int calm = score_of(fen, White, NoCover, 0);
  const int storm = score_of(fen, White, {0, 0, 10000, 0}, 0);
  EXPECT_EQ(storm, score_of(fen, White, {0, 0, 20000, 0}, 0));
  EXPECT_EQ(storm - calm, 224 - 8 * 19);
}

}  // namespace
