// Pawn structure: one side's PawnData from the board, then the outside
// passed pawn flags, which need both sides' passed pawns.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"
#include "eval/pawn_data.h"

// Clears and fills the record for side C; returns its score.
template <Color C>
int compute_pawn_data(const Board& board, PawnData& data);

int compute_pawn_data(const Board& board, Color side, PawnData& data);

// Sets the outsidePasser flags of an entry whose two halves are filled.
void mark_outside_pawns(const Board& board, PawnHashEntry& entry);
