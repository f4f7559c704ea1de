// Numbers in command text, brought into the range a setting allows.
#pragma once

#include <cstdint>
#include <string>

// Reads one decimal integer as "%d" does (blanks, a sign, digits, the rest
// ignored) and brings it into [low, high] without a word: an interface sends
// these.  False, value unchanged, when the text holds no number.
bool read_number(const std::string& text, int64_t& value, int64_t low, int64_t high);

// The same reading where text without a number counts as 0, as the values an
// interface sends in UCI options and "go" arguments do.
int64_t number_or_zero(const std::string& text, int64_t low, int64_t high);

template <typename T>
bool read_int(const std::string& text, T& value, int64_t low, int64_t high) {
  int64_t v;
  if (!read_number(text, v, low, high)) return false;
  value = T(v);
  return true;
}
