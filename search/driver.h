// The one call through which the front end gets the engine's move: the book
// first, then a search with the time budget of the clock settings.
#pragma once

#include <string>

#include "board/types.h"

class Board;
class SearchController;
struct Statistics;

// The result of a finished ponder search not yet sent; every search through
// the driver clears it first.
extern Move ponder_move;

// The move to play for the side to move of board (not changed), NullMove when
// the search found none; stats receives the result, last_stats a copy.  The
// result is reported unless force mode was set meanwhile or a test suite runs.
Move search(SearchController* controller, const Board& board, Statistics* stats);

// The line that names the book's candidates with their weights, best first,
// and the move chosen.
std::string book_line_text(const Board& board, const Move* moves, const int* weights, int count, Move chosen);
