// The state of the game that the commands set and the output and the move
// road read; the clock settings and modes are in config/engine_state.h and
// the facts the game records read in config/game_facts.h.  Plain globals:
// during a search only the input monitor changes them, and the command
// handlers read them again after the search has returned.
#pragma once

#include "board/types.h"
#include "config/engine_state.h"
#include "config/game_facts.h"

extern int xboard_mode;           // number of "protover" commands received
extern int analyze_mode;
extern bool easy_mode;
extern int game_over;
extern int search_files_started;

extern Move last_move;
extern Move predicted_move;
