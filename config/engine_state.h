// The clock settings and modes that the front end's commands set and the
// search driver, the time control and the game records read.  Commands set
// them between searches; force_mode may also be set by an input line handled
// during a search.
#pragma once

#include <cstdint>
#include <string_view>

// The kind of limit of the next search.
enum SearchType : int { FixedDepth = 0, TimedSearch = 1, FixedTime = 2 };

extern SearchType search_type;    // fixed depth, clock-based or fixed time per move
extern int time_control_moves;    // moves per control, 0 for a whole-game control
extern int64_t time_control_base; // the base time of a control, centiseconds
extern int64_t time_increment;    // the increment per move, centiseconds
extern int moves_to_go;           // UCI, -1 when not given
extern int64_t fixed_time;        // centiseconds per move
extern int depth_limit;           // plies
extern int64_t computer_time;     // the engine's clock, centiseconds
extern int64_t opponent_time;     // centiseconds
extern int64_t time_target;       // target of the last clock or fixed-time search, centiseconds

extern int uci_mode;              // 1 after "uci" for the rest of the run
extern int verbose;
extern int post_mode;             // thinking lines on
extern bool trace;                // "(debug) " lines on
extern bool ics_mode;
extern int opponent_is_computer;
extern int force_mode;            // the engine makes no moves of its own

// A "(debug) " line, written only while trace is on.
void trace_line(std::string_view text);
