// The en-passant block of the six-man tables, after the normal positions, on
// the masked squares (never turned over).  The other side's pawn that has
// just advanced two squares stands on `stand` and came from `start`; the
// capturing pawn is the mover's lowest pawn beside it (ep_capture.h).  The
// digits, most significant first:
//  - the top: the mover's pieces numbered with the kings, as a base of their
//    own over the king pairs, or the king pair alone;
//  - the other side's pieces, kinds falling (a like pair one digit), each
//    skipping the kings, every pawn, the mover's pieces, the other side's
//    pieces of higher kinds, `ep` and `start`;
//  - the other side's pawns outside the capture, skipping `stand`, `ep`,
//    `start` and the mover's pawns;
//  - the mover's pawns outside the capture, skipping `stand`, the capturing
//    pawn, `ep` and `start`: 44 squares;
//  - the capture code, 14 values.
// Included by member_rule.h, after the steps it shares.
#pragma once

#include <bit>

namespace tb_rule {

// The men of one side, its pawns or its pieces, as a bit per man.
constexpr unsigned men_of(const Layout& L, bool mover, bool pawns) {
  unsigned set = 0;
  for (int j = 0; j < L.men; ++j)
    if (L.man[j].mover == mover && (L.man[j].kind == 1) == pawns) set |= 1u << j;
  return set;
}

constexpr unsigned kind_of(const Layout& L, bool mover, int kind) {
  unsigned set = 0;
  for (int j = 0; j < L.men; ++j)
    if (L.man[j].mover == mover && L.man[j].kind == kind) set |= 1u << j;
  return set;
}

// The mover's pieces over the king pair: one piece, two unlike (the higher
// kind the more significant) or a like pair.
template <const Layout& L>
inline uint64_t ep_top(const Squares& sq, uint64_t pair) {
  constexpr unsigned pieces = men_of(L, true, false);
  if constexpr (pieces == 0) {
    return pair;
  } else {
    constexpr int i = std::countr_zero(pieces);  // men run kinds rising
    constexpr int a = L.man[i].kind;
    auto number = [&sq](int kind, int s) { return uint64_t(tb_number(kind, sq.K, sq.k, s)); };
    if constexpr (std::popcount(pieces) == 1) {
      return tb_pair_offsets[a][pair] + number(a, sq.man[i]);
    } else {
      constexpr int j = std::countr_zero(pieces & (pieces - 1));
      constexpr int b = L.man[j].kind;
      if constexpr (a == b) {
        int lo = sq.man[i], hi = sq.man[j];
        order2(lo, hi);
        return tb_combination_offsets2[a][a][pair] + number(a, lo) + tb_choose2(number(a, hi));
      } else {
        return tb_combination_offsets2[b][a][pair] + number(b, sq.man[j]) * tb_n(a, sq.K, sq.k) +
               number(a, sq.man[i]);
      }
    }
  }
}

// The other side's pieces of one kind as a digit appended to x.
template <const Layout& L, int Kind>
inline uint64_t ep_pieces(uint64_t x, const Squares& sq, int ep, int start) {
  constexpr unsigned group = kind_of(L, false, Kind);
  if constexpr (group == 0) {
    return x;
  } else {
    constexpr unsigned skip = [] {
      unsigned set = men_of(L, true, true) | men_of(L, false, true) | men_of(L, true, false);
      for (int t = Kind + 1; t <= 5; ++t) set |= kind_of(L, false, t);
      return set;
    }();
    constexpr uint64_t single = 64 - 2 - std::popcount(skip) - 2;
    constexpr int i = std::countr_zero(group);
    auto digit = [&](int s) { return uint64_t(s - below<L, skip, false>(sq, s) - int(ep < s) - int(start < s)); };
    if constexpr (std::popcount(group) == 1) {
      return x * single + digit(sq.man[i]);
    } else {
      int lo = sq.man[i], hi = sq.man[i + 1];
      order2(lo, hi);
      return x * tb_choose2(single) + digit(lo) + tb_choose2(digit(hi));
    }
  }
}

template <const Layout& L>
inline uint64_t ep_index_six(const Squares& sq, int ep) {
  constexpr bool black = L.black_to_move;
  const int stand = black ? ep + 8 : ep - 8, start = black ? ep - 8 : ep + 8;

  // The other side's pawns outside the capture, rising.
  int other_rest[2] = {0, 0};
  if constexpr (L.other_pawns == 2) {
    const int a = sq.man[L.other_pawn], b = sq.man[L.other_pawn + 1];
    other_rest[0] = a == stand ? b : a;
  } else if constexpr (L.other_pawns == 3) {
    int lo = sq.man[L.other_pawn], mid = sq.man[L.other_pawn + 1], hi = sq.man[L.other_pawn + 2];
    order3(lo, mid, hi);
    other_rest[0] = lo == stand ? mid : lo;
    other_rest[1] = mid == stand || lo == stand ? hi : mid;
  }

  // The capturing pawn and the mover's pawns outside the capture, rising.
  TbEpCapture capture;
  int mover_rest[2] = {0, 0};
  if constexpr (L.mover_pawns == 1) {
    capture = tb_ep_capture(stand, sq.man[L.mover_pawn]);
  } else if constexpr (L.mover_pawns == 2) {
    const int a = sq.man[L.mover_pawn], b = sq.man[L.mover_pawn + 1];
    capture = tb_ep_capture(stand, a, b);
    mover_rest[0] = capture.pawn == a ? b : a;
  } else {
    int lo = sq.man[L.mover_pawn], mid = sq.man[L.mover_pawn + 1], hi = sq.man[L.mover_pawn + 2];
    order3(lo, mid, hi);
    const int pawn = tb_ep_beside(lo, stand) ? lo : tb_ep_beside(mid, stand) ? mid : hi;
    capture = {pawn, tb_ep_code(pawn, stand)};
    mover_rest[0] = pawn == lo ? mid : lo;
    mover_rest[1] = pawn == hi ? mid : hi;
  }

  uint64_t x = ep_top<L>(sq, uint64_t(tb_king_pair_index[sq.K][sq.k]));
  x = ep_pieces<L, 5>(x, sq, ep, start);
  x = ep_pieces<L, 4>(x, sq, ep, start);
  x = ep_pieces<L, 3>(x, sq, ep, start);
  x = ep_pieces<L, 2>(x, sq, ep, start);

  constexpr int other_rests = L.other_pawns - 1;
  if constexpr (other_rests > 0) {
    constexpr unsigned mover_pawn_set = men_of(L, true, true);
    constexpr uint64_t single = 48 - 3 - L.mover_pawns;
    auto digit = [&](int s) {
      return uint64_t(s - 8 - below<L, mover_pawn_set, true>(sq, s) - int(stand < s) - int(ep < s) - int(start < s));
    };
    if constexpr (other_rests == 1)
      x = x * single + digit(other_rest[0]);
    else
      x = x * tb_choose2(single) + digit(other_rest[0]) + tb_choose2(digit(other_rest[1]));
  }

  constexpr int mover_rests = L.mover_pawns - 1;
  if constexpr (mover_rests > 0) {
    auto digit = [&](int s) {
      return uint64_t(s - 8 - int(stand < s) - int(capture.pawn < s) - int(ep < s) - int(start < s));
    };
    if constexpr (mover_rests == 1)
      x = x * 44 + digit(mover_rest[0]);
    else
      x = x * tb_choose2(44) + digit(mover_rest[0]) + tb_choose2(digit(mover_rest[1]));
  }

  return base_total<L>() * L.radix_product + x * 14 + uint64_t(capture.code);
}

}  // namespace tb_rule
