// Piece terms of the ending, in place of the middlegame piece terms.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"

// Side C's knights, bishops and rooks in the ending; good for C when positive.
template <Color C>
int endgame_piece_score(const Board& board, const PawnHashEntry& pawns);
