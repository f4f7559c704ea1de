/*
 * Holds the shared input buffer, initially empty, and words the dropped-line message for UCI or
 * console.
 */
#include "search/command_buffer.h"

#include "config/engine_state.h"
#include "platform/output.h"

char command_buffer[CommandBufferSize] = {};
int command_length = 0;
bool command_overflow = false;

void report_dropped_line() {
  write_line(uci_mode ? "info string line too long, dropped" : "Error (line too long): dropped");
}
