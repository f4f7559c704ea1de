// The test-suite runner's bookkeeping on scripted search reports: which
// iterations count, when a search may stop, and which row settles a solution.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/notation.h"
#include "records/test_suite.h"
#include "search/statistics.h"

namespace {

class testsuite : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ra8 is mate on the back rank, behind Black's own pawns, and Kg2 is a legal move that solves
    // nothing.
    ASSERT_TRUE(parse_fen(board, "6k1/5ppp/8/8/8/8/8/R5K1 w - -"));
    mate = text_to_move(board, White, "Ra8");
    other = text_to_move(board, White, "Kg2");
    ASSERT_FALSE(mate.isNull());
    ASSERT_FALSE(other.isNull());
    // High enough that no search stops early unless a test lowers it.
    test_early_exit = 64;
    begin_record({mate}, false);
  }

  // reset() clears the progress of a search but keeps the solutions and the mode, so tests can
  // call it alone to start another search on the same record.
  void begin_record(std::vector<Move> solutions, bool avoid) {
    test_record.solution_moves = std::move(solutions);
    test_record.avoid_move_mode = avoid;
    test_record.reset();
  }

  // One iteration as the search reports it: through both callbacks.
  int report(Move best, unsigned depth, int64_t time, int score = 40, uint64_t nodes = 1000) {
    Statistics s;
    // The first move of the line is the answer that gets compared with the solutions.
    s.pv[0] = best;
    s.depth = depth;
    s.elapsedTime = time;
    s.score = score;
    s.nodes = nodes;
    // The stop decision is taken before the iteration is posted and is returned only after both
    // callbacks have run.
    const int stop = check_test_done(&s);
    post_test_iteration(&s);
    return stop;
  }

  Board board;
  Move mate, other;
};

void expect_totals(const TestRunTotals& t, uint64_t nodes, int depth, int64_t time) {
  EXPECT_EQ(t.solution_node_total, nodes);
  EXPECT_EQ(t.solution_depth_total, depth);
  EXPECT_EQ(t.solution_time_total, time);
}

// The first report, at 199, is too early to count as an iteration but still fixes the solve time.
// A mate score counts even at time 10. A wrong best move sets the count back to 0 and the solve
// time to -1, so the next correct report starts afresh with 500.
TEST_F(testsuite, IterationsCountFromTwoSecondsOrWithAMateScore) {
  report(mate, 1, 199);
  EXPECT_EQ(test_record.correct_iterations, 0);
  report(mate, 2, 200);
  EXPECT_EQ(test_record.correct_iterations, 1);
  report(mate, 2, 300);  // the same depth again
  EXPECT_EQ(test_record.correct_iterations, 1);
  report(mate, 3, 10, 9999);
  EXPECT_EQ(test_record.correct_iterations, 2);
  EXPECT_EQ(test_record.first_solve_time, 199);
  EXPECT_EQ(test_record.iteration_rows.size(), 8u);  // every report, both callbacks

  report(other, 4, 400);
  EXPECT_EQ(test_record.correct_iterations, 0);
  EXPECT_EQ(test_record.first_solve_time, -1);
  report(mate, 5, 500);
  EXPECT_EQ(test_record.first_solve_time, 500);
}

TEST_F(testsuite, EarlyExitAfterTheCountedIterations) {
  // Each report has a new depth and at least 200 on the clock, so each one counts and the third
  // reaches the limit.
  test_early_exit = 3;
  EXPECT_EQ(report(mate, 1, 200), 0);
  EXPECT_EQ(report(mate, 2, 250), 0);
  EXPECT_EQ(report(mate, 3, 300), 1);
  EXPECT_TRUE(test_record.test_done);
}

TEST_F(testsuite, AvoidMoveRecordsNeverStopEarly) {
  test_early_exit = 1;
  // In this mode the listed move is the wrong answer: Ra8 counts as solved because it is not Kg2,
  // and choosing Kg2 later withdraws the solve time.
  begin_record({other}, true);
  for (unsigned depth = 1; depth < 6; ++depth) EXPECT_EQ(report(mate, depth, 1000, 9999), 0);
  EXPECT_FALSE(test_record.test_done);
  EXPECT_EQ(test_record.first_solve_time, 1000);
  report(other, 6, 1200);
  EXPECT_EQ(test_record.first_solve_time, -1);
}

TEST_F(testsuite, TheSolutionRowOfACorrectSearch) {
  // These figures differ from those of each report, so the totals show which source they were
  // taken from.
  Statistics final;
  final.nodes = 9000;
  final.depth = 9;
  final.elapsedTime = 900;

  TestRunTotals all;
  report(mate, 1, 100, 40, 100);
  report(mate, 2, 200, 40, 200);
  add_solution_row(test_record, final, all);  // solved from the first report on
  expect_totals(all, 0, 0, 0);

  TestRunTotals settled;
  test_record.reset();
  report(other, 1, 100, 40, 100);
  report(mate, 2, 200, 40, 200);
  report(mate, 3, 300, 40, 300);
  // The run of correct reports that lasts to the end begins at depth 2, so that report supplies
  // 200 nodes and time 200. The depth total is one less than the depth, here 1; the later report
  // at depth 3 changes nothing.
  add_solution_row(test_record, final, settled);
  expect_totals(settled, 200, 1, 200);

  // The move changed after the last report: the search's final figures.
  TestRunTotals late;
  test_record.reset();
  report(other, 1, 100, 40, 100);
  add_solution_row(test_record, final, late);
  expect_totals(late, 9000, 8, 900);
}

TEST_F(testsuite, SolutionMovesOfAnOperand) {
  const struct {
    const char* operand;
    std::vector<std::string> moves;  // "" for a move that does not read
  } cases[] = {
      {"Ra8#", {"Ra8"}},
      {"Ra8+ Kg2", {"Ra8", "Kg2"}},
      {"Ra7 ", {"Ra7", ""}},  // only blanks left: a missing move
      {"Rh8", {""}},
      {"+Ra8", {"", "Ra8"}},
  };
  for (const auto& c : cases) {
    const std::string text = c.operand;
    std::vector<std::string> read;
    // Each call reads one move and returns where the next begins. "Ra7 " leaves a blank behind, so
    // the loop runs once more and gets a null move.
    for (size_t pos = 0; pos < text.size();) {
      Move move;
      pos = parse_solution_move(text, pos, board, move);
      char san[MoveTextSize] = "";
      if (!move.isNull()) move_to_san(board, move, san);
      std::string name = san;
      // Notation written from the board carries its own check or mate sign, which is removed so
      // that the expected names stay bare.
      if (!name.empty() && (name.back() == '#' || name.back() == '+')) name.pop_back();
      read.push_back(name);
    }
    EXPECT_EQ(read, c.moves) << c.operand;
  }
}

}  // namespace
