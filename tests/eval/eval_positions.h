// Positions for the evaluation tests: set-up from a FEN with an optional
// move list, the committed fixture, and the colour flip.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "eval/eval_hash.h"

// A FEN, optionally followed by " moves e2e4 e7e5 ..." in coordinate notation
// (the way to reach a castled king).  Fails the calling test when it does
// not set up.
Board position(const std::string& line);

// The lines of tests/eval/data/eval_positions.txt.
const std::vector<std::string>& fixture_lines();

// Ranks mirrored (square ^ 56), colours, side to move and castling states
// exchanged, the en-passant square mirrored.
Board flipped(const Board& board);

inline Bitboard flip_bits(Bitboard b) { return Bitboard(__builtin_bswap64(b.data)); }

// Both halves of the pawn record of the board, outside passers marked.
PawnHashEntry pawn_entry(const Board& board);

constexpr Square sq(const char* name) { return (name[0] - 'a') + 8 * ('8' - name[1]); }
