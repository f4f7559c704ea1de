#include "frontend/protocol_move.h"

#include "board/notation.h"

// Every interface reads castling as the king's move in coordinates (e1g1),
// the form UCI requires and the one the xboard protocol defines for
// engines, so both protocols get the same text.
void move_to_protocol_text(const Board&, Move move, char* text, int) { move_to_coord_text(move, text, 6); }
