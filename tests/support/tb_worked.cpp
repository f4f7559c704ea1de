/*
 * Looks up a table's index function and compares its result for a position, then for equivalent
 * forms of that position, with one expected index. The worked example parses its text and checks
 * the plain position first, so a wrong index there is told apart from a broken symmetry.
 */
#include "tests/support/tb_worked.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tablebase/catalogue.h"
#include "tests/support/tb_key.h"

uint64_t tb_member_index(int id, int side, const TbPosition& p) {
  return tb_index_function(id, side)(p.white, p.black, p.ep, p.invert);
}

void tb_expect_frames_agree(const TbTable& table, int id, int side, const TbPosition& p, uint64_t index) {
  for (int s = 0; s < 2; ++s) {
    const TbMaterial& m = s == 0 ? table.white : table.black;
    for (int t = 1; t <= 5; ++t)
      for (int i = 1; i < m[t]; ++i) {
        TbPosition q = p;
        TablebaseSquareList& list = s == 0 ? q.white : q.black;
        // Each later man trades with slot 0 on a fresh copy; kinds with fewer than two men are
        // skipped.
        std::swap(list.square[tb_slot(t, 0)], list.square[tb_slot(t, i)]);
        EXPECT_EQ(tb_member_index(id, side, q), index) << "like men exchanged: " << tb_describe(table, p);
      }
  }
  EXPECT_EQ(tb_member_index(id, side, tb_transform(table, p, 1)), index) << "files mirrored: " << tb_describe(table, p);
  TbPosition turned = tb_transform(table, p, 2);
  turned.invert = table.pawns() ? 1 : 0;
  EXPECT_EQ(tb_member_index(id, side, turned), index) << "turned over: " << tb_describe(table, p);
}

void tb_expect_worked_example(const TbWorkedExample& e) {
  SCOPED_TRACE(std::string(e.table) + " side " + std::to_string(e.side) + ": " + e.white + " / " + e.black);
  const int id = tb_table_id(e.table);
  ASSERT_TRUE(tb_has_members(id));
  const TbTable table = *tb_table(e.table);
  TbPosition p;
  ASSERT_TRUE(tb_parse_side(e.white, p.white));
  ASSERT_TRUE(tb_parse_side(e.black, p.black));
  // An empty text leaves ep as TbPosition sets it.
  if (*e.ep) p.ep = tb_square(e.ep);
  EXPECT_EQ(tb_member_index(id, e.side, p), e.index);
  tb_expect_frames_agree(table, id, e.side, p, e.index);
}
