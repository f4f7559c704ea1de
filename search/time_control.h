// How long the engine thinks: the time target of a search and the extra time
// it may take once when its score drops.  All times are centiseconds.
#pragma once

#include <cstdint>

// xboard: moves per control (0 for a whole-game control), the base time and
// the increment, the engine's and the opponent's clocks.
int64_t calc_time_target(int moves, int64_t base, int64_t increment, int64_t ownTime, int64_t opponentTime,
                         bool trace);

// UCI: moves to go (-1 when not given), the increment, the engine's clock;
// the opponent's clock plays no part.
int64_t calc_time_target_uci(int movesToGo, int64_t increment, int64_t ownTime, bool trace);

// The target of a search on the clock settings of the front end: the fixed
// time per move, else the clock formula of the protocol in use.
int64_t search_time_target();

// The share of the clock for one move of a game without a move count; base
// is the control's base time (the minutes of the formula, times 6000).
int64_t allot_time(int64_t base, int64_t timeLeft);

// The extra time allowed beyond the global time_target, which already holds
// the new target.
int64_t extra_time();

// Where a search against the clock stops.  The targets above stay as they
// are (the front end shows them and keys its own rules to them); these bound
// them so that the move reaches the interface before its clock runs out.

// A fixed time per move less a margin for the gap between time checks and
// the reply's way to the interface, which counts on the interface's clock.
int64_t fixed_time_limit(int64_t fixedTime);

// The target, but never more than the clock allows while it must last: all
// of the clock when it is refilled after this move (movesLeft 1: an increment
// or the last move before a control), an even share of it among the moves to
// the control (movesLeft above 1) or among the twenty a game without refill
// is expected to last (movesLeft 0); each time less what the move costs the
// interface's clock beyond the search's limit.  Never below 0.
int64_t clock_limit(int64_t target, int64_t clock, int movesLeft);

// Where a search on the front end's clock settings stops for the target:
// one of the two bounds above, as the settings call for.
int64_t search_stop_limit(int64_t target);
