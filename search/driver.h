// The one call through which the front end gets the engine's move: the book
// first, then a search with the time budget of the clock settings.
#pragma once

#include <string>

#include "board/types.h"
#include "search/statistics.h"

class Board;
class SearchController;

// The result of a finished ponder search not yet sent; every search through
// the driver clears it first.
extern Move ponder_move;

// A copy of the result of the last search made through the driver.
extern Statistics last_stats;
// The score of the last record reported; 10000 while none was.  The driver
// resets it, the front end's reports set it.
extern int last_score;
// Set while a test suite runs (cleared by "new"): the driver takes no book
// move and reports through the sink's testResult.
extern int test_mode;

// The move to play for the side to move of board (not changed), NullMove when
// the search found none; stats receives the result, last_stats a copy.  The
// result goes to the controller's sink unless force mode was set meanwhile.
Move search(SearchController* controller, const Board& board, Statistics* stats);

// The line that names the book's candidates with their weights, best first,
// and the move chosen.
std::string book_line_text(const Board& board, const Move* moves, const int* weights, int count, Move chosen);
