/*
 * Gives the shared game state its start values: no modes, no moves.
 */
#include "frontend/game_state.h"

int xboard_mode = 0;
int analyze_mode = 0;
bool easy_mode = false;
int game_over = 0;
int search_files_started = 0;

Move last_move = NullMove;
Move predicted_move = NullMove;
