// What a capture or promotion wins in material, for futility and the delta
// pruning of quiescence: the captured man, and a promoted piece less its pawn.
#pragma once

#include "board/pieces.h"
#include "board/score.h"
#include "board/types.h"

inline int material_gain(Move m) {
  int gain = piece_values[m.capture()];
  if (m.isPromotion()) gain += piece_values[m.promoteTo()] - PawnScore;
  return gain;
}
