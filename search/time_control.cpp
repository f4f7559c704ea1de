#include "search/time_control.h"

#include <algorithm>
#include <string>

#include "board/move_list.h"
#include "config/engine_state.h"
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

// A control of m moves in b minutes without increment.
int64_t moves_per_control_target(int m, int b, int64_t d, bool trace) {
  int g = moves_left_to_control(m);
  if (g == 1 && d >= 100LL * m * b) {
    // The clock will be refilled after this move: what it shows beyond the
    // coming control does not belong to this move.
    d -= 100LL * m * b;
    if (trace) write_line("(debug) applying xboard fix");
  }
  int64_t f = (99 * d - 19800) / (100LL * g);
  trace_value(trace, "(debug) time_target = ", f);
  return f;
}

// A whole game without increment: a share of the clock, moved toward the
// opponent's use of time when the clocks differ by more than a margin.
int64_t whole_game_target(int b, int c, int64_t d, int64_t e) {
  int64_t f = allot_time(b, d);
  int64_t s = std::min<int64_t>(9000, 400LL * (b + c / 4));
  if (e > d + s && d > 3000)
    f -= std::min(f / 4, (e - d - s) / 10);
  else if (d > e + s)
    f += std::min(f / 4, (d - e - s) / 10);
  return f;
}

int64_t increment_only_target(int c, int64_t d) {
  if (d > 400LL * c) return 150LL * c;
  if (d > 250LL * c) return 125LL * c;
  if (d > 125LL * c) return 80LL * c;
  return std::min<int64_t>(d / 2, 60LL * c);
}

int64_t base_and_increment_target(int b, int c, int64_t d, int64_t e, bool trace) {
  int64_t h = 100 * d / (6000LL * b);   // percent of the base time left
  int64_t x = std::max<int64_t>(d - 6000LL * b, 0);
  int64_t f = allot_time(b + c / 4, d) + x / 12;
  trace_value(trace, "(debug) zero inc time = ", f);
  if (d < 100LL * c)
    f = 0;
  else
    f += h <= 25 ? 75LL * c : 90LL * c + 3LL * c * h / 5;
  trace_value(trace, "(debug) time after inc adj = ", f);

  if ((d > e ? d - e : e - d) > 4 * f && d > 3000) {
    int64_t a = c < b / 2 ? 100LL * c + f / 4 : 100LL * c + f / 6;
    if (e > d + 4 * f) {
      f -= std::min(a, (e - d - 4 * f) / 20);
      if (f < 100LL * c) f = 90LL * c;
    } else if (d > e + 4 * f) {
      f += std::min(a, (d - e - 4 * f) / 10);
    }
    trace_value(trace, "(debug) after opp time adjust: ", f);
  }
  return f;
}

}  // namespace

int64_t allot_time(int minutes, int64_t timeLeft) {
  int64_t t = timeLeft / 40;
  if (timeLeft > 3000LL * minutes) t += (timeLeft - 3000LL * minutes) / 50;
  return t;
}

int64_t calc_time_target(int m, int b, int c, int64_t d, int64_t e, bool trace) {
  int64_t f;
  if (c <= 0) {
    if (d > 500) d -= 500;   // a reserve of five seconds
    f = m > 0 ? moves_per_control_target(m, b, d, trace) : whole_game_target(b, c, d, e);
  } else if (b == 0) {
    f = increment_only_target(c, d);
  } else {
    f = base_and_increment_target(b, c, d, e, trace);
  }
  if (f < 31) f = 30;
  if (f > d) {
    if (trace) write_line("(debug) warning : time_target > time_left");
    f = c != 0 ? 50LL * c : d / 4;
  }
  return f;
}

int64_t calc_time_target_uci(int t, int c, int64_t d, bool trace) {
  int64_t f = 100LL * c + d / 40;
  if (c > 0) {
    if (d < 400LL * c) f /= 4;
    if (d < 200LL * c) f /= 4;
    if (d < 100LL * c) f = 0;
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
  return calc_time_target(time_control_moves, time_control_minutes, time_increment, computer_time, opponent_time,
                          trace);
}

int64_t fixed_time_limit(int64_t t) {
  // A tenth of the time, at most a second, and never over half.  Beyond a
  // second the check interval grows and a time check can come 14 late: there
  // the margin is at least 20.
  const int64_t margin = std::min(std::clamp<int64_t>(t / 10, t > 100 ? 20 : 1, 100), t / 2);
  return t - margin;
}

int64_t clock_limit(int64_t target, int64_t clock, int movesLeft) {
  // The floor of 30 on every target would otherwise spend a short clock to
  // nothing; a share keeps some time back for every move still to come.  The
  // time-up test passes only a tick after the limit: that tick is the share's.
  // Each move also costs the interface's own time on its way there and back,
  // a few hundredths under load, which a long game without a refill must
  // still find on its clock: up to six seconds stay out of the share.  A
  // control after several moves gets an even split of the clock at most.
  int64_t share;
  if (movesLeft == 1)
    share = clock - clock / 10;
  else if (movesLeft > 1)
    share = clock / movesLeft;
  else
    share = (clock - std::min<int64_t>(clock / 4 * 3, 600)) / 20;
  return std::max<int64_t>(0, std::min(share - 1, target));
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
