#include "eval/king_pawn.h"

#include "eval/eval_tables.h"
#include "eval/bitbases.h"
#include "eval/material_signatures.h"
#include "eval/side.h"

namespace {

int minor_and_major_count(int info) {
  return (info >> 4 & 0xf) + (info >> 8 & 0xf) + (info >> 12 & 0xf) + (info >> 16 & 0xf);
}

// A king stands on the pawn's file or a neighbouring one, at a relative
// rank (counted from C's side) of at least the pawn's.
template <Color C>
bool beside_or_ahead(Square king, Square pawn) {
  return int_abs(file_of(king) - file_of(pawn)) <= 1 && Side<C>::relative_rank(king) >= Side<C>::relative_rank(pawn);
}

// Placement of C's king, with a bonus for standing on the wing that holds
// the pawns when only one wing does.
template <Color C>
int king_placement(Square king, Bitboard allPawns) {
  int score = king_placement_scores[Side<C>::table_index(king)];
  const bool kingside = file_of(king) >= 4;
  if (!allPawns.intersects(queenside_files))
    score += kingside ? 4 : -4;
  else if (!allPawns.intersects(kingside_files))
    score += kingside ? -4 : 4;
  return score;
}

// C's half of the entry's passed pawn terms: kings beside far passed pawns,
// and the passed pawns that win alone against the enemy king.
template <Color C>
void fill_passers(const Board& board, const PawnData& d, int& kingSupport, uint8_t& wonPassers) {
  using S = Side<C>;
  const Square own = board.kingSquares[C], opp = board.kingSquares[S::them];
  for (int j = 0; j < d.passedCount; ++j) {
    const Square p = d.passedSquares[j];
    const int r = S::relative_rank(p);
    if ((r == 6 || r == 7) && int_abs(file_of(own) - file_of(p)) == 1 && S::relative_rank(own) >= r)
      kingSupport += S::sign * (r == 6 ? 24 : 48);
  }
  wonPassers = 0;
  for (int j = 0; j < d.passedCount; ++j)
    if (kpk_probe(own, d.passedSquares[j], opp, C, board.side)) wonPassers |= uint8_t(1u << j);
}

}  // namespace

void compute_king_pawn_entry(const Board& board, const PawnData& wd, const PawnData& bd, KingPawnEntry& e) {
  const Bitboard all = board.pawns[White] | board.pawns[Black];
  const Square wk = board.kingSquares[White], bk = board.kingSquares[Black];
  e.whitePlacement = int8_t(king_placement<White>(wk, all));
  e.blackPlacement = int8_t(king_placement<Black>(bk, all));

  int whiteSum = 0, blackSum = 0;
  if (!all.isZero() && (!all.intersects(queenside_files) || !all.intersects(kingside_files))) {
    for (Bitboard set = all; !set.isZero();) {
      const Square p = set.popFirst();
      whiteSum += 4 - distance_table[wk][p];
      blackSum += 4 - distance_table[bk][p];
    }
  }
  e.whiteDistanceSum = int8_t(whiteSum);
  e.blackDistanceSum = int8_t(blackSum);

  int support = 0;
  fill_passers<White>(board, wd, support, e.whiteWonPassers);
  fill_passers<Black>(board, bd, support, e.blackWonPassers);
  e.kingSupport = support;
}

template <Color C>
int passed_pawn_king_score(const Board& board, const PawnData& d, const KingPawnEntry& e) {
  using S = Side<C>;
  const Square own = board.kingSquares[C], opp = board.kingSquares[S::them];
  const int m = board.material[C].info, o = board.material[S::them].info;
  const bool bare = board.material[S::them].kingOnly();
  const int kingDistance = distance_table[board.kingSquares[White]][board.kingSquares[Black]];
  const uint8_t won = S::white ? e.whiteWonPassers : e.blackWonPassers;

  // The side that just moved holds the opposition.
  int b = board.side != C ? 6 * opposition_table[own][opp] : 0;

  if (m == SignatureKBN && bare) {
    // Drive the king to a corner of the bishop's colour: a light bishop reads
    // the table a quarter turn away (a8 at a1, h1 at h8).
    Square k = opp;
    if (square_color[board.bishops[C].firstSquare()]) k = make_square(7 - file_of(opp), row_of(opp));
    return b + kbn_corner_scores[k] - kingDistance + 10;
  }
  if (((m == SignatureKR || m == SignatureKQ) && bare) ||
      (m == SignatureKQ && (o == SignatureKN || o == SignatureKB)))
    return b - 2 * mating_centre_scores[opp] - 3 * kingDistance + 35;
  if (m == SignatureKP && bare) {
    const Square p = S::own_pawns(board).firstSquare();
    const int r = S::relative_rank(p);
    if (won != 0) return b + r * 128 / 7;
    const int kr = S::relative_rank(own), fd = int_abs(file_of(p) - file_of(own));
    const int v = kr > r ? b - (fd <= 1 ? 38 : 50) : b - 42 - 2 * r;
    return v - 4 * distance_table[own][p];
  }

  b += S::white ? e.whitePlacement : e.blackPlacement;
  int wonCount = 0;
  for (int j = 0; j < d.passedCount; ++j) {
    if (won >> j & 1) {
      ++wonCount;
      continue;
    }
    const Square p = d.passedSquares[j];
    const int r = S::relative_rank(p);
    if (passed_masks[C][p].isSet(opp)) b -= passer_blockade_scores[r];
    if (beside_or_ahead<C>(own, p)) b += 6;
    if (beside_or_ahead<C>(opp, p)) b -= 6;
  }
  if (wonCount > 0) {
    const int value = kings_and_pawns_only(o) ? 128 : 6 * int_max(0, 4 - minor_and_major_count(o));
    b += value * int_min(wonCount, 2);
  }
  return b + (S::white ? e.whiteDistanceSum : e.blackDistanceSum);
}

template int passed_pawn_king_score<White>(const Board&, const PawnData&, const KingPawnEntry&);
template int passed_pawn_king_score<Black>(const Board&, const PawnData&, const KingPawnEntry&);
