// Static exchange evaluation: what a move wins or loses when both sides keep
// capturing on its square with their cheapest man, each free to stop.  Also
// the two attack-set queries that move text and check evasions use.
#pragma once

#include "board/bitboard.h"
#include "board/types.h"

class Board;

// Expected material gain of move for the side making it.
int static_exchange(const Board& board, Move move);

// Every man of side attacking square on the current board.
Bitboard attackers_of(const Board& board, Square square, Color side);

// The attackers of the cheapest kind present: pawns, knights, bishops,
// rooks, queens, then the king.
Bitboard least_valuable_attacker(const Board& board, Bitboard attackers, Color side);

// After the man on removed has captured on target, adds the slider of side
// that now sees target through removed.
void add_xray_attacker(const Board& board, Bitboard& attackers, Square removed, Square target,
                       Color side);

// Every square a pawn of side attacks.
Bitboard pawn_attacks(const Board& board, Color side);
