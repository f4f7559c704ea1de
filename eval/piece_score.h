// Piece terms and king safety for the middlegame and transition phases.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"

// Side C's knights, bishops, rooks and queens, and their attack on the enemy
// king, whose cover entry is given; good for C when positive.
template <Color C>
int piece_score(const Board& board, const PawnHashEntry& pawns, const KingCoverEntry& enemyCover, int phase);
