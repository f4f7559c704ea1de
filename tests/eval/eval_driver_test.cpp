// Worked examples of the positional driver: lazy cut-offs, the driver's own
// terms, the position entry and the rounding of results.
#include <gtest/gtest.h>

#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "tests/eval/eval_positions.h"

namespace {

int64_t counter(EvalCounter c) { return eval_counters[c].load(); }

// A window that every partial score falls below by more than any margin: the
// driver returns its partial score at the first lazy cut-off it reaches.
int partial_score(const Board& board, EvalCaches& search) {
  const int64_t cutoffs = counter(LazyCutoffs);
  const int s = positional_score(board, search, 30000, 30000, nullptr);
  EXPECT_EQ(counter(LazyCutoffs), cutoffs + 1) << "no lazy cut-off";
  return s;
}

PawnHashEntry& cached_pawns(const Board& board, EvalCaches& search) {
  return search.pawnHash[pawn_hash_key(board.pawnHash) & (EvalCaches::PawnHashSize - 1)];
}

// The margin is the smallest distance of the partial score S above beta
// that still cuts: beta = S - margin cuts, beta = S - margin + 1 does not.
TEST(eval_driver, LazyMargins) {
  struct Case {
    const char* what;
    const char* fen;
    int margin;
  } cases[] = {
      {"levels 16 and 16", "r1b1kb1r/pppppppp/8/8/8/8/PPPPPPPP/R1B1KB1R w KQkq - 0 1", 210},
      // Two White passers against none keep lazy cut-off 2 out of the way.
      {"levels 13 and 16 (phase 1)", "r1b1kb1r/3ppppp/8/8/8/8/PPPPPPPP/R1B1K2R w KQkq - 0 1", 210},
      {"levels 16 and 17", "3qkb1r/pppppppp/8/8/8/8/PPPPPPPP/R1B1KB1R w KQk - 0 1", 280},
  };
  EvalCaches search;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Board board = position(c.fen);
    const int s = partial_score(board, search);
    int64_t before = counter(LazyCutoffs);
    EXPECT_EQ(positional_score(board, search, s - c.margin - 1, s - c.margin, nullptr), s);
    EXPECT_EQ(counter(LazyCutoffs), before + 1);
    before = counter(LazyCutoffs);
    positional_score(board, search, s - c.margin, s - c.margin + 1, nullptr);
    EXPECT_EQ(counter(LazyCutoffs), before);
  }
}

TEST(eval_driver, LazyResultIsNotStored) {
  EvalCaches search;
  const Board board = position("r1b1kb1r/pppppppp/8/8/8/8/PPPPPPPP/R1B1KB1R w KQkq - 0 1");
  PositionHashEntry& entry = search.positionEntry(board.hashCode());
  positional_score(board, search, 30000, 30000, &entry);
  EXPECT_EQ(entry.key, board.hashCode());
  EXPECT_EQ(entry.score, NoScore);
}

// The outside passed pawn term, measured by clearing the flags in the cached
// pawn entry: 30 against no pieces, 8 against a capped level of 20 or more,
// nothing when both sides have one.
TEST(eval_driver, OutsidePasser) {
  struct Case {
    const char* what;
    const char* fen;
    int term;
  } cases[] = {
      {"Black without pieces", "8/5kpp/8/P7/8/8/5KPP/1R6 w - - 0 1", 30},
      {"Black with level 25", "r1bqkb1r/5ppp/8/P7/8/8/5PPP/R1BQKB1R w KQkq - 0 1", 8},
      {"both sides flagged", "4k2r/7p/8/8/P7/8/8/R3K3 w - - 0 1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EvalCaches search;
    const Board board = position(c.fen);
    const int flagged = partial_score(board, search);
    PawnHashEntry& pawns = cached_pawns(board, search);
    ASSERT_TRUE(pawns.white().outsidePasser);
    pawns.white().outsidePasser = pawns.black().outsidePasser = 0;
    EXPECT_EQ(flagged - partial_score(board, search), c.term);
  }
}

// -100 for the a7 bishop only while Black defends b6; the bishop elsewhere
// changes none of the other terms before the first lazy cut-off.
TEST(eval_driver, TrappedBishop) {
  EvalCaches search;
  const int defended = partial_score(position("r3k2r/B1p2ppp/1p6/8/7q/8/5PPP/R2QK2R w KQkq - 0 1"), search);
  const int free = partial_score(position("r3k2r/2p2ppp/1p6/8/7q/4B3/5PPP/R2QK2R w KQkq - 0 1"), search);
  EXPECT_EQ(defended - free, -100);
  const int undefended = partial_score(position("r3k2r/B4ppp/1p6/8/7q/8/5PPP/R2QK2R w KQkq - 0 1"), search);
  const int away = partial_score(position("r3k2r/5ppp/1p6/8/7q/4B3/5PPP/R2QK2R w KQkq - 0 1"), search);
  EXPECT_EQ(undefended - away, 0);
  // The mirrored trap for Black, seen from Black to move.
  const int black = partial_score(position("r2qk2r/5ppp/8/7Q/8/1P6/b1P2PPP/R3K2R b KQkq - 0 1"), search);
  const int blackFree = partial_score(position("r2qk2r/5ppp/4b3/7Q/8/1P6/2P2PPP/R3K2R b KQkq - 0 1"), search);
  EXPECT_EQ(black - blackFree, -100);
}

TEST(eval_driver, PositionEntryRules) {
  EvalCaches search;
  const Board board = position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  const int full = positional_score(board, search, -10000, 10000, nullptr);
  PositionHashEntry& entry = search.positionEntry(board.hashCode());

  // Another key: reset to this key, the null move and no score, then filled.
  entry = {board.hashCode() ^ 0x100000, Move(0x01020304u, 0u), 777};
  EXPECT_EQ(positional_score(board, search, -10000, 10000, &entry), full);
  EXPECT_EQ(entry.key, board.hashCode());
  EXPECT_EQ(entry.bestMove, NullMove);
  EXPECT_EQ(entry.score, full);

  // The same key without a score: evaluated in full and stored, no hit.
  entry.score = NoScore;
  int64_t hits = counter(PositionHashHits), calls = counter(PositionalCalls);
  EXPECT_EQ(positional_score(board, search, -10000, 10000, &entry), full);
  EXPECT_EQ(entry.score, full);
  EXPECT_EQ(counter(PositionHashHits), hits);
  EXPECT_EQ(counter(PositionalCalls), calls + 1);

  // A stored score answers whatever it holds.
  entry.score = 1234;
  hits = counter(PositionHashHits);
  EXPECT_EQ(positional_score(board, search, -10000, 10000, &entry), 1234);
  EXPECT_EQ(counter(PositionHashHits), hits + 1);
}

TEST(eval_driver, ResultsAreRoundedByPhase) {
  EvalCaches search;
  for (const std::string& line : fixture_lines()) {
    const Board board = position(line);
    const int s = positional_score(board, search, -10000, 10000, nullptr);
    if (game_phase(board) == 0)
      EXPECT_EQ(s % 4, 0) << line;
    else
      EXPECT_EQ(s % 2, 0) << line;
  }
}

// KR v K, worked through the ending steps: no pawn or piece terms; White's
// mating term 35 - 2 * 8 - 3 * 2 = 13 against Black's opposition 12,
// placement 12 and wing +4: x = -15, scaled by (64 - 5) / 64 to -13, even -12.
TEST(eval_driver, EndingWorkedThrough) {
  EvalCaches search;
  const Board board = position("8/8/8/8/8/4k3/8/R3K3 w - - 0 1");
  EXPECT_EQ(positional_score(board, search, -10000, 10000, nullptr), -12);
  EXPECT_EQ(display_eval(board, search), 320 - 12);
}

TEST(eval_driver, DisplayEval) {
  EvalCaches search;
  // Recognised draws score 0 before any material is counted.
  EXPECT_EQ(display_eval(position("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1"), search), 0);
  EXPECT_EQ(display_eval(position("4k3/8/8/8/8/8/8/1N2K1N1 b - - 0 1"), search), 0);
  // KP v K: the exact score (33 + 140 - 4 for Kd6, d5 v Kd8).
  EXPECT_EQ(display_eval(position("3k4/8/3K4/3P4/8/8/8/8 w - - 0 1"), search), 169);
  EXPECT_EQ(display_eval(position("3k4/8/3K4/3P4/8/8/8/8 b - - 0 1"), search), -169);
  // Otherwise material plus the full-window positional score.
  const Board board = position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  EXPECT_EQ(display_eval(board, search),
            material_score(board, White) + positional_score(board, search, -10000, 10000, nullptr));
}

}  // namespace
