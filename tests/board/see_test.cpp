// Static exchange evaluation on positions built for each rule, each also
// with the colours exchanged.
#include <gtest/gtest.h>

#include "board/see.h"
#include "tests/board/board_test_util.h"
#include "tests/board/movegen_test_util.h"

// Checks the value of an exchange started by one move, and the attack sets used to reason about
// such exchanges. Each case is evaluated as given and again with colours and ranks turned over by
// mirror_fen and mirror_move. Both runs must give the same number, because the value is counted
// for the side that moves.
TEST(see, Exchanges) {
  struct Case {
    const char* what;
    const char* fen;
    const char* move;
    int value;
  };
  // The quiet queen promotion gains a queen less the pawn, 576 - 64 = 512; taking a rook on the
  // way adds 320 and gives 832. A side may stop when going on does not pay: after the first rook
  // takes on d5, Black's recapture would trade rook for rook, so the knight's 192 stands.
  const Case cases[] = {
      {"pawn takes an undefended queen", "4k3/8/8/4q3/3P4/8/8/4K3 w - - 0 1", "d4e5", 576},
      {"knight to a square an enemy pawn attacks", "4k3/8/8/8/4p3/8/8/4K1N1 w - - 0 1", "g1f3", -192},
      {"pawn to a square a knight attacks", "4k3/8/8/3n4/8/8/4P3/4K3 w - - 0 1", "e2e3", -64},
      {"... and a bishop covers", "4k3/8/8/3n4/8/8/3BP3/4K3 w - - 0 1", "e2e3", 0},
      {"rook takes a pawn a pawn defends", "4k3/8/3p4/4p3/8/8/4Q3/4R1K1 w - - 0 1", "e1e5", -256},
      {"PxP, PxP, NxP", "4k3/8/5p2/4p3/3P4/5N2/8/4K3 w - - 0 1", "d4e5", 64},
      {"doubled rooks: the rear one joins", "3rk3/8/8/3n4/8/8/3R4/3RK3 w - - 0 1", "d2d5", 192},
      {"own queen behind the bishop joins", "4r1k1/8/8/4n3/8/8/1B6/Q3K3 w - - 0 1", "b2e5", 192},
      {"enemy queen behind the bishop does not", "4r1k1/8/8/4n3/8/8/1B5K/q7 w - - 0 1", "b2e5", -8},
      {"en passant: exchanged on the captured pawn's square", "4k3/8/1n6/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 0},
      {"quiet promotion, undefended", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8q", 512},
      {"under-promotion, undefended", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8n", 128},
      {"capture with promotion", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7d8q", 832},
      // QxN, RxQ, PxR=Q: the pawn's promotion makes the first capture safe
      // (as a mere pawn recapture it would lose 64).
      {"a recapturing pawn becomes a queen", "r2n3k/4P3/8/8/8/8/8/K2Q4 w - - 0 1", "d1d8", 192},
  };
  for (const Case& c : cases) {
    const Board board = board_from_fen(c.fen);
    EXPECT_EQ(static_exchange(board, move_from_text(board, c.move)), c.value) << c.what;
    const std::string mirrored = mirror_fen(c.fen);
    const Board other = board_from_fen(mirrored.c_str());
    EXPECT_EQ(static_exchange(other, move_from_text(other, mirror_move(c.move))), c.value)
        << c.what << ", colours exchanged: " << mirrored;
  }
}

TEST(see, AttackSets) {
  // Pawns on both edge files: each attacks a single square, and nothing may wrap round to the
  // opposite edge.
  const Board pawns = board_from_fen("4k3/8/8/8/8/8/P6P/4K3 w - - 0 1");
  Bitboard want;
  want.set(square_from_text("b3"));
  want.set(square_from_text("g3"));
  EXPECT_EQ(pawn_attacks(pawns, White), want);

  // Both colours' men attacking e4, sliders seen up to the first man.
  const Board board = board_from_fen("4k3/8/4r3/3p4/2B1P2R/5N2/8/4K3 w - - 0 1");
  const Square e4 = square_from_text("e4");
  Bitboard black;
  for (const char* s : {"d5", "e6"}) black.set(square_from_text(s));
  // The knight on f3 stands close by but does not reach e4, so the rook is the only white
  // attacker.
  EXPECT_EQ(attackers_of(board, e4, White), Bitboard::of(square_from_text("h4")));
  EXPECT_EQ(attackers_of(board, square_from_text("d5"), White), Bitboard::of(square_from_text("c4")) | Bitboard::of(e4));
  EXPECT_EQ(attackers_of(board, e4, Black), black);
  // The bishop on c4 and the pawn on e4 both attack d5; the pawn is the cheaper one.
  EXPECT_EQ(least_valuable_attacker(board, attackers_of(board, square_from_text("d5"), White), White),
            Bitboard::of(e4));
}
