// The engine's moves written for the interface.
#pragma once

#include "board/types.h"

class Board;

// The move as the interface wants it, in either protocol: the squares and a
// lower-case promotion letter; castling as the king's move (e1g1, e8c8).
void move_to_protocol_text(const Board& board, Move move, char* text, int uci);
