// Every legal position of one king pair of a member's table: the men besides
// the kings on every combination of squares (like men once each, on rising
// squares), `invert` 0, and for tables with pawns on both sides every
// en-passant variant.  Legal as `tb_legal` has it, decided as the men are
// placed: a knight or pawn of the side to move that attacks the other king is
// skipped at once, a slider in line with it is kept with the squares between,
// one of which must be taken once every man stands.
//
// The first man's square splits the work: `run(first, visit)` visits the
// positions with that man on square `first`.  The first man is the side to
// move's man of the highest kind (of like men the lowest), or when it has
// none the other side's.
#pragma once

#include <array>
#include <cstdint>

#include "tests/support/tb_attacks.h"
#include "tests/support/tb_position.h"

class TbSlice {
 public:
  // side 0: the table's white side to move.  K is the king to move.
  TbSlice(const TbTable& table, int side, int K, int k);
  TbSlice(const TbSlice&) = delete;
  TbSlice& operator=(const TbSlice&) = delete;

  // Calls visit(position) for each legal position whose first man stands
  // on `first`; the position is the slice's own, changed after the call.
  template <class Visit>
  void run(int first, Visit&& visit) {
    first_ = first;
    const uint64_t kings = tb_bit(p_.white.square[tb_king_slot]) | tb_bit(p_.black.square[tb_king_slot]);
    if (count_ == 0) {
      if (first == 0) finish(kings, visit);
      return;
    }
    place(0, kings, visit);
  }

 private:
  struct Man {
    bool mover;
    int kind;  // 1 pawn .. 5 queen
    int* square;
    const int* previous_like;  // the man before, of its side and kind: start above it
    uint64_t excluded;         // a pawn or knight of the side to move: its squares that give check
  };

  uint64_t candidates(const Man& man, std::size_t i, uint64_t occupied) const {
    uint64_t free = ~occupied & (man.kind == 1 ? pawn_squares : ~uint64_t(0));
    if (man.previous_like) free &= *man.previous_like == 63 ? 0 : ~uint64_t(0) << (*man.previous_like + 1);
    return i == 0 ? free & tb_bit(first_) : free;
  }

  template <class Visit>
  void place(std::size_t i, uint64_t occupied, Visit& visit) {
    const Man& man = men_[i];
    uint64_t free = candidates(man, i, occupied) & ~man.excluded;
    if (i + 1 == count_ && !(man.mover && man.kind > 2)) {  // the innermost loop
      for (; free; free &= free - 1) {
        const int sq = __builtin_ctzll(free);
        *man.square = sq;
        finish(occupied | tb_bit(sq), visit);
      }
      return;
    }
    for (; free; free &= free - 1) {
      const int sq = __builtin_ctzll(free);
      *man.square = sq;
      if (man.mover && man.kind > 2) {
        const bool line = (man.kind != 3 && a_.straight[sq][k_]) || (man.kind != 4 && a_.diagonal[sq][k_]);
        if (line) {
          const uint64_t between = a_.between[sq][k_];
          if (!between) continue;  // check, nothing can come between
          lines_[lines_count_++] = between;
          descend(i, occupied | tb_bit(sq), visit);
          --lines_count_;
          continue;
        }
      }
      descend(i, occupied | tb_bit(sq), visit);
    }
  }

  template <class Visit>
  void descend(std::size_t i, uint64_t occupied, Visit& visit) {
    if (i + 1 == count_)
      finish(occupied, visit);
    else
      place(i + 1, occupied, visit);
  }

  // Every man stands: the lines must be blocked; then the position and each
  // en-passant variant.
  template <class Visit>
  void finish(uint64_t occupied, Visit& visit) {
    for (int j = 0; j < lines_count_; ++j)
      if (!(lines_[j] & occupied)) return;
    p_.ep = tb_no_ep;
    visit(static_cast<const TbPosition&>(p_));
    for (int j = 0; j < other_pawns_; ++j) {
      const int stand = *other_pawn_[j];
      if ((stand >> 3) != stand_rank_) continue;
      const int ep = stand - other_step_, start = ep - other_step_;
      if (occupied & (tb_bit(ep) | tb_bit(start))) continue;
      uint64_t mover_pawns = 0;
      for (int m = 0; m < mover_pawns_; ++m) mover_pawns |= tb_bit(*mover_pawn_[m]);
      if (!(mover_pawns & a_.beside[stand])) continue;
      p_.ep = ep;
      visit(static_cast<const TbPosition&>(p_));
    }
    p_.ep = tb_no_ep;
  }

  static constexpr uint64_t pawn_squares = 0x00ffffffffffff00ull;

  const TbAttacks& a_;
  TbPosition p_;
  int k_;
  std::array<Man, 6> men_{};
  std::size_t count_ = 0;
  int first_ = 0;
  uint64_t lines_[6] = {};
  int lines_count_ = 0;
  // For the en-passant variants: the other side's pawns advance by
  // `other_step_` and stand on `stand_rank_` after a double step.
  int* other_pawn_[3] = {};
  int* mover_pawn_[3] = {};
  int other_pawns_ = 0, mover_pawns_ = 0;
  int other_step_ = 0, stand_rank_ = -1;
};
