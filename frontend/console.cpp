/*
 * Formats into a stack buffer first, and a second time at the exact size if the text did not fit.
 */
#include "frontend/console.h"

#include <cstdarg>
#include <cstdio>

#include "config/engine_state.h"
#include "platform/output.h"

std::string text_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char small[256];
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (n < 0) {
    va_end(again);
    return text;
  }
  if (size_t(n) < sizeof small) {
    text.assign(small, size_t(n));
  } else {
    // One byte more for the terminating zero, cut off again below.
    text.resize(size_t(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(size_t(n));
  }
  va_end(again);
  return text;
}
