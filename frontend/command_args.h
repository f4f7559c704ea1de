// Reading the arguments of command lines.  The commands between searches and
// the monitor of a running search read them alike, so a clock change while
// the engine ponders follows the same rules as one between moves.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/number_text.h"

// A blank of the C locale: space, tab, line end and the like.
inline bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The line equals the word.
inline bool is_word(const std::string& line, const char* word) { return line == word; }

// The line begins with the word.
inline bool starts_with_word(const std::string& line, const char* word) {
  return std::string_view(line).starts_with(word);
}

// The text from a fixed offset on; empty when the line is shorter.
std::string text_from(const std::string& line, size_t offset);

// "level MPS BASE INC": the base in minutes or minutes:seconds, the
// increment in seconds, fractions allowed ("0.1").  Each value is read as far
// as the text parses; the rest keep theirs.
void set_level(const std::string& argument);

// "st N": seconds per move, fractions allowed.
void set_fixed_time(const std::string& argument);

// "rating OWN OTHER", the whole line; the contempt follows the difference.
void set_rating(const std::string& line);

// "12. Nf3" and "12... Nf6" name the move after the number: the text from the
// first letter to the next blank.  A text without a letter stays as it is.
std::string without_move_number(const std::string& text);

// The word after "usermove " up to the next blank; empty when there is none.
std::string usermove_word(const std::string& line);
