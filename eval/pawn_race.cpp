#include "eval/pawn_race.h"

#include "eval/bitbases.h"
#include "eval/side.h"

bool path_clear(const Board& board, Square from, Square to) {
  const int step = directions[from][to];
  if (step == 0) return false;
  for (Square x = from + step; x != to; x += step)
    if (board.contents[x] != Empty) return false;
  return true;
}

// Races are told from White's side: q and eW are White's best passed pawn and
// its rank, r and eB Black's; F and E the two promotion squares.
int pawn_race_score(const Board& board, const PawnHashEntry& pawns) {
  const PawnData &wd = pawns.white(), &bd = pawns.black();
  const Square q = wd.bestPasserSquare, r = bd.bestPasserSquare;
  int eW = wd.bestPasserRank, eB = bd.bestPasserRank;
  const Square wk = board.kingSquares[White], bk = board.kingSquares[Black];
  const Square E = make_square(7, file_of(r)), F = make_square(0, file_of(q));
  const bool whiteToMove = board.side == White;

  if (pawn_attackers[r][White].isSet(q)) return 0;
  if (whiteToMove ? pawn_attackers[r][White].isSet(wk) : pawn_attackers[q][Black].isSet(bk)) return 0;
  if (passed_masks[White][q].intersects(board.pawns[Black]) || passed_masks[Black][r].intersects(board.pawns[White]))
    return 0;

  const bool hW = kpk_probe(wk, q, bk, White, board.side);
  const bool hB = kpk_probe(bk, r, wk, Black, board.side);
  const bool uW = hW && unstoppable_pawn_masks[whiteToMove ? 1 : 0][bk].isSet(q);
  const bool uB = hB && unstoppable_pawn_masks[whiteToMove ? 0 : 1][flip_table[wk]].isSet(flip_table[r]);

  if (uW && file_front_masks[Black][r].isSet(wk)) return 128;
  if (uB && file_front_masks[White][q].isSet(bk)) return -128;

  // A king in front of the enemy pawn on its file costs that pawn a tempo.
  if (file_of(bk) == file_of(r) && Side<Black>::relative_rank(bk) > eB && Side<Black>::relative_rank(bk) < 7) --eB;
  if (file_of(wk) == file_of(q) && Side<White>::relative_rank(wk) > eW && Side<White>::relative_rank(wk) < 7) --eW;

  if (uB) {
    if (eB + (whiteToMove ? 0 : 1) - eW >= 3) return -128;
    return king_attacks[F].isSet(wk) ? 0 : -128;
  }
  if (uW) {
    if (eW + (whiteToMove ? 1 : 0) - eB >= 3) return 128;
    return king_attacks[E].isSet(bk) ? 0 : 128;
  }
  if (eW != eB) return 0;

  // Equal ranks: the side to move queens first; a queen giving check from its
  // promotion square, or one that covers the other promotion square, decides.
  if (!whiteToMove) {
    if (path_clear(board, E, wk) && distance_table[wk][E] > 1) return hB ? -128 : 0;
    if (path_clear(board, F, E) && distance_table[wk][F] > 1) return hB ? -128 : 0;
    if (path_clear(board, F, bk) && distance_table[bk][F] > 1) return hW ? 128 : 0;
    return 0;
  }
  if (path_clear(board, F, bk) && distance_table[bk][F] > 1) return hW ? 128 : 0;
  if (path_clear(board, E, F) && distance_table[bk][E] > 1) return hW ? 128 : 0;
  if (path_clear(board, E, wk) && distance_table[wk][E] > 1) return hB ? -128 : 0;
  return 0;
}
