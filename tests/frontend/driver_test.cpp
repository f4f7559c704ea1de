// The search driver and its reports: the thinking line, the UCI lines of a
// multi-PV iteration, the book line, a "force" arriving during the search,
// and a "stop" ending a search that would otherwise run for minutes.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "book/book_info.h"
#include "config/engine_state.h"
#include "frontend/search_output.h"
#include "platform/input.h"
#include "search/driver.h"
#include "search/score_text.h"
#include "tests/search/search_fixture.h"

namespace {

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

Statistics record(unsigned depth, int score, int64_t time, uint64_t nodes, const char* pv) {
  Statistics s;
  s.depth = depth;
  s.score = s.displayScore = score;
  s.elapsedTime = time;
  s.nodes = nodes;
  std::snprintf(s.pvText, sizeof s.pvText, "%s", pv);
  return s;
}

TEST(driver, ThinkingLine) {
  EXPECT_EQ(thinking_line(record(5, 64, 150, 123456, "e4 e5 ")), " 5     100    150   123456 e4 e5 \n");
  EXPECT_EQ(thinking_line(record(12, 9997, 0, 1, "")), "12    9997      0        1 \n");
  EXPECT_EQ(thinking_line(record(1, -9799, 5, 7, "")), " 1  -15310      5        7 \n");
}

TEST(driver, UciScoreText) {
  const std::pair<int, const char*> cases[] = {{64, "cp 100"},     {-1, "cp -1"},      {9999, "mate 1"},
                                               {9997, "mate 2"},   {9998, "mate 1"},   {-9998, "mate -1"},
                                               {-9996, "mate -2"}, {9799, "cp 15310"}};
  for (auto [score, text] : cases) EXPECT_EQ(uci_score_text(score), text) << score;
}

class driver_search : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    controller->installSink(front_end_sink());
    uci_mode = verbose = post_mode = force_mode = test_mode = 0;
    opponent_is_computer = 0;
    search_type = FixedDepth;
  }
  void TearDown() override {
    uci_mode = verbose = post_mode = force_mode = test_mode = 0;
    opponent_is_computer = 0;
    search_type = TimedSearch;
    controller->input = &standard_input();
    controller->installSink({});
    SearchFixture::TearDown();
  }
};

TEST_F(driver_search, MultiPVLinesComeTogether) {
  uci_mode = verbose = 1;
  options.search.MultiPV = 3;
  for (int line = 0; line < 3; ++line) {
    Statistics s = record(4, 64 * (3 - line), 100 + line, 1000, "e2e4 ");
    s.multipvIndex = line;
    post_output(&s);
    if (line < 2) {
      EXPECT_TRUE(output.empty());
    }
  }
  EXPECT_EQ(output,
            "info multipv 1 depth 4 score cp 300 time 1000 nodes 1000 nps 1000 hashfull 0 pv e2e4 \n"
            "info multipv 2 depth 4 score cp 200 time 1010 nodes 1000 nps 990 hashfull 0 pv e2e4 \n"
            "info multipv 3 depth 4 score cp 100 time 1020 nodes 1000 nps 980 hashfull 0 pv e2e4 \n");
  EXPECT_EQ(last_score, 64);
}

TEST_F(driver_search, BookLine) {
  Board b = position(StartFen);
  const Move moves[] = {parse_move(b, "e2e4"), parse_move(b, "d2d4")};
  const int weights[] = {60, 40};
  uci_mode = 1;
  EXPECT_EQ(book_line_text(b, moves, weights, 2, moves[0]), "info string book moves: (e4 60, d4 40), choosing e4");
  uci_mode = 0;
  opponent_is_computer = 1;
  EXPECT_EQ(book_line_text(b, moves, weights, 2, moves[1]), "kibitz book moves: (e4 60, d4 40), choosing d4");
  opponent_is_computer = 0;
  EXPECT_EQ(book_line_text(b, moves, weights, 0, moves[0]), "whisper book moves: (), choosing e4");
}

// The trace keeps the time target of the formulas while the search stops
// where the interface's clock is still safe: a fixed second a move stops at
// 90, the floor of 30 on three seconds of a whole-game control at 7 (a
// twentieth of the clock less what a move costs beyond its search), and the
// fallback of half the increment on a nearly empty clock at 12 (the clock
// less that cost).
int64_t jumping_now = 0;
int64_t jumping_clock() { return jumping_now += 50; }

TEST_F(driver_search, StopsWhereTheClockIsSafe) {
  struct Case {
    SearchType type;
    int64_t base, increment;
    int64_t fixed, clock;
    const char* traced;
    int64_t limit;
  };
  const Case cases[] = {
      {FixedTime, 0, 0, 100, 0, "(debug) entering search, time_target = 100\n", 90},
      {TimedSearch, 0, 0, 0, 300, "(debug) entering search, time_target = 30\n", 7},
      {TimedSearch, 6000, 100, 0, 20, "(debug) entering search, time_target = 50\n", 12},
  };
  set_clock_source(jumping_clock);
  trace = true;
  for (const Case& c : cases) {
    search_type = c.type;
    fixed_time = c.fixed;
    time_control_moves = 0;
    time_control_base = c.base;
    time_increment = c.increment;
    computer_time = opponent_time = c.clock;
    output.clear();
    Statistics s;
    EXPECT_FALSE(::search(controller, position(StartFen), &s).isNull());
    EXPECT_NE(output.find(c.traced), std::string::npos) << output;
    EXPECT_EQ(controller->getRootSearch()->timeTarget.load(), c.limit) << c.traced;
  }
  trace = false;
  time_control_base = time_increment = 0;
  computer_time = opponent_time = 0;
  set_clock_source(nullptr);
}

TEST_F(driver_search, ReportsTheResult) {
  post_mode = 1;
  depth_limit = 3;
  controller->registerPost(nullptr);
  Statistics s;
  Board b = position(StartFen);
  Move m = ::search(controller, b, &s);
  ASSERT_FALSE(m.isNull());
  EXPECT_EQ(output, thinking_line(s));
  EXPECT_EQ(s.depth, 3u);
  EXPECT_EQ(last_stats.pv[0], m);
  EXPECT_EQ(last_score, s.score);
  EXPECT_TRUE(book_move_info.hash == 0);
}

// A "force" arriving while the engine thinks: the move comes back unreported.
void force_monitor(const char* line, int*) {
  if (!std::strcmp(line, "force")) force_mode = 1;
}

TEST_F(driver_search, ForceDuringSearchSilencesTheReport) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "force\n", 6), 6);
  InputReader input(fds[0]);
  controller->input = &input;
  controller->registerMonitor(force_monitor);
  controller->registerPost(nullptr);
  post_mode = 1;
  depth_limit = 3;
  Statistics s;
  Move m = ::search(controller, position(StartFen), &s);
  EXPECT_EQ(force_mode, 1);
  EXPECT_FALSE(m.isNull());
  EXPECT_EQ(output, "");
  EXPECT_EQ(last_stats.depth, 3u);
  EXPECT_EQ(last_stats.pv[0], m);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(driver_search, TestModeReportsToTheSuite) {
  test_mode = 1;
  post_mode = 1;
  depth_limit = 2;
  controller->registerPost(nullptr);
  Statistics s;
  EXPECT_FALSE(::search(controller, position(StartFen), &s).isNull());
  EXPECT_EQ(output, "");
  EXPECT_EQ(last_stats.depth, 2u);
}

void stop_monitor(const char* line, int* stop) {
  if (!std::strcmp(line, "stop")) *stop = 1;
}

using stdin_stop = driver_search;

// A search with a target of 99999 cs ends when "stop" arrives 300 ms in.
TEST_F(stdin_stop, EndsAFixedTimeSearch) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  InputReader input(fds[0]);
  controller->input = &input;
  controller->registerMonitor(stop_monitor);
  using clock = std::chrono::steady_clock;
  clock::time_point sent;
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sent = clock::now();
    (void)!write(fds[1], "stop\n", 5);
  });
  Statistics s;
  Move m = controller->findBestMove(position(StartFen), FixedTime, 99999, 0, 9999, 0, 0, &s, 0);
  const clock::time_point returned = clock::now();
  writer.join();
  EXPECT_FALSE(m.isNull());
  EXPECT_TRUE(root().wasTerminated());
  const double latency = std::chrono::duration<double, std::milli>(returned - sent).count();
  RecordProperty("stop_latency_ms", std::to_string(latency));
  std::fprintf(stderr, "stop latency: %.2f ms, %llu nodes\n", latency, (unsigned long long)s.nodes.load());
  close(fds[0]);
  close(fds[1]);
}

// A person at a terminal: keys typed during a search are echoed, Enter ends
// the line, and the terminal's mode is back once the search is over, also
// when the process ends in the middle of one.
class stdin_pty_search : public driver_search {
 protected:
  void SetUp() override {
    driver_search::SetUp();
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    tcgetattr(slave, &original);
    controller->registerMonitor(stop_monitor);
  }
  void TearDown() override {
    close(master);
    close(slave);
    driver_search::TearDown();
  }
  bool modeIsOriginal() const {
    termios now;
    tcgetattr(slave, &now);
    return now.c_lflag == original.c_lflag && now.c_iflag == original.c_iflag &&
           std::memcmp(now.c_cc, original.c_cc, sizeof now.c_cc) == 0;
  }
  // Types the keys once the search has put the terminal into its own mode.
  std::thread typist(const char* keys) {
    return std::thread([this, keys] {
      termios mode;
      do {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tcgetattr(slave, &mode);
      } while (mode.c_lflag & ICANON);
      (void)!write(master, keys, std::strlen(keys));
    });
  }

  int master = -1, slave = -1;
  termios original{};
};

TEST_F(stdin_pty_search, EchoAndEnterDuringASearch) {
  InputReader input(slave);
  controller->input = &input;
  std::thread keys = typist("stop\r");
  Statistics s;
  controller->findBestMove(position(StartFen), FixedTime, 99999, 0, 9999, 0, 0, &s, 0);
  keys.join();
  EXPECT_EQ(output, "stop\n");
  EXPECT_TRUE(root().wasTerminated());
  EXPECT_TRUE(modeIsOriginal());
}

void exit_monitor(const char* line, int*) {
  if (!std::strcmp(line, "quit")) std::exit(0);
}

TEST_F(stdin_pty_search, ChildEndingMidSearchRestoresTheMode) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static InputReader* input = new InputReader(slave);
    controller->input = input;
    controller->registerMonitor(exit_monitor);
    Statistics s;
    controller->findBestMove(position(StartFen), FixedTime, 99999, 0, 9999, 0, 0, &s, 0);
    _exit(1);   // not reached: the monitor ends the process
  }
  std::thread keys = typist("quit\r");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  keys.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(modeIsOriginal());
}

}  // namespace
