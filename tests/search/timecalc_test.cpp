// The time formulas on the worked examples of the time control, as one table.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "board/move_list.h"
#include "config/engine_state.h"
#include "search/root_search.h"
#include "search/time_control.h"

namespace {

enum Formula { Xboard, Uci };

struct TargetCase {
  const char* name;
  Formula formula;
  int moves;        // per control (xboard) or to go (UCI)
  int64_t base;     // centiseconds
  int64_t increment;
  int64_t own, opponent;
  int plies;        // plies played in the game
  int64_t expected;
};

// 40 moves in 5 minutes, 300 s left (d = 29500 after the reserve):
//   (99 * 29500 - 19800) / 4000 = 725.
// At g = 1 the 40 * 5 minutes of the next control are taken off first:
//   d = 9500, (99 * 9500 - 19800) / 100 = 9207.
// Game in 5 minutes, 295 s after the reserve: allot = 737 + 290 = 1027,
//   s = 2000; against 400 s the target drops by 1027 / 4, against 200 s it
//   rises by the same.
// Ten seconds and 0.1 s (B = 1000, C = 10), 10 s on both clocks: h = 100,
//   x = 0, allot = 1000 / 40 + (1000 - 500) / 50 = 35, then 90 c = 9 and
//   3 c h / 5 = 6: 50.  At 0.4 s left: h = 4, allot = 1, 75 c = 7: 8 -> 30.
// A minute and a half and 2.5 s, 90 s each: the quarter of the increment
//   is no whole minute, allot = 225 + 4500 / 50 = 315, 90 c = 225 and
//   3 c h / 5 = 150: 690.
// Half a minute and 0.5 s, 36 s against 20 s: h = 120, x = 600,
//   allot = 90 + 2100 / 50 = 132, + 50, + 45 + 36 = 263; the clocks differ by
//   more than 4 f: a = 50 + 263 / 6 = 93, the target rises by
//   min(93, (1600 - 1052) / 10) = 54 to 317.
// Increment 0.5 s only: 75 above 2 s, 62 above 1.25 s, 40 above 0.625 s.
// UCI, 10 s and 0.1 s: 10 + 1000 / 40 = 35; at 0.35 s: 10 -> 2 -> 30;
//   1.5 s increment with 5 s: 150 + 12 = 162 -> 40 (below 6 s).
// An increment of a year on a base of a second: the target is far past the
//   clock and becomes half the increment, without overflowing on the way.
constexpr int64_t Year = 100LL * 365 * 24 * 3600;
const TargetCase target_cases[] = {
    {"forty_in_five", Xboard, 40, 30000, 0, 30000, 30000, 0, 725},
    {"xboard_fix_at_last_move", Xboard, 40, 30000, 0, 30000, 30000, 78, 9207},
    {"no_fix_one_move_earlier", Xboard, 40, 30000, 0, 30000, 30000, 76, (99 * 29500 - 19800) / 200},
    {"increment_only_above_800", Xboard, 0, 0, 200, 801, 0, 0, 300},
    {"increment_only_above_500", Xboard, 0, 0, 200, 800, 0, 0, 250},
    {"increment_only_above_250", Xboard, 0, 0, 200, 500, 0, 0, 160},
    {"increment_only_half_clock", Xboard, 0, 0, 200, 200, 0, 0, 100},
    {"increment_only_capped", Xboard, 0, 0, 200, 250, 0, 0, 120},
    {"increment_only_half_second_above_2s", Xboard, 0, 0, 50, 201, 0, 0, 75},
    {"increment_only_half_second_above_125", Xboard, 0, 0, 50, 150, 0, 0, 62},
    {"increment_only_half_second_above_62", Xboard, 0, 0, 50, 100, 0, 0, 40},
    {"whole_game_opponent_ahead", Xboard, 0, 30000, 0, 30000, 40000, 0, 1027 - 256},
    {"whole_game_opponent_behind", Xboard, 0, 30000, 0, 30000, 20000, 0, 1027 + 256},
    {"whole_game_clocks_close", Xboard, 0, 30000, 0, 30000, 31000, 0, 1027},
    {"ten_seconds_and_a_tenth", Xboard, 0, 1000, 10, 1000, 1000, 0, 50},
    {"ten_seconds_and_a_tenth_near_the_flag", Xboard, 0, 1000, 10, 40, 1000, 0, 30},
    {"fractional_minutes_and_increment", Xboard, 0, 9000, 250, 9000, 9000, 0, 690},
    {"fractional_opponent_behind", Xboard, 0, 3000, 50, 3600, 2000, 0, 317},
    {"increment_of_a_year", Xboard, 0, 100, Year, Year, 0, 0, Year / 2},
    {"uci_sixty_seconds", Uci, -1, 0, 0, 6000, 0, 0, 150},
    {"uci_twenty_to_go", Uci, 20, 0, 0, 6000, 0, 0, 287},
    {"uci_increment_short_clock", Uci, -1, 0, 200, 300, 0, 0, 30},     // 207 -> 51 -> 12 -> 30
    {"uci_increment_nearly_out", Uci, -1, 0, 200, 150, 0, 0, 30},      // 203 -> 50 -> 12 -> 0 -> 30
    {"uci_negative_to_go_target", Uci, 20, 0, 0, 100, 0, 0, 30},
    {"uci_ten_seconds_and_a_tenth", Uci, -1, 0, 10, 1000, 0, 0, 35},
    {"uci_tenth_near_the_flag", Uci, -1, 0, 10, 35, 0, 0, 30},
    {"uci_increment_and_a_half", Uci, -1, 0, 150, 500, 0, 0, 40},
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class timecalc_target : public ::testing::TestWithParam<TargetCase> {};

TEST_P(timecalc_target, MatchesWorkedExample) {
  const TargetCase& c = GetParam();
  MoveArray moves;
  for (int i = 0; i < c.plies; ++i) moves.append(MoveRecord());
  game_moves = &moves;
  int64_t f = c.formula == Xboard
                  ? calc_time_target(c.moves, c.base, c.increment, c.own, c.opponent, false)
                  : calc_time_target_uci(c.moves, c.increment, c.own, false);
  game_moves = nullptr;
  EXPECT_EQ(f, c.expected);
}

INSTANTIATE_TEST_SUITE_P(timecalc, timecalc_target, ::testing::ValuesIn(target_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExtraCase {
  const char* name;
  SearchType type;
  int64_t increment, clock, target, expected;
};

const ExtraCase extra_cases[] = {
    {"short_clock", TimedSearch, 0, 1400, 100, 0},
    {"small_target", TimedSearch, 0, 2000, 100, 100},
    {"no_increment_ample_clock", TimedSearch, 0, 10001, 1000, 1000},
    {"no_increment_tight_clock", TimedSearch, 0, 10000, 1000, 0},
    {"increment_ample_clock", TimedSearch, 200, 6001, 1000, 1000},
    {"increment_tight_clock", TimedSearch, 200, 6000, 1000, 0},
    {"tenth_increment_ample_clock", TimedSearch, 10, 6001, 1000, 1000},
    {"negative_increment", TimedSearch, -100, 60000, 1000, 0},
    {"fixed_time", FixedTime, 0, 60000, 1000, 0},
    {"fixed_depth", FixedDepth, 0, 60000, 1000, 0},
};

void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

class timecalc_extra : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(timecalc_extra, FollowsClockAndTarget) {
  const ExtraCase& c = GetParam();
  search_type = c.type;
  time_increment = c.increment;
  computer_time = c.clock;
  time_target = c.target;
  EXPECT_EQ(extra_time(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(timecalc, timecalc_extra, ::testing::ValuesIn(extra_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the search stops against the interface's clock.  A fixed second a
// move stopped at 101 and lost on time at once; the floor of 30 on a ten
// second game spent the clock by move 40; the few hundredths a move that an
// interface and an adapter take under load lost ten second games after sixty
// moves; the floor on a short clock with ten moves to the control would have
// spent twice the clock.  A move costs 8 beyond its search's limit, 13 more
// once the search is past a second.
struct LimitCase {
  const char* name;
  bool fixed;        // fixed time per move, else a clock target
  int64_t target, clock;
  int movesLeft;     // until the clock is refilled, 0 for never
  int64_t expected;
};

const LimitCase limit_cases[] = {
    {"fixed_one_second", true, 100, 0, 0, 90},
    {"fixed_a_second_and_a_half", true, 150, 0, 0, 130},
    {"fixed_two_seconds", true, 200, 0, 0, 180},
    {"fixed_ten_seconds", true, 1000, 0, 0, 900},
    {"fixed_margin_at_most_a_second", true, 5000, 0, 0, 4900},
    {"fixed_half_a_second", true, 50, 0, 0, 45},
    {"fixed_tenth_of_a_second", true, 10, 0, 0, 9},
    {"fixed_zero", true, 0, 0, 0, 0},
    {"sudden_death_target_kept", false, 30, 3000, 0, 30},
    {"sudden_death_ten_seconds_target_kept", false, 30, 1000, 0, 30},
    {"sudden_death_six_seconds", false, 30, 600, 0, 600 / 20 - 8},
    {"sudden_death_long_game_target_kept", false, 750, 30000, 0, 750},
    {"sudden_death_long_game_share", false, 2000, 30000, 0, 30000 / 20 - 8 - 13},
    {"sudden_death_short_clock", false, 30, 300, 0, 300 / 20 - 8},
    {"sudden_death_share_below_the_cost", false, 30, 160, 0, 0},
    {"sudden_death_target_over_clock", false, 30, 20, 0, 0},
    {"increment_target_kept", false, 150, 1000, 1, 150},
    {"increment_near_the_flag", false, 30, 30, 1, 22},
    {"increment_clock_below_the_cost", false, 50, 8, 1, 0},
    {"increment_long_search_pays_late_checks", false, 2000, 1000, 1, 1000 - 8 - 13},
    {"increment_just_over_a_second", false, 200, 110, 1, 100},
    {"last_move_before_control_kept", false, 9207, 30000, 1, 9207},
    {"control_spread_over_moves_left", false, 30, 150, 10, 150 / 10 - 8},
    {"clock_gone", false, 30, -5, 0, 0},
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class timecalc_stop_limit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(timecalc_stop_limit, KeepsTheClockSafe) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(c.fixed ? fixed_time_limit(c.target) : clock_limit(c.target, c.clock, c.movesLeft), c.expected);
}

INSTANTIATE_TEST_SUITE_P(timecalc, timecalc_stop_limit, ::testing::ValuesIn(limit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The moves until the clock is refilled, as each protocol's settings give them.
TEST(timecalc, StopLimitReadsTheMovesLeft) {
  struct Case {
    int uci, movesToGo, controlMoves;
    int64_t increment;
    int plies;
    int64_t expected;
  } cases[] = {
      {1, -1, 0, 0, 0, 400 / 20 - 8},   // sudden death: a twentieth
      {1, 0, 0, 0, 0, 400 / 20 - 8},    // no moves to go: the same
      {1, 10, 0, 0, 0, 400 / 10 - 8},   // ten to go
      {1, 10, 0, 10, 0, 100},           // an increment, a tenth, refills every move
      {0, -1, 40, 0, 0, 400 / 40 - 8},  // forty to the control
      {0, -1, 40, 0, 78, 100},          // the last move before it
      {0, -1, 0, 0, 0, 400 / 20 - 8},   // xboard sudden death
  };
  const int savedUci = uci_mode;
  for (const Case& c : cases) {
    MoveArray moves;
    for (int i = 0; i < c.plies; ++i) moves.append(MoveRecord());
    game_moves = &moves;
    uci_mode = c.uci;
    moves_to_go = c.movesToGo;
    time_control_moves = c.controlMoves;
    time_increment = c.increment;
    search_type = TimedSearch;
    computer_time = 400;
    EXPECT_EQ(search_stop_limit(100), c.expected) << c.uci << " " << c.movesToGo << " " << c.controlMoves;
    game_moves = nullptr;
  }
  uci_mode = savedUci;
  time_increment = 0;
  time_control_moves = 0;
  moves_to_go = -1;
}

TEST(timecalc, AllotTime) {
  EXPECT_EQ(allot_time(30000, 15000), 375);                   // no bonus at 3000 * minutes
  EXPECT_EQ(allot_time(30000, 15050), 376 + 1);               // one bonus step beyond it
  EXPECT_EQ(allot_time(1000, 1000), 25 + 10);                 // ten seconds: half the base is 5 s
}

}  // namespace
