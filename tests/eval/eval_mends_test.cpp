// Boards the setters build, beyond what a FEN may hold.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "tests/eval/eval_positions.h"

namespace {

using Men = std::vector<std::pair<char, const char*>>;

Piece piece_of(char letter) {
  const char* letters = "?PNBRQK";
  for (int t = 1; t <= 6; ++t) {
    if (letter == letters[t]) return make_piece(PieceType(t), White);
    if (letter == letters[t] + 32) return make_piece(PieceType(t), Black);
  }
  return Empty;
}

// The men on an empty board, no castling, no en passant.
Board set_up(const Men& men, Color toMove) {
  Board b;
  for (Square s = 0; s < 64; ++s) b.setContents(Empty, s);
  for (const auto& [letter, square] : men) b.setContents(piece_of(letter), sq(square));
  b.setSideToMove(toMove);
  b.setCastleStatus(CantCastle, White);
  b.setCastleStatus(CantCastle, Black);
  b.state.epSquare = InvalidSquare;
  b.state.checkStatus = CheckUnknown;
  b.recompute();
  return b;
}

void evaluate_everywhere(const Board& b, EvalCaches& search) {
  for (int width : {1, 50, 400, 20000}) {
    positional_score(b, search, -width, width, nullptr);
    positional_score(b, search, 300 - width, 300 + width, nullptr);
  }
  display_eval(b, search);
}

// Pawns on their last rank have no square in front; rooks and queens on
// the a- and h-files beside a d- or e-file king walk their file to the
// board's edge.  None of it may read outside the board.
TEST(eval_mends, SetterBoardsStayOnTheBoard) {
  const std::vector<Men> boards = {
      // Phase 0: pawns on c8 and f1, the kings on d1 and e8 with open rook files.
      {{'K', "d1"}, {'Q', "a4"}, {'R', "a1"}, {'R', "h1"}, {'B', "c1"}, {'P', "c8"}, {'P', "f2"},
       {'k', "e8"}, {'q', "h5"}, {'r', "h8"}, {'r', "a8"}, {'b', "f8"}, {'p', "f1"}, {'p', "c7"}},
      // The same with the kings level with the rooks on the first ranks.
      {{'K', "e1"}, {'Q', "h2"}, {'R', "a8"}, {'R', "a7"}, {'B', "c1"}, {'P', "b8"}, {'P', "g2"},
       {'k', "d8"}, {'q', "a2"}, {'r', "h1"}, {'r', "h3"}, {'b', "f8"}, {'p', "g1"}, {'p', "b7"}},
      // Phase 1.
      {{'K', "d1"}, {'Q', "h4"}, {'R', "a1"}, {'P', "a8"}, {'P', "h8"}, {'P', "e4"},
       {'k', "e8"}, {'q', "a5"}, {'r', "h7"}, {'p', "b1"}, {'p', "h1"}, {'p', "e5"}},
      // Phase 2: rooks, pawns on the last ranks and passed pawns everywhere.
      {{'K', "e2"}, {'R', "a1"}, {'P', "d8"}, {'P', "b7"}, {'P', "h1"},
       {'k', "d7"}, {'r', "h8"}, {'p', "e1"}, {'p', "g2"}, {'p', "a8"}},
      // Pawn ending: last-rank pawns next to the kings.
      {{'K', "d2"}, {'P', "a8"}, {'P', "c6"}, {'P', "h3"}, {'k', "e7"}, {'p', "h1"}, {'p', "b4"}, {'p', "g8"}},
  };
  EvalCaches search;
  bool phases[3] = {};
  for (const Men& men : boards) {
    for (Color toMove : {White, Black}) {
      const Board b = set_up(men, toMove);
      phases[game_phase(b)] = true;
      evaluate_everywhere(b, search);
      evaluate_everywhere(flipped(b), search);
      EXPECT_EQ(positional_score(b, search, -10000, 10000, nullptr),
                positional_score(flipped(b), search, -10000, 10000, nullptr));
    }
  }
  EXPECT_TRUE(phases[0] && phases[1] && phases[2]);
}

}  // namespace
