// Replays random games whose every position an independent engine described
// (tools/gen_golden_playouts.py) and checks the incremental board against it
// and against recomputation after every move.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "tests/board/board_test_util.h"
#include "tests/support/board_text.h"

namespace {

// Reads recorded games from a text file and replays them on a Board. Each ply's recorded
// placement, side, castling rights and check flag must match the board after the move, which is
// also compared with a full recomputation and with slow walks over the squares. The check
// prediction is asked before the move is played and compared afterwards. Each move is taken back
// once on a copy, and at the end of a game all are undone in reverse down to the starting
// position.
struct Ply {
  std::string move, placement, side, castling;
  bool inCheck;
};

struct Game {
  std::string start;
  std::vector<Ply> plies;
};

// A line beginning with "game " opens a game with its FEN; other lines are plies of the latest
// game, so the file must begin with a game line. A file that cannot be opened gives an empty list,
// which the size check in the test refuses.
std::vector<Game> load_games() {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/tests/board/data/golden_playouts.txt");
  std::vector<Game> games;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("game ", 0) == 0) {
      games.push_back({line.substr(5), {}});
      continue;
    }
    std::istringstream fields(line);
    Ply ply;
    int check = 0;
    fields >> ply.move >> ply.placement >> ply.side >> ply.castling >> check;
    ply.inCheck = check != 0;
    games.back().plies.push_back(ply);
  }
  return games;
}

// Would moving the man on F to T open a line from a slider of the other
// colour to kc's king?  Walks out from the king through F.
bool walk_discovers(const Board& board, Color kc, Square F, Square T) {
  const Square K = board.kingSquare(kc);
  // Each step is -1, 0 or 1: from a king on e1 (row 7, column 4) towards e4 (row 4, column 4) they
  // are -1 and 0. F must not be the king's own square, or both steps are 0 and the walk stays in
  // place.
  const int dr = (F / 8 > K / 8) - (F / 8 < K / 8), df = (F % 8 > K % 8) - (F % 8 < K % 8);
  bool passedF = false;
  for (int r = K / 8 + dr, f = K % 8 + df; r >= 0 && r < 8 && f >= 0 && f < 8; r += dr, f += df) {
    const Square s = 8 * r + f;
    if (s == T) return false;
    if (s == F) {
      passedF = true;
      continue;
    }
    const Piece p = board[s];
    if (p == Empty) continue;
    const bool straight = dr == 0 || df == 0;
    const PieceType t = type_of(p);
    // The first man met apart from F decides. If F has not been passed by then, F was not what
    // kept the line closed.
    return passedF && color_of(p) != kc && (t == Queen || t == (straight ? Rook : Bishop));
  }
  return false;
}

}  // namespace

TEST(board, GoldenPlayouts) {
  const std::vector<Game> games = load_games();
  ASSERT_GE(games.size(), 200u);
  std::map<std::string, int> seen;  // kinds of moves the fixture exercises
  for (size_t g = 0; g < games.size(); ++g) {
    const Game& game = games[g];
    Board board;
    ASSERT_TRUE(parse_fen(board, game.start.c_str())) << game.start;
    const Board start = board;
    std::vector<Move> moves;
    std::vector<BoardState> states;
    for (size_t i = 0; i < game.plies.size(); ++i) {
      const Ply& ply = game.plies[i];
      SCOPED_TRACE("game " + std::to_string(g) + " ply " + std::to_string(i) + " " + ply.move);
      const Move m = move_from_text(board, ply.move);
      ASSERT_FALSE(m.isNull());
      const std::string colour = board.sideToMove() == White ? "white " : "black ";
      if (m.type() == Promotion) {
        // The fifth character of a promotion text such as b7b8q names the new piece.
        seen[colour + "promotion " + ply.move.substr(4)]++;
      } else if (m.type() == EnPassant) {
        seen[colour + "en passant"]++;
      } else if (m.isCastle()) {
        seen[colour + (m.type() == KingSideCastle ? "O-O" : "O-O-O")]++;
      }

      const int predicted = board.givesCheck(m);
      const Board before = board;
      states.push_back(board.state);
      moves.push_back(m);
      board.doMove(m);

      ASSERT_EQ(placement_of(board), ply.placement);
      ASSERT_EQ(board.sideToMove() == White ? "w" : "b", ply.side);
      ASSERT_EQ(castling_of(board), ply.castling);
      ASSERT_EQ(board.hashCode(), board.computeHash());
      Board rebuilt = board;
      rebuilt.recompute();
      ASSERT_TRUE(same_board(board, rebuilt));

      Board full = board;
      const int after = board.checkStatusAfterMove(m);
      ASSERT_EQ(after, full.updateCheckStatus());
      ASSERT_EQ(after == InCheck, ply.inCheck);
      // givesCheck may answer CheckUnknown, but a definite answer must be right.
      if (predicted != CheckUnknown) {
        ASSERT_EQ(predicted, after);
      }
      for (Square s = 0; s < 64; ++s)
        for (Color c : {Black, White}) ASSERT_EQ(board.squareAttacked(s, c), walk_attacked(board, s, c)) << s << c;

      // Men on a line with either king, moved anywhere that a move can
      // reach: along that line only over empty squares.
      for (Color kc : {Black, White}) {
        const Square K = board.kingSquare(kc);
        for (Square F = 0; F < 64; ++F) {
          const Piece p = board[F];
          const int towardKing = directions[F][K];
          if (p == Empty || p == make_piece(King, kc) || towardKing == 0) continue;
          for (Square T = 0; T < 64; ++T) {
            if (T == F || T == K) continue;
            const int along = directions[F][T];
            bool jumps = false;
            // A man on e4 (36) going to e6 (20), away from a king on e1, steps by -8 and is
            // skipped if e5 (28) is occupied. T itself may hold a man, as in a capture.
            if (along == towardKing || along == -towardKing)
              for (Square s = F + along; s != T && !jumps; s += along) jumps = board[s] != Empty;
            if (jumps) continue;
            ASSERT_EQ(board.discoversAttack(kc, p, F, T), walk_discovers(board, kc, F, T)) << F << " " << T;
          }
        }
      }

      Board undone = board;
      undone.undoMove(m, states.back());
      ASSERT_TRUE(same_board(undone, before));
    }
    for (size_t i = moves.size(); i-- > 0;) board.undoMove(moves[i], states[i]);
    ASSERT_TRUE(same_board(board, start));
  }
  // The fixture covers every special move for both sides.
  for (const char* colour : {"white ", "black "}) {
    // Looking up a kind that was not met creates a count of 0, which fails the test.
    for (const char* kind : {"promotion q", "promotion r", "promotion b", "promotion n", "en passant", "O-O", "O-O-O"})
      EXPECT_GT(seen[std::string(colour) + kind], 0) << colour << kind;
  }
}
