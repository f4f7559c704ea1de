// The gate for moves from outside (the interface, the user, game files): a
// move is accepted only when the generators produce it for this position and
// it leaves the mover's king safe.
#pragma once

#include "board/types.h"

class Board;

// The legal move of the side to move whose low word equals m's, as the
// generators build it (root rules: every promotion piece); NullMove when
// there is none.
Move find_legal_move(const Board& board, Move m);

inline bool is_legal_move(const Board& board, Move m) { return !find_legal_move(board, m).isNull(); }

// The first legal move in generation order (the root list's order before
// the search sorts it); NullMove when the side to move has none.
Move first_legal_move(const Board& board);
