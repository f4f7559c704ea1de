// The six-man members with pawns: worked positions, and properties of
// random legal positions of every member.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_key.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_random.h"
#include "tests/support/tb_worked.h"

namespace {

// The tables of the group: ids 201-265 and 346-440.
bool in_group(int id) { return (id >= 201 && id <= 265) || (id >= 346 && id <= 440); }

const TbWorkedExample examples[] = {
    {"kppkpp", 0, "Kb1 Pg2 Pe4", "Kd6 Pc5 Pf7", "", 103461597},
    {"kppkpp", 0, "Kb1 Pc5 Pe5", "Kg8 Pd5 Ph6", "d6", 1872999026},
    {"kppkpp", 1, "Kd3 Pc4 Pf2", "Kb8 Pg7 Pe5", "", 103461597},  // the first row, colours exchanged
    {"knpkpp", 1, "Kf3 Ng5 Pb4", "Kc7 Pa6 Ph7", "", 1049304003},
    {"kppkpp", 0, "Kb1 Pb5 Ph4", "Kg8 Pa5 Pc7", "a6", 1873000207},   // h4 is not beside a5
    {"knpkpp", 1, "Kh1 Ne1 Pa4", "Kb8 Pb4 Ph3", "a3", 4960856308},   // nor h3 beside a4
    {"krpknp", 0, "Kg1 Ra1 Pe4", "Kc6 Nf5 Pb5", "", 735953169},
    {"krpknp", 1, "Kh1 Rh5 Pd4", "Kb8 Nc6 Pe4", "", 843755732},
    {"krpknp", 1, "Kh1 Rh5 Pd4", "Kb8 Nc6 Pe4", "d3", 12964990538},
    {"kbnkpp", 0, "Kc2 Bf1 Ne5", "Kh7 Pa7 Pg6", "", 1480332746},
    {"kbnkpp", 1, "Kc2 Bf1 Ne5", "Kh7 Pa7 Pg6", "", 1013394268},
    {"kqpkrn", 0, "Ka1 Qd1 Pc4", "Ke8 Rb8 Ng6", "", 501797590},
    {"kqpkrn", 1, "Ka1 Qd1 Pc4", "Ke8 Rb8 Ng6", "", 16565632315},  // not turned over
    {"krbknp", 0, "Kf2 Ra8 Bc4", "Kd7 Nb1 Ph3", "", 3813135550},
    {"krbknp", 1, "Kf2 Ra8 Bc4", "Kd7 Nb1 Ph3", "", 4068247288},
    {"knppkp", 0, "Kg1 Nc3 Pb2 Pf4", "Ke6 Pd5", "", 259900532},
    {"knppkp", 0, "Kg1 Nc3 Pb2 Pe5", "Kg6 Pd5", "d6", 4736657664},
    {"knppkp", 1, "Kf2 Na4 Pb3 Ph4", "Kc7 Pf5", "", 1133376874},
    {"knppkp", 1, "Kh1 Nb1 Pe4 Pa2", "Kc7 Pd4", "e3", 5260028410},
    {"kpppkp", 0, "Kb1 Pa2 Pc5 Pe5", "Kh8 Pd5", "d6", 1174330787},  // a2 passed over, c5 takes
    {"kpppkp", 0, "Kb1 Pa2 Pc5 Pe4", "Kh8 Pd5", "", 79074744},
    {"kbnnkp", 0, "Kf1 Ba5 Nc2 Ng6", "Kb8 Pe3", "", 778846187},
    {"kbnnkp", 1, "Kc1 Bd3 Na1 Nh5", "Kg7 Pc4", "", 1692139882},
    {"kbbnkp", 1, "Kc1 Bd3 Bh5 Na1", "Kg7 Pc4", "", 1692132632},  // the bishop pair before the knight
    {"kbppkr", 0, "Ke2 Bc4 Pa3 Pg5", "Kf7 Rb6", "", 1549945854},
    {"kbppkn", 0, "Ke2 Bc4 Pa3 Pg5", "Kf7 Nb6", "", 1549945854},
    {"kbppkb", 0, "Ke2 Bc4 Pa3 Pg5", "Kf7 Bb6", "", 1549945854},
    {"kbppkq", 0, "Ke2 Bc4 Pa3 Pg5", "Kf7 Qb6", "", 1549945854},
    {"kbppkr", 1, "Ka5 Be1 Pb2 Pf6", "Kc8 Rh3", "", 6707980915},
};

TEST(tb_index_six_pawns, WorkedExamples) {
  tb_build_index_tables();
  for (const TbWorkedExample& e : examples) tb_expect_worked_example(e);
}

TEST(tb_index_six_pawns, MembersTurnedOn) {
  for (int id = 1; id <= tb_table_count; ++id)
    if (in_group(id)) {
      EXPECT_TRUE(tb_has_members(id)) << tb_descriptors[id].name;
    }
}

// Tables with pawns on both sides have an en-passant block.
bool has_ep(const TbTable& table) { return table.both_pawns(); }

// Random legal positions of every member, normal and en passant, each seen in
// its other frames: below the count, the same index in every frame; the
// symmetric tables' black members are their white members with the colours
// exchanged; members without en passant ignore `ep`.
TEST(tb_index_six_pawns, RandomPositions) {
  tb_build_index_tables();
  std::mt19937_64 rng(24);
  std::uniform_int_distribution<int> ep_square(16, 47);
  for (int id = 1; id <= tb_table_count; ++id) {
    if (!in_group(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    const bool symmetric = table.white == table.black;
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      for (int i = 0; i < 2000; ++i) {
        const bool ep = has_ep(table) && i % 4 == 0;
        const TbPosition p = tb_random_position(table, side, rng, ep);
        const uint64_t index = tb_member_index(id, side, p);
        ASSERT_LT(index, d.positions[side]) << tb_describe(table, p);
        tb_expect_frames_agree(table, id, side, p, index);
        if (symmetric && side == 1) {
          TbPosition q = p;
          std::swap(q.white, q.black);
          q.invert = 1 - p.invert;
          EXPECT_EQ(tb_member_index(id, 0, q), index) << "delegate: " << tb_describe(table, p);
        }
        if (!has_ep(table)) {
          TbPosition q = p;
          q.ep = ep_square(rng);
          EXPECT_EQ(tb_member_index(id, side, q), index) << "ep read: " << tb_describe(table, p);
        }
      }
    }
  }
}

// The white members of four men against a piece do not read the piece's kind.
TEST(tb_index_six_pawns, WhiteMembersAgainstAPieceAgree) {
  tb_build_index_tables();
  std::mt19937_64 rng(137);
  for (int knight = 381; knight <= 395; ++knight) {
    const TbTable table = *tb_table(tb_descriptors[knight].name);
    SCOPED_TRACE(table.name);
    for (int i = 0; i < 200; ++i) {
      const TbPosition p = tb_random_position(table, 0, rng);
      const uint64_t index = tb_member_index(knight, 0, p);
      for (int run = 1; run < 4; ++run) {
        // The same squares, the black piece in its kind's first slot.
        TbPosition q = p;
        q.black.square[tb_slot(2 + run, 0)] = p.black.square[tb_slot(2, 0)];
        EXPECT_EQ(tb_member_index(knight + 15 * run, 0, q), index) << tb_describe(table, p);
      }
    }
  }
}

// The test decoder, read from the rule's words, and the members agree: an
// index that decodes to a legal position is that position's index, and a
// random position's index decodes to the position's canonical form.  A
// quarter of the draws fall in the en-passant block where there is one.
TEST(tb_index_six_pawns, DecoderAgrees) {
  tb_build_index_tables();
  std::mt19937_64 rng(2024);
  for (int id = 1; id <= tb_table_count; ++id) {
    if (!in_group(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      const TbDecoder decoder(table, side);
      const TablebaseIndexFunction member = tb_index_function(id, side);
      const uint64_t normal = decoder.normal();
      EXPECT_GE(decoder.total(), d.positions[side]);
      int decoded = 0;
      for (int i = 0; i < 2000; ++i) {
        const bool ep = has_ep(table) && i % 4 == 0;
        const uint64_t index = ep ? std::uniform_int_distribution<uint64_t>(normal, decoder.total() - 1)(rng)
                                  : std::uniform_int_distribution<uint64_t>(0, normal - 1)(rng);
        auto p = decoder.decode(index);
        if (!p) continue;
        ++decoded;
        ASSERT_EQ(member(p->white, p->black, p->ep, p->invert), index) << tb_describe(table, *p);
      }
      EXPECT_GT(decoded, 200);
      for (int i = 0; i < 500; ++i) {
        const TbPosition p = tb_random_position(table, side, rng, has_ep(table) && i % 4 == 0);
        const uint64_t index = member(p.white, p.black, p.ep, p.invert);
        auto q = decoder.decode(index);
        ASSERT_TRUE(q) << tb_describe(table, p);
        EXPECT_EQ(tb_canonical_key(table, *q), tb_canonical_key(table, p)) << tb_describe(table, p);
      }
    }
  }
}

}  // namespace
