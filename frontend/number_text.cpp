/*
 * Wraps strtoll for command text and clamps what it yields, so "500" read for the range 1 to 100
 * gives 100.
 */
#include "frontend/number_text.h"

#include <cstdlib>

#include "config/input_limits.h"

bool read_number(const std::string& text, int64_t& value, int64_t low, int64_t high) {
  char* end;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  value = clamp_to(v, low, high);
  return true;
}

int64_t number_or_zero(const std::string& text, int64_t low, int64_t high) {
  int64_t value;
  return read_number(text, value, low, high) ? value : clamp_to(0, low, high);
}
