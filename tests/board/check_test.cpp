// Attack and check tests on positions built for them; the golden playouts
// compare them with the full test on many more.
#include <gtest/gtest.h>

#include <vector>

#include "board/board.h"
#include "tests/board/board_test_util.h"

TEST(check, NoSquareIsNeverAttacked) {
  const Board board;
  EXPECT_FALSE(board.squareAttacked(InvalidSquare, White));
  EXPECT_FALSE(board.squareAttacked(InvalidSquare, Black));
}

TEST(check, DiscoveredChecks) {
  // A knight leaves the first rank between a rook on a1 and the king on h1.
  for (const char* move : {"c1e2", "c1d3", "c1b3", "c1a2"}) {
    Board board = board_from_fen("8/8/8/8/8/4K3/8/R1N4k w - - 0 1");
    const Move m = move_from_text(board, move);
    EXPECT_EQ(board.givesCheck(m), InCheck) << move;
    board.doMove(m);
    EXPECT_EQ(board.checkStatusAfterMove(m), InCheck) << move;
    EXPECT_EQ(board.state.checkStatus, InCheck);
  }

  const Board pin = board_from_fen("4k3/8/4n3/8/8/8/8/4RK2 b - - 0 1");
  const Square e6 = square_from_text("e6");
  struct Case {
    Color king;
    Piece piece;
    const char *from, *to;
    bool uncovers;
  };
  const std::vector<Case> cases = {
      {Black, make_piece(Knight, Black), "e6", "c5", true},   // the pinned knight leaves the line
      {Black, make_piece(King, Black), "e8", "d8", false},    // the king's own move
      {Black, make_piece(Knight, Black), "e6", "f4", true},
      {White, make_piece(Rook, White), "e1", "e4", false},    // no line to the White king
      {Black, Empty, "e6", "c5", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pin.discoversAttack(c.king, c.piece, square_from_text(c.from), square_from_text(c.to)), c.uncovers)
        << c.from << c.to;
  ASSERT_EQ(pin[e6], make_piece(Knight, Black));

  // A pinned rook that stays on the pin line uncovers nothing.
  const Board rook = board_from_fen("4k3/4r3/8/8/8/8/8/4RK2 b - - 0 1");
  EXPECT_FALSE(rook.discoversAttack(Black, make_piece(Rook, Black), square_from_text("e7"), square_from_text("e3")));
  EXPECT_TRUE(rook.discoversAttack(Black, make_piece(Rook, Black), square_from_text("e7"), square_from_text("a7")));
  // A man between two sliders on a diagonal, and one with a man of its own behind it.
  const Board diag = board_from_fen("7k/8/8/4N3/8/8/1B6/K7 w - - 0 1");
  EXPECT_TRUE(diag.discoversAttack(Black, make_piece(Knight, White), square_from_text("e5"), square_from_text("f7")));
  const Board blocked = board_from_fen("7k/6p1/8/4N3/8/8/1B6/K7 w - - 0 1");
  EXPECT_FALSE(blocked.discoversAttack(Black, make_piece(Knight, White), square_from_text("e5"), square_from_text("f7")));
}

TEST(check, UnknownForSpecialMoves) {
  struct Case {
    const char *fen, *move;
  };
  const std::vector<Case> cases = {
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q"},                     // promotion, even with check
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1"},                      // castling
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1"},
      {"8/8/8/1k6/3pP3/8/8/4K3 b - e3 0 1", "d4e3"},                     // en passant, no pawn check
  };
  for (const Case& c : cases) {
    Board board = board_from_fen(c.fen);
    const Move m = move_from_text(board, c.move);
    EXPECT_EQ(board.givesCheck(m), CheckUnknown) << c.move;
    board.doMove(m);
    Board full = board;
    EXPECT_EQ(board.checkStatusAfterMove(m), full.updateCheckStatus()) << c.move;
  }
  // An en-passant capture whose pawn itself checks is answered at once.
  Board board = board_from_fen("8/8/8/3k4/3pP3/8/8/4K3 b - e3 0 1");
  EXPECT_EQ(board.givesCheck(move_from_text(board, "d4e3")), CheckUnknown);
  Board check = board_from_fen("8/8/8/8/3pP3/8/5K2/k7 b - e3 0 1");
  EXPECT_EQ(check.givesCheck(move_from_text(check, "d4e3")), InCheck);
}

TEST(check, CachedStatus) {
  Board board = board_from_fen("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
  EXPECT_EQ(board.state.checkStatus, CheckUnknown);
  EXPECT_EQ(board.checkStatus(), InCheck);
  board.state.checkStatus = NotInCheck;  // a cached value is returned as it is
  EXPECT_EQ(board.checkStatus(), NotInCheck);
  EXPECT_EQ(board.updateCheckStatus(), InCheck);
}
