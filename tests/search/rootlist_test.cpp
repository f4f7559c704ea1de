// The root move list: the static scores, the sort, the easy move and the
// reordering before each pass.
#include <gtest/gtest.h>

#include "bench/perft_count.h"
#include "board/legal_move.h"
#include "board/move_builder.h"
#include "board/move_generator.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "tests/support/search_harness.h"

namespace {

Board position(const std::string& fen) {
  Board b;
  EXPECT_TRUE(board_from_fen(fen, b)) << fen;
  return b;
}

// Reads squares from characters 0 and 2 and a promotion piece from character 4. In a
// four-character text that character is the closing zero, which gives NoPiece; the text must not
// be shorter.
Move move_on(const Board& b, const char* text) {
  return create_move(b, square_from_text(text), square_from_text(text + 2),
                     text[4] ? piece_type_from_char(text[4]) : NoPiece);
}

TEST(rootlist, MoveScores) {
  struct Case { const char* fen; const char* move; int score; };
  // Scores are from the mover's side, so the mirrored knight moves to b3 and b5 both give -1. The
  // last case shows -10000 as the mark of an illegal move.
  const Case cases[] = {
      {"4k3/8/2p5/3n4/8/4N3/8/4K3 w - - 0 1", "e3d5", 10},      // even exchange
      {"4k3/8/2p5/3n4/8/8/8/3RK3 w - - 0 1", "d1d5", 2},        // loses 128
      {"8/1P6/8/7k/8/8/8/4K3 w - - 0 1", "b7b8Q", 512},
      {"8/1P6/8/7k/8/8/8/4K3 w - - 0 1", "b7b8N", 128},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", 6},
      {"8/8/8/3k4/8/8/4P3/4K3 w - - 0 1", "e2e4", 21},           // with check
      {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", "d4b3", -1},
      {"4k3/8/8/8/3n4/8/8/4K3 b - - 0 1", "d4b5", -1},          // the same for Black
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", 5},
      {"k3r3/8/8/8/3q4/8/4N3/4K3 w - - 0 1", "e2d4", -10000},   // pinned
  };
  RootSearch& rs = *test_controller().getRootSearch();
  for (const Case& c : cases) {
    const Board b = position(c.fen);
    // The generator is built on rs.board, so the position has to be in place first. b remains as a
    // separate copy for making the move.
    rs.board = b;
    Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
    EXPECT_EQ(gen.scoreMove(move_on(b, c.move)), c.score) << c.fen << " " << c.move;
  }
}

TEST(rootlist, SortAndLegalCount) {
  RootSearch& rs = *test_controller().getRootSearch();
  rs.board = position("7k/8/8/4P3/8/8/8/R3K3 w - - 0 1");
  Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
  rs.rootMoves[0] = move_on(rs.board, "a1a4");  // 3
  rs.rootMoves[1] = move_on(rs.board, "e5e6");  // 7
  // The two moves were put into the list by hand, so the generator has to be told how many there
  // are before it sorts.
  gen.batchCount = 2;
  // The result is the number of legal moves, here both. The higher score moves to the front, so
  // e5e6 with 7 passes a1a4 with 3.
  EXPECT_EQ(gen.scoreAndSort(), 2);
  EXPECT_EQ(coord(rs.rootMoves[0]), "e5e6");
  EXPECT_EQ(coord(rs.rootMoves[1]), "a1a4");

  // The full list: legal moves first, as many as the position has.
  for (const char* fen : {"k3r3/8/8/8/3q4/8/4N3/4K3 w - - 0 1",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}) {
    Board b = position(fen);
    rs.board = b;
    Statistics stats;
    // buildRootMoves writes its count of root moves through this pointer, so it has to be set
    // before the call.
    rs.stats = &stats;
    Root_Move_Generator list(rs.board, &rs.tables, rs.rootMoves);
    const int n = rs.buildRootMoves(list);
    // perft at depth 1 counts the legal moves independently. Together with the legality check on
    // each entry it shows that the pinned knight's moves are not counted in n.
    EXPECT_EQ(uint64_t(n), perft(b, 1)) << fen;
    EXPECT_EQ(stats.rootMoves, n);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(is_legal_move(b, rs.rootMoves[i])) << coord(rs.rootMoves[i]);
  }
}

TEST(rootlist, SingleReplyInCheck) {
  RootSearch& rs = *test_controller().getRootSearch();
  Statistics stats;
  rs.stats = &stats;
  rs.board = position("k7/8/8/8/8/8/6PP/r5K1 w - - 0 1");  // Kf2 alone
  Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
  ASSERT_EQ(rs.buildRootMoves(gen), 1);
  EXPECT_EQ(coord(rs.rootMoves[0]), "g1f2");
  // The rook gives check along the first rank and the king has one way out, so the move carries
  // the mark of an only reply.
  EXPECT_TRUE(rs.rootMoves[0].flags() & MoveOnlyReply);
}

TEST(rootlist, EasyMove) {
  struct Case { const char* fen; const char* last; bool lastCaptures; bool easy; };
  const Case cases[] = {
      {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "e6d5", true, true},    // recapture on d5
      {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "e5e4", true, false},   // the capture was on e4
      {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d6d5", false, false},  // not a capture
      {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", nullptr, false, false}, // no game yet
  };
  RootSearch& rs = *test_controller().getRootSearch();
  // Each case points the global game record at a local one, so the old pointer is kept and put
  // back before the test ends.
  MoveArray* saved = game_moves;
  for (const Case& c : cases) {
    MoveArray moves;
    game_moves = &moves;
    rs.board = position(c.fen);
    if (c.last) {
      // The move is packed by hand and need not be playable on this board. What varies is its
      // target square and whether it captured: a Knight for a capture, Empty for none.
      const Move last = pack_move(square_from_text(c.last), square_from_text(c.last + 2), NoPiece, Pawn,
                                  c.lastCaptures ? Knight : Empty, NormalMove);
      moves.addMove(rs.board, rs.board.state, last, "");
    }
    Statistics stats;
    rs.stats = &stats;
    Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
    rs.buildRootMoves(gen);
    // The queen taking on d5 is the candidate in all four cases, so a difference in easyMove comes
    // from the last game move alone.
    EXPECT_EQ(coord(rs.easyMoveCandidate), "d1d5");
    // The move is easy when it takes back on the square of the last capture: e6d5 with a capture
    // qualifies, while e5e4 captured elsewhere and d6d5 captured nothing.
    EXPECT_EQ(rs.easyMove, c.easy ? 1 : 0) << (c.last ? c.last : "start");
  }
  game_moves = saved;
}

TEST(rootlist, ReorderPutsTheBestMoveThenTheKillersFirst) {
  RootSearch& rs = *test_controller().getRootSearch();
  Statistics stats;
  rs.stats = &stats;
  rs.board = position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
  ASSERT_EQ(rs.buildRootMoves(gen), 20);
  Move before[20];
  std::copy(rs.rootMoves, rs.rootMoves + 20, before);
  // Index 0 holds the killers of the root ply, which reorder places after the best move.
  rs.tables.killer1[0] = before[5];
  rs.tables.killer2[0] = before[6];
  // A skip mark and an index in mid-list imitate a pass already under way; reorder has to clear
  // both.
  rs.rootMoves[9].addFlags(MoveSkip);
  gen.index = 7;
  gen.reorder(before[3]);
  EXPECT_EQ(gen.index, 0);
  // The moves are swapped into place, not shifted. Swapping 3 with 0 gives 3 1 2 0 4 5 6, killer 5
  // then trades with 1, and killer 6 with 2, which leaves 3 5 6 0 4 1 2.
  const int order[] = {3, 5, 6, 0, 4, 1, 2, 7, 8, 9};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rs.rootMoves[i], before[order[i]]) << i;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(rs.rootMoves[i].flags() & MoveSkip) << i;
  // The tables belong to the shared controller, so the killers set here are cleared for the tests
  // that follow.
  rs.tables.init();
}

TEST(rootlist, SingleMoveKeepsItsExclusion) {
  RootSearch& rs = *test_controller().getRootSearch();
  Statistics stats;
  rs.stats = &stats;
  rs.board = position("kb5R/8/1K6/8/8/8/8/8 b - - 0 1");
  Root_Move_Generator none(rs.board, &rs.tables, rs.rootMoves);
  // The only Black piece besides the king is pinned, so the list has to come back empty.
  EXPECT_EQ(rs.buildRootMoves(none), 0);

  rs.board = position("k7/8/2K5/8/8/8/8/1R6 b - - 0 1");  // Ka7 alone
  Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
  ASSERT_EQ(rs.buildRootMoves(gen), 1);
  // In a longer list reorder clears the skip marks, as the test above shows. With a single move
  // the mark must outlast it, or the excluded move would be searched again.
  gen.exclude(rs.rootMoves, 1);
  gen.reorder(NullMove);
  EXPECT_TRUE(rs.rootMoves[0].flags() & MoveSkip);
}

}  // namespace
