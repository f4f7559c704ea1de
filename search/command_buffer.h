// The input line being assembled.  The main loop and the search's input
// poller append to the same buffer, so a line begun while the engine was idle
// is completed during a search, and the reverse.
#pragma once

inline constexpr int CommandBufferSize = 16384;

extern char command_buffer[CommandBufferSize];
extern int command_length;
// The line being assembled has outgrown the buffer: it is dropped whole.
extern bool command_overflow;

// Appends one character.  A line that would outgrow the buffer is dropped
// whole: what it held is forgotten and its characters up to the line end
// are ignored.  True for the character that made it too long (once a line).
inline bool append_command_char(char c) {
  if (command_overflow) return false;
  if (command_length >= CommandBufferSize - 1) {
    command_overflow = true;
    command_length = 0;
    return true;
  }
  command_buffer[command_length++] = c;
  return false;
}

// Terminates the line held and empties the buffer for the next one; the text
// stays readable in command_buffer until the next append.  A dropped line
// reads as empty.
inline const char* take_command_line() {
  command_overflow = false;
  command_buffer[command_length] = '\0';
  command_length = 0;
  return command_buffer;
}

// The one message for a line dropped for its length.
void report_dropped_line();
