// King and pawn terms of the transition and the ending: the cached king/pawn
// entry and each side's passed pawns against the two kings.
#pragma once

#include "board/board.h"
#include "eval/eval_hash.h"

// Fills every field of the entry but its key.
void compute_king_pawn_entry(const Board& board, const PawnData& white, const PawnData& black, KingPawnEntry& entry);

// Side C's passed pawns and king against the enemy king, and the mating
// patterns; good for C when positive.
template <Color C>
int passed_pawn_king_score(const Board& board, const PawnData& data, const KingPawnEntry& entry);
