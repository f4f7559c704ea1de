// The state of the game and of the clocks that the commands set and the
// search driver, the time control, the output and the game records read.
// Plain globals: during a search only the input monitor changes them, and
// the command handlers read them again after the search has returned.
#pragma once

#include <string>

#include "board/types.h"

// Kind of the next search: 0 fixed depth, 1 clock-based, 2 fixed time per move.
extern int search_type;
extern int time_control_moves;
// The base time of a control in seconds, and the same in whole minutes.
extern int time_control_seconds;
extern int time_control_minutes;
extern int time_increment;        // seconds per move
extern int moves_to_go;           // -1 when not given
extern int fixed_time;            // centiseconds per move
extern int depth_limit;           // plies
extern int computer_time;         // centiseconds
extern int opponent_time;         // centiseconds

extern int xboard_mode;           // number of "protover" commands received
extern int force_mode;
extern int analyze_mode;
extern bool easy_mode;
extern int post_mode;
extern bool computer_plays_white;
extern int opponent_is_computer;
extern int game_over;
extern int computer_rating;
extern int opponent_rating;
extern std::string opponent_name; // empty when no name was given
extern std::string ics_host;
extern std::string setboard_fen;  // the FEN of the last accepted "setboard"
extern int search_files_started;

extern Move last_move;
extern Move predicted_move;
extern Move ponder_move;

extern bool trace;                // "(debug) " lines are written
extern bool ics_mode;
extern int uci_mode;
extern int verbose;
extern int test_mode;             // an EPD suite ran since the last "new"

// The PGN games file; empty when games are not stored.
extern std::string game_file_name;
