#include "frontend/game_state.h"

int search_type = 1;
int time_control_moves = 40;
int time_control_seconds = 300;
int time_control_minutes = 5;
int time_increment = 0;
int moves_to_go = -1;
int fixed_time = 0;
int depth_limit = 0;
int computer_time = 0;
int opponent_time = 0;

int xboard_mode = 0;
int force_mode = 0;
int analyze_mode = 0;
bool easy_mode = false;
int post_mode = 0;
bool computer_plays_white = false;
int opponent_is_computer = 0;
int game_over = 0;
int computer_rating = 0;
int opponent_rating = 0;
std::string opponent_name;
std::string ics_host;
std::string setboard_fen;
int search_files_started = 0;

Move last_move = NullMove;
Move predicted_move = NullMove;
Move ponder_move = NullMove;

bool trace = false;
bool ics_mode = false;
int uci_mode = 0;
int verbose = 0;
int test_mode = 0;

std::string game_file_name;
