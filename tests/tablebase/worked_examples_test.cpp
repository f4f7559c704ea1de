// Worked positions of the three- and four-man members, squares as on the
// board, `ep` as a square name.
#include <gtest/gtest.h>

#include "tablebase/index/index_tables.h"
#include "tablebase/index/members.h"
#include "tests/support/tb_position.h"

namespace {

// One expected index. A side of 0 picks the row's white function, any other value its black one;
// an empty ep leaves the position's default, and invert goes to the index function unchanged.
struct Example {
  const char* table;
  int side;
  const char* white;
  const char* black;
  const char* ep;
  int invert;
  uint64_t index;
};

// Ka1 Pa2 / Ka8 and its left-right mirror Kh1 Ph2 / Kh8 share index 2380. Ka8 Pa7 / Ka1 is the
// first position turned upside down, and with invert 1 it gives 2380 too.
const Example examples[] = {
    {"kpk", 0, "Ke1 Pe2", "Ke8", "", 0, 10487},
    {"kpk", 0, "Ka1 Pa2", "Ka8", "", 0, 2380},
    {"kpk", 0, "Kh1 Ph2", "Kh8", "", 0, 2380},
    {"kpk", 0, "Ka8 Pa7", "Ka1", "", 1, 2380},
    {"kpk", 1, "Ke1 Pe2", "Ke8", "", 0, 10854},
    {"krk", 0, "Kd4 Rf8", "Kh8", "", 0, 27035},
    {"knk", 0, "Ka2 Nc1", "Kh8", "", 0, 5106},
    {"knk", 0, "Kb1 Nc1", "Kh8", "", 0, 5092},
    {"knk", 1, "Kb1 Nc1", "Kh8", "", 0, 1968},
    {"kpkp", 0, "Ke1 Pe5", "Ke8 Pd5", "d6", 0, 3841424},
    {"kpkp", 0, "Ke1 Pe5", "Ke8 Pf5", "f6", 0, 3841416},
    {"kpkp", 1, "Ke1 Pd4", "Ke8 Pe4", "d3", 0, 3862732},
    {"kpkp", 0, "Ke1 Pe4", "Ke8 Pd5", "", 0, 493668},
    {"kpkp", 1, "Ke1 Pe4", "Ke8 Pd5", "", 0, 493707},
    {"knkp", 1, "Kc3 Nf3", "Ke5 Pd5", "", 0, 2437090},
};

TEST(tb_index_members, WorkedExamples) {
  tb_build_index_tables();
  for (const Example& e : examples) {
    SCOPED_TRACE(std::string(e.table) + " side " + std::to_string(e.side) + ": " + e.white + " / " + e.black);
    const TablebaseMemberRow* row = tb_find_members(e.table);
    // A failed ASSERT ends the whole test here, since row is dereferenced below; a wrong index is
    // an EXPECT, so the remaining rows still run.
    ASSERT_NE(row, nullptr);
    TbPosition p;
    ASSERT_TRUE(tb_parse_side(e.white, p.white));
    ASSERT_TRUE(tb_parse_side(e.black, p.black));
    if (*e.ep) p.ep = tb_square(e.ep);
    TablebaseIndexFunction member = e.side == 0 ? row->white : row->black;
    EXPECT_EQ(member(p.white, p.black, p.ep, e.invert), e.index);
  }
}

}  // namespace
