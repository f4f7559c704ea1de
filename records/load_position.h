// Setting the game board from a FEN, as a new game begins from it.
#pragma once

#include <istream>

class Board;

// Reads one FEN position from the stream into board and forgets the game's
// history (half-move clock 0, the position the only repetition entry).  On a
// text that does not read as a valid position the board is left unchanged
// and the result is false.
bool load_position(std::istream& in, Board& board);
