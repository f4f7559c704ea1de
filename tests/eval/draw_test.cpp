// Recognised draws by material, the wrong bishop, and the rook-pawn KPK
// draws that the bitbase decides.
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_builder.h"
#include "eval/bitbases.h"
#include "eval/recognised_draws.h"
#include "tests/support/position_text.h"

namespace {

enum Expect { NotDrawn, MinorPieceDraw, EndgameDraw };

struct DrawCase {
  const char* name;
  Men men;
  Expect expect;
};

// Each case with White to move and with Black to move; only the named test
// may call it drawn, and is_static_draw agrees with it.
TEST(draw, RecognisedDrawsByMaterial) {
  const DrawCase cases[] = {
      {"K v K", {{'K', "e1"}, {'k', "e8"}}, MinorPieceDraw},
      {"KB v K", {{'K', "e1"}, {'B', "c4"}, {'k', "e8"}}, MinorPieceDraw},
      {"K v KB", {{'K', "e1"}, {'k', "e8"}, {'b', "c5"}}, MinorPieceDraw},
      {"KN v K", {{'K', "e1"}, {'N', "c3"}, {'k', "e8"}}, MinorPieceDraw},
      {"KN v KN", {{'K', "e1"}, {'N', "c3"}, {'k', "e8"}, {'n', "c6"}}, NotDrawn},
      {"KB v KB light", {{'K', "e1"}, {'B', "d1"}, {'k', "e8"}, {'b', "c6"}}, MinorPieceDraw},
      {"KB v KB dark", {{'K', "e1"}, {'B', "c1"}, {'k', "e8"}, {'b', "f8"}}, MinorPieceDraw},
      {"KB v KB opposite", {{'K', "e1"}, {'B', "d1"}, {'k', "e8"}, {'b', "f8"}}, NotDrawn},
      {"KB v KN", {{'K', "e1"}, {'B', "d1"}, {'k', "e8"}, {'n', "c6"}}, NotDrawn},
      {"KN v KB", {{'K', "e1"}, {'N', "c3"}, {'k', "e8"}, {'b', "c6"}}, NotDrawn},
      {"KR v K", {{'K', "e1"}, {'R', "a1"}, {'k', "e8"}}, NotDrawn},
      {"KNN v K", {{'K', "e1"}, {'N', "c3"}, {'N', "f3"}, {'k', "e8"}}, EndgameDraw},
      {"K v KNN", {{'K', "e1"}, {'k', "e8"}, {'n', "c6"}, {'n', "f6"}}, EndgameDraw},
      {"KNN v KN", {{'K', "e1"}, {'N', "c3"}, {'N', "f3"}, {'k', "e8"}, {'n', "c6"}}, NotDrawn},
      {"KNN v KP", {{'K', "e1"}, {'N', "c3"}, {'N', "f3"}, {'k', "e8"}, {'p', "a6"}}, NotDrawn},
      // Wrong bishop: a-pawn, bishop of the other colour than a8 (light).
      {"a-pawn, dark bishop, king a8", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "a8"}}, EndgameDraw},
      {"a-pawn, dark bishop, king b8", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "b8"}}, EndgameDraw},
      {"a-pawn, dark bishop, king a7", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "a7"}}, EndgameDraw},
      {"a-pawn, dark bishop, king b7", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "b7"}}, EndgameDraw},
      {"a-pawn, dark bishop, king c8", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "c8"}}, NotDrawn},
      {"a-pawn, light bishop, king a8", {{'K', "e1"}, {'B', "d1"}, {'P', "a4"}, {'k', "a8"}}, NotDrawn},
      {"a-pawn, dark bishop, king a1", {{'K', "e1"}, {'B', "c1"}, {'P', "a4"}, {'k', "a1"}}, NotDrawn},
      {"h-pawn, light bishop, king h8", {{'K', "e1"}, {'B', "d1"}, {'P', "h4"}, {'k', "h8"}}, EndgameDraw},
      {"h-pawn, light bishop, king g8", {{'K', "e1"}, {'B', "d1"}, {'P', "h4"}, {'k', "g8"}}, EndgameDraw},
      {"h-pawn, light bishop, king g7", {{'K', "e1"}, {'B', "d1"}, {'P', "h4"}, {'k', "g7"}}, EndgameDraw},
      {"h-pawn, light bishop, king h7", {{'K', "e1"}, {'B', "d1"}, {'P', "h4"}, {'k', "h7"}}, EndgameDraw},
      {"h-pawn, dark bishop, king h8", {{'K', "e1"}, {'B', "c1"}, {'P', "h4"}, {'k', "h8"}}, NotDrawn},
      {"g-pawn, light bishop, king h8", {{'K', "e1"}, {'B', "d1"}, {'P', "g4"}, {'k', "h8"}}, NotDrawn},
      {"black a-pawn, light bishop, king a1", {{'K', "a1"}, {'k', "h8"}, {'b', "c8"}, {'p', "a5"}}, EndgameDraw},
      {"black a-pawn, light bishop, king b1", {{'K', "b1"}, {'k', "h8"}, {'b', "c8"}, {'p', "a5"}}, EndgameDraw},
      {"black a-pawn, light bishop, king a2", {{'K', "a2"}, {'k', "h8"}, {'b', "c8"}, {'p', "a5"}}, EndgameDraw},
      {"black a-pawn, light bishop, king b2", {{'K', "b2"}, {'k', "h8"}, {'b', "c8"}, {'p', "a5"}}, EndgameDraw},
      {"black a-pawn, dark bishop, king a1", {{'K', "a1"}, {'k', "h8"}, {'b', "d8"}, {'p', "a5"}}, NotDrawn},
      {"black a-pawn, light bishop, king a8", {{'K', "a8"}, {'k', "h8"}, {'b', "c8"}, {'p', "a5"}}, NotDrawn},
      // The bitbase says drawn for White to move, but only rook pawns count.
      {"e-pawn KPK", {{'K', "e5"}, {'P', "e4"}, {'k', "e7"}}, NotDrawn},
      {"black e-pawn KPK", {{'K', "e2"}, {'k', "e4"}, {'p', "e5"}}, NotDrawn},
  };
  for (const DrawCase& c : cases)
    for (char side : {'w', 'b'}) {
      Board board;
      std::string fen = fen_of(c.men, side);
      ASSERT_TRUE(parse_fen(board, fen.c_str())) << c.name << ": " << fen;
      EXPECT_EQ(minor_piece_draw(board), c.expect == MinorPieceDraw) << c.name << ": " << fen;
      EXPECT_EQ(endgame_draw(board), c.expect == EndgameDraw) << c.name << ": " << fen;
      EXPECT_EQ(is_static_draw(board), c.expect != NotDrawn) << c.name << ": " << fen;
    }
}

bool adjacent(Square a, Square b) {
  return std::abs(file_of(a) - file_of(b)) <= 1 && std::abs(row_of(a) - row_of(b)) <= 1;
}
// Does a pawn of this colour on p attack s?  White pawns take toward row 0.
bool pawn_attacks(Color c, Square p, Square s) {
  return row_of(s) == row_of(p) + (c == White ? -1 : 1) && std::abs(file_of(s) - file_of(p)) == 1;
}

// Every legal rook-pawn KPK, both pawn colours and both sides to move: a
// recognised draw exactly when the bitbase says the pawn side does not win.
TEST(draw, RookPawnKpkFollowsTheBitbase) {
  Board board;
  ASSERT_TRUE(parse_fen(board, "4k3/8/8/8/8/8/8/4K3 w - -"));
  board.setContents(0, 4);
  board.setContents(0, 60);
  int positions = 0, draws = 0, mismatches = 0;
  for (Color pawn_side : {White, Black})
    for (int file : {0, 7})
      for (int row = 1; row <= 6; ++row) {
        Square p = row * 8 + file;
        for (Square k = 0; k < 64; ++k)
          for (Square w = 0; w < 64; ++w) {
            if (k == p || w == p || k == w || adjacent(k, w)) continue;
            for (Color to_move : {White, Black}) {
              // The side not to move must not be in check.
              if (to_move == pawn_side && pawn_attacks(pawn_side, p, w)) continue;
              board.setContents(make_piece(Pawn, pawn_side), p);
              board.setContents(make_piece(King, pawn_side), k);
              board.setContents(make_piece(King, opposite_side(pawn_side)), w);
              board.setSideToMove(to_move);
              board.recompute();
              bool expected = !kpk_probe(k, p, w, pawn_side, to_move);
              bool drawn = endgame_draw(board);
              mismatches += drawn != expected;
              draws += drawn;
              ++positions;
              board.setContents(0, p);
              board.setContents(0, k);
              board.setContents(0, w);
            }
          }
      }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(draws, 0);
  EXPECT_LT(draws, positions);
}

}  // namespace

// The third occurrence of a position is a draw whatever the material.
TEST(draw, RepetitionIsAStaticDraw) {
  Board board;
  const char* shuffle[] = {"g1", "f3", "g8", "f6", "f3", "g1", "f6", "g8"};
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(is_static_draw(board)) << "round " << round;
    for (int i = 0; i < 8; i += 2)
      board.doMove(create_move(board, square_from_text(shuffle[i]), square_from_text(shuffle[i + 1])));
  }
  EXPECT_TRUE(is_static_draw(board));
}
