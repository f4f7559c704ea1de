#include "frontend/game_state.h"

int time_control_seconds = 300;

int xboard_mode = 0;
int analyze_mode = 0;
bool easy_mode = false;
bool computer_plays_white = false;
int game_over = 0;
int computer_rating = 0;
int opponent_rating = 0;
std::string opponent_name;
std::string ics_host;
std::string setboard_fen;
int search_files_started = 0;

Move last_move = NullMove;
Move predicted_move = NullMove;

std::string game_file_name;
