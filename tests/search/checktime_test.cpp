// The time checks of a running search on a fake clock, with a game log of
// two entries: the engine's previous move and the opponent's reply.
#include <string>

#include "records/log.h"
#include "tests/search/search_fixture.h"

namespace {

// The time that the search sees. It keeps its value from one test to the next, so each test sets
// it before calling checkTime.
int64_t now = 0;
int64_t fake_clock() { return now; }

// One call of checkTime: the limits and state before it, then the expected return value, extension
// count and stop flag. The rows come in pairs around a threshold, such as a drop from 50 to 28
// (22, extended) and from 50 to 29 (21, not extended), so a changed limit fails on one side.
struct CheckCase {
  const char* name;
  SearchType type;
  // The clock starts at 0, so elapsed is also the clock reading. Time is up just past the target:
  // 1000 of 1000 goes on, 1001 stops. An extension needs more than half the target, so 501 and not
  // 500.
  int64_t target, extra, elapsed;
  int score, logged;   // this search's score, the engine's previous logged score
  // After a book move the logged score is not used for comparison, so neither an extension nor an
  // early easy move is allowed.
  bool previousFromBook;
  int iteration;
  // An early stop also needs iteration 5, a target of at least 300, more than a third of it used
  // (101 of 300), the candidate still best and no large drop in score.
  bool easy;           // the easy-move flag
  const char* best;    // the root's best move; the easy-move candidate is e2e4
  bool stopNowBefore;
  // A result of 1 ends the search. An easy move also sets stopNow, while plain time-up leaves it
  // at 0.
  int result;
  int extensions, stopNow;
};

// Target 1000 with 1000 extra unless said otherwise; start at clock 0.
const CheckCase check_cases[] = {
    {"extension_at_drop_of_22", TimedSearch, 1000, 1000, 501, 28, 50, false, 3, false, "d2d4", false, 0, 1, 0},
    {"no_extension_at_drop_of_21", TimedSearch, 1000, 1000, 501, 29, 50, false, 3, false, "d2d4", false, 0, 0, 0},
    {"no_extension_before_half_time", TimedSearch, 1000, 1000, 500, 0, 50, false, 3, false, "d2d4", false, 0, 0, 0},
    {"no_extension_without_extra", TimedSearch, 1000, 0, 501, 0, 50, false, 3, false, "d2d4", false, 0, 0, 0},
    {"no_extension_beyond_319", TimedSearch, 1000, 1000, 501, 320, 400, false, 3, false, "d2d4", false, 0, 0, 0},
    {"no_extension_after_book_move", TimedSearch, 1000, 1000, 501, 0, 50, true, 3, false, "d2d4", false, 0, 0, 0},
    {"no_extension_fixed_time", FixedTime, 1000, 1000, 501, 0, 50, false, 3, false, "d2d4", false, 0, 0, 0},
    {"time_up", TimedSearch, 1000, 1000, 1001, 0, 0, false, 3, false, "d2d4", false, 1, 0, 0},
    {"time_left", TimedSearch, 1000, 1000, 1000, 0, 0, false, 3, false, "d2d4", false, 0, 0, 0},
    {"fixed_depth_never_times_out", FixedDepth, 1000, 0, 100000, 0, 0, false, 3, false, "d2d4", false, 0, 0, 0},
    {"easy_move_at_iteration_5", TimedSearch, 300, 0, 101, 0, 0, false, 5, true, "e2e4", false, 1, 0, 1},
    {"no_easy_move_at_iteration_4", TimedSearch, 300, 0, 101, 0, 0, false, 4, true, "e2e4", false, 0, 0, 0},
    {"no_easy_move_target_299", TimedSearch, 299, 0, 101, 0, 0, false, 5, true, "e2e4", false, 0, 0, 0},
    {"no_easy_move_too_early", TimedSearch, 300, 0, 100, 0, 0, false, 5, true, "e2e4", false, 0, 0, 0},
    {"no_easy_move_other_best", TimedSearch, 300, 0, 101, 0, 0, false, 5, true, "d2d4", false, 0, 0, 0},
    {"no_easy_move_score_dropped", TimedSearch, 300, 0, 101, -16, 0, false, 5, true, "e2e4", false, 0, 0, 0},
    {"no_easy_move_after_book_move", TimedSearch, 300, 0, 101, 0, 0, true, 5, true, "e2e4", false, 0, 0, 0},
    {"no_easy_move_without_flag", TimedSearch, 300, 0, 101, 0, 0, false, 5, false, "e2e4", false, 0, 0, 0},
    {"fixed_time_stops_at_time_up", FixedTime, 300, 0, 301, 0, 0, false, 5, true, "e2e4", false, 1, 0, 0},
    {"fixed_time_returns_after_time_test", FixedTime, 300, 0, 101, 0, 0, false, 5, true, "e2e4", true, 0, 0, 1},
    {"stop_now_from_elsewhere", TimedSearch, 1000, 0, 10, 0, 0, false, 3, false, "d2d4", true, 1, 0, 1},
    {"stop_now_fixed_depth", FixedDepth, 0, 0, 10, 0, 0, false, 3, false, "d2d4", true, 1, 0, 1},
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckTimeFixture : public SearchFixture {
 protected:
  // The base fixture goes first, so that the settings made here are not overwritten by its own
  // set-up.
  void SetUp() override {
    SearchFixture::SetUp();
    options.log_enabled = 0;
    game_log = &log;
    set_clock_source(fake_clock);
  }
  void TearDown() override {
    // The global pointer is cleared while the log it points to still exists.
    game_log = nullptr;
    SearchFixture::TearDown();
  }

  // The engine's move 1. e4 (scored logged) and the reply 1... e5; the
  // search now runs for White's second move.
  void logTwoMoves(int logged, bool fromBook) {
    Board b = position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    Statistics searched;
    searched.displayScore = logged;
    // A nonzero count marks the move as searched; a nonzero book hash below marks it as a book
    // move instead.
    searched.movesGenerated = 20;
    BookInfo book;
    if (fromBook) book.hash = 0x1234;
    Move e4 = parse_move(b, "e2e4");
    log.addMove(b, e4, "e4", &searched, &book, 0);
    b.doMove(e4);
    Move e5 = parse_move(b, "e7e5");
    // The opponent's reply carries no statistics, so the score to compare with is in the entry
    // before it, not in the newest one.
    log.addMove(b, e5, "e5", nullptr, nullptr, 0);
  }

  // The root search as a running search with these limits.
  RootSearch& running(SearchType type, int64_t target, int64_t extra) {
    // Resets the fields that checkTime reads or changes, so a test can call this again for another
    // search type without taking over a stop, an extension or a progress time.
    RootSearch& r = root();
    r.stats = &stats;
    r.searchType = type;
    r.timeTarget = target;
    r.extraTime = extra;
    r.startTime = 0;
    r.timeExtensions = 0;
    r.terminated = 0;
    r.stopNow = 0;
    r.lastProgressTime = 0;
    r.easyMove = 0;
    r.setStop(0);
    return r;
  }

  Log log;
  Statistics stats;
};

// Parameterized tests need a class of their own; the alias below lets the plain tests use the same
// fixture under another suite name.
class checktime : public CheckTimeFixture, public ::testing::WithParamInterface<CheckCase> {};
using checktime_sequence = CheckTimeFixture;

TEST_P(checktime, Rules) {
  const CheckCase& c = GetParam();
  logTwoMoves(c.logged, c.previousFromBook);
  RootSearch& r = running(c.type, c.target, c.extra);
  Board b = position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  r.easyMove = c.easy;
  // The candidate is fixed at e2e4 and the table varies the best move, so "d2d4" means that the
  // search has changed its mind.
  r.easyMoveCandidate = parse_move(b, "e2e4");
  r.frames[0].bestMove = parse_move(b, c.best);
  r.stopNow = c.stopNowBefore;
  stats.score = c.score;
  now = c.elapsed;
  EXPECT_EQ(r.checkTime(b, c.iteration), c.result);
  EXPECT_EQ(r.timeExtensions, c.extensions);
  EXPECT_EQ(r.stopNow.load(), c.stopNow);
  // For a fixed-depth search the recorded time is left out of the check, as no limit depends on
  // it.
  if (c.type != FixedDepth) {
    EXPECT_EQ(stats.elapsedTime, c.elapsed);
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(checktime, checktime, ::testing::ValuesIn(check_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The extension is granted once and from then on the extra time counts.
TEST_F(checktime_sequence, ExtensionOnce) {
  logTwoMoves(50, false);
  RootSearch& r = running(TimedSearch, 1000, 1000);
  Board b = position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  stats.score = 28;
  now = 501;
  EXPECT_EQ(r.checkTime(b, 3), 0);
  EXPECT_EQ(r.timeExtensions, 1);
  // A much larger drop, 150 against the logged 50, still gives no second extension. The limit is
  // now 1000 + 1000, so 2000 goes on and 2001 stops.
  stats.score = -100;
  now = 2000;
  EXPECT_EQ(r.checkTime(b, 3), 0);
  EXPECT_EQ(r.timeExtensions, 1);
  now = 2001;
  EXPECT_EQ(r.checkTime(b, 3), 1);
}

// A king move is never taken early.
TEST_F(checktime_sequence, NoEasyKingMove) {
  logTwoMoves(0, false);
  RootSearch& r = running(TimedSearch, 300, 0);
  Board b = position("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  // Everything else favours an early stop: iteration 5, 101 of 300 used and the candidate equal to
  // the best move. What blocks it is the moving king.
  r.easyMove = 1;
  r.easyMoveCandidate = r.frames[0].bestMove = parse_move(b, "e1e2");
  now = 101;
  EXPECT_EQ(r.checkTime(b, 5), 0);
  EXPECT_EQ(r.stopNow.load(), 0);
}

// Under UCI the progress line comes at the first check, then every 200.
TEST_F(checktime_sequence, ProgressLines) {
  logTwoMoves(0, false);
  for (SearchType type : {FixedDepth, TimedSearch, FixedTime}) {
    // The target is far beyond the times used, so no check ends the search before the lines are
    // counted.
    RootSearch& r = running(type, 100000, 0);
    Board b = position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    controller->uci = 1;
    stats.nodes = 5000;
    stats.elapsedTime = 50;
    int lines = 0;
    // Lines are due at 1000, 1200 and 1400: 1199 is 199 after the first and 1300 is 100 after the
    // second. A fixed-time search prints none.
    for (int64_t t : {1000, 1199, 1200, 1300, 1400}) {
      now = t;
      // Emptied before each check, so that a line is credited to the call that wrote it.
      output.clear();
      r.checkTime(b, 3);
      if (!output.empty()) {
        ++lines;
        EXPECT_EQ(output.rfind("info", 0), 0u) << output;
        EXPECT_NE(output.find(" nodes 5000 hashfull "), std::string::npos) << output;
      }
    }
    controller->uci = 0;
    EXPECT_EQ(lines, type == FixedTime ? 0 : 3) << "type " << int(type);
  }
}

}  // namespace
