// Draw offers, hints, edit mode, taking moves back and the option command.
#pragma once

#include <iosfwd>
#include <string>

class Board;

// True when the engine accepts the opponent's draw offer in the game
// position board.
bool accept_draw(Board& board);

// The hint that needs no search: the book's moves for the position, else the
// reply the last search expected.  False when neither gives one.
bool show_known_hint(const Board& board);
// The same, and when neither source has a move and no search is running, a
// short search of the position.
void show_hint(Board& board);

// Edit mode: sets up board from the lines of the stream, up to ".".  A
// position that cannot arise in a game (the FEN reader's rules) is refused:
// false, and board stays as it was.
bool edit_board(std::istream& in, Board& board);
// The same with the lines queued during a search first, then standard input.
bool edit_board(Board& board);

// Takes back the last move of the game on board (the game board).
void undo_game_move(Board& board);

// Sets the options named in NAME=VALUE pairs.
void set_option_line(const std::string& text);
