/*
 * Runs the positions of an EPD file through the search, prints whether each move found is right,
 * and ends with a table of solution times and averages. run_test_suite reads the lines,
 * read_good_record turns a line into a board and its solution moves, and search_record makes the
 * searches through run_test_search. The iteration functions note each report of a running search
 * in test_record, and add_solution_row later reads those rows to find where the lasting right
 * answer began. test_record is shared by all of them, so its solutions and mode must be set, and
 * reset called, before a search starts.
 */
#include "records/test_suite.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "board/score.h"
#include "config/options.h"
#include "config/engine_state.h"
#include "platform/output.h"
#include "records/epd_record.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "search/statistics.h"

// The number of counted correct iterations in a row at which record_test_iteration sets test_done.
int test_early_exit = 64;
int test_move_count = 1;
// One entry per finished search, in centiseconds; -1 stands for not solved and prints as "***".
TavrinVector<int> solution_times;
TestRecordState test_record;

namespace {

// EPD lines are at most this long, line end excluded.
constexpr size_t MaxEpdLine = 510;
constexpr size_t MaxMoveText = 10;
// Iterations shorter than this (centiseconds) count only with a mate score.
constexpr int64_t CountedIterationTime = 200;

template <typename T>
std::string printf_text(const char* format, T value) {
  // Longer results are cut to 31 characters, so the formats passed in must stay short.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void warn(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// A row holds a correct move: a solution of a best-move record, or none of
// the moves of an avoid-move record.
bool holds_correct(const TestRecordState& record, Move move) {
  // The mode comes from record but the solutions come from the global test_record, so both must
  // belong to the same position.
  return is_solution_move(move) != record.avoid_move_mode;
}

// The solution moves of a record; false when one of them does not read.
bool read_solutions(const EPDRecord& record, const Board& board, std::string& id, std::vector<Move>& solutions,
                    bool& avoid) {
  bool legal = true;
  std::string opcode, operand;
  for (int i = 0; record.getData(i, opcode, operand); ++i) {
    if (opcode == "bm" || opcode == "am") {
      size_t pos = 0;
      while (pos < operand.size()) {
        Move move;
        pos = parse_solution_move(operand, pos, board, move);
        if (move.isNull()) {
          // Reading goes on after a bad move, so an id that follows it is still found for the
          // warning.
          legal = false;
        } else {
          solutions.push_back(move);
        }
        avoid = opcode == "am";
      }
    } else if (opcode == "id") {
      id = operand;
    }
  }
  return legal;
}

void write_summary(const TestRunTotals& totals) {
  std::string text = "\nsolution times:\n         ";
  // Each digit takes 7 columns, the same width as a time or the "***" cell below it.
  for (int digit = 0; digit < 10; ++digit) text += char('0' + digit) + std::string("      ");
  text += "\n";
  for (int n = 1; n <= solution_times.size(); ++n) {
    // Numbering starts at 1, so the first row leaves the cell under digit 0 blank. Search 23
    // stands in row 2 under digit 3.
    if (n == 1 || n % 10 == 0) {
      text += '\n';
      text += n == 1 ? printf_text("% 4d |       ", 0) : printf_text("% 4d |", n / 10);
    }
    const int time = solution_times[n - 1];
    text += time == -1 ? std::string("  ***  ") : printf_text("%6.2f ", time / 100.0);
  }
  text += "\n\n";

  std::ostringstream out;
  out << "correct : " << totals.correct_count << "/" << totals.test_count << "\n";
  // Guards the divisions below, which all use correct_count.
  if (totals.correct_count != 0) {
    const char* prefix = totals.correct_count > 1 ? "avg. " : "";
    const uint64_t nodes = totals.solution_node_total / uint64_t(totals.correct_count);
    out << prefix << "nodes to solution : ";
    // 2500000 nodes print as 2.5M; exactly 1000000 still prints as 1000K.
    if (nodes > 1000000) {
      out << nodes / 1000000.0 << "M\n";
    } else {
      out << nodes / 1000.0 << "K\n";
    }
    out << prefix << "depth to solution : " << float(totals.solution_depth_total) / float(totals.correct_count)
        << "\n";
    // The total is in centiseconds: 600 over 3 correct searches gives 600 / 300.0, or 2 sec.
    out << prefix << "time to solution  : " << totals.solution_time_total / (totals.correct_count * 100.0)
        << " sec.\n";
  }
  write_text(text + out.str());
}

bool quit_requested(const TestSuiteServices& services) {
  // The callback may be empty; the suite then runs to its end.
  return services.quitRequested && services.quitRequested();
}

// Searches one good record test_move_count times, each search excluding the
// moves found before it.  False when a quit cut its searches short.
bool search_record(const Board& board, const std::string& id, const TestSuiteServices& services,
                   TestRunTotals& totals) {
  std::ostringstream line;
  line << id << ' ';
  if (test_record.avoid_move_mode) {
    // Index 0 exists because read_good_record refuses a record without solution moves.
    line << "am " << san_text(board, test_record.solution_moves[0]);
  } else {
    line << "bm";
    for (Move move : test_record.solution_moves) line << ' ' << san_text(board, move);
  }
  write_line(line.str());

  // run_test_search copies search_type into its limits, so this must be set before the loop.
  search_type = FixedTime;
  services.controller->registerPending(services.addPending);
  // Done once per record, before its first search; the further searches of the same record do not
  // clear again.
  services.controller->clearHashTables();

  std::vector<Move> found;
  for (int j = 0; j < test_move_count; ++j) {
    const Move move = run_test_search(board, fixed_time, depth_limit, services, found);
    // No move without a quit ends this record only: true lets the suite go on to the next one.
    if (move.isNull()) return !quit_requested(services);
    found.push_back(move);
    const bool correct = holds_correct(test_record, move);
    // first_solve_time belongs to the search just made; run_test_search sets it back to -1 at the
    // next one.
    solution_times.append(int(test_record.first_solve_time));
    ++totals.test_count;
    if (correct) ++totals.correct_count;
    write_line(correct ? "\t++ correct" : "\t** error");
    write_line(services.stats->pvText);
    if (correct) add_solution_row(test_record, *services.stats, totals);
  }
  return true;
}

// True when the line holds a record without error whose solution moves all
// read, and there is at least one; with warn_bad the others are reported.
bool read_good_record(const std::string& line, Board& board, bool warn_bad, std::string& id,
                      std::vector<Move>& solutions, bool& avoid) {
  std::istringstream text(line);
  // This also sets board, against which read_solutions then reads the moves, so the order matters.
  // A line that yields no record is passed over without a warning.
  const std::unique_ptr<EPDRecord> record = read_epd_record(text, board);
  if (!record) return false;
  if (record->hasError()) {
    if (warn_bad) warn("error in EPD record : " + record->error());
  } else if (!read_solutions(*record, board, id, solutions, avoid)) {
    if (warn_bad) warn("illegal or invalid solution move(s) for EPD record " + id);
  } else if (solutions.empty()) {
    if (warn_bad) warn("no solution move(s) for EPD record " + id);
  } else {
    return true;
  }
  return false;
}

}  // namespace

// Clears what the iterations collect but leaves solution_moves and avoid_move_mode, which the
// caller sets. A last_test_depth of -1 lets the first reported depth count as new.
void TestRecordState::reset() {
  iteration_rows.clear();
  correct_iterations = 0;
  last_test_depth = -1;
  test_done = false;
  first_solve_time = -1;
}

bool is_solution_move(Move move) {
  for (Move solution : test_record.solution_moves)
    if (solution == move) return true;
  return false;
}

// Reads one move from pos and returns the position after it. When pos is inside the text, at least
// one character is consumed, so the loop in read_solutions ends. move stays NullMove when only
// blanks are left.
size_t parse_solution_move(const std::string& text, size_t pos, const Board& board, Move& move) {
  move = NullMove;
  if (pos >= text.size()) return pos;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size()) return text.size();
  std::string token;
  // A check sign ends the token and is skipped below, so "Qh5+" is read as "Qh5".
  while (pos < text.size() && text[pos] != ' ' && text[pos] != '+' && token.size() < MaxMoveText)
    token += text[pos++];
  move = text_to_move(board, board.sideToMove(), token.c_str());
  if (pos < text.size() && text[pos] == '+') ++pos;
  return pos;
}

void record_test_iteration(const Statistics& stats) {
  TestRecordState& r = test_record;
  const Move best = stats.pv[0];
  // Rows hold one less than stats.depth, as the final figures in add_solution_row do, so the two
  // can be added together.
  if (!best.isNull())
    r.iteration_rows.push_back({best, stats.score, stats.elapsedTime, int(stats.depth) - 1, stats.nodes});
  if (r.avoid_move_mode) {
    // In this mode only the first listed move is tested here, and test_done is not set, so such a
    // search is not ended early by check_test_done.
    if (!r.solution_moves.empty() && best == r.solution_moves[0]) {
      r.first_solve_time = -1;
      return;
    }
  } else {
    if (!is_solution_move(best)) {
      // One wrong best move breaks the row of correct iterations, and the solve time starts over.
      r.correct_iterations = 0;
      r.first_solve_time = -1;
      return;
    }
    const int depth = int(stats.depth);
    // Several reports of one depth count at most once. The depth is noted even when the iteration
    // was too short to count.
    if (depth > r.last_test_depth) {
      if (stats.elapsedTime >= CountedIterationTime || stats.score > MateRange) ++r.correct_iterations;
      r.last_test_depth = depth;
    }
    if (r.correct_iterations >= test_early_exit) r.test_done = true;
  }
  // Keeps the start of the present right answer: right at 50, wrong at 120, right at 300 and 400
  // leaves 300.
  if (r.first_solve_time == -1) r.first_solve_time = stats.elapsedTime;
}

void post_test_iteration(const Statistics* stats) { record_test_iteration(*stats); }

// Records the report as post_test_iteration does, and also returns 1 once test_done is set.
int check_test_done(const Statistics* stats) {
  record_test_iteration(*stats);
  return test_record.test_done ? 1 : 0;
}

// Adds the figures of the point from which the answer stayed right. The walk goes back from the
// last row to the last wrong one: for wrong, right, wrong, right, right it stops at index 2, and
// row 3 is added. The totals are later divided by correct_count, so call it only for a correct
// search.
void add_solution_row(const TestRecordState& record, const Statistics& final_stats, TestRunTotals& totals) {
  const auto& rows = record.iteration_rows;
  if (rows.empty()) return;
  int i = int(rows.size()) - 1;
  while (i >= 0 && holds_correct(record, rows[i].move)) --i;
  if (i < 0) return;  // solved from the first report on
  if (i == int(rows.size()) - 1) {
    // The answer changed after the last report: the search's own figures.
    totals.solution_node_total += final_stats.nodes;
    totals.solution_depth_total += int(final_stats.depth) - 1;
    totals.solution_time_total += final_stats.elapsedTime;
    return;
  }
  const TestIterationRow& row = rows[i + 1];
  totals.solution_node_total += row.nodes;
  totals.solution_depth_total += row.depth;
  totals.solution_time_total += row.time;
}

Move run_test_search(const Board& board, int64_t time, int limit, const TestSuiteServices& services,
                     const std::vector<Move>& found) {
  // Each search times its own solution, even when a record is searched several times.
  test_record.first_solve_time = -1;
  Statistics& stats = *services.stats;
  SearchLimits limits;
  limits.type = search_type;
  limits.target = time;
  limits.plyLimit = limit;
  limits.talk = verbose ? 1 : 0;
  const Move move = services.controller->findBestMoveExcluding(board, limits, &stats, found.data(), int(found.size()));
  // A move found when a quit was asked for is discarded, so the cut search enters no total.
  // game_moves is emptied on both ways out.
  if (move.isNull() || quit_requested(services)) {
    game_moves->clear();
    return NullMove;
  }
  const size_t j = found.size();
  char score[MoveTextSize];
  score_to_text(stats.displayScore, score);
  std::ostringstream line;
  if (j == 0) {
    line << "result:";
  } else {
    // found holds the earlier answers, so the second search prints "result(2):".
    line << "result(" << j + 1 << "):";
  }
  // Whole seconds only: 250 centiseconds print as 2.
  line << '\t' << san_text(board, move) << '\t' << stats.elapsedTime / 100 << " seconds.\tscore:" << score << '\t'
       << uint64_t(stats.nodes) << " nodes.";
  // No line end here, so the verdict written by search_record lands on the same line.
  write_text(line.str());
  game_moves->clear();
  return move;
}

void run_test_suite(const std::string& file_name, const TestSuiteServices& services) {
  if (services.startSearchFiles) services.startSearchFiles();
  const bool bookEnabled = options.book.book_enabled;
  options.book.book_enabled = false;
  // Puts the book option back on every way out, the early returns included.
  struct RestoreBook {
    bool value;
    ~RestoreBook() { options.book.book_enabled = value; }
  } restore{bookEnabled};

  TestRunTotals totals;
  solution_times.clear();
  std::ifstream in(file_name);
  if (!in.is_open()) {
    write_line("File not found, or bad format.");
    return;
  }
  Board board;
  std::string line;
  // After a quit the rest of the file is only counted.
  bool stopped = false;
  int searched = 0, positions = 0;
  while (in.peek() != std::char_traits<char>::eof() && std::getline(in, line)) {
    // Files with CR LF line ends leave a '\r' that would otherwise count towards the length and
    // the last operand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > MaxEpdLine) {
      // A line that is too long ends the run without a summary, but after a quit it only ends the
      // counting, and the summary is still written.
      if (stopped) break;
      write_line("File not found, or bad format.");
      return;
    }
    std::string id;
    std::vector<Move> solutions;
    bool avoid = false;
    if (read_good_record(line, board, !stopped, id, solutions, avoid)) {
      // Counts good records after a quit too, for the "of" figure in the last line.
      ++positions;
      if (!stopped && quit_requested(services)) stopped = true;
      if (!stopped) {
        // The iteration functions compare against these during the search, so they are set first.
        test_record.solution_moves = solutions;
        test_record.avoid_move_mode = avoid;
        test_record.reset();
        test_mode = 1;
        if (search_record(board, id, services, totals))
          ++searched;
        else
          stopped = true;
      }
    }
    in >> std::ws;
  }
  write_summary(totals);
  // A record cut short is not in searched, though the searches it finished are in the totals
  // above.
  if (stopped)
    write_line("test stopped after " + std::to_string(searched) + " of " + std::to_string(positions) + " positions");
}
