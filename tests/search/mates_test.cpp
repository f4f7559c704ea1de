// Mates in one to three, both colours: the search at 2N - 1 plies must score
// the mate exactly and play a first move that a brute-force minimax over the
// perft generator confirms.
#include <gtest/gtest.h>

#include "bench/perft_count.h"
#include "board/limits.h"
#include "search/search.h"
#include "tests/support/search_harness.h"

namespace {

bool in_check(Board& b) { return b.updateCheckStatus() == InCheck; }

bool mates_in(Board& b, int n);

// After the attacker's move: every reply of the side to move loses within n.
bool is_lost_within(Board& b, int n) {
  Move replies[MaxMoves];
  const int count = legal_moves(b, false, replies);
  if (count == 0) return in_check(b);
  if (n == 0) return false;
  const BoardState saved = b.state;
  for (int i = 0; i < count; ++i) {
    b.doMove(replies[i]);
    const bool mated = mates_in(b, n);
    b.undoMove(replies[i], saved);
    if (!mated) return false;
  }
  return true;
}

// The side to move mates within n of its own moves.
bool mates_in(Board& b, int n) {
  Move moves[MaxMoves];
  const int count = legal_moves(b, false, moves);
  const BoardState saved = b.state;
  for (int i = 0; i < count; ++i) {
    b.doMove(moves[i]);
    const bool lost = is_lost_within(b, n - 1);
    b.undoMove(moves[i], saved);
    if (lost) return true;
  }
  return false;
}

struct MateCase {
  const char* name;
  const char* fen;
  int moves;
};

const MateCase cases[] = {
    {"back rank", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 1},
    {"back rank, Black", "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
    {"smothered", "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", 1},
    {"promotion", "k7/2P5/1K6/8/8/8/8/8 w - - 0 1", 1},
    {"promotion, Black", "8/8/8/8/8/1k6/2p5/K7 b - - 0 1", 1},
    {"queen takes f7", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 1},
    {"rook ladder", "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2},
    {"rook ladder, Black", "1r4k1/r7/8/8/8/8/8/7K b - - 0 1", 2},
    {"knight sacrifice", "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", 2},
    {"rook and knight", "4K3/7k/8/8/1N6/2R5/8/8 w - - 0 1", 3},
    {"promotion first", "8/3P4/1K6/8/8/8/3R4/k7 w - - 0 1", 3},
    {"rook and pawn, Black", "7K/8/5r2/7k/8/5p2/8/8 b - - 0 1", 3},
};

TEST(mates, FinderConfirmsTheDistances) {
  for (const MateCase& c : cases) {
    Board b;
    ASSERT_TRUE(board_from_fen(c.fen, b)) << c.name;
    EXPECT_TRUE(mates_in(b, c.moves)) << c.name;
    if (c.moves > 1) {
      EXPECT_FALSE(mates_in(b, c.moves - 1)) << c.name;
    }
  }
}

TEST(mates, SearchScoresTheMateAndPlaysAMatingMove) {
  for (const MateCase& c : cases) {
    Board b;
    ASSERT_TRUE(board_from_fen(c.fen, b)) << c.name;
    const int plies = 2 * c.moves - 1;
    const SearchResult r = search_fixed_depth(b, plies);
    EXPECT_EQ(r.score, MateScore - plies) << c.name;
    ASSERT_FALSE(r.bestMove.isNull()) << c.name;
    EXPECT_TRUE(line_is_legal(b, r.pv)) << c.name;
    const BoardState saved = b.state;
    b.doMove(r.bestMove);
    EXPECT_TRUE(is_lost_within(b, c.moves - 1)) << c.name << ": " << coord(r.bestMove);
    b.undoMove(r.bestMove, saved);
  }
}

}  // namespace
