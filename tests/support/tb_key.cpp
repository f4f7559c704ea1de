/*
 * Turns a position into a number that all its symmetric images share, so that positions can be
 * grouped by class. The position is first brought to one pawn direction, then moved by each
 * allowed symmetry and packed, and the smallest packed value is the key. The side to move is not
 * part of the key, so keys compare only within one side of one table.
 */
#include "tests/support/tb_key.h"

#include <algorithm>

int tb_transform_square(int sq, int symmetry) {
  if (symmetry & 1) sq ^= 7;
  if (symmetry & 2) sq ^= 56;
  // Swaps file and rank: square 12 (file 4, rank 1) becomes 4 * 8 + 1 = 33.
  if (symmetry & 4) sq = (sq & 7) * 8 + (sq >> 3);
  return sq;
}

TbPosition tb_transform(const TbTable& table, const TbPosition& p, int symmetry) {
  TbPosition t = p;
  auto move_list = [symmetry](const TbMaterial& m, TablebaseSquareList& list) {
    list.square[tb_king_slot] = tb_transform_square(list.square[tb_king_slot], symmetry);
    for (int k = 1; k <= 5; ++k)
      for (int i = 0; i < m[k]; ++i) list.square[tb_slot(k, i)] = tb_transform_square(list.square[tb_slot(k, i)], symmetry);
  };
  move_list(table.white, t.white);
  move_list(table.black, t.black);
  if (p.ep != tb_no_ep) t.ep = tb_transform_square(p.ep, symmetry);
  return t;
}

namespace {

// Seven bits per square: both kings, each side's men by kind (like men
// sorted), the en-passant square.  At most six men and `ep`: 49 bits.
uint64_t pack(const TbTable& table, const TbPosition& p) {
  uint64_t key = 0;
  auto add = [&key](int sq) { key = key << 7 | uint64_t(sq & 127); };
  for (int side = 0; side < 2; ++side) {
    const TbMaterial& m = side == 0 ? table.white : table.black;
    const TablebaseSquareList& list = side == 0 ? p.white : p.black;
    add(list.square[tb_king_slot]);
    for (int k = 1; k <= 5; ++k) {
      // The filler 64 sorts behind every real square, so the first `m[k]` entries are the real
      // men; there is room for three like men.
      int squares[3] = {64, 64, 64};
      for (int i = 0; i < m[k] && i < 3; ++i) squares[i] = list.square[tb_slot(k, i)];
      if (squares[0] > squares[1]) std::swap(squares[0], squares[1]);
      if (squares[1] > squares[2]) std::swap(squares[1], squares[2]);
      if (squares[0] > squares[1]) std::swap(squares[0], squares[1]);
      for (int i = 0; i < m[k]; ++i) add(squares[i]);
    }
  }
  add(p.ep);
  return key;
}

}  // namespace

uint64_t tb_canonical_key(const TbTable& table, const TbPosition& position) {
  // Undo the colour exchange: the table's white pawns then move up.
  TbPosition p = position;
  if (p.invert) {
    p = tb_transform(table, p, 2);
    p.invert = 0;
  }
  uint64_t best = UINT64_MAX;
  // Flipping the ranks or reflecting in the diagonal would change the pawns' direction, so with
  // pawns only 0 and 1 apply.
  const int symmetries = table.pawns() ? 2 : 8;
  for (int s = 0; s < symmetries; ++s) best = std::min(best, pack(table, tb_transform(table, p, s)));
  return best;
}
