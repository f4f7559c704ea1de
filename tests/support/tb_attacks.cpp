/*
 * Derives the attack masks by comparing the files and ranks of each ordered pair of squares, and
 * hands out one shared table, built on the first call.
 */
#include "tests/support/tb_attacks.h"

TbAttacks::TbAttacks() {
  auto file_of = [](int sq) { return sq & 7; };
  auto rank_of = [](int sq) { return sq >> 3; };
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) {
      const int df = file_of(b) - file_of(a), dr = rank_of(b) - rank_of(a);
      const int adf = df < 0 ? -df : df, adr = dr < 0 ? -dr : dr;
      if (adf * adr == 2) knight[a] |= tb_bit(b);
      if (adf <= 1 && adr <= 1 && a != b) king[a] |= tb_bit(b);
      if (adf == 1 && dr == 0) beside[a] |= tb_bit(b);
      // A pawn on b attacks a when a lies one rank ahead of it, a file aside.
      if (adf == 1 && dr == -1) pawn_from[1][a] |= tb_bit(b);
      if (adf == 1 && dr == 1) pawn_from[0][a] |= tb_bit(b);
      straight[a][b] = a != b && (df == 0 || dr == 0);
      diagonal[a][b] = a != b && adf == adr;
      if (!straight[a][b] && !diagonal[a][b]) continue;
      const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
      // Steps from a towards b, leaving out both ends: a = 0, b = 18 adds only 9, and neighbours
      // add nothing. The walk meets b only because unaligned pairs were skipped above.
      for (int f = file_of(a) + sf, r = rank_of(a) + sr; f + 8 * r != b; f += sf, r += sr)
        between[a][b] |= tb_bit(f + 8 * r);
    }
}

const TbAttacks& tb_attacks() {
  static const TbAttacks table;
  return table;
}
