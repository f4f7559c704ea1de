// The state of the game that the commands set and the output, the move road
// and the game records read; the clock settings and modes the search reads
// are in engine_state.h.  Plain globals: during a search only the input
// monitor changes them, and the command handlers read them again after the
// search has returned.
#pragma once

#include <string>

#include "board/types.h"
#include "config/engine_state.h"

// The base time of a control in seconds; time_control_minutes holds the same
// in whole minutes.
extern int time_control_seconds;

extern int xboard_mode;           // number of "protover" commands received
extern int analyze_mode;
extern bool easy_mode;
extern bool computer_plays_white;
extern int game_over;
extern int computer_rating;
extern int opponent_rating;
extern std::string opponent_name; // empty when no name was given
extern std::string ics_host;
extern std::string setboard_fen;  // the FEN of the last accepted "setboard"
extern int search_files_started;

extern Move last_move;
extern Move predicted_move;

// The PGN games file; empty when games are not stored.
extern std::string game_file_name;
