// The facts of the current game that the front end's commands set and PGN
// saving and result learning read: the players, their ratings, the server,
// the set-up position and the games file.  Plain globals, changed between
// searches only.
#pragma once

#include <string>

extern bool computer_plays_white;
extern int computer_rating;
extern int opponent_rating;
extern std::string opponent_name; // empty when no name was given
extern std::string ics_host;
extern std::string setboard_fen;  // the FEN of the last accepted "setboard"

// The PGN games file; empty when games are not stored.
extern std::string game_file_name;
