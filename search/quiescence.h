// Ordering the captures of a quiescence node.
#pragma once

#include "board/types.h"

class Board;

// Keeps the captures and promotions that can still raise alpha above the
// stand-pat score and do not lose material, best first; a king capture
// replaces the whole list.  Returns how many remain at the front of moves.
int quiesce_filter_captures(const Board& board, Move* moves, int count, int alpha, int standPat);
