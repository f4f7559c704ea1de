// Positions for tests written as a list of men, and their mirror image with
// the colours exchanged.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A man as its FEN letter and square name, e.g. {'K', "d6"}.
using Men = std::vector<std::pair<char, std::string>>;

// The FEN of the men with the side to move ('w' or 'b'), no castling rights.
std::string fen_of(const Men& men, char side_to_move);

// The men mirrored between rank 1 and rank 8, White and Black exchanged.
Men mirrored(const Men& men);

// The other side to move.
inline char other_side(char side_to_move) { return side_to_move == 'w' ? 'b' : 'w'; }
