// Material configurations that are draws without search.  The search asks
// these at every node, so each settles most positions by comparing the packed
// material words before it looks at any square.
#pragma once

#include "board/types.h"

class Board;

// Pawnless, at most one minor piece a side, and a draw by material.
bool minor_piece_draw(const Board& board);

// Rook-pawn KPK that the bitbase calls drawn, wrong-bishop KBP, KNN v K.
bool endgame_draw(const Board& board);

// KBP v K with a rook-file pawn whose bishop cannot cover the promotion
// square, and the bare king in that corner.  Us is the pawn's colour.
template <Color Us>
bool wrong_bishop_draw(const Board& board);
