#include "search/time_control.h"

#include <algorithm>
#include <string>

#include "board/move_list.h"
#include "config/engine_state.h"
#include "config/input_limits.h"
#include "search/root_search.h"
#include "platform/output.h"

namespace {

void trace_value(bool trace, const char* text, int64_t value) {
  if (trace) write_line(text + std::to_string(value));
}

// Plies played since the game (or the last position set up) began.
int plies_played() { return game_moves ? game_moves->size() : 0; }

// Moves left to the next control of m moves, this one included.
int moves_left_to_control(int m) { return m - (plies_played() / 2) % m; }

// The formulas reckon the base b in minutes and the increment c in seconds;
// here both come in centiseconds, B = 6000 b and C = 100 c, and every term is
// taken at the exact value: 100 c is C, 6000 b is B, a multiple k c is
// k C / 100.  Whole minutes and seconds give the results of whole numbers.

// A control of m moves without increment: an even split of the clock to the
// control.
int64_t moves_per_control_target(int m, int64_t base, int64_t d, bool trace) {
  int g = moves_left_to_control(m);
  // The clock will be refilled after this move: what it shows beyond the
  // coming control (100 m b, m B / 60) does not belong to this move.
  if (g == 1 && 60 * d >= m * base) {
    d -= m * base / 60;
    if (trace) write_line("(debug) applying xboard fix");
  }
  int64_t f = (99 * d - 19800) / (100LL * g);
  trace_value(trace, "(debug) time_target = ", f);
  return f;
}

// A whole game without increment: a share of the clock, moved toward the
// opponent's use of time when the clocks differ by more than a margin
// (400 b, B / 15, at most a minute and a half).
int64_t whole_game_target(int64_t base, int64_t d, int64_t e) {
  int64_t f = allot_time(base, d);
  int64_t s = std::min<int64_t>(9000, base / 15);
  if (e > d + s && d > 3000)
    f -= std::min(f / 4, (e - d - s) / 10);
  else if (d > e + s)
    f += std::min(f / 4, (d - e - s) / 10);
  return f;
}

// An increment and no base time: a multiple of the increment, smaller as
// the clock runs down toward it.
int64_t increment_only_target(int64_t c, int64_t d) {
  if (d > 4 * c) return 3 * c / 2;        // 150 c above 400 c
  if (2 * d > 5 * c) return 5 * c / 4;    // 125 c above 250 c
  if (4 * d > 5 * c) return 4 * c / 5;    // 80 c above 125 c
  return std::min<int64_t>(d / 2, 3 * c / 5);
}

// 3 c h / 5 with c = C / 100.  Only an increment far above the base makes it
// leave 64 bits, and then the target is past the clock and replaced by half
// the increment: saturating at a bound beyond every clock keeps that result.
int64_t percent_share(int64_t c, int64_t h) {
  const __int128 v = __int128(3) * c * h / 500;
  const int64_t bound = 8 * MaxClockCentiseconds;
  return v > bound ? bound : int64_t(v);
}

int64_t base_and_increment_target(int64_t base, int64_t c, int64_t d, int64_t e, bool trace) {
  int64_t h = 100 * d / base;   // percent of the base time left
  int64_t x = std::max<int64_t>(d - base, 0);
  // b + c / 4 minutes, the quarter of the increment in whole minutes as the
  // formula divides it (C / 400).
  int64_t f = allot_time(base + 6000 * (c / 400), d) + x / 12;
  trace_value(trace, "(debug) zero inc time = ", f);
  if (d < c)
    f = 0;
  else
    f += h <= 25 ? 75 * c / 100 : 90 * c / 100 + percent_share(c, h);
  trace_value(trace, "(debug) time after inc adj = ", f);

  if ((d > e ? d - e : e - d) > 4 * f && d > 3000) {
    // c < b / 2, with b / 2 in whole minutes as the formula divides it.
    int64_t a = c < 100 * (base / 12000) ? c + f / 4 : c + f / 6;
    if (e > d + 4 * f) {
      f -= std::min(a, (e - d - 4 * f) / 20);
      if (f < c) f = 90 * c / 100;
    } else if (d > e + 4 * f) {
      f += std::min(a, (d - e - 4 * f) / 10);
    }
    trace_value(trace, "(debug) after opp time adjust: ", f);
  }
  return f;
}

}  // namespace

int64_t allot_time(int64_t base, int64_t timeLeft) {
  int64_t t = timeLeft / 40;
  // 3000 times the minutes: half the base.
  if (timeLeft > base / 2) t += (timeLeft - base / 2) / 50;
  return t;
}

int64_t calc_time_target(int m, int64_t base, int64_t c, int64_t d, int64_t e, bool trace) {
  int64_t f;
  if (c <= 0) {
    if (d > 500) d -= 500;   // a reserve of five seconds
    f = m > 0 ? moves_per_control_target(m, base, d, trace) : whole_game_target(base, d, e);
  } else if (base == 0) {
    f = increment_only_target(c, d);
  } else {
    f = base_and_increment_target(base, c, d, e, trace);
  }
  if (f < 31) f = 30;
  if (f > d) {
    if (trace) write_line("(debug) warning : time_target > time_left");
    f = c != 0 ? c / 2 : d / 4;   // 50 c
  }
  return f;
}

int64_t calc_time_target_uci(int t, int64_t c, int64_t d, bool trace) {
  int64_t f = c + d / 40;
  if (c > 0) {
    if (d < 4 * c) f /= 4;
    if (d < 2 * c) f /= 4;
    if (d < c) f = 0;
  }
  if (t > 0) f = (99 * d - 19800) / (100LL * t);
  if (f < 31) f = 30;
  trace_value(trace, "(debug) time_target = ", f);
  return f;
}

int64_t extra_time() {
  if (search_type == FixedDepth || search_type == FixedTime || computer_time < 1500) return 0;
  if (time_target <= 100) return 100;
  if (time_increment == 0) return computer_time > 10 * time_target ? time_target : 0;
  if (time_increment > 0) return computer_time > 6 * time_target ? time_target : 0;
  return 0;
}

int64_t search_time_target() {
  if (search_type == FixedTime) return fixed_time;
  if (uci_mode) return calc_time_target_uci(moves_to_go, time_increment, computer_time, trace);
  return calc_time_target(time_control_moves, time_control_base, time_increment, computer_time, opponent_time,
                          trace);
}

int64_t fixed_time_limit(int64_t t) {
  // A tenth of the time, at most a second, and never over half.  Beyond a
  // second the check interval grows and a time check can come 14 late: there
  // the margin is at least 20.
  const int64_t margin = std::min(std::clamp<int64_t>(t / 10, t > 100 ? 20 : 1, 100), t / 2);
  return t - margin;
}

namespace {

// What a move costs on the interface's clock beyond the limit of its search,
// in centiseconds.  Measured from the interfaces' own logs, the time from the
// command to the move less the limit the engine had: at most 3.1 over 3133
// moves under cutechess-cli over UCI at 10 s and 0.1 s a move (median 0.7),
// and at most 3.0 over 514 moves behind xboard and polyglot in 10 s games,
// each with four to seven games at a time on 15 cores while builds and the
// test suite ran beside them (load 15 to 27).  The parts below add up to 8,
// over twice the worst seen.
//
// The time-up test passes only once the elapsed time, counted in whole ticks,
// exceeds the limit: up to two ticks late.
constexpr int64_t TickLate = 2;
// Between two time checks the search runs on: 10000 nodes in its first
// second (well under a hundredth at a few million nodes a second, more under
// load), and after that the interval is set to about 14 hundredths of
// searching (nodes x 500 / (elapsed x 36)): a search longer than a second can
// stop that much late.
constexpr int64_t EarlyCheckLate = 2;
constexpr int64_t LateCheckLate = 15;
// The interface counts from writing its command to reading the move: the
// pipes, the engine's reply and an adapter between them.  Under cutechess-cli
// the move came at most 1.4 hundredths after the engine's own last reading of
// its clock (2200 moves, load 5); the rest of the worst case above is the
// two items before.
constexpr int64_t InterfaceLag = 4;

// The longest search that, with everything above, still ends within the
// time given: none when even a search stopped at once would not.
int64_t longest_search(int64_t time) {
  int64_t t = time - TickLate - EarlyCheckLate - InterfaceLag;
  // Beyond a second the checks are far apart; the second itself stays.
  if (t > 100) t = std::max<int64_t>(100, t - (LateCheckLate - EarlyCheckLate));
  return std::max<int64_t>(0, t);
}

// A clock that must last the rest of the game is shared as if twenty moves
// were still to come: a twentieth a move spends it geometrically, and what
// the lag takes once the share is gone (a search stopped at once costs a few
// hundredths) still leaves it for many moves more.
constexpr int MovesExpected = 20;

}  // namespace

int64_t clock_limit(int64_t target, int64_t clock, int movesLeft) {
  // The targets decide how long the engine thinks; this only keeps the floor
  // of 30 on every target, or a target close to the clock, from spending the
  // clock before it is refilled.  Refilled after this move (an increment, or
  // the last move before a control): all of the clock less what the move
  // costs beyond its search.  Otherwise each of the moves still to come to
  // the control, or of those a game is expected to last, gets an even share
  // and pays its own lag out of it.
  const int moves = movesLeft == 1 ? 1 : movesLeft > 1 ? movesLeft : MovesExpected;
  return std::min(target, longest_search(clock / moves));
}

int64_t search_stop_limit(int64_t target) {
  if (search_type == FixedTime) return fixed_time_limit(target);
  int movesLeft = 0;
  if (time_increment > 0)
    movesLeft = 1;
  else if (uci_mode)
    movesLeft = std::max(moves_to_go, 0);
  else if (time_control_moves > 0)
    movesLeft = moves_left_to_control(time_control_moves);
  return clock_limit(target, computer_time, movesLeft);
}
