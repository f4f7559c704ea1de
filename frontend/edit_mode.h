// The "edit" command: a position set up square by square.
#pragma once

#include <iosfwd>

class Board;

// Edit mode: sets up board from the lines of the stream, up to ".".  A
// position that cannot arise in a game (the FEN reader's rules) is refused:
// false, and board stays as it was.
bool edit_board(std::istream& in, Board& board);
// The same with the lines queued during a search first, then standard input.
bool edit_board(Board& board);
