// Scores as the UCI protocol writes them.
#pragma once

#include <string>

// "mate n" or "mate -n" in moves for mate scores, "cp n" in centipawns else.
std::string uci_score_text(int score);
