// The five-man members: worked positions, symmetries on random positions,
// and every legal position of a sample of king pairs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "tablebase/catalogue.h"
#include "tablebase/index/ep_capture.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_key.h"
#include "tests/support/tb_position.h"
#include "tests/support/tb_random.h"
#include "tests/support/tb_sweep.h"
#include "tests/support/tb_worked.h"

namespace {

const TbWorkedExample examples[] = {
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

// Each worked position, its like men's slots exchanged, the board mirrored
// and the board turned over (the colours exchanged with pawns).
TEST(tb_index_five, WorkedExamples) {
  tb_build_index_tables();
  for (const TbWorkedExample& e : examples) tb_expect_worked_example(e);
}

// Every legal position of the last king pair of every member, and with pawns
// its image turned over (the pair of the black members that number their
// pair turned over): it holds the largest index, which must end the side's
// count.  The slow tests sweep every pair.
TEST(tb_index_five, LastKingPairs) {
  tb_build_index_tables();
  for (int id = 36; id <= 145; ++id) {
    const TablebaseDescriptor& d = tb_descriptors[id];
    const TbTable table = *tb_table(d.name);
    const auto last = tb_canonical_king_pairs(table.pawns()).back();
    std::vector<std::pair<int, int>> pairs = {last};
    if (table.pawns()) pairs.push_back({last.first ^ 56, last.second ^ 56});
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
      TbSweep sweep = tb_sweep_member(table, side, tb_index_function(id, side), d.positions[side], pairs);
      EXPECT_GT(sweep.positions, 0u);
      EXPECT_EQ(sweep.faults, 0u) << sweep.first_fault;
      EXPECT_EQ(sweep.end, d.positions[side]);
    }
  }
}

// The test decoder, read from the rule's words, and the members agree: an
// index that decodes to a legal position is that position's index.  A
// quarter of the draws fall in the en-passant block where there is one.
TEST(tb_index_five, DecodedIndexesEncodeBack) {
  tb_build_index_tables();
  std::mt19937_64 rng(22);
  for (int id = 36; id <= 145; ++id) {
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
        const bool ep = table.both_pawns() && i % 4 == 0;
        const uint64_t index = ep ? std::uniform_int_distribution<uint64_t>(normal, decoder.total() - 1)(rng)
                                  : std::uniform_int_distribution<uint64_t>(0, normal - 1)(rng);
        auto p = decoder.decode(index);
        if (!p) continue;
        ++decoded;
        ASSERT_EQ(member(p->white, p->black, p->ep, p->invert), index) << tb_describe(table, *p);
      }
      EXPECT_GT(decoded, 500);
    }
  }
}

// The sweep finds two positions with one index: the kbnk member, blind to
// the rook, swept over kbnkr.
TEST(tb_index_five, SweepFindsSharedIndexes) {
  tb_build_index_tables();
  const TbTable table = *tb_table("kbnkr");
  const auto pairs = tb_canonical_king_pairs(false);
  const int kbnk = tb_table_id("kbnk");
  TbSweep sweep = tb_sweep_member(table, 0, tb_index_function(kbnk, 0), ~uint64_t(0) >> 8, {pairs.back()});
  EXPECT_GT(sweep.faults, 0u);
  EXPECT_NE(sweep.first_fault.find("share index"), std::string::npos) << sweep.first_fault;
}

// The capturing pawn beside the pawn that advanced (on `stand`): the lower of
// two takes, and a pawn across the board's edge is never beside it.
TEST(tb_index_five, EnPassantCapture) {
  struct Case {
    const char* stand;
    const char* a;
    const char* b;  // "" for one pawn
    const char* pawn;
    int code;
  };
  const Case cases[] = {
      {"d5", "c5", "e5", "c5", 9},   // both beside: the lower, towards the h-file
      {"d5", "e5", "c5", "c5", 9},   // in either order
      {"d5", "e5", "", "e5", 3},     // towards the a-file: file - 1
      {"a5", "h4", "b5", "b5", 0},   // h4 is not beside a5
      {"h5", "a6", "g5", "g5", 13},  // nor a6 beside h5
      {"e4", "d4", "", "d4", 10},    // the black side's capture, rank 4
      {"e4", "f4", "a7", "f4", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stand) + " " + c.a + " " + c.b);
    const int stand = tb_square(c.stand);
    TbEpCapture capture = *c.b ? tb_ep_capture(stand, tb_square(c.a), tb_square(c.b))
                               : tb_ep_capture(stand, tb_square(c.a));
    EXPECT_EQ(capture.pawn, tb_square(c.pawn));
    EXPECT_EQ(capture.code, c.code);
  }
}

}  // namespace
