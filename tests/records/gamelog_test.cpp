// The game log: entries in memory, the lines of the log file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "board/board.h"
#include "board/move_builder.h"
#include "config/options.h"
#include "records/log.h"
#include "search/statistics.h"
#include "tests/support/temp_path.h"

namespace {

// Builds a move from two square names. Squares count from a8 = 0 along the ranks down to h1 = 63,
// so "e2" gives 4 + 8 * 6 = 52. The board must still be in the position before the move.
Move move_on(const Board& board, const char* from, const char* to) {
  auto square = [](const char* s) { return Square((s[0] - 'a') + 8 * ('8' - s[1])); };
  return create_move(board, square(from), square(to));
}

// Statistics of a move that was really searched. The nonzero movesGenerated keeps the log from
// treating it as a book move, and time is in hundredths of a second, so 7500 is logged as
// 00:01:15.
Statistics searched(int64_t time, unsigned depth, uint64_t nodes, int score, const char* pv) {
  Statistics s;
  s.movesGenerated = 20;
  s.elapsedTime = time;
  s.depth = depth;
  s.nodes = nodes;
  s.score = score;
  s.displayScore = score;
  std::snprintf(s.pvText, sizeof s.pvText, "%s", pv);
  return s;
}

class gamelog : public testing::Test {
 protected:
  // The global options are saved before the path is changed, and a file left by an earlier run is
  // removed, because the tests compare whole contents or expect no file at all.
  void SetUp() override {
    saved = options;
    path = test_temp_path("log");
    std::remove(path.c_str());
    options.log_pathName = path;
  }
  void TearDown() override {
    options = saved;
    std::remove(path.c_str());
  }
  // Reads the file back without its line ends, so an empty string in the result is a blank line in
  // the log.
  std::vector<std::string> lines() const {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Plays from..to on the board and logs it.
  void play(Log& log, const char* from, const char* to, const char* san, const Statistics* stats) {
    // The entry is made before the move is played: addMove gets the board as it was when the side
    // to move chose the move.
    Move m = move_on(board, from, to);
    BookInfo book;
    log.addMove(board, m, san, stats, stats ? &book : nullptr, 1);
    board.doMove(m);
  }
  Options saved;
  std::string path;
  Board board;
};

// The log lives in an inner block and is destroyed before the file is read, so the comparison
// covers what it has written by the end of its life.
TEST_F(gamelog, HeaderBookMoveAndSearchedReply) {
  {
    Log log;
    ASSERT_TRUE(log.isOpen());
    log.clear();
    log.writeHeader();
    Statistics book;  // no moves tried: the move came from the book
    play(log, "e2", "e4", "e4", &book);
    // The first move of the continuation is the reply itself, so only "Nf3 Nc6" is expected as
    // predicted. The score -20 prints as -0.31, which is -20 / 64 cut to two decimals.
    Statistics reply = searched(7500, 9, 123456, -20, "e5 Nf3 Nc6 ");
    play(log, "e7", "e5", "e5", &reply);
    // Without statistics the line ends after the padded move: no "(book)" mark, time or score.
    play(log, "g1", "f3", "Nf3", nullptr);
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(log.current(), 3u);
    EXPECT_EQ(log[1].image(), "e5");
    EXPECT_EQ(log[1].score(), -20);
    EXPECT_EQ(log[1].depth(), 9);
  }
  const std::vector<std::string> expected = {
      "",
      "Tavrin version 10.3 QX game log",
      "   move          time     depth\tnodes\tvalue\tpredicted",
      "1. e4           (book)",
      "1. e5          \t00:01:15    9\t123456\t -0.31\tNf3 Nc6",
      "2. Nf3         ",
      "",
  };
  EXPECT_EQ(lines(), expected);
  // Spells out the padding that is hard to count in the literal: "1. e4" and ten blanks fill 15
  // columns, then comes one blank and the mark.
  EXPECT_TRUE(std::regex_match(lines()[3], std::regex("^1\\. e4 {10} \\(book\\)$")));
}

// The predicted line drops the first move and is held to forty characters. The cut goes back to
// the last blank, and a single word that is too long has no such blank and is cut in the middle.
TEST_F(gamelog, ContinuationCutToWholeMovesWithinForty) {
  struct Case {
    const char* pv;
    const char* tail;
  } cases[] = {
      // 42 characters after the first move: cut back to the last whole move.
      {"e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 ", "\tNf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5"},
      {"e5 Nf3 ", "\tNf3"},
      {"e5", ""},                                  // one move, no blank: nothing predicted
      {"e5 ", "\t"},
      {"e5 Qxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "\tQxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const Case& c : cases) {
    Log log;
    Statistics s = searched(100, 3, 999, 0, c.pv);
    // The board is not advanced, so each case is again move 1 for White, and the line is read from
    // memory, not from the file.
    log.addMove(board, move_on(board, "e2", "e4"), "e4", &s, nullptr, 0);
    const std::string expected = std::string("1. e4          \t00:00:01    3\t999\t +0.00") + c.tail;
    EXPECT_EQ(log.pendingLine(), expected) << c.pv;
  }
}

// Taking back lowers current() but leaves size() alone; the next addMove then overwrites the entry
// at current(). With two entries and one taken back, c5 lands in slot 1 and the size stays 2.
TEST_F(gamelog, UndoThenAReplacingEntry) {
  Log log;
  Move e4 = move_on(board, "e2", "e4");
  log.addMove(board, e4, "e4", nullptr, nullptr, 1);
  board.doMove(e4);
  Move e5 = move_on(board, "e7", "e5");
  log.addMove(board, e5, "e5", nullptr, nullptr, 1);
  // The result belongs to the newest entry, not to the whole log. Replacing e5 with c5 therefore
  // drops "1-0", and entry 0 never had it.
  log.setResult("1-0");
  ASSERT_TRUE(log.backUp());
  EXPECT_EQ(log.current(), 1u);
  EXPECT_EQ(log.size(), 2);  // the taken-back entry stays until overwritten
  Move c5 = move_on(board, "c7", "c5");
  log.addMove(board, c5, "c5", nullptr, nullptr, 1);
  EXPECT_EQ(log.size(), 2);
  EXPECT_EQ(log.current(), 2u);
  EXPECT_EQ(log[1].image(), "c5");
  EXPECT_EQ(log.result(), "");
  EXPECT_TRUE(log[1].move() == c5);
  EXPECT_EQ(log[0].result(), "");
  ASSERT_TRUE(log.backUp());
  ASSERT_TRUE(log.backUp());
  // With no current entry left, backUp reports failure and current() stays at 0 instead of
  // wrapping round.
  EXPECT_FALSE(log.backUp());
  EXPECT_EQ(log.current(), 0u);
}

// White makes the logged move in each case, so a mate score of 9999 gives "1-0" while resigning
// gives "0-1". At 9997 the game goes on, with no tail and no result.
TEST_F(gamelog, EndOfGameTails) {
  struct Case {
    int score;
    int state;
    const char* tail;
    const char* result;
  } cases[] = {
      {9999, NormalState, " mate", "1-0"},
      {0, Stalemate, " stalemate", "1/2-1/2"},
      {-600, Resigns, " resigns", "0-1"},
      {0, DrawAtRoot, " draw", "1/2-1/2"},
      {9997, NormalState, "", ""},
  };
  for (const Case& c : cases) {
    Log log;
    Statistics s = searched(0, 1, 1, c.score, "e4 ");
    s.state = c.state;
    log.addMove(board, move_on(board, "e2", "e4"), "e4", &s, nullptr, 0);
    const std::string line = log.pendingLine();
    // Without this check a line shorter than its tail would make the unsigned subtraction below
    // wrap round.
    ASSERT_GE(line.size(), std::strlen(c.tail));
    EXPECT_EQ(line.substr(line.size() - std::strlen(c.tail)), c.tail) << line;
    EXPECT_EQ(log.result(), c.result);
  }
}

TEST_F(gamelog, PendingLineStopsAt255) {
  Log log;
  std::string image(300, 'x');
  Statistics book;
  log.addMove(board, move_on(board, "e2", "e4"), image.c_str(), &book, nullptr, 0);
  EXPECT_EQ(log.pendingLine().size(), 255u);
}

// Turning the file off leaves the entries in memory working. Setting a result on an empty log has
// no entry to hold it, so the result stays empty.
TEST_F(gamelog, EmptyLogAndDisabledFile) {
  options.log_enabled = 0;
  {
    Log log;
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.result(), "");
    log.setResult("1-0");
    EXPECT_EQ(log.result(), "");
    log.writeHeader();
    log.write("note");
    log.addMove(board, move_on(board, "e2", "e4"), "e4", nullptr, nullptr, 1);
    EXPECT_EQ(log.size(), 1);
  }
  // Opening for reading creates nothing, so a failed open shows that the log made no file.
  std::ifstream in(path);
  EXPECT_FALSE(in.is_open());
}

TEST_F(gamelog, UnopenableFileIsReported) {
  options.log_pathName = "/nonexistent-dir/x/tavrin.log";
  // The capture has to start first, because the message is printed while the log is being
  // constructed.
  testing::internal::CaptureStderr();
  Log log;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open log file.  Game moves will not be saved.\n");
  EXPECT_FALSE(log.isOpen());
}

// Hundredths are dropped, not rounded: 7599 is 75.99 seconds and reads 00:01:15. Hours run past a
// day, as 9000000 is 90000 seconds, or 25 hours.
TEST(gamelog_time, ElapsedTimeText) {
  EXPECT_STREQ(format_elapsed_time(0), "00:00:00");
  EXPECT_STREQ(format_elapsed_time(7599), "00:01:15");
  EXPECT_STREQ(format_elapsed_time(366100), "01:01:01");
  EXPECT_STREQ(format_elapsed_time(9000000), "25:00:00");
}

}  // namespace
