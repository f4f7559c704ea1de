// The five-man members: worked positions, symmetries on random positions,
// and every legal position of a sample of king pairs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_key.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_random.h"
#include "tests/support/tb_sweep.h"

namespace {

int id_of(const std::string& name) {
  for (int id = 1; id <= tb_table_count; ++id)
    if (name == tb_descriptors[id].name) return id;
  return 0;
}

struct Example {
  const char* table;
  int side;
  const char* white;
  const char* black;
  const char* ep;
  uint64_t index;
};

const Example examples[] = {
    {"knpkp", 0, "Ke2 Nf3 Pb5", "Kg7 Pc7", "", 53475469},
    {"knpkp", 1, "Ke2 Nf3 Pb5", "Kg7 Pc7", "", 42867649},
    {"knpkp", 0, "Kb1 Nf3 Pe5", "Kh8 Pd5", "d6", 218576312},
    {"knpkp", 1, "Ke1 Nc3 Pd4", "Kg8 Pe4", "d3", 231620362},
    {"kbnkr", 0, "Kg3 Be5 Nb7", "Kc6 Rh2", "", 54775081},
    {"kbnkr", 1, "Kg3 Be5 Nb7", "Kc6 Rh2", "", 79829889},
    {"knppk", 0, "Kf2 Nd5 Pa4 Pg6", "Kc8", "", 22855465},
    {"knppk", 1, "Kf2 Nd5 Pa4 Pg6", "Kc8", "", 10809573},
    {"kbbnk", 1, "Kb6 Bc2 Bg5 Ne7", "Kf3", "", 42238727},
    {"kppkp", 0, "Kb1 Pc5 Pe5", "Kh8 Pd5", "d6", 83179311},  // c5 takes, code 9
    {"kppkn", 1, "Kh1 Pd4 Pe4", "Kb8 Nc6", "", 105273065},   // not turned over
    {"krpkn", 1, "Kh1 Rh5 Pd4", "Kb8 Nc6", "", 268783555},   // the rook before the pawn
    {"knnkp", 1, "Ke2 Nf3 Nb5", "Kg7 Pc7", "", 27818513},    // turned over
};

uint64_t index_of(int id, int side, const TbPosition& p) {
  return tb_index_function(id, side)(p.white, p.black, p.ep, p.invert);
}

// Each worked position, its like men's slots exchanged, the board mirrored
// and the board turned over (the colours exchanged with pawns).
TEST(TbIndexFive, WorkedExamples) {
  tb_build_index_tables();
  for (const Example& e : examples) {
    SCOPED_TRACE(std::string(e.table) + " side " + std::to_string(e.side) + ": " + e.white + " / " + e.black);
    const int id = id_of(e.table);
    ASSERT_TRUE(tb_has_members(id));
    const TbTable table = *tb_table(e.table);
    TbPosition p;
    ASSERT_TRUE(tb_parse_side(e.white, p.white));
    ASSERT_TRUE(tb_parse_side(e.black, p.black));
    if (*e.ep) p.ep = tb_square(e.ep);
    EXPECT_EQ(index_of(id, e.side, p), e.index);
    for (int s = 0; s < 2; ++s) {
      const TbMaterial& m = s == 0 ? table.white : table.black;
      for (int t = 1; t <= 5; ++t) {
        if (m[t] < 2) continue;
        TbPosition q = p;
        TablebaseSquareList& list = s == 0 ? q.white : q.black;
        std::swap(list.square[tb_slot(t, 0)], list.square[tb_slot(t, m[t] - 1)]);
        EXPECT_EQ(index_of(id, e.side, q), e.index) << "like men exchanged";
      }
    }
    EXPECT_EQ(index_of(id, e.side, tb_transform(table, p, 1)), e.index) << "files mirrored";
    TbPosition turned = tb_transform(table, p, 2);
    turned.invert = table.pawns() ? 1 : 0;
    EXPECT_EQ(index_of(id, e.side, turned), e.index) << "turned over";
  }
}

// Every legal position of the first and the last king pair of every member,
// and with pawns their images turned over (the pairs of the black members
// that number their pair turned over): the last pair holds the largest
// index, which must end the side's count.
TEST(TbIndexFive, FirstAndLastKingPairs) {
  tb_build_index_tables();
  for (int id = 36; id <= 145; ++id) {
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    auto all = tb_canonical_king_pairs(table.pawns());
    std::vector<std::pair<int, int>> pairs = {all.front(), all.back()};
    if (table.pawns())
      for (auto [K, k] : {all.front(), all.back()}) pairs.push_back({K ^ 56, k ^ 56});
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      TbSweep sweep = tb_sweep_member(table, side, tb_index_function(id, side), d.positions[side], pairs);
      EXPECT_GT(sweep.positions, 0u);
      EXPECT_EQ(sweep.faults, 0u) << sweep.first_fault;
      EXPECT_EQ(sweep.end, d.positions[side]);
    }
  }
}

}  // namespace
