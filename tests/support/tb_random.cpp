/*
 * Draws squares at random and starts again until `tb_legal` accepts the result, so clashes and
 * checks need no handling here. It does not return if the table has no legal position of the
 * wanted sort.
 */
#include "tests/support/tb_random.h"

#include "tests/support/tb_legal.h"

TbPosition tb_random_position(const TbTable& table, int side, std::mt19937_64& rng, bool en_passant) {
  std::uniform_int_distribution<int> any(0, 63), pawn_square(8, 55), coin(0, 1), file(0, 7);
  const bool ep = en_passant && table.both_pawns();
  for (;;) {
    TbPosition p;
    for (int s = 0; s < 2; ++s) {
      const TbMaterial& m = s == 0 ? table.white : table.black;
      TablebaseSquareList& list = s == 0 ? p.white : p.black;
      list.square[tb_king_slot] = any(rng);
      for (int t = 1; t <= 5; ++t)
        for (int i = 0; i < m[t]; ++i) list.square[tb_slot(t, i)] = t == 1 ? pawn_square(rng) : any(rng);
    }
    if (ep) {
      // The first pawn of the side not to move on its double-step square,
      // the first pawn of the side to move beside it.
      TablebaseSquareList& other = side == 0 ? p.black : p.white;
      TablebaseSquareList& mover = side == 0 ? p.white : p.black;
      // With `invert` 0 and side 0 to move, file 3 puts the advanced pawn on 35, its neighbour on
      // 34 or 36, and `ep` on 43.
      int rank = side == 0 ? 4 : 3;
      int f = file(rng);
      int beside = f == 0 ? 1 : f == 7 ? 6 : f + (coin(rng) ? 1 : -1);
      other.square[tb_slot(1, 0)] = f + 8 * rank;
      mover.square[tb_slot(1, 0)] = beside + 8 * rank;
      p.ep = f + 8 * (side == 0 ? rank + 1 : rank - 1);
    }
    if (tb_legal(table, p, side)) return p;
  }
}
