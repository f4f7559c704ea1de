/*
 * Keeps the queue of input lines that came while the engine was busy and feeds them to do_command.
 * Lines join at the back and leave from the front, and a line is copied and removed before it
 * runs, because a command may itself add to the list or work through it. do_pending empties the
 * queue, check_pending and do_all_pending stop at lines their caller must act on, and peek_pending
 * just looks.
 */
#include "frontend/pending.h"

#include "board/notation.h"
#include "config/engine_state.h"
#include "frontend/command_args.h"
#include "frontend/commands.h"
#include "platform/output.h"

std::deque<std::string> pending_list;

namespace {

void trace_size(const char* text) { trace_line(text + std::to_string(pending_list.size())); }

}  // namespace

void add_pending(const char* line) {
  if (trace)
    write_line(std::string("(debug) adding to pending list ") + line + ", list size=" +
               std::to_string(pending_list.size()));
  pending_list.emplace_back(line);
}

bool do_pending(Board& board) {
  trace_size("(debug) in do_pending, list size=");
  while (!pending_list.empty()) {
    const std::string line = pending_list.front();
    pending_list.pop_front();
    trace_line("(debug) pending command: " + line);
    if (!do_command(line, board)) {
      if (trace) {
        std::string text = "(debug) still pending:\n";
        for (const std::string& left : pending_list) text += "(debug) " + left + "\n";
        write_text(text);
      }
      trace_size("(debug) out of do_pending, list size=");
      return false;
    }
  }
  trace_size("(debug) out of do_pending, list size=");
  return true;
}

namespace {

// peek_pending returns these values as plain ints, so GameEnd and MoveLine must stay equal to the
// 1 and 2 that check_pending returns.
enum PendingKind { OtherLine = 0, GameEnd = 1, MoveLine = 2 };

PendingKind kind_of(const std::string& line, const Board& board) {
  if (starts_with_word(line, "result") || starts_with_word(line, "new") || starts_with_word(line, "quit") ||
      starts_with_word(line, "resign"))
    return GameEnd;
  // A line without "usermove" is judged as a move on the board passed in, so the answer can change
  // once earlier queued lines have run.
  if (starts_with_word(line, "usermove") || is_move_text(board, line.c_str())) return MoveLine;
  return OtherLine;
}

}  // namespace

int check_pending(Board& board) {
  // Each line leaves the list before it runs: a line that runs a search of
  // its own (analyze) checks the list again and must not find itself.
  for (size_t n = pending_list.size(); n > 0 && !pending_list.empty(); --n) {
    const std::string line = pending_list.front();
    const PendingKind kind = kind_of(line, board);
    if (kind == GameEnd) {
      trace_line("(debug) game end signal in pending stack");
      return 1;
    }
    if (kind == MoveLine) {
      trace_line("(debug) move in pending stack");
      return 2;
    }
    pending_list.pop_front();
    do_command(line, board);
  }
  return 0;
}

int peek_pending(const Board& board) {
  for (const std::string& line : pending_list) {
    const PendingKind kind = kind_of(line, board);
    if (kind != OtherLine) return kind;
  }
  return 0;
}

int do_all_pending(Board& board) {
  trace_line("(debug) in do_all_pending");
  int result = 0;
  // n is fixed at the start, so lines queued by the commands run here wait for a later call; the
  // empty test covers a command that drains the list itself.
  for (size_t n = pending_list.size(); n > 0 && !pending_list.empty(); --n) {
    const std::string line = pending_list.front();
    trace_line("(debug) pending command(a): " + line);
    if (starts_with_word(line, "quit")) {
      // Left in the list, so that the main loop ends the program.
      trace_size("(debug) out of do_all_pending, list size=");
      return 2;
    }
    pending_list.pop_front();
    // Noted before the line runs; a later "quit" still overrides it with 2.
    if (starts_with_word(line, "new")) result = 1;
    do_command(line, board);
  }
  trace_size("(debug) out of do_all_pending, list size=");
  return result;
}
