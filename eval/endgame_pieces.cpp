/*
 * Sums the ending's terms for one side's knights, bishops and rooks, taking each piece off a
 * bitboard and scoring it by type, then adds a term for the colours its bishops stand on. It reads
 * the pawn hash entry, which must be filled first. The evaluation subtracts Black's result from
 * White's.
 */
#include "eval/endgame_pieces.h"

#include "eval/eval_tables.h"
#include "eval/piece_common.h"
#include "eval/side.h"

template <Color C>
int endgame_piece_score(const Board& board, const PawnHashEntry& pawns) {
  using S = Side<C>;
  const PawnData& mine = pawns.of(C);
  const PawnData& theirs = pawns.of(S::them);
  const Bitboard attacked = mine.enemyPawnAttacks;
  const int ownLevel = capped_level(board, C), enemyLevel = capped_level(board, S::them);

  int total = 0, squareColors[2] = {0, 0};
  const Bitboard pieces = board.knights[C] | board.bishops[C] | board.rooks[C];
  for (Bitboard set = pieces; !set.isZero();) {
    const Square s = set.popFirst();
    switch (type_of(board.contents[s])) {
      case Knight: total += knight_square_and_mobility<C>(board, mine, s, ownLevel); break;
      case Bishop: {
        ++squareColors[square_color[s]];
        int n = 0;
        for (int dir = 0; dir < 4; ++dir) {
          for (int i = 0; i < 8 && bishop_rays[s][dir][i] != EndOfList; ++i) {
            const Square x = bishop_rays[s][dir][i];
            const Piece p = board.contents[x];
            // An own piece or a pawn of either side ends the ray uncounted; another enemy piece
            // counts as a reachable square, then ends it.
            if (p != Empty && (S::is_own(p) || type_of(p) == Pawn)) break;
            if (!attacked.isSet(x)) ++n;
            if (p != Empty) break;
          }
        }
        // A bishop can reach up to 13 squares, but the table stops at index 10.
        total += bishop_mobility_scores[int_min(n, 10)];
        break;
      }
      case Rook: {
        const int free = free_rook_squares(board, mine, s);
        if (free < 2) total += rook_trapped_scores[free];
        if (rook_on_open_file(s, mine, theirs, enemyLevel)) total += 12;
        if (S::relative_rank(s) == 7 &&
            (S::relative_rank(board.kingSquares[S::them]) == 8 || theirs.homePawns != 0))
          total += 12;
        break;
      }
      default: break;
    }
  }

  total += bishop_colour_score(mine, squareColors[1], squareColors[0]);
  return total;
}

// The template's body is visible only here, so other files link against these two instantiations.
template int endgame_piece_score<White>(const Board&, const PawnHashEntry&);
template int endgame_piece_score<Black>(const Board&, const PawnHashEntry&);
