/*
 * Rates how well side C's pawns screen its king and how hard enemy pawns press it, writing
 * separate terms into the cache entry. Pawns are counted through per-square tables, while open
 * files reuse the two pawnlessFiles masks of the pawn hash entry instead of a new scan. The
 * overload taking a Color picks the template instance at run time.
 */
#include "eval/king_cover.h"

#include "eval/eval_tables.h"
#include "eval/side.h"

namespace {

constexpr unsigned QueensideWing = 0x07;  // files a, b, c
constexpr unsigned KingsideWing = 0xe0;   // files f, g, h

int open_count(unsigned openFiles, unsigned wing) { return std::popcount(openFiles & wing); }

}  // namespace

template <Color C>
void calc_king_cover(const Board& board, Square k, const PawnHashEntry& pawns, KingCoverEntry& entry) {
  using S = Side<C>;
  const Bitboard own = S::own_pawns(board), enemy = S::enemy_pawns(board);

  const int rank = S::relative_rank(k);
  entry.rankPenalty = rank == 1 ? 0 : rank == 2 ? -10 : -20;

  // Three pawns in the near shield and none in the other two sets give 54 - 60 = -6. A fuller
  // shelter is capped at 0, so it never earns a bonus.
  const int shelter = 5 * (rank_neighbours[k] & own).bitCount() + 18 * (king_shield_near[C][k] & own).bitCount() +
                      9 * (king_shield_far[C][k] & own).bitCount() - 60;
  const int base = int_min(shelter, 0);

  // Fully open files: no pawn of either colour.
  const unsigned open = pawns.white().pawnlessFiles & pawns.black().pawnlessFiles;
  const int f = file_table[k];
  if (f >= 6) {
    entry.cover = base - 14 * open_count(open, KingsideWing);
  } else if (f <= 3) {
    entry.cover = base - 14 * open_count(open, QueensideWing);
  } else {
    // On the d- or e-file both wings count. With base -30 and only the g-file open this is (-44 -
    // 30) / 3 = -24. Neither wing mask holds the two centre files, so they are charged separately.
    const int kingside = base - 14 * open_count(open, KingsideWing);
    const int queenside = base - 14 * open_count(open, QueensideWing);
    entry.cover = (kingside + queenside) / 3;
    if (open & file_bit(4)) entry.cover -= 14;
    if (open & file_bit(5)) entry.cover -= 14;
  }

  int storm = 0;
  for (Bitboard set = king_zone[C][k] & enemy; !set.isZero();) {
    const Square p = set.popFirst();
    int g = pawn_storm_scores[int_abs(row_of(k) - row_of(p))];
    const Square advance = Side<S::them>::front_square(p);
    // Tested before the block, so a pawn that C can capture is never halved: 15 would become 22.
    if (pawn_attackers[p][C].intersects(own))
      g += g / 2;
    else if (advance != InvalidSquare && board.contents[advance] == S::own(Pawn))
      g /= 2;
    storm -= g;
  }
  entry.storm = storm;
}

template void calc_king_cover<White>(const Board&, Square, const PawnHashEntry&, KingCoverEntry&);
template void calc_king_cover<Black>(const Board&, Square, const PawnHashEntry&, KingCoverEntry&);

void calc_king_cover(const Board& board, Square king, Color side, const PawnHashEntry& pawns,
                     KingCoverEntry& entry) {
  if (side == White)
    calc_king_cover<White>(board, king, pawns, entry);
  else
    calc_king_cover<Black>(board, king, pawns, entry);
}
