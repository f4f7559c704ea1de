// Move text: round trips over every legal move of the perft trees, the
// reader's rules case by case, and texts that must be refused.
#include <gtest/gtest.h>

#include <sstream>

#include "board/legal_move.h"
#include "board/limits.h"
#include "board/notation.h"
#include "tests/board/board_test_util.h"
#include "tests/board/movegen_test_util.h"

namespace {

// Checks the move-text readers and writers against each other and against fixed expectations. The
// small helpers turn a position and a text into a plain string, with "null" for a null move, so
// that tables of cases can be compared directly. A tree walk writes legal moves out and reads them
// back, while the case tables cover spellings the writers do not produce, refusals included. One
// helper goes through the SAN reader alone and the other through the front end's parser, so the
// same text may give a move in one and "null" in the other.
std::string san(const Board& board, Move m) {
  char text[MoveTextSize];
  move_to_san(board, m, text);
  return text;
}

// Calls the SAN reader without the coordinate fallback: "e2e4" from the start position gives
// "null" here, but "e2e4" through parsed().
std::string read(const char* fen, const char* text) {
  const Board board = board_from_fen(fen);
  const Move m = text_to_move(board, board.sideToMove(), text);
  return m.isNull() ? "null" : coord(m);
}

std::string parsed(const char* fen, const char* text) {
  const Board board = board_from_fen(fen);
  const Move m = parse_move(board, text);
  return m.isNull() ? "null" : coord(m);
}

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace

TEST(notation, RoundTripsAtEveryNode) {
  for (const char* fen : table_positions()) {
    Board board = board_from_fen(fen);
    walk_tree(board, 2, [&](Board& b, int) {
      Move moves[MaxMoves];
      const int n = legal_moves(b, false, moves);
      // The copy is compared again after the loop, so writing and reading text must leave the
      // board as it was. For the same reason moves are made on a further copy, not on b.
      const Board before = b;
      for (int i = 0; i < n; ++i) {
        const Move m = moves[i];
        const std::string text = san(b, m);
        EXPECT_EQ(text_to_move(b, b.sideToMove(), text.c_str()).low, m.low) << fen << " " << text;
        EXPECT_EQ(parse_move(b, coord(m).c_str()).low, m.low) << fen << " " << coord(m);

        Board after = b;
        after.doMove(m);
        Move replies[MaxMoves];
        const bool check = after.checkStatus() == InCheck;
        // Replies are generated only when the move gives check. A stalemate therefore leaves both
        // flags false, and the text may end in neither '#' nor '+'.
        const bool mate = check && legal_moves(after, false, replies) == 0;
        EXPECT_EQ(text.back() == '#', mate) << text;
        EXPECT_EQ(text.back() == '+', check && !mate) << text;
      }
      EXPECT_TRUE(same_board(before, b));
    });
  }
}

TEST(notation, WholeStartSquareReadsBack) {
  // Queens on e4, h4 and h1 all reach e1. The file h fits two of them and the rank 4 fits two as
  // well, so only the whole square h4 names one queen.
  const char* fen = "8/8/1k6/8/4Q2Q/8/8/K6Q w - - 0 1";
  const Board board = board_from_fen(fen);
  EXPECT_EQ(san(board, move_from_text(board, "h4e1")), "Qh4e1");
  EXPECT_EQ(read(fen, "Qh4e1"), "h4e1");
  // The x is accepted although e1 is empty.
  EXPECT_EQ(read(fen, "Qh4xe1"), "h4e1");
}

TEST(notation, ReaderCases) {
  const char* castles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  const char* knights = "4k3/8/8/8/8/5N2/8/RN2K3 w - - 0 1";
  // A promotion must name its piece with a capital: "e8", "e8=q" and "e8=K" are refused.
  const char* promote = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
  // The d6 field is what makes e5d6 possible. "ed6" is read without its x, but "Pxd6" is refused
  // although e5 holds the only white pawn.
  const char* passant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  struct Case {
    const char* fen;
    const char* text;
    const char* move;  // "null" when refused
  };
  // A text that fits two moves is refused, not settled by picking one: knights on b1 and f3 both
  // reach d2, so "Nd2" gives "null" while a file or rank decides it. Trailing marks such as "+" or
  // "!?" are tolerated, a trailing space after "O-O" is not.
  const Case cases[] = {
      {castles, "0-0", "e1g1"}, {castles, "o-o", "e1g1"}, {castles, "O-O+", "e1g1"}, {castles, "O-O#", "e1g1"},
      {castles, "0-0-0", "e1c1"}, {castles, "O-O ", "null"},
      {knights, "Nd2", "null"}, {knights, "Nbd2", "b1d2"}, {knights, "N1d2", "b1d2"}, {knights, "Nfd2", "f3d2"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rad1", "a1d1"}, {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rfd1", "f1d1"},
      {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R1a3", "a1a3"}, {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R5a3", "a5a3"},
      {Start, "e4", "e2e4"}, {Start, "e3", "e2e3"}, {Start, "Pe4", "e2e4"}, {Start, "e2-e4", "e2e4"},
      {Start, "g1-f3", "g1f3"}, {Start, "Ng1f3", "g1f3"}, {Start, "Nf3+", "g1f3"}, {Start, "Nf3!?", "g1f3"},
      {passant, "exd6", "e5d6"}, {passant, "exd6 e.p.", "e5d6"}, {passant, "ed6", "e5d6"}, {passant, "Pxd6", "null"},
      {promote, "e8=Q", "e7e8q"}, {promote, "e8Q", "e7e8q"}, {promote, "exd8=N", "e7d8n"},
      {promote, "e8=K", "null"}, {promote, "e8=q", "null"}, {promote, "e8", "null"}, {promote, "e7e8q", "null"},
      {Start, "e2e4", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.fen, c.text), c.move) << c.fen << " '" << c.text << "'";

  // The coordinate fallback of the front end's parser.
  EXPECT_EQ(parsed(promote, "e7e8q"), "e7e8q");
  EXPECT_EQ(parsed(promote, "e7e8Q"), "e7e8q");
  // The fallback takes the promotion letter in either case but does not assume a queen when it is
  // absent.
  EXPECT_EQ(parsed(promote, "e7e8"), "null");
  EXPECT_EQ(parsed(Start, "e2e4"), "e2e4");
  EXPECT_EQ(parsed(castles, "o-o-o"), "e1c1");
}

// With one knight pinned, Nd2 is the other's move, and SAN still names the
// file, since the pinned knight attacks d2 as well.
TEST(notation, DisambiguationIgnoresPins) {
  const char* fen = "4k3/8/8/8/8/5N2/8/rN2K3 w - - 0 1";  // the rook on a1 pins the knight on b1
  const Board board = board_from_fen(fen);
  EXPECT_EQ(read(fen, "Nd2"), "f3d2");
  // Naming the pinned knight does not help, since its move would open the first rank to the rook
  // on a1.
  EXPECT_EQ(read(fen, "Nbd2"), "null");
  EXPECT_EQ(san(board, move_from_text(board, "f3d2")), "Nfd2");
}

TEST(notation, Writers) {
  const Board start = board_from_fen(Start);
  EXPECT_EQ(san(start, NullMove), "(null)");
  EXPECT_EQ(san(start, move_from_text(start, "g1f3")), "Nf3");
  const Board mate = board_from_fen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(san(mate, move_from_text(mate, "a1a8")), "Ra8#");
  // Without the pawn on h7 the king can step there, so the same rook move is check and not mate.
  const Board check = board_from_fen("6k1/5pp1/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(san(check, move_from_text(check, "a1a8")), "Ra8+");
  const Board promote = board_from_fen("3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(san(promote, move_from_text(promote, "e7d8n")), "exd8=N");
  const Board castles = board_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  EXPECT_EQ(san(castles, move_from_text(castles, "e1c1")), "O-O-O");

  const Board black = board_from_fen("4k3/8/8/8/8/8/7p/4K1N1 b - - 0 1");
  EXPECT_EQ(coord(move_from_text(black, "h2g1n")), "h2g1n");
  // The null move has two spellings: "0000" as coordinates, "(null)" in SAN and from print_move.
  EXPECT_EQ(coord(NullMove), "0000");

  std::ostringstream out;
  print_move(out, move_from_text(start, "e2e4"));
  out << ' ';
  print_move(out, move_from_text(promote, "e7d8n"));
  out << ' ';
  print_move(out, NullMove);
  EXPECT_EQ(out.str(), "e2-e4 e7xd8=N (null)");

  struct Score {
    int score;
    const char* text;
  };
  // The mate texts fit a distance of 10000 minus the score's size, in half moves: 9997 leaves 3,
  // White's second move, and -9998 leaves 2, one full move. Other scores are divided by 64, so -32
  // prints as -0.50, and zero takes a plus sign.
  for (const Score& s : {Score{9999, "+Mate1"}, Score{9997, "+Mate2"}, Score{-9998, "-Mate1"}, Score{0, " +0.00"},
                         Score{-32, " -0.50"}, Score{64, " +1.00"}}) {
    char text[MoveTextSize];
    score_to_text(s.score, text);
    EXPECT_STREQ(text, s.text) << s.score;
  }
  // A short buffer is never overrun.
  char tiny[4] = {'x', 'x', 'x', 'x'};
  // The size includes the terminating zero, so 3 bytes hold two characters of "O-O-O".
  move_to_san(castles, move_from_text(castles, "e1c1"), tiny, 3);
  EXPECT_STREQ(tiny, "O-");

  EXPECT_EQ(piece_char(Knight), 'N');
  EXPECT_EQ(piece_char(NoPiece), '?');
  EXPECT_EQ(piece_type_from_char('K'), King);
  EXPECT_EQ(piece_type_from_char('k'), NoPiece);
  EXPECT_EQ(file_char(0), 'a');
  // Rank indexes run downwards from the eighth rank, while file indexes start at 'a'.
  EXPECT_EQ(rank_char(0), '8');
}

// Texts that must not become moves: none may reach the board.
TEST(notation, RefusedInputs) {
  struct Case {
    const char* fen;
    const char* text;
  };
  const Case cases[] = {
      {Start, "e2d3"}, {Start, "exd3"}, {Start, "e1e2"}, {Start, "e2e5"}, {Start, "0000"}, {Start, "z9z9"},
      {Start, "e"}, {Start, ""}, {Start, "O-O"}, {Start, "Nf"}, {Start, "N"}, {Start, "e7e8q"},
      {"4k3/8/8/8/8/4N3/4P3/4K3 w - - 0 1", "e4"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", "O-O"},  // no castling right
      {"r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", "e1c1"},
      {"4k3/8/8/8/8/8/8/5RK1 w - - 0 1", "O-O"},  // the king already on g1
      {"4k3/8/8/8/8/8/8/5RK1 w - - 0 1", "g1i1"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "exd6"},  // no en passant right
  };
  for (const Case& c : cases) {
    Board board = board_from_fen(c.fen);
    // The result is dropped. Calling this before the copy is taken puts anything it stores in the
    // board on both sides of the comparison below.
    board.checkStatus();
    const Board before = board;
    const Move fromSan = text_to_move(board, board.sideToMove(), c.text);
    const Move parsedMove = parse_move(board, c.text);
    EXPECT_TRUE(fromSan.isNull()) << c.fen << " '" << c.text << "'";
    EXPECT_TRUE(parsedMove.isNull()) << c.fen << " '" << c.text << "'";
    // A third route: whatever the plain coordinate conversion makes of the text, the legality test
    // has to turn it down.
    EXPECT_FALSE(is_legal_move(board, coord_text_to_move(board, c.text, board.sideToMove())))
        << c.fen << " '" << c.text << "'";
    EXPECT_TRUE(same_board(before, board));
  }
  const Board start = board_from_fen(Start);
  EXPECT_TRUE(is_move_text(start, "z9z9"));  // looks like a move, no range test
  EXPECT_TRUE(is_move_text(start, "O-O-O"));
  EXPECT_TRUE(is_move_text(start, "Nf3"));
  // The answer depends on the position: no white knight reaches f6. A yes is still no proof of
  // legality, as "O-O-O" passes with men between king and rook.
  EXPECT_FALSE(is_move_text(start, "Nf6"));
  EXPECT_FALSE(is_move_text(start, "hello"));
}
