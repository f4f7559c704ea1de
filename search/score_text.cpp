/*
 * Writes mate scores as signed move counts and everything strictly inside MateRange as centipawns.
 */
#include "search/score_text.h"

#include "board/score.h"

std::string uci_score_text(int score) {
  if (score >= MateRange) return "mate " + std::to_string(mate_moves(score));
  if (score <= -MateRange) return "mate -" + std::to_string(mated_moves(score));
  return "cp " + std::to_string(display_centipawns(score));
}
