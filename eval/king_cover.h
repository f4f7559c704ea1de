// The pawn shelter of one king, the enemy pawn storm against it and its
// distance from the first rank, cached per pawn structure and king square.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"

// Fills cover, storm and rankPenalty for side C's king on square king.  The
// pawn hash entry must be filled for the board's pawns.
template <Color C>
void calc_king_cover(const Board& board, Square king, const PawnHashEntry& pawns, KingCoverEntry& entry);

void calc_king_cover(const Board& board, Square king, Color side, const PawnHashEntry& pawns,
                     KingCoverEntry& entry);
