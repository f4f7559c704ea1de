// The growable array and the game move list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/move_list.h"
#include "tests/board/board_test_util.h"

// Fills the growable array and the move list beyond their first room of 200 and checks that the
// contents survive. A move record joins the state before the move with the hash after it, so the
// caller saves the state, plays the move, and only then adds the record. Removing and clearing
// lower the count, and later additions write over the old slots.
TEST(move_list, GrowthKeepsContents) {
  TavrinVector<int> numbers;
  EXPECT_EQ(numbers.allocated(), 200);
  EXPECT_EQ(numbers.size(), 0);
  std::vector<int> capacities;
  for (int i = 0; i < 1100; ++i) {
    const int capacity = numbers.allocated();
    numbers.append(i * 7);
    // The array grows while one slot is still free.
    if (numbers.allocated() != capacity) {
      // The 200th value (i = 199) takes the last slot and the array grows at once, so room for
      // another value remains after each append.
      EXPECT_EQ(i, capacity - 1);
      capacities.push_back(numbers.allocated());
    }
  }
  // Each step adds half, rounded down: 675 gives 1012, and 1012 gives 1518.
  EXPECT_EQ(capacities, (std::vector<int>{300, 450, 675, 1012, 1518}));
  for (int i = 0; i < 1100; ++i) ASSERT_EQ(numbers[i], i * 7);

  MoveArray moves;
  Board board;
  for (int i = 0; i < 1100; ++i) {
    const BoardState before = board.state;
    moves.addMove(board, before, Move(uint32_t(i), 0), std::to_string(i));
  }
  ASSERT_EQ(moves.size(), 1100);
  for (int i = 0; i < 1100; ++i) {
    ASSERT_EQ(moves[i].move.low, uint32_t(i));
    ASSERT_EQ(moves[i].text, std::to_string(i));
  }
  EXPECT_STREQ(moves.last().image(), "1099");
}

TEST(move_list, RemoveAndClearReuseSlots) {
  MoveArray moves;
  Board board;
  // Removing from an empty list does nothing and must not bring the size below zero.
  moves.removeLast();
  EXPECT_EQ(moves.size(), 0);
  moves.addMove(board, board.state, NullMove, "e4");
  moves.addMove(board, board.state, NullMove, "e5");
  moves.removeLast();
  EXPECT_EQ(moves.size(), 1);
  moves.addMove(board, board.state, NullMove, "c5");
  EXPECT_EQ(moves.size(), 2);
  EXPECT_EQ(moves[1].text, "c5");
  moves.clear();
  moves.addMove(board, board.state, NullMove, "");
  EXPECT_EQ(moves.size(), 1);
  EXPECT_EQ(moves.allocated(), 200);
  EXPECT_STREQ(moves[0].image(), "");
  const MoveRecord blank;
  EXPECT_EQ(blank.move, NullMove);
  EXPECT_EQ(blank.hash, 0u);
}

TEST(move_list, RecordHoldsHashesAroundTheMove) {
  MoveArray moves;
  Board board;
  const BoardState before = board.state;
  const Move m = move_from_text(board, "e2e4");
  board.doMove(m);
  moves.addMove(board, before, m, "e4");
  const MoveRecord& record = moves.last();
  EXPECT_EQ(record.hash, board.hashCode());
  EXPECT_EQ(record.state.hash, Board().hashCode());
  EXPECT_NE(record.hash, record.state.hash);
  EXPECT_EQ(record.move, m);
  // The saved state takes the move back.
  board.undoMove(record.move, record.state);
  EXPECT_TRUE(same_board(board, Board()));
}
