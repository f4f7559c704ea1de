// Symmetries every member must respect, on random legal positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/member_rule.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_key.h"
#include "tests/support/tb_random.h"

namespace {

constexpr int samples = 2000;

struct Member {
  TbTable table;
  int side;
  TablebaseIndexFunction f;
  uint64_t operator()(const TbPosition& p) const { return f(p.white, p.black, p.ep, p.invert); }
};

template <class Check>
void for_random_positions(Check check) {
  tb_build_index_tables();
  std::mt19937_64 rng(19);
  for (int id = 1; id <= tb_table_count; ++id) {
    if (!tb_has_members(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    for (int side = 0; side < 2; ++side) {
      Member m{*tb_table(d.name), side, tb_index_function(id, side)};
      for (int i = 0; i < samples; ++i) {
        TbPosition p = tb_random_position(m.table, side, rng, m.table.both_pawns() && i % 4 == 0);
        check(m, p);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(tb_index_properties, LikeMenInEitherSlot) {
  for_random_positions([](const Member& m, const TbPosition& p) {
    for (int s = 0; s < 2; ++s) {
      const TbMaterial& material = s == 0 ? m.table.white : m.table.black;
      for (int t = 1; t <= 5; ++t) {
        if (material[t] < 2) continue;
        // Exchanging the first two slots, and for three like men rotating
        // them, reaches every order.
        for (int change = 0; change < material[t] - 1; ++change) {
          TbPosition q = p;
          TablebaseSquareList& list = s == 0 ? q.white : q.black;
          int32_t* slot = &list.square[tb_slot(t, 0)];
          if (change == 0) std::swap(slot[0], slot[1]);
          else std::rotate(slot, slot + 1, slot + 3);
          EXPECT_EQ(m(q), m(p)) << tb_describe(m.table, p);
        }
      }
    }
  });
}

TEST(tb_index_properties, BoardSymmetries) {
  for_random_positions([](const Member& m, const TbPosition& p) {
    const uint64_t index = m(p);
    if (m.table.pawns()) {
      EXPECT_EQ(m(tb_transform(m.table, p, 1)), index) << "file mirror of " << tb_describe(m.table, p);
      TbPosition turned = tb_transform(m.table, p, 2);
      turned.invert = 1;
      EXPECT_EQ(m(turned), index) << "colours exchanged: " << tb_describe(m.table, turned);
      return;
    }
    // Both kings on the a1-h8 diagonal after the quadrant mask: a position
    // and its reflection in that diagonal keep indexes of their own, and
    // every image has one of the two.
    const int K = (m.side == 0 ? p.white : p.black).square[tb_king_slot];
    const int k = (m.side == 0 ? p.black : p.white).square[tb_king_slot];
    const int mask = tb_quadrant_mask[K];
    const bool split = tb_static::on_diagonal(K ^ mask) && tb_static::on_diagonal(k ^ mask);
    TbPosition reflected = tb_transform(m.table, p, 0);
    for (int s = 0; s < 2; ++s) {
      TablebaseSquareList& list = s == 0 ? reflected.white : reflected.black;
      for (int32_t& sq : list.square) sq = tb_static::file_of(sq ^ mask) * 8 + tb_static::rank_of(sq ^ mask);
    }
    const uint64_t other = split ? m(reflected) : index;
    for (int s = 1; s < 8; ++s) {
      const uint64_t image = m(tb_transform(m.table, p, s));
      EXPECT_TRUE(image == index || image == other) << "symmetry " << s << " of " << tb_describe(m.table, p);
    }
  });
}

TEST(tb_index_properties, SymmetricTablesExchangeLists) {
  tb_build_index_tables();
  std::mt19937_64 rng(8);
  for (const char* name : {"knkn", "kbkb", "krkr", "kqkq"}) {
    int id = 0;
    for (int i = 1; i <= 35; ++i)
      if (std::string(tb_descriptors[i].name) == name) id = i;
    TbTable table = *tb_table(name);
    for (int i = 0; i < samples; ++i) {
      TbPosition p = tb_random_position(table, 1, rng);
      EXPECT_EQ(tb_index_function(id, 1)(p.white, p.black, tb_no_ep, 0),
                tb_index_function(id, 0)(p.black, p.white, tb_no_ep, 0))
          << tb_describe(table, p);
    }
  }
}

// A delegating black member is the white member of the lists exchanged: in
// knkn, where that holds for the member of its own, the two agree.
constexpr tb_rule::MemberSpec knkn_black = tb_rule::member_spec("knkn", 1);

constexpr tb_rule::MemberSpec delegating(tb_rule::MemberSpec spec) {
  spec.delegate = true;
  return spec;
}

TEST(tb_index_properties, DelegatingBlackMember) {
  tb_build_index_tables();
  std::mt19937_64 rng(3);
  TbTable table = *tb_table("knkn");
  for (int i = 0; i < samples; ++i) {
    TbPosition p = tb_random_position(table, 1, rng);
    EXPECT_EQ(tb_member<delegating(knkn_black)>(p.white, p.black, tb_no_ep, 0),
              tb_member<knkn_black>(p.white, p.black, tb_no_ep, 0))
        << tb_describe(table, p);
  }
}

// Only tables with pawns on both sides read the en-passant square, and only
// tables with pawns `invert`.
TEST(tb_index_properties, IgnoredArguments) {
  for_random_positions([](const Member& m, const TbPosition& p) {
    if (m.table.both_pawns()) return;
    const uint64_t index = m(p);
    for (int ep : {16, 21, 42, 47}) EXPECT_EQ(m.f(p.white, p.black, ep, p.invert), index) << tb_describe(m.table, p);
    if (!m.table.pawns()) {
      EXPECT_EQ(m.f(p.white, p.black, tb_no_ep, 1), index) << tb_describe(m.table, p);
    }
  });
}

}  // namespace
