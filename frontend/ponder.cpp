#include "frontend/ponder.h"

int pondering = 0;
bool ponder_hit = false;

// The engine does not think on the opponent's time yet: it waits for the
// opponent's move in the main loop, and nothing is pondered.
void ponder(Board&, Move, Move, int) {}

// Analysis mode has no search of its own yet: the mode is entered and left
// by its commands, and the position is not analysed.
void analysis_loop(Board&) {}
