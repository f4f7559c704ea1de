// The "hint" command: the move the engine would suggest to the opponent.
#pragma once

class Board;

// The hint that needs no search: the book's moves for the position, else the
// reply the last search expected.  False when neither gives one.
bool show_known_hint(const Board& board);
// The same, and when neither source has a move and no search is running, a
// short search of the position.
void show_hint(Board& board);
