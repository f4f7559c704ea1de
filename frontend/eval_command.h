// The "eval" command: what the engine knows statically of a position read
// from a file.
#pragma once

#include <string>

class Board;

// Reads a FEN from the named file into the game board and prints its
// tablebase, bitbase and static scores.
void eval_command(const std::string& text, Board& board);
