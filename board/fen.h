// Setting a Board from the first four fields of a FEN text.
#pragma once

#include <istream>

class Board;

// Sets board from text.  On failure (bad text or an impossible position) the
// board is left as it was.
bool parse_fen(Board& board, const char* text);

// Reads the first four fields of a FEN from the stream (the move counters
// stay in it) and parses them; sets the fail state when they do not parse.
std::istream& read_fen(std::istream& in, Board& board);

// The position can arise in a game: one king a side, no pawn on rank 1 or 8,
// the side not to move not in check, at most 16 men a side, castling rights
// backed by king and rook on their squares, an en-passant square that a
// double step can have made.  The board's derived fields must be current.
bool is_valid_position(const Board& board);
