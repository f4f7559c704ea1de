// Thinking on the opponent's time, and analysis mode.
#pragma once

#include "board/types.h"

class Board;
class SearchController;
struct Statistics;

extern int pondering;     // above 0 while a ponder search runs
extern bool ponder_hit;   // the opponent played the move pondered on

// board is the game board; move the engine's move just sent and predicted the
// reply it expects (both NullMove under UCI, where the interface has made the
// reply on the game board already).  Searches until the opponent moves or the
// search ends by itself; the result is left in ponder_move and ponder_stats.
void ponder(Board& board, Move move, Move predicted, int uci);

// Analyses board while analysis mode lasts, a new search for each position,
// until a line that ends the game or a move is pending, a mate is found or a
// search gives no move.
void analysis_loop(Board& board);

// One analysis search of board into stats, without a limit.
Move analysis_search(SearchController* controller, const Board& board, Statistics* stats);
