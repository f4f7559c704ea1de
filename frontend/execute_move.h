// Moves from the interface made on the game board.
#pragma once

#include <string>

#include "board/types.h"

class Board;

// The SAN text of the last move made on the game board; empty after "new".
extern std::string move_image;

// Makes a move of the side to move (already checked legal) on the game board
// and records it in the game log and the game's move list.
void execute_move(Board& board, Move move);
