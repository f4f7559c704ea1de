// printf-style text for the front end's lines (the "(debug) " lines of
// tracing are config/engine_state.h's trace_line).
#pragma once

#include <string>

// The text that printf would write for the format and arguments.
std::string text_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
