#include "frontend/check_command.h"

#include <string>

#include "board/board.h"
#include "board/notation.h"
#include "frontend/command_args.h"
#include "frontend/console.h"
#include "config/engine_state.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/commands.h"
#include "frontend/hint.h"
#include "frontend/option_line.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/uci.h"
#include "frontend/xboard_actions.h"
#include "platform/output.h"
#include "records/log.h"
#include "search/search_controller.h"
#include "search/time_control.h"

namespace {

class ControllerSearch : public RunningSearch {
 public:
  void setTalkLevel(int level) override { search_controller->setTalkLevel(level); }
  void setTimeLimits(int64_t target, int64_t extra) override { search_controller->setTimeLimits(target, extra); }
  void leaveBackground() override { search_controller->leaveBackground(); }
};

// How a row's word matches a line: the whole line, or the line's beginning.
enum WordMatch : bool { Whole, Prefix };

// One command of the table: its word and how it matches; queued for after the
// search, ending the search, and what is done at once.
struct MonitorRow {
  const char* word;
  WordMatch match;
  bool queue;
  bool stop;
  void (*act)(const std::string& line);
};

void leave_analysis(const std::string&) { analyze_mode = 0; }

// A pong is owed at the engine's own move, also after a ponder hit has made
// the ponder search the engine's own.  A ponder or analysis search ends only
// through input, so there the answer cannot wait.
bool answer_ping(const std::string& line) {
  if (!(pondering && !ponder_hit) && !analyze_mode) return false;
  write_line("pong " + text_from(line, 5));
  return true;
}

void search_status(const std::string&) {
  const Statistics& s = search_stats;
  write_line(text_printf("stat01: %ld %lu %u %d %d", long(s.elapsedTime), (unsigned long)(s.nodes), s.depth,
                         s.movesLeft, s.rootMoves));
}

// In the order they are tried: the first row that matches decides.
const MonitorRow monitor_rows[] = {
    {"quit", Whole, true, true, leave_analysis},
    {"end", Whole, true, true, leave_analysis},
    {"test", Prefix, true, true, leave_analysis},
    {"new", Whole, true, true, nullptr},
    {"computer", Whole, false, false, [](const std::string&) { computer_action(); }},
    {"?", Whole, false, true, [](const std::string&) { trace_line("(debug) terminating."); }},
    {"ping", Prefix, false, false, [](const std::string& line) {
       if (!answer_ping(line)) add_pending(line.c_str());
     }},
    {"hint", Whole, false, false, [](const std::string&) { show_known_hint(*game_board); }},
    {"depth", Whole, false, false, nullptr},
    {"level", Prefix, false, false, [](const std::string& line) { level_action(text_from(line, 6)); }},
    {"st ", Prefix, false, false, [](const std::string& line) { st_action(text_from(line, 3)); }},
    {"sd ", Prefix, false, false, [](const std::string& line) { sd_action(text_from(line, 3)); }},
    {"time", Prefix, false, false, [](const std::string& line) { time_action(text_from(line, 4)); }},
    {"otim", Prefix, false, false, [](const std::string& line) { otim_action(text_from(line, 4)); }},
    {"post", Whole, false, false, [](const std::string&) { post_action(true); }},
    {"nopost", Whole, false, false, [](const std::string&) { post_action(false); }},
    {"savegame", Whole, false, false, nullptr},
    {"remove", Whole, true, true, nullptr},
    {"undo", Whole, true, true, nullptr},
    {"resign", Whole, true, true, [](const std::string&) { game_over = 1; }},
    {"result", Prefix, true, true, [](const std::string&) { game_over = 1; }},
    {"draw", Whole, false, false, [](const std::string&) { draw_action(*game_board); }},
    {"edit", Whole, true, true, nullptr},
    {"setboard", Prefix, true, true, nullptr},
    {"analyze", Whole, true, true, nullptr},
    {".", Whole, false, false, search_status},
    {"go", Whole, true, true, nullptr},
    {"exit", Whole, true, true, nullptr},
    {"bk", Whole, false, false, nullptr},
    {"easy", Whole, false, false, [](const std::string&) { easy_action(true); }},
    {"hard", Whole, false, false, [](const std::string&) { easy_action(false); }},
    {"white", Whole, true, true, nullptr},
    {"black", Whole, true, true, nullptr},
    {"playother", Whole, true, true, nullptr},
    {"name", Prefix, false, false, [](const std::string& line) { name_action(text_from(line, 5)); }},
    {"bogus", Prefix, false, false, nullptr},
    {"force", Prefix, false, true, [](const std::string&) { force_mode = 1; }},
    {"rating", Prefix, false, false, set_rating},
    {"accepted", Prefix, false, false, nullptr},
    {"computer", Prefix, false, false, nullptr},
    {"option", Prefix, false, false, [](const std::string& line) { set_option_line(text_from(line, 7)); }},
};

bool matches(const MonitorRow& row, const std::string& line) {
  return row.match == Whole ? is_word(line, row.word) : starts_with_word(line, row.word);
}

// The ponder search becomes the engine's own: its time runs from the start
// of pondering, against the target the clocks give now.
void set_time_anew(RunningSearch& search) {
  int64_t target = search_time_target();
  if (target <= 0) target = 30;
  time_target = target;
  trace_line("(debug) time_target = " + std::to_string(target));
  const int64_t extra = extra_time();
  trace_line("(debug) xtra time = " + std::to_string(extra));
  // As for a new search: stop where the interface's clock is still safe.
  search.setTimeLimits(search_stop_limit(time_target), extra);
}

// Any line the table does not know: a move of the opponent, or nothing.
void move_line(std::string line, int* stop, RunningSearch& search) {
  if (starts_with_word(line, "usermove"))
    line = usermove_word(line);
  else
    line = without_move_number(line);
  trace_line("(debug) move text = " + line);
  if (!is_move_text(*game_board, line.c_str())) return;
  last_move = parse_move(*game_board, line.c_str());
  trace_line("(debug) predicted move = " + move_text(predicted_move) + " last move = " + move_text(last_move));
  if (force_mode || analyze_mode || !pondering) {
    add_pending(line.c_str());
    *stop = 1;
    return;
  }
  if (!predicted_move.isNull() && predicted_move.low == last_move.low) {
    trace_line("(debug) ponder ok");
    execute_move(*game_board, last_move);
    ponder_hit = true;
    if (search_type != FixedDepth) set_time_anew(search);
    search.setTalkLevel(2);
    search.leaveBackground();
    return;
  }
  trace_line("(debug) ponder not ok");
  ponder_hit = false;
  add_pending(line.c_str());
  *stop = 1;
}

// UCI: "stop", "quit" and "go" end the search and are replayed after it; on
// "ponderhit" the ponder search goes on as the engine's own; "isready" is
// answered at once.  Every other line waits for the end of the search.
void uci_line(const std::string& line, int* stop, RunningSearch& search) {
  if (line == "stop") {
    add_pending(line.c_str());
    ++uci_stop_count;
    *stop = 1;
  } else if (line == "quit" || starts_with_word(line, "go")) {
    // Counted as a stop: the move of the search goes out before the engine
    // ends or the next search starts.
    add_pending(line.c_str());
    ++uci_stop_count;
    *stop = 1;
  } else if (line == "ponderhit" && pondering) {
    ++uci_ponderhit_count;
    ponder_hit = true;
    if (search_type != FixedDepth) set_time_anew(search);
    search.setTalkLevel(2);
    search.leaveBackground();
  } else if (line == "isready") {
    write_line("readyok");
  } else {
    add_pending(line.c_str());
  }
}

}  // namespace

void check_command(const char* line, int* stop) {
  ControllerSearch search;
  check_command(line, stop, search);
}

void check_command(const char* text, int* stop, RunningSearch& search) {
  const std::string line = text;
  if (trace) {
    write_line("(debug) check_command: " + line);
    if (uci_mode) {
      game_log->write(("check_command: " + line).c_str());
      game_log->endLine();
    }
  }
  *stop = 0;
  if (uci_mode) {
    uci_line(line, stop, search);
    return;
  }
  // "analyze" during the analysis changes nothing.
  if (analyze_mode && is_word(line, "analyze")) return;
  for (const MonitorRow& row : monitor_rows) {
    if (!matches(row, line)) continue;
    if (row.queue) add_pending(text);
    if (row.act) row.act(line);
    if (row.stop) *stop = 1;
    return;
  }
  move_line(line, stop, search);
}
