#include "search/input_poll.h"

#include <cstring>
#include <string>

#include "board/board.h"
#include "board/move_builder.h"
#include "platform/input.h"
#include "platform/output.h"
#include "search/command_buffer.h"

namespace {

// One more character could make a different move of these: king-side
// castling may still become queen-side castling, and a pawn reaching the last
// rank takes a promotion letter.  They wait for their line end.
bool may_become_other_move(const Board& board, const char* text) {
  if (!std::strcmp(text, "O-O") || !std::strcmp(text, "o-o") || !std::strcmp(text, "0-0")) return true;
  if (std::strlen(text) != 4) return false;
  Square from = square_from_text(text), to = square_from_text(text + 2);
  if (from == InvalidSquare || to == InvalidSquare) return false;
  Piece p = board[from];
  Color side = board.sideToMove();
  if (type_of(p) != Pawn || color_of(p) != side) return false;
  return side == White ? to < 8 : to >= 56;
}

bool reads_as_move(const Board& board, const char* text, MoveTextTest isMoveText) {
  return isMoveText(board, text) && !may_become_other_move(board, text);
}

// A partial line is handed on early when it already reads as a move, alone
// or after "usermove " (which needs its blank and at least one character).
bool partial_line_is_move(const Board& board, const char* line, MoveTextTest isMoveText) {
  if (reads_as_move(board, line, isMoveText)) return true;
  return std::strncmp(line, "usermove", 8) == 0 && std::strlen(line) >= 10 &&
         reads_as_move(board, line + 9, isMoveText);
}

int hand_on(const char* line, MonitorCallback monitor, bool trace) {
  int stop = 0;
  monitor(line, &stop);
  if (stop && trace) write_line("(debug) terminating");
  return stop ? 1 : 0;
}

// The interface has closed the input: it is gone, so the engine quits.  A
// partial line is dropped, as the main loop drops it.
int hand_on_end(MonitorCallback monitor, bool trace) {
  if (trace) write_line("(debug) end of input");
  take_command_line();
  return hand_on("quit", monitor, trace);
}

// Hands each complete buffered line to take until it answers 1; a partial
// line stays in the command buffer.
template <typename Take>
int take_buffered_lines(InputReader& input, Take take) {
  for (int c; (c = input.nextBuffered()) >= 0;) {
    if (c != '\n') {
      if (append_command_char(char(c))) report_dropped_line();
      continue;
    }
    const bool dropped = command_overflow;
    const char* line = take_command_line();
    if (!dropped && take(line)) return 1;
  }
  return 0;
}

int poll_pipe(InputReader& input, const Board& board, MonitorCallback monitor, MoveTextTest isMoveText,
              bool trace, bool endQuits) {
  int n = input.readWaiting();
  if (n < 0) return 0;
  if (n > 0 && trace) write_line("(debug) got console input nchar=" + std::to_string(n));
  if (take_buffered_lines(input, [&](const char* line) { return hand_on(line, monitor, trace); })) return 1;
  if (input.ended()) return endQuits ? hand_on_end(monitor, trace) : 0;
  if (command_length == 0) return 0;
  command_buffer[command_length] = '\0';
  if (!partial_line_is_move(board, command_buffer, isMoveText)) return 0;
  if (trace) write_line(std::string("(debug) got move w/o <CR>: ") + command_buffer);
  return hand_on(take_command_line(), monitor, trace);
}

// A person typing: the keys are echoed, Enter completes the line, and keys
// after it in the same read are dropped.
int poll_terminal(InputReader& input, MonitorCallback monitor, bool trace, bool endQuits) {
  char bytes[InputReader::TerminalReadSize];
  int n = input.readTyped(bytes);
  if (input.ended()) return endQuits ? hand_on_end(monitor, trace) : 0;
  std::string echo;
  for (int i = 0; i < n; ++i) {
    char c = bytes[i];
    if (c == '\n' || c == '\r') {
      echo.push_back('\n');
      write_text(echo);
      const bool dropped = command_overflow;
      const char* line = take_command_line();
      return dropped ? 0 : hand_on(line, monitor, trace);
    }
    echo.push_back(c);
    if (append_command_char(c)) report_dropped_line();
  }
  if (!echo.empty()) write_text(echo);
  return 0;
}

}  // namespace

int poll_input(InputReader& input, const Board& board, MonitorCallback monitor, MoveTextTest isMoveText,
               bool trace, bool endQuits) {
  switch (input.kind()) {
    case InputReader::Pipe:
      return poll_pipe(input, board, monitor, isMoveText, trace, endQuits);
    case InputReader::Terminal:
      return poll_terminal(input, monitor, trace, endQuits);
    default:
      return 0;   // a regular file or a device is not read during a search
  }
}

void queue_waiting_lines(InputReader& input, PendingCallback queue) {
  if (input.kind() != InputReader::Pipe || input.readWaiting() < 0) return;
  take_buffered_lines(input, [&](const char* line) {
    queue(line);
    return 0;
  });
}
