#include "tests/support/tb_decoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_legal.h"

namespace {

uint64_t choose(uint64_t n, int k) {
  uint64_t r = 1;
  for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
  return n < uint64_t(k) ? 0 : r;
}

int place_kind(const TbDecoderGroup& g) { return g.kind == 1 ? (g.mover ? 1 : 0) : g.kind; }

// The king squares of each pair number.
struct PairSquares {
  std::array<std::array<int, 2>, tb_pawn_pairs> pawn{};
  std::array<std::array<int, 2>, tb_pawnless_pairs> pawnless{};
  PairSquares() {
    for (int K = 0; K < 64; ++K)
      for (int k = 0; k < 64; ++k) {
        if (tb_king_pair_index[K][k] != tb_static::no_pair) pawn[tb_king_pair_index[K][k]] = {K, k};
        if (tb_king_pair_index_pawnless[K][k] != tb_static::no_pair)
          pawnless[tb_king_pair_index_pawnless[K][k]] = {K, k};
      }
  }
};

const PairSquares& pair_squares() {
  static const PairSquares squares;
  return squares;
}

// The count of positions of the base for one king pair, from n() of its kinds.
uint64_t base_count(const TbDecoderLayout& L, int K, int k) {
  if (L.base_is_pair) return 1;
  uint64_t c = 1;
  for (const TbDecoderGroup& g : L.base) c *= choose(tb_n(place_kind(g), K, k), g.count);
  return c;
}

// The single-man radix of a further group: 64 less the kings and the men
// placed before it, or for pawns 48 less the placed pawns.
uint64_t single_radix(const TbDecoderLayout& L, std::size_t g) {
  int men = 0, pawns = 0;
  for (const TbDecoderGroup& b : L.base) {
    men += b.count;
    pawns += b.kind == 1 ? b.count : 0;
  }
  for (int p : L.placement) {
    if (std::size_t(p) == g) break;
    men += L.significance[p].count;
    pawns += L.significance[p].kind == 1 ? L.significance[p].count : 0;
  }
  return L.significance[g].kind == 1 ? 48 - pawns : 62 - men;
}

// Splits a like-group value into the numbers of its men, lowest first.
std::vector<uint64_t> like_numbers(uint64_t value, int count) {
  std::vector<uint64_t> numbers(count);
  for (int c = count; c >= 1; --c) {
    uint64_t h = c - 1;
    while (choose(h + 1, c) <= value) ++h;
    numbers[c - 1] = h;
    value -= choose(h, c);
  }
  return numbers;
}

// The square whose number for the kind and king pair is `number`.
int square_of_number(int kind, int K, int k, uint64_t number) {
  for (int sq = 0; sq < 64; ++sq) {
    if (sq == K || sq == k || tb_legal_squares[kind][k][sq] == tb_unnumbered) continue;
    if (tb_number(kind, K, k, sq) == number) return sq;
  }
  return -1;
}

// The d-th square (from 0) that is free of the given men, over the pawn
// squares or the whole board.
int free_square(uint64_t d, const std::vector<int>& taken, bool pawn) {
  for (int sq = pawn ? 8 : 0; sq <= (pawn ? 55 : 63); ++sq) {
    if (std::find(taken.begin(), taken.end(), sq) != taken.end()) continue;
    if (d-- == 0) return sq;
  }
  return -1;
}

TablebaseSquareList& list_of(TbPosition& p, int side, bool mover) {
  bool white = (side == 0) == mover;
  return white ? p.white : p.black;
}

// The man outside the en-passant capture (a pawn of each side takes part):
// kind 0 when there is none.  Its values per king pair: a piece of the side
// to move is numbered like a base man, a pawn among 48 - 4 squares, a piece
// of the other side among 64 - 6.
struct EpRest {
  bool mover = false;
  int kind = 0;
  uint64_t radix = 1;
  uint64_t count = tb_pawn_pairs;  // the values of X
};

EpRest ep_rest(const TbTable& table, int side) {
  const TbMaterial& mover = side == 0 ? table.white : table.black;
  const TbMaterial& other = side == 0 ? table.black : table.white;
  EpRest r;
  for (int s = 0; s < 2; ++s) {
    const TbMaterial& m = s == 0 ? mover : other;
    for (int t = 1; t <= 5; ++t)
      if (m[t] > (t == 1 ? 1 : 0)) {
        r.mover = s == 0;
        r.kind = t;
      }
  }
  if (r.kind == 1) r.radix = 44;
  if (r.kind > 1) r.radix = r.mover ? 0 : 58;
  r.count = r.kind > 1 && r.mover ? tb_pair_total[r.kind] : uint64_t(tb_pawn_pairs) * r.radix;
  return r;
}


// The squares a capture code names: the capturing pawn, the pawn that has
// advanced, the square it passed and the one it came from.
struct EpSquares {
  int pawn, stand, ep, start;
};

EpSquares ep_squares(int code, int side) {
  const bool towards_a = code <= 6;
  const int file = towards_a ? code + 1 : code - 7;
  const int pawn = file + 8 * (side == 0 ? 4 : 3);
  const int stand = towards_a ? pawn - 1 : pawn + 1;
  return {pawn, stand, side == 0 ? stand + 8 : stand - 8, side == 0 ? stand + 16 : stand - 16};
}

// The en-passant block of six men: for each code, the digits of every man
// outside the capture (the top, the other side's pieces by falling kind,
// its pawns, the mover's pawns, least significant last), each among the
// squares its rule leaves it.
struct EpSix {
  std::vector<int> mover_pieces;  // kinds rising
  std::vector<TbDecoderGroup> other_pieces;  // kinds falling
  int mover_pawns = 0, other_pawns = 0;
  uint64_t top = tb_pawn_pairs;
  std::vector<uint64_t> piece_radix;
  uint64_t other_pawn_radix = 1, mover_pawn_radix = 1;
  uint64_t count() const {
    uint64_t c = top * other_pawn_radix * mover_pawn_radix;
    for (uint64_t r : piece_radix) c *= r;
    return c;
  }
};

EpSix ep_six(const TbTable& table, int side) {
  const TbMaterial& mover = side == 0 ? table.white : table.black;
  const TbMaterial& other = side == 0 ? table.black : table.white;
  EpSix r;
  r.mover_pawns = mover[1];
  r.other_pawns = other[1];
  for (int t = 2; t <= 5; ++t)
    for (int i = 0; i < mover[t]; ++i) r.mover_pieces.push_back(t);
  if (r.mover_pieces.size() == 1) r.top = tb_pair_total[r.mover_pieces[0]];
  if (r.mover_pieces.size() == 2) r.top = tb_combination_total2[r.mover_pieces[1]][r.mover_pieces[0]];
  int skipped = 2 + mover[1] + other[1] + int(r.mover_pieces.size()) + 2;
  for (int t = 5; t >= 2; --t)
    if (other[t]) {
      r.other_pieces.push_back({false, t, other[t]});
      r.piece_radix.push_back(choose(64 - skipped, other[t]));
      skipped += other[t];
    }
  r.other_pawn_radix = choose(48 - 3 - mover[1], other[1] - 1);
  r.mover_pawn_radix = choose(44, mover[1] - 1);
  return r;
}

std::optional<TbPosition> decode_ep_six(const TbTable& table, int side, uint64_t e) {
  const EpSix six = ep_six(table, side);
  if (e >= six.count() * 14) return std::nullopt;
  const int code = int(e % 14);
  uint64_t x = e / 14;
  const auto [pawn, stand, ep, start] = ep_squares(code, side);
  TbPosition p;
  p.ep = ep;
  auto beside = [stand](int sq) { return (sq == stand - 1 && (sq & 7) != 7) || (sq == stand + 1 && (sq & 7) != 0); };

  // Least significant first: the mover's pawns outside the capture.
  std::vector<int> mover_pawns = {pawn};
  for (uint64_t d : like_numbers(x % six.mover_pawn_radix, six.mover_pawns - 1)) {
    int sq = free_square(d, {stand, pawn, ep, start}, true);
    if (sq < 0) return std::nullopt;
    if (sq < pawn && beside(sq)) return std::nullopt;  // the lower pawn would take
    mover_pawns.push_back(sq);
  }
  x /= six.mover_pawn_radix;
  std::vector<int> other_pawns = {stand};
  std::vector<int> taken = {stand, ep, start};
  taken.insert(taken.end(), mover_pawns.begin(), mover_pawns.end());
  for (uint64_t d : like_numbers(x % six.other_pawn_radix, six.other_pawns - 1)) {
    int sq = free_square(d, taken, true);
    if (sq < 0) return std::nullopt;
    other_pawns.push_back(sq);
  }
  x /= six.other_pawn_radix;
  std::vector<uint64_t> piece_digit(six.other_pieces.size());
  for (std::size_t g = six.other_pieces.size(); g-- > 0;) {
    piece_digit[g] = x % six.piece_radix[g];
    x /= six.piece_radix[g];
  }

  // The top: the king pair, or the mover's pieces over the pairs.
  int pair = int(x);
  uint64_t value = 0;
  if (!six.mover_pieces.empty()) {
    const int a = six.mover_pieces.back(), b = six.mover_pieces.front();
    const uint32_t* offsets = six.mover_pieces.size() == 1 ? tb_pair_offsets[a] : tb_combination_offsets2[a][b];
    pair = int(std::upper_bound(offsets, offsets + tb_pawn_pairs, uint32_t(x)) - offsets) - 1;
    value = x - offsets[pair];
  }
  if (pair < 0 || pair >= tb_pawn_pairs) return std::nullopt;
  auto [K, k] = pair_squares().pawn[pair];
  std::vector<int> pieces;
  if (six.mover_pieces.size() == 1) {
    pieces.push_back(square_of_number(six.mover_pieces[0], K, k, value));
  } else if (six.mover_pieces.size() == 2) {
    const int a = six.mover_pieces[1], b = six.mover_pieces[0];  // a the higher kind
    if (a == b) {
      for (uint64_t n : like_numbers(value, 2)) pieces.push_back(square_of_number(a, K, k, n));
    } else {
      const uint64_t nb = tb_n(b, K, k);
      pieces.push_back(square_of_number(b, K, k, value % nb));
      pieces.push_back(square_of_number(a, K, k, value / nb));
    }
  }
  for (int sq : pieces)
    if (sq < 0) return std::nullopt;
  list_of(p, side, true).square[tb_king_slot] = K;
  list_of(p, side, false).square[tb_king_slot] = k;
  for (std::size_t i = 0; i < mover_pawns.size(); ++i) list_of(p, side, true).square[tb_slot(1, int(i))] = mover_pawns[i];
  for (std::size_t i = 0; i < other_pawns.size(); ++i) list_of(p, side, false).square[tb_slot(1, int(i))] = other_pawns[i];
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int kind = six.mover_pieces[i];
    const int slot = tb_slot(kind, i > 0 && six.mover_pieces[i - 1] == kind ? 1 : 0);
    list_of(p, side, true).square[slot] = pieces[i];
  }

  // The other side's pieces by falling kind, each skipping the kings, every
  // pawn, the mover's pieces, the pieces before it, `ep` and `start`.
  std::vector<int> skip = {K, k, ep, start};
  skip.insert(skip.end(), mover_pawns.begin(), mover_pawns.end());
  skip.insert(skip.end(), other_pawns.begin(), other_pawns.end());
  skip.insert(skip.end(), pieces.begin(), pieces.end());
  for (std::size_t g = 0; g < six.other_pieces.size(); ++g) {
    const TbDecoderGroup& group = six.other_pieces[g];
    std::vector<int> squares;
    for (uint64_t d : like_numbers(piece_digit[g], group.count)) {
      int sq = free_square(d, skip, false);
      if (sq < 0) return std::nullopt;
      squares.push_back(sq);
    }
    for (int j = 0; j < group.count; ++j) list_of(p, side, false).square[tb_slot(group.kind, j)] = squares[j];
    skip.insert(skip.end(), squares.begin(), squares.end());
  }
  if (!tb_legal(table, p, side)) return std::nullopt;
  return p;
}

// The six-man tables with pawns: two men against two number the other
// side's men pawns first, then pieces rising; four men against a king and
// one man, pieces falling (the name's order), then pawns.  Both place the
// pawns first, the pieces then in significance order.
void six_man_orders(TbDecoderLayout& L, const TbTable& table, int side) {
  const TbMaterial& mover = side == 0 ? table.white : table.black;
  int mover_men = 0;
  for (int t = 1; t <= 5; ++t) mover_men += mover[t];
  if (mover_men == 2) std::reverse(L.significance.begin(), L.significance.end());
  for (std::size_t g = 0; g < L.significance.size(); ++g)
    if (L.significance[g].kind == 1) L.placement.push_back(int(g));
  for (std::size_t g = 0; g < L.significance.size(); ++g)
    if (L.significance[g].kind != 1) L.placement.push_back(int(g));
}

}  // namespace

std::optional<TbDecoderLayout> tb_decoder_layout(const TbTable& table, int side) {
  if (table.men() > 6) return std::nullopt;  // larger shapes come with their groups
  const TbMaterial& mover = side == 0 ? table.white : table.black;
  const TbMaterial& other = side == 0 ? table.black : table.white;
  TbDecoderLayout L;
  L.pawns = table.pawns();
  int mover_men = 0;
  for (int t = 1; t <= 5; ++t) mover_men += mover[t];
  if (mover_men > 0) {
    for (int t = 5; t >= 1; --t)
      if (mover[t]) L.base.push_back({true, t, mover[t]});
    L.turn = side == 1 && mover[1] > 0;
  } else if (L.pawns) {
    L.base.push_back({false, 1, other[1]});
    L.turn = side == 1;
  } else {
    L.base_is_pair = true;
  }
  // The further groups follow one rule: pieces by falling
  // kind, then pawns; placed pawns first, then single pieces by falling kind,
  // then a like group of pieces.
  bool pawns_in_base = mover_men == 0 && L.pawns;
  for (int t = 5; t >= 2; --t)
    if (other[t]) L.significance.push_back({false, t, other[t]});
  if (other[1] && !pawns_in_base) L.significance.push_back({false, 1, other[1]});
  auto add_placed = [&L](auto wanted) {
    for (std::size_t g = 0; g < L.significance.size(); ++g)
      if (wanted(L.significance[g])) L.placement.push_back(int(g));
  };
  if (table.men() == 6 && table.pawns()) {
    six_man_orders(L, table, side);
  } else {
    add_placed([](const TbDecoderGroup& g) { return g.kind == 1; });
    add_placed([](const TbDecoderGroup& g) { return g.kind != 1 && g.count == 1; });
    add_placed([](const TbDecoderGroup& g) { return g.kind != 1 && g.count > 1; });
  }
  if (table.both_pawns()) L.ep = table.men() == 4 ? TbDecoderLayout::Ep::pair_only : TbDecoderLayout::Ep::remaining;
  if (table.both_pawns() && table.men() == 6) L.ep = TbDecoderLayout::Ep::all_men;
  return L;
}

TbDecoder::TbDecoder(const TbTable& table, int side) : table_(table), side_(side) {
  if (side == 1 && table.men() == 6 && table.both_pawns() && table.white == table.black) {
    side_ = 0;
    exchanged_ = true;
  }
  auto layout = tb_decoder_layout(table, side_);
  if (!layout) throw std::logic_error("no decoder layout for " + table.name);
  layout_ = *layout;
  const int pairs = layout_.pawns ? tb_pawn_pairs : tb_pawnless_pairs;
  uint64_t start = 0;
  for (int q = 0; q < pairs; ++q) {
    auto [K, k] = layout_.pawns ? pair_squares().pawn[q] : pair_squares().pawnless[q];
    pair_start_.push_back(start);
    start += base_count(layout_, K, k);
  }
  pair_start_.push_back(start);
  normal_ = start;
  for (std::size_t g = 0; g < layout_.significance.size(); ++g) {
    radix_.push_back(choose(single_radix(layout_, g), layout_.significance[g].count));
    normal_ *= radix_.back();
  }
  total_ = normal_ + (layout_.ep == TbDecoderLayout::Ep::none       ? 0
                     : layout_.ep == TbDecoderLayout::Ep::all_men ? ep_six(table_, side_).count() * 14
                                                                   : ep_rest(table_, side_).count * 14);
}

// The en-passant block: 14 codes for each value of X, the king pair and the
// man outside the capture, on the masked board.  The code gives the
// capturing pawn's file and direction, so its square and the advanced pawn's.
std::optional<TbPosition> TbDecoder::decode_ep(uint64_t e) const {
  const TbTable& table = table_;
  const int side = side_;
  const EpRest rest = ep_rest(table, side);
  if (layout_.ep == TbDecoderLayout::Ep::none || e >= rest.count * 14) return std::nullopt;
  const int code = int(e % 14);
  const uint64_t x = e / 14;
  const auto [pawn, stand, ep, start] = ep_squares(code, side);

  int pair = int(x), number = 0;
  if (rest.mover && rest.kind > 1) {
    const uint32_t* offsets = tb_pair_offsets[rest.kind];
    pair = int(std::upper_bound(offsets, offsets + tb_pawn_pairs, uint32_t(x)) - offsets) - 1;
    number = int(x - offsets[pair]);
  } else if (rest.kind != 0) {
    pair = int(x / rest.radix);
    number = int(x % rest.radix);
  }
  auto [K, k] = pair_squares().pawn[pair];
  TbPosition p;
  list_of(p, side, true).square[tb_king_slot] = K;
  list_of(p, side, false).square[tb_king_slot] = k;
  list_of(p, side, true).square[tb_slot(1, 0)] = pawn;
  list_of(p, side, false).square[tb_slot(1, 0)] = stand;
  p.ep = ep;
  if (rest.kind != 0) {
    int sq;
    if (rest.mover && rest.kind > 1) {
      sq = square_of_number(rest.kind, K, k, uint64_t(number));
    } else {
      std::vector<int> taken = {pawn, stand, ep, start};
      if (rest.kind > 1) taken.insert(taken.end(), {K, k});
      sq = free_square(uint64_t(number), taken, rest.kind == 1);
    }
    if (sq < 0) return std::nullopt;
    list_of(p, side, rest.mover).square[tb_slot(rest.kind, rest.kind == 1 ? 1 : 0)] = sq;
    // Of two pawns beside the advanced one the lower takes: a code that
    // names the higher with the lower beside stands for no position.
    const bool rest_beside = rest.mover && rest.kind == 1 && sq < pawn &&
                             ((sq == stand - 1 && (sq & 7) != 7) || (sq == stand + 1 && (sq & 7) != 0));
    if (rest_beside) return std::nullopt;
  }
  if (!tb_legal(table, p, side)) return std::nullopt;
  return p;
}

std::pair<uint64_t, uint64_t> TbDecoder::pair_block(int pair) const {
  const uint64_t radix = normal_ / pair_start_.back();
  return {pair_start_[pair] * radix, pair_start_[pair + 1] * radix};
}

// The en-passant block numbers the king pair (with the mover's pieces, in six
// men) most significantly, so each pair's positions form one run.
std::pair<uint64_t, uint64_t> TbDecoder::ep_pair_block(int pair) const {
  if (layout_.ep == TbDecoderLayout::Ep::none) return {normal_, normal_};
  uint64_t first = pair, last = pair + 1, rest = 1;  // top values of the pair, and the values below the top
  auto top_run = [&](const uint32_t* offsets, uint64_t total) {
    first = offsets[pair];
    last = pair + 1 < tb_pawn_pairs ? offsets[pair + 1] : total;
  };
  if (layout_.ep == TbDecoderLayout::Ep::all_men) {
    const EpSix six = ep_six(table_, side_);
    rest = six.count() / six.top;
    const auto& pieces = six.mover_pieces;
    if (pieces.size() == 1) top_run(tb_pair_offsets[pieces[0]], six.top);
    if (pieces.size() == 2) top_run(tb_combination_offsets2[pieces[1]][pieces[0]], six.top);
  } else {
    const EpRest r = ep_rest(table_, side_);
    if (r.mover && r.kind > 1)
      top_run(tb_pair_offsets[r.kind], r.count);
    else
      rest = r.radix;
  }
  return {normal_ + 14 * first * rest, normal_ + 14 * last * rest};
}

// Members that turn their base over take the normal block's pair on the
// squares turned over; a member that delegates turns the whole board.
TbDecoder::KingBlocks TbDecoder::king_blocks(int K, int k) const {
  if (!layout_.pawns) return {pair_block(tb_king_pair_index_pawnless[K][k]), {normal_, normal_}};
  const int normal_flip = layout_.turn || exchanged_ ? 56 : 0, ep_flip = exchanged_ ? 56 : 0;
  return {pair_block(tb_king_pair_index[K ^ normal_flip][k ^ normal_flip]),
          ep_pair_block(tb_king_pair_index[K ^ ep_flip][k ^ ep_flip])};
}

// The black member of a six-man table whose sides are alike is its white
// member with the colours exchanged and the board turned over.
std::optional<TbPosition> TbDecoder::decode(uint64_t index) const {
  std::optional<TbPosition> p = decode_own(index);
  if (!p || !exchanged_) return p;
  std::swap(p->white, p->black);
  for (TablebaseSquareList* list : {&p->white, &p->black}) {
    list->square[tb_king_slot] ^= 56;
    for (int t = 1; t <= 5; ++t)
      for (int i = 0; i < table_.white[t]; ++i) list->square[tb_slot(t, i)] ^= 56;
  }
  if (p->ep != tb_no_ep) p->ep ^= 56;
  return p;
}

std::optional<TbPosition> TbDecoder::decode_own(uint64_t index) const {
  const TbDecoderLayout& L = layout_;
  const TbTable& table = table_;
  const int side = side_;
  TbPosition p;
  const uint64_t normal = normal_;

  if (index >= normal && L.ep == TbDecoderLayout::Ep::all_men) return decode_ep_six(table, side, index - normal);
  if (index >= normal) return decode_ep(index - normal);

  // Peel the further digits, least significant first; the rest is the base.
  std::vector<uint64_t> digit(L.significance.size());
  uint64_t rest = index;
  for (std::size_t g = L.significance.size(); g-- > 0;) {
    digit[g] = rest % radix_[g];
    rest /= radix_[g];
  }

  // The base: find the king pair whose block holds it.
  const int pairs = L.pawns ? tb_pawn_pairs : tb_pawnless_pairs;
  int pair = -1;
  uint64_t value = 0;
  if (rest < pair_start_.back()) {
    pair = int(std::upper_bound(pair_start_.begin(), pair_start_.end(), rest) - pair_start_.begin()) - 1;
    value = rest - pair_start_[pair];
  }
  if (pair < 0 || pair >= pairs) return std::nullopt;
  auto [K, k] = L.pawns ? pair_squares().pawn[pair] : pair_squares().pawnless[pair];

  // The base value: single men the least significant, kinds rising; a like
  // group the most significant.
  std::vector<std::size_t> order(L.base.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&L](std::size_t a, std::size_t b) {
    const TbDecoderGroup &x = L.base[a], &y = L.base[b];
    if ((x.count > 1) != (y.count > 1)) return x.count == 1;
    return place_kind(x) < place_kind(y);
  });
  const int flip = L.turn ? 56 : 0;
  std::vector<int> placed = {K ^ flip, k ^ flip};
  std::vector<int> placed_pawns;
  for (std::size_t i : order) {
    const TbDecoderGroup& g = L.base[i];
    uint64_t radix = choose(tb_n(place_kind(g), K, k), g.count);
    uint64_t v = value % radix;
    value /= radix;
    std::vector<uint64_t> numbers = like_numbers(v, g.count);
    for (int j = 0; j < g.count; ++j) {
      int sq = square_of_number(place_kind(g), K, k, numbers[j]);
      if (sq < 0) return std::nullopt;
      sq ^= flip;
      list_of(p, side, g.mover).square[tb_slot(g.kind, j)] = sq;
      placed.push_back(sq);
      if (g.kind == 1) placed_pawns.push_back(sq);
    }
  }
  list_of(p, side, true).square[tb_king_slot] = K ^ flip;
  list_of(p, side, false).square[tb_king_slot] = k ^ flip;

  // The further groups in placement order, each among the squares left free
  // by the men placed before it (pawns: by the pawns).
  for (int g : L.placement) {
    const TbDecoderGroup& group = L.significance[g];
    bool pawn = group.kind == 1;
    std::vector<uint64_t> reduced = like_numbers(digit[g], group.count);
    std::vector<int> squares;
    for (uint64_t r : reduced) {
      int sq = free_square(r, pawn ? placed_pawns : placed, pawn);
      if (sq < 0) return std::nullopt;
      squares.push_back(sq);
    }
    for (int j = 0; j < group.count; ++j) {
      list_of(p, side, false).square[tb_slot(group.kind, j)] = squares[j];
      placed.push_back(squares[j]);
      if (pawn) placed_pawns.push_back(squares[j]);
    }
  }
  if (!tb_legal(table, p, side)) return std::nullopt;
  return p;
}
