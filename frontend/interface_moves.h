// Moves from the interface made on the game, the engine's moves written for
// the interface, and the console help.
#pragma once

#include <string>

#include "board/types.h"

class Board;

// The SAN text of the last move made on the game board; empty after "new".
extern std::string move_image;

// Makes a move of the side to move (already checked legal) on the game board
// and records it in the game log and the game's move list.
void execute_move(Board& board, Move move);

// The move as the interface wants it, in either protocol: the squares and a
// lower-case promotion letter; castling as the king's move (e1g1, e8c8).
void move_to_protocol_text(const Board& board, Move move, char* text, int uci);

void print_help();
