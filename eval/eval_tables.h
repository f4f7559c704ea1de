// Constant score tables of the evaluation.
#pragma once

// Bonus of a passed pawn by its rank counted from its own side (2 on its
// starting rank, 7 one step from promotion).
extern const int passed_pawn_scores[9];
