// The pawnless six-man members: worked positions under every slot order and
// board symmetry, and random legal positions against the test decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_key.h"
#include "tests/support/tb_legal.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_random.h"
#include "tests/support/tb_worked.h"

namespace {

bool six_pawnless(int id) { return (id >= 146 && id <= 200) || (id >= 266 && id <= 345); }

// Every order of the like men in their slots, the position itself included.
std::vector<TbPosition> slot_orders(const TbTable& table, const TbPosition& p) {
  std::vector<TbPosition> all = {p};
  for (int s = 0; s < 2; ++s) {
    const TbMaterial& m = s == 0 ? table.white : table.black;
    for (int t = 2; t <= 5; ++t) {
      if (m[t] < 2) continue;
      std::vector<TbPosition> next;
      for (const TbPosition& q : all) {
        TbPosition r = q;
        int32_t* first = &(s == 0 ? r.white : r.black).square[tb_slot(t, 0)];
        std::sort(first, first + m[t]);
        do next.push_back(r);
        while (std::next_permutation(first, first + m[t]));
      }
      all = next;
    }
  }
  return all;
}

// A random order of the like men in their slots.
TbPosition shuffle_slots(const TbTable& table, TbPosition p, std::mt19937_64& rng) {
  for (int s = 0; s < 2; ++s) {
    const TbMaterial& m = s == 0 ? table.white : table.black;
    for (int t = 2; t <= 5; ++t) {
      int32_t* first = &(s == 0 ? p.white : p.black).square[tb_slot(t, 0)];
      std::shuffle(first, first + m[t], rng);
    }
  }
  return p;
}

// Both kings on the a1-h8 diagonal once the king to move is brought into
// a1-d4: the position and its reflection in that diagonal keep indexes of
// their own.
bool kings_on_diagonal(const TbPosition& p, int side) {
  const int K = (side == 0 ? p.white : p.black).square[tb_king_slot];
  const int k = (side == 0 ? p.black : p.white).square[tb_king_slot];
  const int mask = tb_quadrant_mask[K];
  return tb_static::on_diagonal(K ^ mask) && tb_static::on_diagonal(k ^ mask);
}

struct Example {
  const char* table;
  int side;
  const char* white;
  const char* black;
  uint64_t index;
};

const Example examples[] = {
    {"kqrkbn", 0, "Kb3 Qd1 Rh5", "Kg7 Ba8 Ne4", 3236222425},
    {"kqrkbn", 0, "Kd3 Qa1 Rb2", "Kh8 Ba8 Nh1", 4953011833},
    {"kbnkbn", 0, "Kd4 Ba8 Nb8", "Kh8 Bh1 Ng1", 5487903119},
    {"kbnkbn", 1, "Kh8 Bh1 Ng1", "Kd4 Ba8 Nb8", 5487903119},
    {"knnnkn", 0, "Kc2 Ne3 Nb6 Ng7", "Kf6 Nd7", 465529694},
    {"knnnkn", 1, "Kc2 Ne3 Nb6 Ng7", "Kf6 Nd7", 761241092},
    {"kbbnkr", 0, "Kg2 Bc4 Bf5 Ne2", "Kc7 Rh8", 1326339182},
    {"kbbnkr", 1, "Kg2 Bc4 Bf5 Ne2", "Kc7 Rh8", 1780997103},
    {"kbnnkr", 0, "Kg2 Bc4 Nf5 Ne2", "Kc7 Rh8", 1274806045},
    {"kbnnkr", 1, "Kg2 Bc4 Nf5 Ne2", "Kc7 Rh8", 1781022993},
    {"krbnkq", 0, "Kb1 Ra7 Bc2 Ng2", "Ke5 Qf8", 729623261},
    {"krbnkq", 1, "Kb1 Ra7 Bc2 Ng2", "Ke5 Qf8", 5514221670},
};

// Each worked position in every slot order and under the eight symmetries.
// With both kings on the diagonal (the kbnkbn rows) four images keep the
// index and the other four share the index of the diagonal reflection.
TEST(tb_index_six_pawnless, WorkedExamples) {
  tb_build_index_tables();
  for (const Example& e : examples) {
    SCOPED_TRACE(std::string(e.table) + " side " + std::to_string(e.side) + ": " + e.white + " / " + e.black);
    const int id = tb_table_id(e.table);
    ASSERT_TRUE(tb_has_members(id));
    const TbTable table = *tb_table(e.table);
    TbPosition p;
    ASSERT_TRUE(tb_parse_side(e.white, p.white));
    ASSERT_TRUE(tb_parse_side(e.black, p.black));
    ASSERT_TRUE(tb_legal(table, p, e.side));
    EXPECT_EQ(tb_member_index(id, e.side, p), e.index);
    const bool split = kings_on_diagonal(p, e.side);
    EXPECT_EQ(split, std::string(e.table) == "kbnkbn");
    std::set<uint64_t> others;
    for (int s = 0; s < 8; ++s) {
      const TbPosition image = tb_transform(table, p, s);
      const uint64_t first = tb_member_index(id, e.side, image);
      for (const TbPosition& q : slot_orders(table, image))
        EXPECT_EQ(tb_member_index(id, e.side, q), first) << "symmetry " << s << ": " << tb_describe(table, q);
      if (first != e.index) others.insert(first);
      if (!split) {
        EXPECT_EQ(first, e.index) << "symmetry " << s;
      }
    }
    if (split) {
      ASSERT_EQ(others.size(), 1u);
      int kept = 0;
      for (int s = 0; s < 8; ++s) kept += tb_member_index(id, e.side, tb_transform(table, p, s)) == e.index;
      EXPECT_EQ(kept, 4);
    }
  }
}

// Random legal positions of every member, each in a random orientation and
// slot order: below the count, decoded back to the position's symmetry
// class, and one index for every image (two when the kings split).
TEST(tb_index_six_pawnless, RandomPositions) {
  tb_build_index_tables();
  std::mt19937_64 rng(623);
  std::uniform_int_distribution<int> symmetry(0, 7);
  for (int id = 1; id <= tb_table_count; ++id) {
    if (!six_pawnless(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      const TbDecoder decoder(table, side);
      EXPECT_LE(d.positions[side], decoder.total());
      for (int i = 0; i < 2000; ++i) {
        const TbPosition p = tb_random_position(table, side, rng);
        const TbPosition q = shuffle_slots(table, tb_transform(table, p, symmetry(rng)), rng);
        const uint64_t index = tb_member_index(id, side, q);
        ASSERT_LT(index, d.positions[side]) << tb_describe(table, q);
        const auto decoded = decoder.decode(index);
        ASSERT_TRUE(decoded) << index << " from " << tb_describe(table, q);
        ASSERT_EQ(tb_canonical_key(table, *decoded), tb_canonical_key(table, p))
            << index << " from " << tb_describe(table, q) << " decodes to " << tb_describe(table, *decoded);
        if (kings_on_diagonal(p, side)) {
          std::set<uint64_t> images;
          for (int s = 0; s < 8; ++s) images.insert(tb_member_index(id, side, tb_transform(table, p, s)));
          ASSERT_LE(images.size(), 2u) << tb_describe(table, p);
          ASSERT_TRUE(images.count(index)) << tb_describe(table, q);
        } else {
          ASSERT_EQ(index, tb_member_index(id, side, p)) << tb_describe(table, q);
        }
      }
    }
  }
}

// The ten tables with the same material on both sides keep a black member
// of their own: black(a, b) = white(b, a).
TEST(tb_index_six_pawnless, SymmetricTablesExchangeLists) {
  tb_build_index_tables();
  std::mt19937_64 rng(146);
  int tables = 0;
  for (int id : {146, 150, 160, 179, 180, 181, 182, 183, 184, 185}) {
    const TbTable table = *tb_table(tb_descriptors[id].name);
    ASSERT_EQ(table.white, table.black) << table.name;
    ASSERT_NE(tb_index_function(id, 0), tb_index_function(id, 1));
    ++tables;
    for (int i = 0; i < 2000; ++i) {
      const TbPosition p = tb_random_position(table, 1, rng);
      ASSERT_EQ(tb_index_function(id, 1)(p.white, p.black, tb_no_ep, 0),
                tb_index_function(id, 0)(p.black, p.white, tb_no_ep, 0))
          << tb_describe(table, p);
    }
  }
  EXPECT_EQ(tables, 10);
}

// In the black members of the tables of a like pair and a single piece
// against a piece, the single is placed first: moving a piece of the pair
// never changes the single's digit, also where it is the less significant.
TEST(tb_index_six_pawnless, SingleBeforePairInBlackMembers) {
  tb_build_index_tables();
  std::mt19937_64 rng(131);
  std::uniform_int_distribution<int> square(0, 63), which(0, 1);
  int members = 0;
  for (int id = 266; id <= 329; ++id) {
    const TbTable table = *tb_table(tb_descriptors[id].name);
    int pair = 0, single = 0;
    for (int t = 2; t <= 5; ++t) {
      if (table.white[t] == 2) pair = t;
      if (table.white[t] == 1) single = t;
    }
    if (!pair || !single) continue;
    ++members;
    SCOPED_TRACE(table.name);
    auto single_digit = [&](const TbPosition& p) {
      const uint64_t index = tb_member_index(id, 1, p);
      return single > pair ? index / 1770 % 61 : index % 61;
    };
    for (int i = 0; i < 500; ++i) {
      const TbPosition p = tb_random_position(table, 1, rng);
      TbPosition q = p;
      int32_t& moved = q.white.square[tb_slot(pair, which(rng))];
      do moved = square(rng);
      while (!tb_legal(table, q, 1));
      ASSERT_EQ(single_digit(q), single_digit(p)) << tb_describe(table, p) << " and " << tb_describe(table, q);
    }
  }
  EXPECT_EQ(members, 48);
}

}  // namespace
