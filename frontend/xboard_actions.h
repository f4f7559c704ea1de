// What an xboard command does, written once for the two places that run
// commands: do_command between searches and check_command during one.  Each
// place keeps its own order of commands and its own way of matching them and
// of cutting the argument from the line; these functions take the argument.
// "rating" (set_rating) and "option" (set_option_line) have theirs already.
#pragma once

#include <string>

class Board;

// "level MPS BASE INC": the clock settings; the next search runs on the clock.
void level_action(const std::string& argument);
// "st N": a fixed time per move for the next search.
void st_action(const std::string& argument);
// "sd N": a fixed depth for the next search.
void sd_action(const std::string& argument);
// "time N" and "otim N": the engine's and the opponent's clocks, centiseconds.
void time_action(const std::string& argument);
void otim_action(const std::string& argument);
// "post" and "nopost": thinking lines on or off.
void post_action(bool on);
// "easy" and "hard": pondering off or on.
void easy_action(bool on);
// "name X": the opponent's name.
void name_action(const std::string& argument);
// "computer": the opponent is a program.
void computer_action();
// "draw": "offer draw" when the engine accepts the opponent's offer.
void draw_action(Board& board);
