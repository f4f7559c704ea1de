// The generation primitives: their exact output order, worked out by hand
// from the generation rules (the opening book numbers moves by this order),
// and their output checked against brute force at every node of perft trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/limits.h"
#include "board/see.h"
#include "tests/board/board_test_util.h"
#include "tests/board/movegen_test_util.h"

namespace {

enum Generator { Captures, NonCaptures, Evasions };

std::vector<std::string> generated(const char* fen, Generator which, int ply = 0) {
  Board board = board_from_fen(fen);
  Move_Generator g(board, nullptr, ply, NullMove);
  Move moves[MaxMoves];
  const int n = which == Captures      ? g.generateCaptures(moves)
                : which == NonCaptures ? g.generateNonCaptures(moves)
                                       : g.generateEvasions(moves);
  return coords(moves, n);
}

}  // namespace

TEST(movegen, GoldenOrders) {
  struct Case {
    const char* what;
    const char* fen;
    Generator generator;
    int ply;
    const char* moves;
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  const char* b7 = "r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
  const Case cases[] = {
      {"start, quiet", start, NonCaptures, 0,
       "b1a3 b1c3 g1f3 g1h3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4"},
      {"start, captures", start, Captures, 0, ""},
      {"b7 at the root", b7, Captures, 0,
       "b7c8q b7c8n b7c8r b7c8b b7a8q b7a8n b7a8r b7a8b b7b8q b7b8n b7b8r b7b8b"},
      {"b7 below the root", b7, Captures, 3, "b7c8q b7c8n b7a8q b7a8n b7b8q b7b8n"},
      // Pawn captures by destination, quiet promotions, then en passant from
      // the higher square first.
      {"en passant, White", "2r1k3/1P6/2n3b1/3PpP2/8/8/8/4K3 w - e6 0 1", Captures, 0,
       "b7c8q b7c8n b7c8r b7c8b f5g6 d5c6 b7b8q b7b8n b7b8r b7b8b f5e6 d5e6"},
      // Not the mirror of the White order: Black's first capture direction
      // reaches g3 (46) before c1 (58).
      {"en passant, Black", "4k3/8/8/8/3pPp2/2N3B1/1p6/2R1K3 b - e3 0 1", Captures, 0,
       "d4c3 f4g3 b2c1q b2c1n b2c1r b2c1b b2b1q b2b1n b2b1r b2b1b f4e3 d4e3"},
      {"Kiwipete, captures", kiwipete, Captures, 0, "d5e6 g2h3 e5d7 e5f7 e5g6 f3f6 f3h3 e2a6"},
      {"Kiwipete, quiet", kiwipete, NonCaptures, 0,
       "e1g1 e1c1 e5c6 e5c4 e5g4 e5d3 c3b5 c3a4 c3b1 c3d1 f3g4 f3h5 f3f4 f3f5 f3g3 f3e3 f3d3 "
       "d2e3 d2f4 d2g5 d2h6 d2c1 e2d3 e2c4 e2b5 e2f1 e2d1 a1b1 a1c1 a1d1 e1d1 e1f1 h1g1 h1f1 "
       "d5d6 a2a3 a2a4 b2b3 g2g3 g2g4"},
      // Rook check along the eighth rank: the checker taken with promotion
      // and by a knight, blocks (one promoting), then king moves; f8 is
      // attacked, h8 lies behind the king, g7 is covered by the bishop.
      {"evasions", "2r3K1/1P2P3/3N4/8/8/8/1b6/k7 w - - 0 1", Evasions, 5,
       "b7c8q b7c8r b7c8n b7c8b d6c8 e7e8q e7e8r e7e8n e7e8b d6e8 g8f7 g8h7"},
  };
  for (const Case& c : cases) EXPECT_EQ(generated(c.fen, c.generator, c.ply), words(c.moves)) << c.what;
}

TEST(movegen, EdgeCases) {
  struct Case {
    const char* what;
    const char* fen;
    Generator generator;
    const char* moves;
  };
  const Case cases[] = {
      {"no castling in check", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", NonCaptures, ""},
      {"no castling through an attacked square", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", NonCaptures, "e1c1"},
      {"queen side with only b1 attacked", "4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1", NonCaptures, "e1c1"},
      {"double check: king moves only, capturing the undefended checker",
       "4k3/8/8/8/8/5n2/4r3/4K3 w - - 0 1", Evasions, "e1e2 e1d1 e1f1"},
      {"en passant of the checking pawn", "8/8/8/3k4/4Pp2/8/8/4K3 b - e3 0 1", Evasions,
       "d5e4 f4e3 d5c4 d5c5 d5c6 d5d4 d5d6 d5e5 d5e6"},
      {"en passant of the checker by a pinned pawn", "4r2k/8/8/3pP3/4K3/8/8/8 w - d6 0 1", Evasions,
       "e4d5 e4d3 e4e3 e4f3 e4d4 e4f4 e4f5"},
      {"pinned capturer", "4k3/8/8/b7/8/2Qn4/8/4K3 w - - 0 1", Evasions, "e1d1 e1d2 e1e2 e1f1"},
      {"kings never meet", "8/8/8/8/8/3k4/8/3K4 w - - 0 1", NonCaptures, "d1c1 d1e1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = generated(c.fen, c.generator), want = words(c.moves);
    if (c.generator == NonCaptures) {
      // Only the king's moves are the point here: castling (a two-square
      // king move), or every king move when no castling right is left.
      Board b = board_from_fen(c.fen);
      const bool castling = b.state.castleStatus[b.sideToMove()] < CastledKingSide;
      std::erase_if(got, [&](const std::string& m) {
        const Square from = square_from_text(m.c_str()), to = square_from_text(m.c_str() + 2);
        return type_of(b[from]) != King || (castling && std::abs(from - to) != 2);
      });
    }
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.what;
  }
}

// At every node: the evasions are exactly the legal moves; generateChecks
// gives exactly the quiet non-king moves after which the moved man attacks
// the enemy king; making and taking back every move keeps the incremental
// state equal to a recomputation and restores the board.
TEST(movegen, AgainstBruteForceAtEveryNode) {
  uint64_t evasionNodes = 0, checks = 0;
  for (const char* fen : table_positions()) {
    Board board = board_from_fen(fen);
    walk_tree(board, 2, [&](Board& b, int) {
      Move_Generator g(b, nullptr, 0, NullMove);
      Move pseudo[MaxMoves];
      int n = g.generateCaptures(pseudo);
      n += g.generateNonCaptures(pseudo + n, MaxMoves - n);
      const Color us = b.sideToMove();
      std::set<uint32_t> legal, checking;
      const int captures = g.generateCaptures(pseudo);
      for (int i = 0; i < n; ++i) {
        const Board before = b;
        const Move m = pseudo[i];
        b.doMove(m);
        Board recomputed = b;
        recomputed.recompute();
        EXPECT_EQ(recomputed.computeHash(), b.state.hash) << fen << " " << coord(m);
        EXPECT_TRUE(same_board(recomputed, b)) << fen << " " << coord(m);
        if (!b.squareAttacked(b.kingSquare(us), b.sideToMove())) legal.insert(m.low);
        if (i >= captures && !m.isCastle() && m.pieceMoved() != King &&
            attackers_of(b, b.kingSquare(b.sideToMove()), us).isSet(m.dest()))
          checking.insert(m.low);
        b.undoMove(m, before.state);
        EXPECT_TRUE(same_board(before, b)) << fen << " " << coord(m);
      }

      if (b.checkStatus() == InCheck) {
        ++evasionNodes;
        Move evasions[MaxMoves];
        const int e = g.generateEvasions(evasions);
        std::set<uint32_t> got;
        for (int i = 0; i < e; ++i) EXPECT_TRUE(got.insert(evasions[i].low).second) << "repeated evasion";
        EXPECT_EQ(got, legal) << "evasions differ from the legal moves";
      } else {
        Move list[MaxMoves];
        const int c = g.generateChecks(list);
        std::set<uint32_t> got;
        for (int i = 0; i < c; ++i) got.insert(list[i].low);
        EXPECT_EQ(got, checking) << "checking moves differ";
        checks += c;
      }
    });
  }
  EXPECT_GT(evasionNodes, 0u);
  EXPECT_GT(checks, 0u);
}

// A position with more moves than any game reaches, and one beyond chess:
// the generators write no more than their arrays hold.
TEST(movegen, BoundedOutput) {
  Board board = board_from_fen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
  Move_Generator g(board, nullptr, 0, NullMove);
  Move moves[MaxMoves];
  EXPECT_EQ(g.generateCaptures(moves) + g.generateNonCaptures(moves), 218);

  Move small[8];
  EXPECT_EQ(g.generateNonCaptures(small, 8), 8);
}

// Positions the entry points refuse (two kings of one side, a king taken) can
// still reach the generator by a bug elsewhere: it must end without reading
// outside its tables.
TEST(movegen, EvasionsEndOnImpossibleBoards) {
  Board board;
  for (Square s = 0; s < 64; ++s) board.setContents(Empty, s);
  const struct {
    const char* square;
    Piece piece;
  } men[] = {{"g8", make_piece(Queen, White)}, {"f5", make_piece(King, White)}, {"d1", make_piece(Queen, White)},
             {"f7", make_piece(Pawn, Black)},  {"g6", make_piece(Queen, Black)}, {"c3", make_piece(King, Black)},
             {"g3", make_piece(King, Black)},  {"g2", make_piece(Pawn, Black)},  {"b1", make_piece(Bishop, Black)}};
  for (const auto& m : men) board.setContents(m.piece, square_from_text(m.square));
  board.recompute();
  ASSERT_FALSE(is_valid_position(board));
  for (Color side : {White, Black}) {
    board.setSideToMove(side);
    board.recompute();
    uint64_t evasions = 0;
    walk_tree(board, 3, [&](Board& b, int) {
      if (b.checkStatus() != InCheck) return;
      Move_Generator g(b, nullptr, 0, NullMove);
      Move list[MaxMoves];
      evasions += uint64_t(g.generateEvasions(list));
    });
    EXPECT_GT(evasions, 0u);
  }

  // The king of the side to move already taken: nothing to evade with.
  board.setSideToMove(White);
  board.recompute();
  board.kingSquare(White) = InvalidSquare;
  Move_Generator g(board, nullptr, 0, NullMove);
  Move list[MaxMoves];
  EXPECT_EQ(g.generateEvasions(list), 0);
}
