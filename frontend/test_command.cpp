#include "frontend/test_command.h"

#include <sstream>
#include <vector>

#include "config/options.h"
#include "frontend/command_args.h"
#include "frontend/commands.h"
#include "config/engine_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "platform/output.h"
#include "platform/stdout_redirect.h"
#include "records/test_suite.h"
#include "search/input_poll.h"
#include "search/root_search.h"
#include "search/search_controller.h"

namespace {

constexpr int MaxSeconds = 86400;
// The search excludes at most this many moves found before.
constexpr int MaxMoveCount = RootSearch::MaxExclusions + 1;

// A whole number of at most nine digits, nothing else.
bool read_count(const std::string& token, int& value) {
  // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot throw. A sign is
  // no digit, so "-5" fails.
  if (token.empty() || token.size() > 9 || token.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(token);
  return true;
}

// A quit line among the pending ones from the index on: "quit", or "end"
// outside UCI.
bool quit_pending_from(size_t first) {
  for (size_t i = first; i < pending_list.size(); ++i) {
    const std::string& line = pending_list[i];
    if (is_word(line, "quit") || (!uci_mode && is_word(line, "end"))) return true;
  }
  return false;
}

}  // namespace

bool parse_test_arguments(const std::string& text, TestArguments& args) {
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string token; in >> token;) tokens.push_back(token);
  if (tokens.size() < 2) return false;
  // Back to the defaults, so that a reused record does not carry over old values; verbose would
  // otherwise go on counting from the last call.
  args = TestArguments();
  args.file = tokens[0];
  if (!read_count(tokens[1], args.seconds) || args.seconds < 1 || args.seconds > MaxSeconds) return false;
  for (size_t i = 2; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    if (token == "-v") {
      ++args.verbose;
    } else if (token == "-x" || token == "-N") {
      if (i + 1 == tokens.size()) return false;
      // Both switches take the next token as their value: "-N 3" sets move_count to 3. Its range
      // is tested only at the end.
      int& target = token == "-x" ? args.early_exit : args.move_count;
      if (!read_count(tokens[++i], target)) return false;
    } else if (token[0] == '-' || i + 1 != tokens.size()) {
      // Either an unknown switch or a plain word that is not the last token.
      return false;
    } else {
      args.report_file = token;
    }
  }
  return args.move_count >= 1 && args.move_count <= MaxMoveCount;
}

void test_command(const std::string& text, Board& board) {
  TestArguments args;
  if (!parse_test_arguments(text, args)) {
    write_line("invalid command");
    return;
  }
  const int savedVerbose = verbose;
  const SearchType savedSearchType = search_type;
  const int64_t savedFixedTime = fixed_time;
  fixed_time = int64_t(args.seconds) * 100;
  test_early_exit = args.early_exit;
  test_move_count = args.move_count;
  verbose = args.verbose;

  // A report file that cannot be created leaves the report on standard output.
  StdoutRedirect report;
  if (!args.report_file.empty()) report.begin(args.report_file);

  // What the interface sent after the "test" line, before the run began,
  // is run after it, as from a file: a script of "test ..." and "quit" runs
  // the whole suite.  Lines that come during the run act on it ("quit" ends
  // it), and the end of input stops nothing: the run goes on to its end.
  queue_waiting_lines(*search_controller->input, add_pending);
  const size_t firstArrival = pending_list.size();
  search_controller->endOfInputQuits = 0;

  do_command("new", board);
  const PostCallback post = search_controller->registerPost(post_test_iteration);
  const TerminateCallback terminate = search_controller->registerTerminate(check_test_done);
  search_controller->registerPending(add_pending);
  const bool bookEnabled = options.book.book_enabled;
  options.book.book_enabled = false;

  TestSuiteServices services;
  services.controller = search_controller;
  services.stats = &search_stats;
  services.addPending = add_pending;
  services.startSearchFiles = start_search_files;
  services.quitRequested = [firstArrival] { return quit_pending_from(firstArrival); };
  run_test_suite(args.file, services);
  search_controller->endOfInputQuits = 1;
  if (quit_pending_from(firstArrival)) {
    // The engine ends after this command: nothing queued before runs.
    pending_list.clear();
    add_pending("quit");
  }

  report.end();
  options.book.book_enabled = bookEnabled;
  search_controller->registerPost(post);
  search_controller->registerTerminate(terminate);
  verbose = savedVerbose;
  search_type = savedSearchType;
  fixed_time = savedFixedTime;
  write_line("test complete");
}
