// The EPD test-suite runner: each record that names solution moves ("bm",
// or "am" for moves to avoid) is searched for a fixed time; after every
// iteration the runner records the best move and stops a search whose
// solution has held long enough.  It ends with a grid of solution times and
// the averages of what the engine needed to settle on the solutions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/tavrin_vector.h"
#include "board/types.h"

class Board;
class SearchController;
struct Statistics;

// test_mode, set by the first searched record and cleared by "new", is
// declared with the search driver (search/driver.h).
// How many counted iterations in a row must hold the solution before a test
// search stops (64 by default), and how many solution moves are searched for
// per position (1 by default; each later search excludes the moves found).
extern int test_early_exit;
extern int test_move_count;
// Per test search: the elapsed time, in centiseconds, of the first iteration
// of the last run of solving iterations, or -1.
extern TavrinVector<int> solution_times;

// What the front end lends the runner for a run.
struct TestSuiteServices {
  SearchController* controller = nullptr;
  Statistics* stats = nullptr;          // the record each test search fills
  void (*addPending)(const char* line) = nullptr;
  void (*startSearchFiles)() = nullptr;  // opens book, learning file and tablebases once
  // A "quit" has come during the run: the search it cut short does not
  // count, and no further position is searched.
  std::function<bool()> quitRequested;
};

// One report of a test search.
struct TestIterationRow {
  Move move;
  int score;
  int64_t time;  // centiseconds
  int depth;     // depth - 1
  uint64_t nodes;
};

// The state of the record being searched, reset once per record (not per
// search, so the rows of all its searches stay together).
struct TestRecordState {
  std::vector<Move> solution_moves;
  bool avoid_move_mode = false;  // solution_moves are moves to avoid
  std::vector<TestIterationRow> iteration_rows;
  int correct_iterations = 0;
  int last_test_depth = -1;
  bool test_done = false;
  int64_t first_solve_time = -1;

  void reset();
};
extern TestRecordState test_record;

// Sums over the correct searches of the row at which the solution settled.
struct TestRunTotals {
  int test_count = 0;
  int correct_count = 0;
  uint64_t solution_node_total = 0;
  int solution_depth_total = 0;
  int64_t solution_time_total = 0;
};

// Runs every record of the file and prints the summary.  The callbacks are
// the caller's to install.  A run cut short by a quit sums the searches that
// ran to their end and says after the summary how many of the file's
// positions were searched.
void run_test_suite(const std::string& file_name, const TestSuiteServices& services);

// One search of the record's position with the moves found so far excluded;
// begins the result line.  NullMove when the search gives no move or a quit
// cut it short (then no line is begun).
Move run_test_search(const Board& board, int64_t fixed_time, int depth_limit, const TestSuiteServices& services,
                     const std::vector<Move>& found);

// Reads one move of a "bm" or "am" operand from position pos for the side to
// move; move is NullMove when the text is no legal move.  Returns the
// position after the move text (and one "+"); at the end of the operand, or
// when only blanks are left, it returns text.size() with no move.
size_t parse_solution_move(const std::string& text, size_t pos, const Board& board, Move& move);

bool is_solution_move(Move move);

// Records one report of a test search into test_record.  The front end also
// installs it as the search sink's testResult.
void record_test_iteration(const Statistics& stats);
// The search's callbacks during a run: both record the iteration;
// check_test_done then answers whether the search may stop.
void post_test_iteration(const Statistics* stats);
int check_test_done(const Statistics* stats);

// Adds to the totals the row at which a correct search settled on its
// solution: the row after the last one that held no correct move; nothing
// when every row held one; the search's final figures when the last row
// held none.
void add_solution_row(const TestRecordState& record, const Statistics& final_stats, TestRunTotals& totals);
