// Small helpers for the front end's lines: printf-style text, and the
// "(debug) " lines written only while tracing.  Every line goes out whole
// through the program's output lock.
#pragma once

#include <string>
#include <string_view>

// The text that printf would write for the format and arguments.
std::string text_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line written only when trace is set.
void trace_line(std::string_view text);
