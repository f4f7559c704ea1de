// The exhaustive slices decide legality as they place the men; here they
// must give exactly the positions that the board-based check accepts, on
// pieces of slices with en passant, blocked and open lines, contact checks
// by pawns and knights, and either side to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/tb_legal.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_slice.h"

namespace {

struct Man {
  TablebaseSquareList* list;
  int kind, slot;
  bool follows_like;
};

// The position as a number: every man's square in slot order, then `ep`.
uint64_t key(const std::vector<Man>& men, const TbPosition& p) {
  uint64_t k = 0;
  for (const Man& m : men) k = k << 6 | uint64_t(m.list->square[m.slot]);
  return k << 7 | uint64_t(p.ep);
}

struct Case {
  const char* table;
  int side;
  const char* K;  // the king to move
  const char* k;
  const char* first;  // the square of the side to move's highest man
};

const Case cases[] = {
    {"kppkpp", 0, "a1", "c1", "e5"},  // en passant beside the first pawn
    {"kppkpp", 1, "d8", "h8", "d4"},
    {"knppkp", 1, "d1", "h1", "e4"},
    {"kpppkp", 0, "c4", "d6", "b5"},  // the pawns' contact checks
    {"krbknp", 0, "c4", "d6", "d1"},  // the rook in line with the other king
    {"kbbnkp", 0, "c4", "d6", "b4"},  // a bishop two squares from it
    {"kqpkrn", 1, "d1", "h1", "h3"},
    {"kqrkbn", 0, "b1", "c3", "a1"},  // without pawns
};

TEST(tb_index_six_pawns, SliceGivesTheLegalPositions) {
  for (const Case& c : cases) {
    const TbTable table = *tb_table(c.table);
    SCOPED_TRACE(std::string(c.table) + " side " + std::to_string(c.side) + " kings " + c.K + " " + c.k);
    TbPosition p;
    TablebaseSquareList& mover = c.side == 0 ? p.white : p.black;
    TablebaseSquareList& other = c.side == 0 ? p.black : p.white;
    mover.square[tb_king_slot] = tb_square(c.K);
    other.square[tb_king_slot] = tb_square(c.k);
    // Every man of both sides, the first one the side to move's highest.
    std::vector<Man> men;
    for (TablebaseSquareList* list : {&mover, &other}) {
      const TbMaterial& m = (list == &p.white) ? table.white : table.black;
      for (int t = 5; t >= 1; --t)
        for (int i = 0; i < m[t]; ++i) men.push_back({list, t, tb_slot(t, i), i > 0});
    }
    ASSERT_EQ(men[0].list, &mover);

    // The oracle: every placement, like men on rising squares, each normal
    // position and each square of ranks 3 and 6 as `ep` checked on a board.
    std::vector<uint64_t> expected;
    auto place = [&](auto&& self, std::size_t i) -> void {
      if (i == men.size()) {
        p.ep = tb_no_ep;
        if (!tb_legal(table, p, c.side)) return;
        expected.push_back(key(men, p));
        if (!table.both_pawns()) return;
        for (int ep : {16, 17, 18, 19, 20, 21, 22, 23, 40, 41, 42, 43, 44, 45, 46, 47}) {
          p.ep = ep;
          if (tb_legal(table, p, c.side)) expected.push_back(key(men, p));
        }
        p.ep = tb_no_ep;
        return;
      }
      const Man& m = men[i];
      const int low = i == 0 ? tb_square(c.first) : m.follows_like ? m.list->square[m.slot - 1] + 1 : 0;
      const int high = i == 0 ? low : 63;
      for (int sq = low; sq <= high; ++sq) {
        m.list->square[m.slot] = sq;
        self(self, i + 1);
      }
    };
    place(place, 0);

    std::vector<uint64_t> swept;
    TbSlice slice(table, c.side, tb_square(c.K), tb_square(c.k));
    slice.run(tb_square(c.first), [&](const TbPosition& q) {
      p = q;
      swept.push_back(key(men, p));
    });
    std::sort(expected.begin(), expected.end());
    std::sort(swept.begin(), swept.end());
    EXPECT_GT(expected.size(), 1000u);
    EXPECT_EQ(swept.size(), expected.size());
    EXPECT_TRUE(swept == expected);
    if (table.both_pawns()) {
      EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](uint64_t k) { return (k & 127) != tb_no_ep; }));
    }
  }
}

}  // namespace
