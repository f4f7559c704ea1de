// The node search through the fixed-depth harness: draw rules, the illegal
// move protocol, mates and stalemates, and positions that stress the buffers.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/perft_count.h"
#include "board/legal_move.h"
#include "board/limits.h"
#include "config/options.h"
#include "search/hash_table.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "tests/support/search_harness.h"

namespace {

// A bad FEN is reported but does not stop the caller: gtest's fatal ASSERT macros need a function
// returning void, and this one returns the board.
Board position(const std::string& fen) {
  Board b;
  EXPECT_TRUE(board_from_fen(fen, b)) << fen;
  return b;
}

// b must be the position the search started from, since the line is played out from it. An empty
// line passes, because a root without moves or already drawn has none.
void expect_legal_pv(const Board& b, const SearchResult& r) {
  EXPECT_TRUE(line_is_legal(b, r.pv));
  if (!r.pv.empty()) {
    EXPECT_EQ(r.pv[0], r.bestMove);
  }
}

TEST(nodesearch, RepetitionNeedsTwoOccurrencesNearTheRoot) {
  RootSearch& rs = *test_controller().getRootSearch();
  Board b;
  const std::vector<std::string> round = {"g1f3", "g8f6", "f3g1", "f6g8"};
  ASSERT_TRUE(play_moves(b, round));
  int count;
  // One round brings the start position back once, so count is 1. That is not yet a draw with a
  // last argument of 2, but it is with 3.
  EXPECT_FALSE(rs.isDraw(b, count, 2));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(rs.isDraw(b, count, 3));
  ASSERT_TRUE(play_moves(b, round));
  // The second round makes this the third occurrence, which is a draw even right next to the root.
  EXPECT_TRUE(rs.isDraw(b, count, 1));
  // A pawn move closes the window.
  ASSERT_TRUE(play_moves(b, {"e2e4"}));
  // No position from before the pawn move can come back, so count falls to 0 and even a distance
  // of 5 gives no draw.
  EXPECT_FALSE(rs.isDraw(b, count, 5));
  EXPECT_EQ(count, 0);
}

TEST(nodesearch, FiftyMoveClockAndMaterialDraws) {
  RootSearch& rs = *test_controller().getRootSearch();
  int count;
  // White has a rook and a pawn, so material cannot cause the draw: the clock alone decides, at
  // 100 and not at 99.
  EXPECT_TRUE(rs.isDraw(position("4k3/8/8/8/8/8/4P3/4K2R w K - 100 80"), count, 5));
  EXPECT_FALSE(rs.isDraw(position("4k3/8/8/8/8/8/4P3/4K2R w K - 99 80"), count, 5));
  // KB v K: every child is a draw at once, so only the root's children are visited.
  const SearchResult r = search_fixed_depth("8/8/8/4k3/8/8/8/3BK3 w - - 0 1", 3);
  EXPECT_EQ(r.score, 0);
  // Three passes visit every root child once. White has 11 moves here, seven by the bishop and
  // four by the king, so 33 nodes are expected, 11 of them counted in quiescence.
  EXPECT_EQ(r.stats.nodes, 3u * r.stats.rootMoves);
  EXPECT_EQ(r.stats.qNodes, 1u * r.stats.rootMoves);
}

TEST(nodesearch, NullMoveOffWithReductionZero) {
  const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
  // Shows that null cutoffs do occur here with the normal setting; without this the zero expected
  // below would prove nothing.
  EXPECT_GT(search_fixed_depth(fen, 5).stats.nullCutoffs, 0u);
  const int saved = options.search.null_depth_reduction;
  options.search.null_depth_reduction = 0;
  const SearchResult r = search_fixed_depth(fen, 5);
  // options is shared by the whole program, so the old value goes back as soon as the search
  // returns.
  options.search.null_depth_reduction = saved;
  EXPECT_EQ(r.stats.nullCutoffs, 0u);
  expect_legal_pv(position(fen), r);
}

TEST(nodesearch, SideThatCanTakeTheKingGetsIllegalScore) {
  // Black is in check with White to move: made by editing a legal position.
  Board b = position("4k3/8/8/8/8/8/4R3/4K3 b - - 0 1");
  // Setting the side by hand bypasses doMove. The derived data is therefore computed anew and the
  // check status set back to unknown, or it would still describe Black's turn.
  b.setSideToMove(White);
  b.recompute();
  b.state.checkStatus = CheckUnknown;
  // The rook on e2 could take the king on e8. Both the full node at depth 12, which is one ply,
  // and the quiescence node at -1 must answer with IllegalScore instead of a normal score.
  EXPECT_EQ(search_child_score(b, 12, -MateScore, MateScore), IllegalScore);
  EXPECT_EQ(search_child_score(b, -1, -MateScore, MateScore, -1), IllegalScore);
}

TEST(nodesearch, PinnedKnightNeverTakesTheQueen) {
  // The knight on e2 shields its king from the rook on e8. Taking the queen on d4 looks best by
  // material but exposes the king, so a search that missed the pin would choose it.
  const std::string fen = "k3r3/8/8/8/3q4/8/4N3/4K3 w - - 0 1";
  for (int plies = 1; plies <= 4; ++plies) {
    const SearchResult r = search_fixed_depth(fen, plies);
    EXPECT_NE(coord(r.bestMove), "e2d4") << plies;
    expect_legal_pv(position(fen), r);
  }
}

TEST(nodesearch, StalemateByPin) {
  // The rook on h8 pins the bishop to its king, and the White king covers a7 and b7. The bishop
  // still has moves that look playable, so the stalemate shows once they are found illegal.
  const Board b = position("kb5R/8/1K6/8/8/8/8/8 b - - 0 1");
  EXPECT_EQ(search_child_score(b, 12, -MateScore, MateScore), 0);
  EXPECT_EQ(search_child_score(b, 0, -MateScore, MateScore), 0);
  const SearchResult r = search_fixed_depth(b, 2);
  // rootMoves counts legal moves, so the pinned bishop's moves do not appear in it.
  EXPECT_EQ(r.stats.rootMoves, 0);
  EXPECT_TRUE(r.bestMove.isNull());
}

TEST(nodesearch, MatedAndStalematedNodesAreNotStored) {
  struct Case { const char* fen; int score; };
  const Case cases[] = {{"3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 1 - MateScore},
                        {"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", 0}};
  for (const Case& c : cases) {
    const Board b = position(c.fen);
    // The node stands one ply below the root, which is why being mated scores 1 - MateScore and
    // not -MateScore.
    EXPECT_EQ(search_child_score(b, 24, -MateScore, MateScore), c.score) << c.fen;
    // The probe uses the widest window, so a miss means that no entry was found for the position,
    // not that its bound failed to cut.
    EXPECT_EQ(probe_hash_table(b.hashCodeWithReps(0), 0, -MateScore, MateScore, 1, nullptr).kind,
              HashProbe::Miss)
        << c.fen;
  }
}

TEST(nodesearch, DrawBeforeMateOnTheHundredthPly) {
  // From 98 the mating rook move brings the clock to 99, one short of the limit, so the mate
  // counts.
  SearchResult r = search_fixed_depth("k7/8/1K6/8/8/8/8/7R w - - 98 1", 3);
  EXPECT_EQ(coord(r.bestMove), "h1h8");
  EXPECT_EQ(r.score, MateScore - 1);
  expect_legal_pv(position("k7/8/1K6/8/8/8/8/7R w - - 98 1"), r);
  // From 99 the same move brings the clock to 100, and the draw is recognised before the mate, so
  // the score is 0.
  r = search_fixed_depth("k7/8/1K6/8/8/8/8/7R w - - 99 1", 3);
  EXPECT_EQ(r.score, 0);
}

TEST(nodesearch, MostMovesPositionIsClean) {
  const std::string fen = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
  const SearchResult r = search_fixed_depth(fen, 3);
  // With 218 legal moves this position strains the move buffers. The score is only required to be
  // a mate score, not a given distance.
  EXPECT_EQ(r.stats.rootMoves, 218);
  EXPECT_GE(r.score, MateRange);
  expect_legal_pv(position(fen), r);
}

TEST(nodesearch, LongGameOfKnightShuffles) {
  Board b;
  for (int i = 0; i < 275; ++i) ASSERT_TRUE(play_moves(b, {"g1f3", "g8f6", "f3g1", "f6g8"}));
  // 275 rounds of four moves are 1100 plies, and the start position is counted too, hence 1101.
  ASSERT_EQ(b.repetitionCount(), 1101);
  // The root itself has occurred hundreds of times: a draw, not searched.
  const SearchResult r = search_fixed_depth(b, 5);
  EXPECT_EQ(r.stats.state, DrawAtRoot);
  EXPECT_TRUE(r.bestMove.isNull());
  EXPECT_EQ(r.depth, 0);
}

TEST(nodesearch, RunsWithoutATable) {
  SearchController& sc = test_controller();
  const int saved = options.search.hash_table_size;
  options.search.hash_table_size = 0;
  // initHash acts on the table size in options at the time of the call, so it has to follow each
  // change of that option, here and when the table is brought back below.
  sc.initHash();
  ASSERT_EQ(sc.hashing, 0);
  const std::string fen = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4";
  const SearchResult r = search_fixed_depth(fen, 4);
  EXPECT_EQ(r.stats.hashProbes, 0u);
  // Qxf7 mates at once, and the mate must be found without any help from stored entries.
  EXPECT_EQ(r.score, MateScore - 1);
  expect_legal_pv(position(fen), r);
  options.search.hash_table_size = saved;
  sc.initHash();
  EXPECT_EQ(sc.hashing, 1);
}

TEST(nodesearch, NullMoveHashAndItsTakeBack) {
  Board b = position("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
  // The null move can only be shown to clear the en passant square if one is set beforehand.
  ASSERT_NE(b.enPassantSq(), InvalidSquare);
  const Board before(b);
  const BoardState saved = b.state;
  make_null_move(b);
  EXPECT_EQ(b.sideToMove(), White);
  EXPECT_EQ(b.enPassantSq(), InvalidSquare);
  EXPECT_EQ(b.state.halfMoveClock, 1);
  // The hash that the null move updated step by step must equal one computed from the whole board.
  EXPECT_EQ(b.hashCode(), b.computeHash());
  EXPECT_EQ(b.repetitionCount(), before.repetitionCount() + 1);
  // repetitionNext points just past the newest entry, so index -1 is the position after the null
  // move.
  EXPECT_EQ(b.repetitionNext[-1], b.hashCode());
  // The ordinary undoMove takes the null move back, with the state saved before it was made.
  b.undoMove(NullMove, saved);
  EXPECT_EQ(b.hashCode(), before.hashCode());
  EXPECT_EQ(b.sideToMove(), Black);
  EXPECT_EQ(b.enPassantSq(), before.enPassantSq());
  EXPECT_EQ(b.repetitionCount(), before.repetitionCount());
}

TEST(nodesearch, SearchLeavesTheBoardAsItWas) {
  for (const char* fen : {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}) {
    const Board b = position(fen);
    search_fixed_depth(b, 5);
    // The search plays on the root search's own board, so that board is compared; b is const and
    // could not show a move left standing.
    const Board& after = test_controller().getRootSearch()->board;
    EXPECT_EQ(after.hashCode(), b.hashCode()) << fen;
    // Computing the hash afresh also catches pieces that no longer agree with a hash that was
    // restored correctly.
    EXPECT_EQ(after.computeHash(), b.hashCode()) << fen;
    EXPECT_EQ(after.repetitionCount(), b.repetitionCount()) << fen;
    EXPECT_EQ(after.state.epSquare, b.state.epSquare) << fen;
    EXPECT_EQ(after.state.halfMoveClock, b.state.halfMoveClock) << fen;
    EXPECT_TRUE(std::equal(after.contents, after.contents + 64, b.contents)) << fen;
  }
}

// Seeded random games from a few openings: at every fifth ply a short search
// must leave the board as it was, score within the mate range and give a
// legal line.
TEST(nodesearch, RandomGamesKeepTheInvariants) {
  const char* starts[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"};
  // A fixed seed makes every run play the same games, so a failure can be repeated.
  uint32_t seed = 12345;
  for (const char* fen : starts) {
    Board b = position(fen);
    for (int ply = 0; ply < 80; ++ply) {
      Move moves[MaxMoves];
      const int n = legal_moves(b, false, moves);
      if (n == 0) break;
      if (ply % 5 == 0) {
        const uint64_t hash = b.hashCode();
        const SearchResult r = search_fixed_depth(b, 4);
        const Board& after = test_controller().getRootSearch()->board;
        // Fatal, unlike the checks on score and line: once the board is wrong, the rest of the
        // game would tell nothing.
        ASSERT_EQ(after.hashCode(), hash) << fen << " ply " << ply;
        ASSERT_EQ(after.repetitionCount(), b.repetitionCount());
        EXPECT_LE(int_abs(r.score), MateScore);
        EXPECT_TRUE(line_is_legal(b, r.pv)) << fen << " ply " << ply;
      }
      // Unsigned arithmetic wraps at 32 bits by definition. The move is picked from the upper half
      // because the low bits of such a generator repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      b.doMove(moves[(seed >> 16) % n]);
    }
  }
}

}  // namespace
