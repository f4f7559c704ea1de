// The order the book numbers moves by: golden orders worked out by hand from
// the key (start + 128 * destination, promotions masked) and the Shell sort.
#include <gtest/gtest.h>

#include <random>

#include "board/move_sort.h"
#include "tests/book/book_test_util.h"

namespace {

std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(book_order, GoldenOrders) {
  EXPECT_EQ(book_order(position_after("")),
            split("Nh3 h3 g3 Nf3 f3 e3 d3 Nc3 c3 b3 Na3 a3 h4 g4 f4 e4 d4 c4 b4 a4"));
  EXPECT_EQ(book_order(position_after("e4")),
            split("h5 g5 f5 e5 d5 c5 b5 a5 h6 Nh6 g6 f6 Nf6 e6 d6 c6 Nc6 b6 a6 Na6"));
}

// The sort as the format describes it, written out once more on its own:
// gaps n/2, n/4, ... 1; each element sinks while the key before it is smaller.
void reference_sort(std::vector<std::pair<int, int>>& items) {
  const int n = int(items.size());
  for (int g = n / 2; g >= 1; g /= 2)
    for (int i = g; i < n; ++i)
      for (int j = i - g; j >= 0; j -= g) {
        if (!(items[j].first < items[j + g].first)) break;
        std::swap(items[j], items[j + g]);
      }
}

TEST(book_order, SortMatchesTheShellSortOnTies) {
  std::mt19937 random(7);
  for (int n : {0, 1, 2, 5, 17, 64, 200}) {
    std::vector<std::pair<int, int>> items;
    for (int i = 0; i < n; ++i) items.emplace_back(int(random() % 6), i);  // many ties
    std::vector<Move> moves;
    std::vector<int> keys;
    for (auto [key, tag] : items) {
      moves.push_back(Move(uint32_t(tag), 0));
      keys.push_back(key);
    }
    reference_sort(items);
    sort_moves_by_score(moves.data(), keys.data(), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(keys[i], items[i].first) << n << " " << i;
      EXPECT_EQ(int(moves[i].low), items[i].second) << n << " " << i;
    }
  }
}

// The generation order and keys of a position, sorted by the reference sort.
std::vector<std::string> reference_order(const Board& board) {
  Board copy = board;
  Move_Generator generator(copy, nullptr, 0, NullMove);
  Move moves[MaxMoves];
  const int n = generator.generateAll(moves);
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < n; ++i) {
    int key = moves[i].start() + 128 * moves[i].dest();
    if (moves[i].isPromotion()) {
      if (moves[i].promoteTo() == Queen) key &= 0xB000;
      if (moves[i].promoteTo() == Rook) key &= 0x8000;
      if (moves[i].promoteTo() == Bishop) key &= 0x4000;
    }
    items.emplace_back(key, i);
  }
  reference_sort(items);
  std::vector<std::string> out;
  for (auto [key, i] : items) out.push_back(san_of(board, moves[i]));
  return out;
}

// A Black pawn promoting on a1 (queen key 0x1000, the others 0 or plain)
// beside a rook move a8-a4 of the same key 0x1000; and a position in check,
// where the order is the evasions'.
TEST(book_order, PromotionsAndCheck) {
  const Board promotion = position_after("", "r6k/8/8/8/8/8/1p6/7K b - - 0 1");
  EXPECT_EQ(book_order(promotion), reference_order(promotion));
  // Ra4 and b1=Q share the key 0x1000; rook and bishop promotions key 0.
  EXPECT_EQ(book_order(promotion),
            split("b1=N Ra1+ Ra2 Ra3 Ra4 b1=Q+ Ra5 Ra6 Kh7 Kg7 Ra7 Kg8 Rg8 Rf8 Re8 Rd8 Rc8 Rb8 b1=B b1=R+"));

  const Board check = position_after("e4 e5 Nf3 d6 Bb5+");
  EXPECT_EQ(book_order(check), reference_order(check));
  EXPECT_EQ(book_order(check), split("c6 Nc6 Ke7 Qd7 Bd7 Nd7"));
}

}  // namespace
