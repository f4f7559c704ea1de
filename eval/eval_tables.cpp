/*
 * Defines the passed pawn bonuses; the header's extern declaration gives them external linkage.
 */
#include "eval/eval_tables.h"

const int passed_pawn_scores[9] = {0, 0, 9, 15, 24, 33, 48, 75, 0};
