// Thinking on the opponent's time and analysis mode.
#pragma once

#include "board/types.h"

class Board;

extern int pondering;     // a ponder search runs
extern bool ponder_hit;   // the opponent played the move pondered on

// Searches the predicted reply on a copy of the board after the engine's
// move reply, until the opponent moves or the search ends.
void ponder(Board& board, Move reply, Move predicted, int uci);

// Analyses the board until "exit" or a command that ends analysis.
void analysis_loop(Board& board);
