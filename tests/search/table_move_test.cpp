// Moves rebuilt from table entries: only a move that fits the position is
// served, so a key collision never reaches the board.
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/move_builder.h"
#include "search/hash_table.h"
#include "tests/support/search_harness.h"

namespace {

HashEntry entry_for(const char* move, PieceType promotion = NoPiece, int flags = 0) {
  HashEntry e(0, 12, flags, NullMove);
  e.from = int8_t(square_from_text(move));
  e.to = int8_t(square_from_text(move + 2));
  e.promotion = int8_t(promotion);
  return e;
}

TEST(table_move, RebuiltMoveMustFitThePosition) {
  struct Case { const char* fen; const char* move; PieceType promotion; bool fits; };
  const Case cases[] = {
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", NoPiece, true},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4e5", NoPiece, true},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "d5e4", NoPiece, false},   // the other side's man
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e2e4", NoPiece, false},   // empty start square
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4f5", NoPiece, false},   // en passant without a pawn
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4e6", NoPiece, false},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", NoPiece, true},    // en passant
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", NoPiece, false},
      {"8/1P6/8/7k/8/8/8/4K3 w - - 0 1", "b7b8", Queen, true},
      {"8/1P6/8/7k/8/8/8/4K3 w - - 0 1", "b7b8", NoPiece, false},      // a pawn on the last rank
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b6", NoPiece, false},     // backwards
      {"4k3/8/8/8/8/8/8/R2NK3 w - - 0 1", "a1e1", NoPiece, false},     // through a man, onto the king
      {"4k3/8/8/8/8/8/8/R2NK3 w - - 0 1", "a1c1", NoPiece, true},
      {"4k3/8/8/8/8/8/8/R2NK3 w - - 0 1", "a1b3", NoPiece, false},     // not a rook move
      {"4k3/8/8/8/8/8/8/R2NK3 w - - 0 1", "a1a2", Queen, false},       // promotion of a rook
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", NoPiece, true},
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1g1", NoPiece, false},      // no castling right
  };
  for (const Case& c : cases) {
    Board b;
    ASSERT_TRUE(board_from_fen(c.fen, b)) << c.fen;
    const Move m = entry_for(c.move, c.promotion).bestMove(b);
    EXPECT_EQ(!m.isNull(), c.fits) << c.fen << " " << c.move;
    if (c.fits) {
      EXPECT_EQ(m, create_move(b, square_from_text(c.move), square_from_text(c.move + 2), c.promotion));
    }
  }
}

TEST(table_move, OnlyReplyBitBecomesTheMoveFlag) {
  Board b;
  ASSERT_TRUE(board_from_fen("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", b));
  EXPECT_TRUE(entry_for("e4e5", NoPiece, HashEntry::OnlyReplyFlag).bestMove(b).flags() & MoveOnlyReply);
  EXPECT_FALSE(entry_for("e4e5").bestMove(b).flags() & MoveOnlyReply);
  EXPECT_TRUE(HashEntry().bestMove(b).isNull());
}

}  // namespace
