/*
 * Scores one side's pawns in a single pass over its bitboard and records facts for other terms,
 * such as weak files and passed pawns. A pawn is first classified, then takes either the branch
 * for ordinary pawns or the one for passers. The piece-square sum goes to midgameScore and stays
 * out of the returned score. Outside passers need both sides, so mark_outside_pawns has to run
 * after both records are computed; computing a record again clears its flag.
 */
#include "eval/pawn_structure.h"


#include "eval/eval_tables.h"
#include "eval/side.h"

namespace {

Bitboard adjacent_files(int fileIndex) {
  Bitboard b;
  if (fileIndex > 0) b |= file_masks[fileIndex - 1];
  if (fileIndex < 7) b |= file_masks[fileIndex + 1];
  return b;
}

// An a-pawn (h-pawn) gains when the b- and a-file (g- and h-file) pawns can
// make a passed pawn against a lone enemy pawn, with the c-file (f-file) empty.
// The b-pawn (g-pawn) taken is the one with the lowest square number.
template <Color C>
int wing_majority(const Board& board, Square s, int fileIndex) {
  using S = Side<C>;
  if (fileIndex != 0 && fileIndex != 7) return 0;
  const int inner = fileIndex == 0 ? 1 : 6, third = fileIndex == 0 ? 2 : 5;
  Bitboard own = S::own_pawns(board), enemy = S::enemy_pawns(board);
  if ((own | enemy).intersects(file_masks[third])) return 0;
  Bitboard innerPawns = own & file_masks[inner];
  if (innerPawns.isZero()) return 0;
  // With white pawns on a2 and b2, a lone black pawn on a7 gives c1 = 0 and c2 = 1, so 15. Black
  // pawns on both a7 and b7 give 1 and 1, so nothing.
  int c1 = (file_front_masks[C][innerPawns.firstSquare()] & enemy).bitCount();
  int c2 = (file_front_masks[C][s] & enemy).bitCount();
  return (c1 == 0 && c2 == 1) || (c1 == 1 && c2 == 0) ? 15 : 0;
}

}  // namespace

template <Color C>
int compute_pawn_data(const Board& board, PawnData& d) {
  using S = Side<C>;
  d = PawnData{};
  // With the zeroed passerMaxFile, 9 lets a side without passers lose the distance test in
  // outside_passer, whatever file the other side's passer is on.
  d.passerMinFile = 9;
  d.pawnlessFiles = 0xff;
  const Bitboard own = S::own_pawns(board), enemy = S::enemy_pawns(board);
  d.enemyPawnAttacks = Side<S::them>::pawn_attacks(enemy);
  const Piece ownPawn = S::own(Pawn), enemyPawn = S::enemy(Pawn);

  int score = 0, isolatedCount = 0, immobile = 0;
  for (Bitboard set = own; !set.isZero();) {
    const Square s = set.popFirst();
    const int r = S::relative_rank(s), fi = file_of(s), f = fi + 1;
    const Square front = S::front_square(s);
    const bool defended = pawn_attackers[s][C].intersects(own);

    if (r == 2) ++d.homePawns;
    if (square_color[s]) ++d.lightPawns; else ++d.darkPawns;
    d.pawnlessFiles &= uint8_t(~file_bit(f));
    // Black reads the table turned by 180 degrees, which mirrors the files as well as the ranks.
    d.midgameScore += pawn_square_scores[S::white ? s : 63 - s];

    const bool unsupported = !adjacent_rear_masks[C][s].intersects(own);
    bool passed = !passed_masks[C][s].intersects(enemy);
    const bool isolated = !adjacent_files(fi).intersects(own);
    const int ahead = (file_front_masks[C][s] & own).bitCount();
    // The rear pawn pays for those ahead of it: three on a file cost 20 + 10 + 0 = 30. Only the
    // front one can be passed or count as isolated.
    if (ahead > 0) {
      score -= ahead >= 2 ? 20 : 10;
      passed = false;
    }
    if (isolated && !passed && ahead == 0) ++isolatedCount;

    bool backward = false;
    if (r < 6) {
      if (board.contents[front] == enemyPawn) {
        ++immobile;
        if (defended && !pawn_attackers[s][S::them].intersects(enemy)) d.solidPawns.set(s);
      } else if (defended) {
        if (!pawn_attackers[s][S::them].intersects(enemy)) d.solidPawns.set(s);
      } else {
        // Here e counts enemy pawns hitting the square in front and o own pawns guarding it. Two
        // against none costs 8 and makes the pawn immobile; one against one costs nothing.
        int e = (pawn_attackers[front][S::them] & enemy).bitCount();
        int o = (pawn_attackers[front][C] & own).bitCount();
        if (e - o >= 1) { backward = true; score -= 4; }
        if (e - o >= 2) { score -= 4; ++immobile; }
      }
    }

    if (!passed) {
      if (backward || unsupported || isolated) {
        d.weakFiles |= int(file_bit(f));
        if (!enemy.intersects(file_masks[fi])) ++d.weakCount;
      } else if (r >= 5 && !defended) {
        score -= 4;
      }
      score += wing_majority<C>(board, s, fi);
      if (r >= 4) {
        // Only the right-hand neighbour is tested, so a pair earns the 5 once. The file check
        // keeps s + 1 from wrapping to the next rank.
        const bool duo = fi < 7 && board.contents[s + 1] == ownPawn;
        if (duo) score += 5;
        // A defended pawn on relative rank 6, blocked by an enemy pawn, gets 3 + 1 + 1 = 5.
        int advance = r - 3;
        if (duo || defended) advance += (r - 3) / 2;
        if (r >= 5 && front != InvalidSquare && board.contents[front] == enemyPawn) advance += (r - 3) / 2;
        score += advance;
      }
      continue;
    }

    // A passed pawn.  Setter-built boards may hold more than eight; the list
    // keeps the first eight.
    for (int j = 0; j < d.passedCount; ++j) {
      const Square q = d.passedSquares[j];
      if (int_abs(file_of(q) - fi) != 1) continue;
      const int qr = S::relative_rank(q);
      // The list holds only passers met earlier, so a pair is scored once, by its more advanced
      // rank when the two are at most one rank apart.
      score += int_abs(r - qr) <= 1 ? connected_passer_scores[int_max(r, qr)] : 8;
    }
    if (d.passedCount < 8) d.passedSquares[d.passedCount++] = s;
    if (r > d.bestPasserRank) {
      d.bestPasserRank = uint8_t(r);
      d.bestPasserSquare = uint8_t(s);
    }
    if (f < d.passerMinFile) d.passerMinFile = uint8_t(f);
    if (f > d.passerMaxFile) d.passerMaxFile = uint8_t(f);
    score += passed_pawn_scores[r];
    if (defended) d.protectedPasser = 1;
    // Edge passers lose more as they advance, truncated toward zero: rank 2 costs 3, rank 5 costs
    // 7.
    if (fi == 0 || fi == 7) score += (-10 * r - 10) / 8;
    if (r >= 4 && fi < 7 && board.contents[s + 1] == ownPawn) score += 5;
  }

  if (immobile >= 6) d.closed = 1;
  score += isolated_count_scores[int_min(isolatedCount, 8)];
  d.score = score;
  return score;
}

template int compute_pawn_data<White>(const Board&, PawnData&);
template int compute_pawn_data<Black>(const Board&, PawnData&);

int compute_pawn_data(const Board& board, Color side, PawnData& data) {
  return side == White ? compute_pawn_data<White>(board, data) : compute_pawn_data<Black>(board, data);
}

namespace {

// Side C's passed pawns reach further out than the enemy's and no enemy pawn
// stands beyond them, with pawns left on the other wing.
template <Color C>
bool outside_passer(const Board& board, const PawnData& mine, const PawnData& theirs) {
  using S = Side<C>;
  if (mine.passedCount == 0 || S::enemy_pawns(board).isZero()) return false;
  // The gap must be at least two files: a passer on file 1 qualifies against one on file 3, but
  // not against one on file 2.
  if (!(mine.passerMinFile < theirs.passerMinFile - 1 || mine.passerMaxFile > theirs.passerMaxFile + 1))
    return false;
  // A protected passer gets no flag unless the enemy has a protected one too.
  const bool allowed = !(mine.protectedPasser && !theirs.protectedPasser);
  const Bitboard all = board.pawns[White] | board.pawns[Black], enemy = S::enemy_pawns(board);
  // The mask tables are indexed from 0, while the passer files count from 1.
  const int lo = mine.passerMinFile - 1, hi = mine.passerMaxFile - 1;
  if (mine.passerMinFile <= 4 && all.intersects(files_right_of[lo]) && !enemy.intersects(files_left_of[lo]))
    return allowed;
  if (mine.passerMaxFile >= 5 && all.intersects(files_left_of[hi]) && !enemy.intersects(files_right_of[hi]))
    return allowed;
  return false;
}

}  // namespace

void mark_outside_pawns(const Board& board, PawnHashEntry& entry) {
  PawnData &w = entry.white(), &b = entry.black();
  w.outsidePasser = b.outsidePasser = 0;
  if (w.passedCount == 0 && b.passedCount == 0) return;
  w.outsidePasser = outside_passer<White>(board, w, b);
  b.outsidePasser = outside_passer<Black>(board, b, w);
}
