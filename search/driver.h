// The one call through which the front end obtains the engine's move.
#pragma once

#include "board/types.h"

class Board;
class SearchController;
struct Statistics;

// The move to play for the side to move of board (not changed), or NullMove;
// stats receives the result.
Move search(SearchController* controller, Board& board, Statistics& stats);
