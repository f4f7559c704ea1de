// Draw offers, hints, edit mode, taking moves back and the option command.
#pragma once

#include <string>

class Board;

// True when the engine accepts the opponent's draw offer.
bool accept_draw(Board& board);
void show_hint(Board& board);
void edit_board(Board& board);
void undo_game_move(Board& board);
void set_option_line(const std::string& line);
