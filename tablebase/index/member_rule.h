// The construction rule that every index function follows, as one template.
//
// Why templates: a member must be a straight run of table look-ups and
// arithmetic, with no loop and no call.  Each member is described once, by
// its material and the few switches its shape needs (which side is to move,
// the order of the further men, the en-passant block, delegation to the
// white member); `tb_member` turns the description into straight code at
// compile time: every step is an `if constexpr` or a fold over the men, so no
// loop or dispatch survives into the function.  New shapes add switches to
// `MemberSpec`, not new machinery.  The group files set the orders of the
// further men from their own rules (member_row.h has the helpers); an empty
// order means the usual one.
//
// The five steps: (1) one symmetry mask for every square, and in pawnless
// tables a reflection in the a1-h8 diagonal; (2) the king pair; (3) the base,
// the men placed with the kings; (4) one mixed-radix digit per further group
// of like men, each skipping the men placed before it; (5) en-passant
// positions in a block after the normal ones.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "tablebase/index/ep_capture.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/square_list.h"
#include "tablebase/index/static_tables.h"

namespace tb_rule {

inline constexpr int max_men = 4;  // men besides the kings
inline constexpr int max_groups = 4;

// How the en-passant block numbers the men outside the capture: none (kpkp),
// or at most one, after the king pair: a piece of the side to move as a base
// over the pawn pairs, a pawn or a piece of the other side as a digit; or
// every man outside the capture (six men, ep_six.h).
enum class EpBlock : uint8_t { none, pair_only, remaining, all_men };

// The man outside the capture in an en-passant block.
enum class EpRest : uint8_t { none, mover_pawn, other_pawn, mover_piece, other_piece };

// The description of one member.  `white` and `black` count the men of the
// table's two sides by kind (index 1 pawn .. 5 queen).  The further men form
// groups (one per kind of the side not to move outside the base); `significance`
// and `placement` list their kinds, first the most significant and the first
// placed; an empty list means the usual order: pawns, then pieces by falling
// kind.
struct MemberSpec {
  std::array<uint8_t, 6> white{};
  std::array<uint8_t, 6> black{};
  bool black_to_move = false;
  std::array<uint8_t, max_groups> significance{};
  std::array<uint8_t, max_groups> placement{};
  EpBlock ep_block = EpBlock::none;
  // A black member of a table with alike sides and pawns: the white member
  // of the lists exchanged, with `invert` turned.
  bool delegate = false;
};

// The material of one side from the letters after its king ("np").
consteval std::array<uint8_t, 6> material_of(const char* letters, int length) {
  std::array<uint8_t, 6> counts{};
  for (int i = 0; i < length; ++i) {
    switch (letters[i]) {
      case 'p': ++counts[1]; break;
      case 'n': ++counts[2]; break;
      case 'b': ++counts[3]; break;
      case 'r': ++counts[4]; break;
      case 'q': ++counts[5]; break;
      default: throw "not a man";
    }
  }
  return counts;
}

// A description from a table name such as "knkp" and the side to move
// (0 the white side, 1 the black side).
consteval MemberSpec member_spec(const char* name, int side) {
  int second = 1;
  while (name[second] != 'k') ++second;
  int end = second + 1;
  while (name[end] != '\0') ++end;
  MemberSpec spec;
  spec.white = material_of(name + 1, second - 1);
  spec.black = material_of(name + second + 1, end - second - 1);
  spec.black_to_move = side == 1;
  return spec;
}

// One man besides the kings: whose it is, its kind and slot in the list.
struct Man {
  bool mover = false;
  uint8_t kind = 0;
  uint8_t slot = 0;
};

// Men of one kind of one side that are numbered together.
struct Group {
  uint8_t kind = 0;       // 1 pawn .. 5 queen
  uint8_t place_kind = 0; // placement kind of the table numbering (0 .. 5)
  uint8_t count = 0;
  uint8_t first = 0;      // index of its first man in Layout::men
};

// Everything the member needs to know, worked out from the description.
struct Layout {
  bool black_to_move = false;
  bool pawns = false;        // either side has a pawn
  bool both_pawns = false;   // both sides have one: en passant exists
  bool turn = false;         // pair and base on the squares turned over
  int men = 0;
  std::array<Man, max_men> man{};
  // The base: kinds falling (the order of the offsets tables' indexes).
  int base_groups = 0;
  std::array<Group, 3> base{};
  bool base_is_pair = false;
  // The further groups in significance order, most significant first, and for
  // each the men placed before it (a bit per index in `man`).
  int digit_groups = 0;
  std::array<Group, max_groups> digit{};
  std::array<unsigned, max_groups> placed_before{};
  std::array<uint64_t, max_groups> radix{};
  uint64_t radix_product = 1;
  EpBlock ep_block = EpBlock::none;
  // For the en-passant block: the pawns of each side (count and index of the
  // first in `man`) and the man outside the capture.
  int mover_pawns = 0, mover_pawn = 0, other_pawns = 0, other_pawn = 0;
  EpRest ep_rest = EpRest::none;
  int ep_rest_man = 0;
};

consteval uint64_t choose(uint64_t n, int k) {
  return k == 1 ? n : k == 2 ? tb_choose2(n) : tb_choose3(n);
}

consteval Layout layout_of(MemberSpec spec) {
  Layout L;
  const auto& mover = spec.black_to_move ? spec.black : spec.white;
  const auto& other = spec.black_to_move ? spec.white : spec.black;
  int mover_men = 0, mover_pawns = mover[1], other_pawns = other[1];
  for (int t = 1; t <= 5; ++t) mover_men += mover[t];
  L.pawns = mover_pawns + other_pawns > 0;
  L.both_pawns = mover_pawns > 0 && other_pawns > 0;
  L.black_to_move = spec.black_to_move;
  L.ep_block = spec.ep_block;
  if (L.both_pawns && L.ep_block == EpBlock::none) throw "a table with pawns on both sides needs an en-passant block";
  if (!L.both_pawns && L.ep_block != EpBlock::none) throw "an en-passant block needs pawns on both sides";

  // The men: the mover's first, each side's kinds rising, in slot order.
  auto add_men = [&L](const std::array<uint8_t, 6>& counts, bool is_mover) {
    for (int t = 1; t <= 5; ++t)
      for (int i = 0; i < counts[t]; ++i) L.man[L.men++] = Man{is_mover, uint8_t(t), uint8_t(tb_slot(t, i))};
  };
  add_men(mover, true);
  add_men(other, false);
  auto first_of = [&L](bool is_mover, int kind) {
    for (int j = 0; j < L.men; ++j)
      if (L.man[j].mover == is_mover && L.man[j].kind == kind) return j;
    throw "no such man";
  };

  if (L.both_pawns) {
    L.mover_pawns = mover_pawns;
    L.mover_pawn = first_of(true, 1);
    L.other_pawns = other_pawns;
    L.other_pawn = first_of(false, 1);
    if (L.ep_block != EpBlock::all_men && L.men - 2 > 1) throw "en-passant blocks number one man outside the capture";
    if (mover_pawns == 2) L.ep_rest = EpRest::mover_pawn;
    if (other_pawns == 2) L.ep_rest = EpRest::other_pawn;
    for (int j = 0; j < L.men; ++j)
      if (L.man[j].kind != 1) {
        L.ep_rest = L.man[j].mover ? EpRest::mover_piece : EpRest::other_piece;
        L.ep_rest_man = j;
      }
    if (L.ep_block != EpBlock::all_men && (L.ep_block == EpBlock::pair_only) != (L.ep_rest == EpRest::none))
      throw "the en-passant block does not fit the material";
  }

  unsigned base_men = 0;
  auto add_base = [&](bool is_mover, int kind, int count) {
    uint8_t place = kind == 1 ? (is_mover ? 1 : 0) : uint8_t(kind);
    int first = first_of(is_mover, kind);
    L.base[L.base_groups++] = Group{uint8_t(kind), place, uint8_t(count), uint8_t(first)};
    for (int j = 0; j < count; ++j) base_men |= 1u << (first + j);
  };
  if (mover_men > 0) {
    for (int t = 5; t >= 1; --t)
      if (mover[t]) add_base(true, t, mover[t]);
    L.turn = spec.black_to_move && L.pawns && mover_pawns > 0;
  } else if (L.pawns) {
    add_base(false, 1, other_pawns);
    L.turn = spec.black_to_move;
  } else {
    L.base_is_pair = true;
  }

  // The further groups: the other side's kinds outside the base.
  std::array<uint8_t, max_groups> usual{};
  int groups = 0;
  if (!(mover_men == 0 && L.pawns) && other[1]) usual[groups++] = 1;
  for (int t = 5; t >= 2; --t)
    if (other[t]) usual[groups++] = uint8_t(t);
  auto order = [&](const std::array<uint8_t, max_groups>& given) {
    if (given[0] == 0) return usual;
    for (int g = 0; g < groups; ++g) {
      bool found = false;
      for (int h = 0; h < groups; ++h) found = found || given[g] == usual[h];
      if (!found) throw "an order names a kind that is no further group";
    }
    return given;
  };
  auto significance = order(spec.significance);
  auto placement = order(spec.placement);
  L.digit_groups = groups;
  for (int g = 0; g < groups; ++g) {
    int kind = significance[g];
    L.digit[g] = Group{uint8_t(kind), uint8_t(kind == 1 ? 0 : kind), other[kind], uint8_t(first_of(false, kind))};
  }
  for (int g = 0; g < groups; ++g) {
    unsigned placed = base_men;
    for (int p = 0; placement[p] != L.digit[g].kind; ++p) {
      int j = first_of(false, placement[p]);
      for (int i = 0; i < other[placement[p]]; ++i) placed |= 1u << (j + i);
    }
    L.placed_before[g] = placed;
    int placed_men = 0, placed_pawns = 0;
    for (int j = 0; j < L.men; ++j)
      if (placed >> j & 1) {
        ++placed_men;
        placed_pawns += L.man[j].kind == 1;
      }
    uint64_t single = L.digit[g].kind == 1 ? 48 - placed_pawns : 64 - 2 - placed_men;
    L.radix[g] = choose(single, L.digit[g].count);
    L.radix_product *= L.radix[g];
  }
  return L;
}

// The squares of the men after step 1, and the kings.
struct Squares {
  std::array<int, max_men> man;
  int K, k;
};

// Calls f with each man's index as a constant: the calls unroll at compile time.
template <class F, std::size_t... I>
inline void each(F f, std::index_sequence<I...>) {
  (f(std::integral_constant<int, int(I)>{}), ...);
}

template <class F>
inline void for_each_man(F f) {
  each(f, std::make_index_sequence<max_men>{});
}

// The number of men in the set (a bit per man) on squares below s; kings
// count too unless only pawns are asked for.
template <const Layout& L, unsigned Set, bool PawnsOnly, std::size_t... I>
inline int below(const Squares& sq, int s, std::index_sequence<I...>) {
  return (0 + ... + ((Set >> I & 1) && (!PawnsOnly || L.man[I].kind == 1) ? int(sq.man[I] < s) : 0));
}

template <const Layout& L, unsigned Set, bool PawnsOnly>
inline int below(const Squares& sq, int s) {
  int kings = PawnsOnly ? 0 : int(sq.K < s) + int(sq.k < s);
  return kings + below<L, Set, PawnsOnly>(sq, s, std::make_index_sequence<max_men>{});
}

// Sorts two or three squares rising, without a loop.
inline void order2(int& a, int& b) {
  int lo = a < b ? a : b, hi = a < b ? b : a;
  a = lo;
  b = hi;
}
inline void order3(int& a, int& b, int& c) {
  order2(a, b);
  order2(b, c);
  order2(a, b);
}

// The value of a group of like men whose numbers are given, and its radix.
inline uint64_t like_value(int count, uint64_t a, uint64_t b, uint64_t c) {
  return count == 1 ? a : count == 2 ? a + tb_choose2(b) : a + tb_choose2(b) + tb_choose3(c);
}

// One further group's digit (step 4).
template <const Layout& L, int G>
inline uint64_t digit(const Squares& sq) {
  constexpr Group g = L.digit[G];
  constexpr unsigned placed = L.placed_before[G];
  constexpr bool pawn = g.kind == 1;
  int s[3] = {sq.man[g.first], g.count > 1 ? sq.man[g.first + 1] : 0, g.count > 2 ? sq.man[g.first + 2] : 0};
  if constexpr (g.count == 2) order2(s[0], s[1]);
  if constexpr (g.count == 3) order3(s[0], s[1], s[2]);
  uint64_t d[3] = {0, 0, 0};
  constexpr int low = pawn ? 8 : 0;
  d[0] = uint64_t(s[0] - low - below<L, placed, pawn>(sq, s[0]));
  if constexpr (g.count > 1) d[1] = uint64_t(s[1] - low - below<L, placed, pawn>(sq, s[1]));
  if constexpr (g.count > 2) d[2] = uint64_t(s[2] - low - below<L, placed, pawn>(sq, s[2]));
  return like_value(g.count, d[0], d[1], d[2]);
}

template <const Layout& L, std::size_t... G>
inline uint64_t digits(uint64_t base, const Squares& sq, std::index_sequence<G...>) {
  ((base = base * L.radix[G] + digit<L, int(G)>(sq)), ...);
  return base;
}

// The numbers of a base group on the base squares, like men sorted.
template <const Layout& L, int B>
inline uint64_t base_group(const Squares& bs) {
  constexpr Group g = L.base[B];
  int s[3] = {bs.man[g.first], g.count > 1 ? bs.man[g.first + 1] : 0, g.count > 2 ? bs.man[g.first + 2] : 0};
  if constexpr (g.count == 2) order2(s[0], s[1]);
  if constexpr (g.count == 3) order3(s[0], s[1], s[2]);
  auto number = [&bs](int x) { return uint64_t(tb_number(g.place_kind, bs.K, bs.k, x)); };
  uint64_t a = number(s[0]);
  uint64_t b = g.count > 1 ? number(s[1]) : 0;
  uint64_t c = g.count > 2 ? number(s[2]) : 0;
  return like_value(g.count, a, b, c);
}

template <const Layout& L, int B>
inline uint64_t base_radix(const Squares& bs) {
  constexpr Group g = L.base[B];
  uint64_t n = tb_n(g.place_kind, bs.K, bs.k);
  return g.count == 1 ? n : g.count == 2 ? tb_choose2(n) : tb_choose3(n);
}

// The offsets of a kind combination for the pair, over the pair table of the
// table's kind.
template <bool Pawns, int A>
inline uint64_t offset1(int pair) {
  if constexpr (Pawns) return tb_pair_offsets[A][pair];
  else return tb_pair_offsets_pawnless[A][pair];
}
template <bool Pawns, int A, int B>
inline uint64_t offset2(int pair) {
  if constexpr (Pawns) return tb_combination_offsets2[A][B][pair];
  else return tb_combination_offsets2_pawnless[A][B][pair];
}
template <bool Pawns, int A, int B, int C>
inline uint64_t offset3(int pair) {
  if constexpr (Pawns) return tb_combination_offsets3[A][B][C][pair];
  else return tb_combination_offsets3_pawnless[A][B][C][pair];
}

// Step 3.  The offsets tables are indexed by the kinds falling; within the
// value, single men are the least significant digits, kinds rising, and a
// group of like men the most significant.
template <const Layout& L>
inline uint64_t base_value(const Squares& bs, int pair) {
  constexpr int B = L.base_groups;
  constexpr int k0 = L.base[0].place_kind;
  if constexpr (L.base_is_pair) {
    return uint64_t(pair);
  } else if constexpr (B == 1) {
    constexpr int men = L.base[0].count;
    uint64_t offset;
    if constexpr (men == 1)
      offset = offset1<L.pawns, k0>(pair);
    else if constexpr (men == 2)
      offset = offset2<L.pawns, k0, k0>(pair);
    else
      offset = offset3<L.pawns, k0, k0, k0>(pair);
    return offset + base_group<L, 0>(bs);
  } else if constexpr (B == 2) {
    constexpr int a = L.base[0].place_kind, b = L.base[1].place_kind;
    constexpr int men = L.base[0].count + L.base[1].count;
    uint64_t offset;
    if constexpr (men == 2)
      offset = offset2<L.pawns, a, b>(pair);
    else if constexpr (L.base[0].count == 2)
      offset = offset3<L.pawns, a, a, b>(pair);
    else
      offset = offset3<L.pawns, a, b, b>(pair);
    // A like pair is the most significant; of two single men the lower kind.
    if constexpr (L.base[1].count == 2)
      return offset + base_group<L, 0>(bs) + base_radix<L, 0>(bs) * base_group<L, 1>(bs);
    else
      return offset + base_group<L, 1>(bs) + base_radix<L, 1>(bs) * base_group<L, 0>(bs);
  } else {
    constexpr int a = L.base[0].place_kind, b = L.base[1].place_kind, c = L.base[2].place_kind;
    uint64_t offset = offset3<L.pawns, a, b, c>(pair);
    return offset + base_group<L, 2>(bs) +
           base_radix<L, 2>(bs) * (base_group<L, 1>(bs) + base_radix<L, 1>(bs) * base_group<L, 0>(bs));
  }
}

// The total of the base: the last offset plus the last pair's count.
template <const Layout& L>
inline uint64_t base_total() {
  constexpr int B = L.base_groups;
  if constexpr (L.base_is_pair) {
    return L.pawns ? tb_pawn_pairs : tb_pawnless_pairs;
  } else if constexpr (B == 1 && L.base[0].count == 1) {
    constexpr int a = L.base[0].place_kind;
    return L.pawns ? tb_pair_total[a] : tb_pair_total_pawnless[a];
  } else {
    constexpr int men = [] {
      int m = 0;
      for (int i = 0; i < L.base_groups; ++i) m += L.base[i].count;
      return m;
    }();
    constexpr std::array<int, 3> kinds = [] {
      std::array<int, 3> k{};
      int n = 0;
      for (int i = 0; i < L.base_groups; ++i)
        for (int j = 0; j < L.base[i].count; ++j) k[n++] = L.base[i].place_kind;
      return k;
    }();
    if constexpr (men == 2)
      return L.pawns ? tb_combination_total2[kinds[0]][kinds[1]]
                     : tb_combination_total2_pawnless[kinds[0]][kinds[1]];
    else
      return L.pawns ? tb_combination_total3[kinds[0]][kinds[1]][kinds[2]]
                     : tb_combination_total3_pawnless[kinds[0]][kinds[1]][kinds[2]];
  }
}

// Step 5, on the masked squares (never turned over): the king pair and the
// man outside the capture, if any, then 14 codes for the capturing pawn.  A
// digit skips the two capture pawns, `ep` and the square the pawn came from
// (a piece the kings as well): 44 values for a pawn, 58 for a piece.
template <const Layout& L>
inline uint64_t ep_index(const Squares& sq, int ep) {
  static_assert(L.ep_block != EpBlock::none);
  constexpr bool black = L.black_to_move;
  const int stand = black ? ep + 8 : ep - 8, start = black ? ep - 8 : ep + 8;
  int advanced = sq.man[L.other_pawn], rest_pawn = 0;
  if constexpr (L.other_pawns == 2) {
    int lo = sq.man[L.other_pawn], hi = sq.man[L.other_pawn + 1];
    order2(lo, hi);
    advanced = lo == stand ? lo : hi;
    rest_pawn = lo == stand ? hi : lo;
  }
  TbEpCapture capture;
  if constexpr (L.mover_pawns == 2) {
    const int a = sq.man[L.mover_pawn], b = sq.man[L.mover_pawn + 1];
    capture = tb_ep_capture(stand, a, b);
    rest_pawn = capture.pawn == a ? b : a;
  } else {
    capture = tb_ep_capture(stand, sq.man[L.mover_pawn]);
  }
  const uint64_t pair = uint64_t(tb_king_pair_index[sq.K][sq.k]);
  const int rest = sq.man[L.ep_rest_man];
  const int skipped = int(capture.pawn < rest) + int(advanced < rest) + int(ep < rest) + int(start < rest);
  const int skipped_pawn =
      int(capture.pawn < rest_pawn) + int(advanced < rest_pawn) + int(ep < rest_pawn) + int(start < rest_pawn);
  uint64_t x;
  if constexpr (L.ep_rest == EpRest::none) {
    x = pair;
  } else if constexpr (L.ep_rest == EpRest::mover_pawn || L.ep_rest == EpRest::other_pawn) {
    x = pair * 44 + uint64_t(rest_pawn - 8 - skipped_pawn);
  } else if constexpr (L.ep_rest == EpRest::other_piece) {
    x = pair * 58 + uint64_t(rest - int(sq.K < rest) - int(sq.k < rest) - skipped);
  } else {
    constexpr int kind = L.man[L.ep_rest_man].kind;
    x = tb_pair_offsets[kind][pair] + tb_number(kind, sq.K, sq.k, rest);
  }
  return base_total<L>() * L.radix_product + x * 14 + uint64_t(capture.code);
}

}  // namespace tb_rule

#include "tablebase/index/ep_six.h"

namespace tb_rule {

template <MemberSpec Spec>
inline constexpr Layout layout = layout_of(Spec);

// The five steps for one description.
template <MemberSpec Spec>
inline uint64_t own_member(const TablebaseSquareList& white, const TablebaseSquareList& black, int ep, int invert) {
  static constexpr const Layout& L = layout<Spec>;
  const TablebaseSquareList& mover = Spec.black_to_move ? black : white;
  const TablebaseSquareList& other = Spec.black_to_move ? white : black;

  // Step 1.
  [[maybe_unused]] const bool has_ep = ep != tb_no_ep;
  Squares sq;
  const int K = mover.square[tb_king_slot];
  if constexpr (L.pawns) {
    const int mask = tb_file_mirror[K] ^ tb_invert_mask[invert];
    sq.K = K ^ mask;
    sq.k = other.square[tb_king_slot] ^ mask;
    for_each_man([&](auto j) {
      if constexpr (j < L.men) sq.man[j] = (L.man[j].mover ? mover : other).square[L.man[j].slot] ^ mask;
    });
    ep ^= mask;  // only read when it was a square
  } else {
    const int mask = tb_quadrant_mask[K];
    const int K1 = K ^ mask, k1 = other.square[tb_king_slot] ^ mask;
    // Bitwise, not short-circuit: the test stays one straight sequence.
    const bool keep = (tb_in_triangle[K1] & (tb_off_diagonal[K1] | tb_below_diagonal[k1])) != 0;
    auto map = [keep](int x) { return keep ? x : tb_transpose[x]; };
    sq.K = map(K1);
    sq.k = map(k1);
    for_each_man([&](auto j) {
      if constexpr (j < L.men) sq.man[j] = map((L.man[j].mover ? mover : other).square[L.man[j].slot] ^ mask);
    });
  }

  if constexpr (L.both_pawns) {
    if constexpr (L.ep_block == EpBlock::all_men) {
      if (has_ep) return ep_index_six<L>(sq, ep);
    } else {
      if (has_ep) return ep_index<L>(sq, ep);
    }
  }

  // Steps 2 and 3, on the squares turned over where the rule asks for it.
  Squares bs = sq;
  if constexpr (L.turn) {
    bs.K ^= 56;
    bs.k ^= 56;
    for_each_man([&](auto j) {
      if constexpr (j < L.men) bs.man[j] ^= 56;
    });
  }
  int pair;
  if constexpr (L.pawns) pair = tb_king_pair_index[bs.K][bs.k];
  else pair = tb_king_pair_index_pawnless[bs.K][bs.k];
  const uint64_t base = base_value<L>(bs, pair);

  // Step 4.
  return digits<L>(base, sq, std::make_index_sequence<L.digit_groups>{});
}

}  // namespace tb_rule

// The member of one description.
template <tb_rule::MemberSpec Spec>
uint64_t tb_member(const TablebaseSquareList& white, const TablebaseSquareList& black, int ep, int invert) {
  using namespace tb_rule;
  if constexpr (Spec.delegate) {
    static_assert(Spec.black_to_move && Spec.white == Spec.black, "only a black member of alike sides delegates");
    constexpr MemberSpec white_member = [] {
      MemberSpec w = Spec;
      w.black_to_move = false;
      w.delegate = false;
      return w;
    }();
    return tb_member<white_member>(black, white, ep, 1 - invert);
  } else {
    return tb_rule::own_member<Spec>(white, black, ep, invert);
  }
}
