#include "tests/support/tb_slice.h"

TbSlice::TbSlice(const TbTable& table, int side, int K, int k) : a_(tb_attacks()), k_(k) {
  TablebaseSquareList& mover = side == 0 ? p_.white : p_.black;
  TablebaseSquareList& other = side == 0 ? p_.black : p_.white;
  mover.square[tb_king_slot] = K;
  other.square[tb_king_slot] = k;
  // The side to move's men first, so that their checks cut the tree early;
  // each side's kinds falling, pawns last.
  for (const bool is_mover : {true, false}) {
    const TbMaterial& m = is_mover == (side == 0) ? table.white : table.black;
    TablebaseSquareList& list = is_mover ? mover : other;
    for (int t : {5, 4, 3, 2, 1})
      for (int i = 0; i < m[t]; ++i) {
        int* square = &list.square[tb_slot(t, i)];
        uint64_t excluded = 0;
        if (is_mover && t == 1) excluded = a_.pawn_from[side == 0][k];  // White's pawns move up
        if (is_mover && t == 2) excluded = a_.knight[k];
        men_[count_++] = {is_mover, t, square, i > 0 ? square - 1 : nullptr, excluded};
        if (t == 1 && is_mover) mover_pawn_[mover_pawns_++] = square;
        if (t == 1 && !is_mover) other_pawn_[other_pawns_++] = square;
      }
  }
  if (!table.both_pawns()) other_pawns_ = 0;
  other_step_ = side == 1 ? 8 : -8;
  stand_rank_ = side == 1 ? 3 : 4;
}
