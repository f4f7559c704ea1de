// Races between two passed pawns when only kings and pawns are left.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"

// +128 when White wins the race of the two sides' best passed pawns, -128
// when Black does, 0 when neither is clear.
int pawn_race_score(const Board& board, const PawnHashEntry& pawns);

// from and to lie on one line and every square strictly between is empty.
bool path_clear(const Board& board, Square from, Square to);
