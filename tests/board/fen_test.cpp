// Setting up positions from FEN text and streams, and refusing impossible ones.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "tests/board/board_test_util.h"

namespace {
const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
}

TEST(fen, StartPositionAndHistory) {
  Board board;
  play(board, {"e2e4", "e7e5"});
  ASSERT_TRUE(parse_fen(board, StartFen));
  const Board fresh;
  EXPECT_EQ(board.hashCode(), fresh.hashCode());
  EXPECT_EQ(board.state.halfMoveClock, 0);
  EXPECT_EQ(board.state.checkStatus, CheckUnknown);
  // The set-up position's hash follows the starting position's.
  ASSERT_EQ(board.repetitionCount(), 2);
  EXPECT_EQ(board.repetitionList[0], fresh.hashCode());
  EXPECT_EQ(board.repetitionList[1], board.hashCode());
  // Forgetting the history keeps the current hash as the only entry.
  play(board, {"g1f3"});
  board.clearHistory();
  ASSERT_EQ(board.repetitionCount(), 1);
  EXPECT_EQ(board.repetitionList[0], board.hashCode());
  EXPECT_EQ(board.state.halfMoveClock, 0);
}

TEST(fen, CastlingRights) {
  struct Case {
    const char* rights;
    int white, black;
  };
  const std::vector<Case> cases = {
      {"KQkq", CanCastleBoth, CanCastleBoth},       {"Kq", CanCastleKingSide, CanCastleQueenSide},
      {"-", CantCastle, CantCastle},                {"KK", CanCastleKingSide, CantCastle},
      {"qkQK", CanCastleBoth, CanCastleBoth},       {"k", CantCastle, CanCastleKingSide},
  };
  for (const Case& c : cases) {
    const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.rights + " - 0 1";
    Board board;
    ASSERT_TRUE(parse_fen(board, fen.c_str())) << fen;
    EXPECT_EQ(board.state.castleStatus[White], c.white) << c.rights;
    EXPECT_EQ(board.state.castleStatus[Black], c.black) << c.rights;
  }
}

TEST(fen, EnPassantSquare) {
  const Board left = board_from_fen("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1");
  EXPECT_EQ(left.enPassantSq(), 28);
  Board hashed = left;
  hashed.state.epSquare = InvalidSquare;
  EXPECT_EQ(left.hashCode() ^ hashed.computeHash(), (ep_codes[28] ^ ep_codes[0]) & ~uint64_t(1));
  EXPECT_EQ(board_from_fen("4k3/8/8/4pP2/8/8/8/4K3 w - e6 0 1").enPassantSq(), 28);
  // No pawn of the side to move beside: the square is dropped.
  const Board none = board_from_fen("4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1");
  EXPECT_EQ(none.enPassantSq(), InvalidSquare);
  EXPECT_EQ(none.hashCode(), none.computeHash());

  Board after_e4;
  play(after_e4, {"e2e4"});
  const Board fen = board_from_fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  EXPECT_EQ(fen.hashCode(), after_e4.hashCode());
}

TEST(fen, SideAndPlacementForms) {
  EXPECT_EQ(board_from_fen("4k3/8/8/8/8/8/8/4K3 W - - 0 1").sideToMove(), White);
  EXPECT_EQ(board_from_fen("4k3/8/8/8/8/8/8/4K3 b - -").sideToMove(), Black);
  Board board;
  EXPECT_FALSE(parse_fen(board, "4k3/8/8/8/8/8/8/4K3 x - - 0 1"));
  // Leading white space is skipped.
  EXPECT_EQ(board_from_fen("  \t4k3/8/8/8/8/8/8/4K3 w - -").kingSquare(White), 60);
}

TEST(fen, RefusedTextLeavesBoardAlone) {
  const std::vector<const char*> refused = {
      "4k3/8/8/8/8/8/8/K3K3 w - - 0 1",                               // two White kings
      "8/8/8/8/8/8/8/4K3 w - - 0 1",                                  // no Black king
      "1P2k3/8/8/8/8/8/8/4K3 w - - 0 1",                              // a pawn on rank 8
      "4k3/8/8/8/8/8/8/p3K3 b - - 0 1",                               // a pawn on rank 1
      "4k3/8/8/8/8/8/8/4K2r b - - 0 1",                               // side not to move in check
      "4k3/pppppppp/pppppppp/8/8/8/8/4K3 w - - 0 1",                  // 17 Black men
      "4k3/8/8/8/8/8/8/R4K1R w KQ - 0 1",                             // rights with the king on f1
      "4k3/8/8/8/8/8/8/R3K3 w K - 0 1",                               // K without the h1 rook
      "4k2r/8/8/8/8/8/8/4K3 w q - 0 1",                               // q without the a8 rook
      "4k3/8/8/3P4/8/8/8/4K3 w - e6 0 1",                             // e6 with no pawn on e5
      "4k3/4p3/8/3Pp3/8/8/8/4K3 w - e6 0 1",                          // e6 with e7 occupied
      "4k3/8/8/8/3pP3/8/8/4K3 w - e3 0 1",                            // e3 with White to move
      "4k3/8/8/8/8/8/8/4K3 w - e9 0 1",                               // no such square
      "4k3/8/8/8/8/8/8/4K3 w - 3e 0 1",
      "4k3/8/8/8/8/8/8/4K3 w KX - 0 1",                               // bad castling letter
      "4k3/8/8/8/8/8/8/4K3 w",                                        // text ends early
      "4k3/8/8/8/8/8/8/4K3",
      "4k3/8/8/8/8/8/8/4K3 w - ",
      "4k3/8/8/8/8/8/8/4X3 w - - 0 1",                                // bad placement letter
      "4k3/8/8/8/8/8/8/4K3q w - - 0 1",                               // a man past square 63
      "4k3/8/8/4K3 w - - 0 1",                                        // rows missing
      "4k3/8/8/8/8/8/8/4K3/8 w - - 0 1",                              // a ninth row
      "4k3/8/8/8/8/8/8/4K2 w - - 0 1",                                // a row of 7
      "4k3/9/8/8/8/8/8/4K3 w - - 0 1",                                // a row of 9
      "4k3/08/8/8/8/8/8/4K3 w - - 0 1",                               // a zero
      "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1",     // a man spills into the next row
      "4k3/8/8/8//8/8/8/4K3 w - - 0 1",                               // an empty row
      "",
  };
  for (const char* fen : refused) {
    Board board;
    play(board, {"e2e4", "c7c5"});
    const Board before = board;
    EXPECT_FALSE(parse_fen(board, fen)) << fen;
    EXPECT_TRUE(same_board(board, before)) << fen;
  }
}

// The board editor's positions go through the same test.
TEST(fen, ValidPositionAfterEditing) {
  Board board;
  EXPECT_TRUE(is_valid_position(board));
  board.setContents(Empty, square_from_text("e2"));
  board.setContents(make_piece(Queen, White), square_from_text("e7"));
  board.recompute();
  EXPECT_FALSE(is_valid_position(board));  // Black, not to move, is in check
  board.setSideToMove(Black);
  board.recompute();
  EXPECT_TRUE(is_valid_position(board));
  board.setContents(7, square_from_text("e4"));  // no such man
  EXPECT_FALSE(is_valid_position(board));
}

TEST(fen, ReadingFromStreams) {
  {
    std::istringstream in(std::string(StartFen) + "\nnext");
    Board board;
    play(board, {"d2d4"});
    read_fen(in, board);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(board.hashCode(), Board().hashCode());
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "0 1");  // the move counters stay in the stream
  }
  {
    // Four fields at the very end of the input: the read meets the end and fails.
    std::istringstream in("4k3/8/8/8/8/8/8/4K3 b - -");
    Board board;
    const Board before = board;
    read_fen(in, board);
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(same_board(board, before));
  }
  {
    std::istringstream in("4k3/8/8/8/8/8/8/4K3 b - -\nmore");
    Board board;
    read_fen(in, board);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(board.sideToMove(), Black);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "more");
  }
  {
    // Blanks before the text and runs of blanks between fields are one
    // separator; the move counters still stay.
    std::istringstream in(" 4k3/8/8/8/8/8/8/4K3  b \t-   -  0 1");
    Board board;
    read_fen(in, board);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(board.sideToMove(), Black);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, " 0 1");
  }
  {
    // A line end first ends the text at once; an empty text does not parse.
    std::istringstream in("\n4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    Board board;
    read_fen(in, board);
    EXPECT_TRUE(in.fail());
  }
  {
    // A failed stream is not read.
    std::istringstream in(StartFen);
    in.setstate(std::ios::failbit);
    Board board;
    play(board, {"d2d4"});
    const Board before = board;
    read_fen(in, board);
    EXPECT_TRUE(same_board(board, before));
  }
  {
    // A long text stops at 127 characters.
    std::istringstream in(std::string(200, '8') + " w - - 0 1\n");
    Board board;
    read_fen(in, board);
    EXPECT_TRUE(in.fail());
  }
}
