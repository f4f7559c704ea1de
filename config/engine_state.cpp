/*
 * Defines the shared clock settings and modes with their start-up values, as plain globals without
 * any locking.
 */
#include "config/engine_state.h"

#include "platform/output.h"

SearchType search_type = TimedSearch;
int time_control_moves = 40;
// 30000 centiseconds are 300 seconds: 40 moves in five minutes by default.
int64_t time_control_base = 30000;
int64_t time_increment = 0;
int moves_to_go = -1;
int64_t fixed_time = 0;
int depth_limit = 0;
int64_t computer_time = 0;
int64_t opponent_time = 0;
int64_t time_target = 0;

int uci_mode = 0;
int verbose = 0;
int post_mode = 0;
bool trace = false;
bool ics_mode = false;
int opponent_is_computer = 0;
int force_mode = 0;

// The caller's text is already built even when trace is off.
void trace_line(std::string_view text) {
  if (trace) write_line(text);
}
