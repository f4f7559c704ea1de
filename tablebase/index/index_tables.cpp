#include "tablebase/index/index_tables.h"

#include "tablebase/index/static_tables.h"

bool tb_index_tables_built = false;

uint8_t tb_legal_squares[tb_kinds][64][64];
uint8_t tb_legal_count[tb_kinds][64];
uint32_t tb_pair_offsets[tb_kinds][tb_pawn_pairs];
uint32_t tb_pair_total[tb_kinds];
uint32_t tb_pair_offsets_pawnless[tb_kinds][tb_pawnless_pairs];
uint32_t tb_pair_total_pawnless[tb_kinds];
uint32_t tb_combination_offsets2[tb_kinds][tb_kinds][tb_pawn_pairs];
uint32_t tb_combination_total2[tb_kinds][tb_kinds];
uint32_t tb_combination_offsets2_pawnless[tb_kinds][tb_kinds][tb_pawnless_pairs];
uint32_t tb_combination_total2_pawnless[tb_kinds][tb_kinds];
uint32_t tb_combination_offsets3[tb_kinds][tb_kinds][tb_kinds][tb_pawn_pairs];
uint32_t tb_combination_total3[tb_kinds][tb_kinds][tb_kinds];
uint32_t tb_combination_offsets3_pawnless[tb_kinds][tb_kinds][tb_kinds][tb_pawnless_pairs];
uint32_t tb_combination_total3_pawnless[tb_kinds][tb_kinds][tb_kinds];

namespace {

using tb_static::distance;
using tb_static::file_of;
using tb_static::rank_of;

// True when a man of the kind on sq attacks k at contact range, which the
// numbering leaves out (a distant slider may be blocked, so it stays).
bool contact(int kind, int sq, int k) {
  int df = file_of(k) - file_of(sq), dr = rank_of(k) - rank_of(sq);
  switch (kind) {
    case 1: return dr == 1 && (df == 1 || df == -1);
    case 2: return df * df + dr * dr == 5;
    case 3: return distance(sq, k) == 1 && df != 0 && dr != 0;
    case 4: return distance(sq, k) == 1 && (df == 0 || dr == 0);
    case 5: return distance(sq, k) == 1;
    default: return false;
  }
}

// The offsets of one kind combination over a pair table: entry p is the sum
// of the counts of the pairs before p.
template <int Pairs, class Count>
uint32_t fill_offsets(const tb_static::PairTable& pairs, uint32_t (&offsets)[Pairs], Count count) {
  uint32_t sum = 0;
  for (int K = 0; K < 64; ++K)
    for (int k = 0; k < 64; ++k) {
      int p = pairs[K][k];
      if (p == tb_static::no_pair) continue;
      offsets[p] = sum;
      sum += static_cast<uint32_t>(count(K, k));
    }
  return sum;
}

// The positions of one king pair for a group of like men: n, C(n, 2), C(n, 3).
uint64_t group_count(uint64_t n, int men) { return men == 1 ? n : men == 2 ? tb_choose2(n) : tb_choose3(n); }

// The per-pair count of a kind combination a >= b >= c (c or b and c may be
// absent, given as -1): the product over the distinct kinds.
uint64_t combination_count(int a, int b, int c, int K, int k) {
  int kinds[3] = {a, b, c};
  uint64_t product = 1;
  for (int i = 0; i < 3; ++i) {
    if (kinds[i] < 0 || (i > 0 && kinds[i] == kinds[i - 1])) continue;
    int men = 0;
    for (int j = 0; j < 3; ++j) men += kinds[j] == kinds[i];
    product *= group_count(tb_n(kinds[i], K, k), men);
  }
  return product;
}

}  // namespace

void tb_build_legal_squares(int kind, uint8_t table[64][64], uint8_t counts[64]) {
  for (int k = 0; k < 64; ++k)
    for (int sq = 0; sq < 64; ++sq) table[k][sq] = tb_unnumbered;
  int first = kind <= 1 ? 8 : 0, last = kind <= 1 ? 55 : 63;
  for (int k = 0; k < 64; ++k) {
    int counter = 0;
    for (int sq = first; sq <= last; ++sq) {
      if (sq == k || contact(kind, sq, k)) continue;
      table[k][sq] = static_cast<uint8_t>(counter++);
    }
    counts[k] = static_cast<uint8_t>(counter);
  }
}

void tb_build_index_tables() {
  if (tb_index_tables_built) return;
  for (int kind = 0; kind < tb_kinds; ++kind) tb_build_legal_squares(kind, tb_legal_squares[kind], tb_legal_count[kind]);

  for (int a = 0; a < tb_kinds; ++a) {
    auto one = [a](int K, int k) { return tb_n(a, K, k); };
    tb_pair_total[a] = fill_offsets(tb_king_pair_index, tb_pair_offsets[a], one);
    if (a >= 2) tb_pair_total_pawnless[a] = fill_offsets(tb_king_pair_index_pawnless, tb_pair_offsets_pawnless[a], one);
  }
  for (int a = 0; a < tb_kinds; ++a)
    for (int b = a == 0 ? 0 : 1; b <= a; ++b) {
      auto two = [a, b](int K, int k) { return combination_count(a, b, -1, K, k); };
      tb_combination_total2[a][b] = fill_offsets(tb_king_pair_index, tb_combination_offsets2[a][b], two);
      if (b >= 2)
        tb_combination_total2_pawnless[a][b] =
            fill_offsets(tb_king_pair_index_pawnless, tb_combination_offsets2_pawnless[a][b], two);
      for (int c = b == 0 ? 0 : 1; c <= b; ++c) {
        auto three = [a, b, c](int K, int k) { return combination_count(a, b, c, K, k); };
        tb_combination_total3[a][b][c] = fill_offsets(tb_king_pair_index, tb_combination_offsets3[a][b][c], three);
        if (c >= 2)
          tb_combination_total3_pawnless[a][b][c] =
              fill_offsets(tb_king_pair_index_pawnless, tb_combination_offsets3_pawnless[a][b][c], three);
      }
    }
  tb_index_tables_built = true;
}
