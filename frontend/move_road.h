// A move of the opponent, and the engine's reply to it.
#pragma once

#include <string>

class Board;

// text is the line, or what follows "usermove " (then fromUsermove is set).
void move_command(const std::string& text, Board& board, bool fromUsermove);
