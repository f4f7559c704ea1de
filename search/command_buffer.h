// The input line being assembled.  The main loop and the search's input
// poller append to the same buffer, so a line begun while the engine was idle
// is completed during a search, and the reverse.
#pragma once

inline constexpr int CommandBufferSize = 16384;

extern char command_buffer[CommandBufferSize];
extern int command_length;

// Appends one character; a line that would outgrow the buffer loses what it
// held so far and starts again with this character.  True when that happened.
inline bool append_command_char(char c) {
  bool full = command_length >= CommandBufferSize - 1;
  if (full) command_length = 0;
  command_buffer[command_length++] = c;
  return full;
}

// Terminates the line held and empties the buffer for the next one; the text
// stays readable in command_buffer until the next append.
inline const char* take_command_line() {
  command_buffer[command_length] = '\0';
  command_length = 0;
  return command_buffer;
}
