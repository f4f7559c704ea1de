// Piece terms that the middlegame and the ending score alike.
#pragma once

#include "board/board.h"
#include "eval/eval_tables.h"
#include "eval/pawn_data.h"
#include "eval/side.h"

// Empty squares next to the rook on s, along its rank and file up to the
// first man, that no enemy pawn attacks; the count stops at 2 (a free rook).
inline int free_rook_squares(const Board& board, const PawnData& mine, Square s) {
  const Bitboard open = board.rookAttacks(s) & ~board.allOccupied;
  return int_min((open & ~mine.enemyPawnAttacks).bitCount(), 2);
}

// A knight's square bonus, halved when its side has little material left,
// and its mobility over the squares no own man holds and no enemy pawn
// attacks.
template <Color C>
int knight_square_and_mobility(const Board& board, const PawnData& mine, Square s, int ownLevel) {
  using S = Side<C>;
  int score = knight_square_scores[S::table_index(s)];
  if (ownLevel < 6) score /= 2;
  return score + knight_mobility_scores[(knight_attacks[s] & ~S::own_men(board) & ~mine.enemyPawnAttacks).bitCount()];
}

// A rook's file holds none of its side's pawns and is open or holds a weak
// enemy pawn, while the enemy has more than a minor piece.
inline bool rook_on_open_file(Square s, const PawnData& mine, const PawnData& theirs, int enemyLevel) {
  const unsigned bit = file_bit(file_table[s]);
  return enemyLevel >= 4 && (mine.pawnlessFiles & bit) &&
         ((theirs.pawnlessFiles & bit) || (unsigned(theirs.weakFiles) & bit));
}

// The bishop pair, or a lone colour of bishops hemmed in by the side's own
// pawns on that colour.  light and dark count the side's bishops by colour.
inline int bishop_colour_score(const PawnData& mine, int light, int dark) {
  const int lightPawns = mine.lightPawns, darkPawns = mine.darkPawns;
  if (light > 0 && dark > 0) return mine.closed ? 10 : 20;
  if (lightPawns + darkPawns <= 4) return 0;
  if (light > 0 && lightPawns > darkPawns + 2) return 8 - 4 * (lightPawns - darkPawns);
  if (dark > 0 && darkPawns > lightPawns + 2) return 8 - 4 * (darkPawns - lightPawns);
  return 0;
}
