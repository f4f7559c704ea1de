/*
 * Turns mate distance in plies into moves: 9997, three plies, gives mate 2.
 */
#include "search/score_text.h"

std::string uci_score_text(int score) {
  if (score >= 9800) return "mate " + std::to_string((10001 - score) / 2);
  if (score <= -9800) return "mate -" + std::to_string((score + 10001) / 2);
  return "cp " + std::to_string(score * 100 / 64);
}
