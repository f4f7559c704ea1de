/*
 * Turns command arguments into the shared settings that searches read. The level, fixed-time and
 * fixed-depth actions also set search_type, so the last one run decides which limit applies.
 */
#include "frontend/xboard_actions.h"

#include "config/engine_state.h"
#include "config/game_facts.h"
#include "config/input_limits.h"
#include "frontend/command_args.h"
#include "frontend/draw_offer.h"
#include "frontend/game_state.h"
#include "platform/output.h"
#include "search/root_search.h"

void level_action(const std::string& argument) {
  set_level(argument);
  search_type = TimedSearch;
}

void st_action(const std::string& argument) {
  set_fixed_time(argument);
  search_type = FixedTime;
}

void sd_action(const std::string& argument) {
  read_int(argument, depth_limit, 1, MaxDepthSetting);
  search_type = FixedDepth;
}

// Leaves search_type alone, so a clock update does not cancel a fixed depth or fixed time set
// earlier.
void time_action(const std::string& argument) { read_int(argument, computer_time, 0, MaxClockCentiseconds); }

void otim_action(const std::string& argument) { read_int(argument, opponent_time, 0, MaxClockCentiseconds); }

void post_action(bool on) { post_mode = on ? 1 : 0; }

void easy_action(bool on) { easy_mode = on; }

void name_action(const std::string& argument) { opponent_name = argument; }

void computer_action() { opponent_is_computer = 1; }

// Only acceptance writes the protocol line; a refusal leaves just a trace line.
void draw_action(Board& board) {
  if (accept_draw(board)) {
    write_line("offer draw");
  } else {
    trace_line("(debug) draw declined");
  }
}
