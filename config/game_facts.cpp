/*
 * Defines the shared game globals once; ratings start at 0, strings empty.
 */
#include "config/game_facts.h"

bool computer_plays_white = false;
int computer_rating = 0;
int opponent_rating = 0;
std::string opponent_name;
std::string ics_host;
std::string setboard_fen;

std::string game_file_name;
