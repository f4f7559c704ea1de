#include "frontend/command_args.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "frontend/console.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "search/search_controller.h"

namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The characters from start up to the next blank or the end.
std::string word_at(const std::string& text, size_t start) {
  size_t end = start;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return text.substr(start, end - start);
}

}  // namespace

std::string text_from(const std::string& line, size_t offset) {
  return line.size() > offset ? line.substr(offset) : std::string();
}

void set_level(const std::string& argument) {
  std::istringstream in(argument);
  std::string mps, base, inc;
  in >> mps >> base >> inc;
  if (!read_int(mps, time_control_moves)) return;
  int minutes, seconds = 0;
  if (std::sscanf(base.c_str(), "%d:%d", &minutes, &seconds) < 1) return;
  time_control_seconds = minutes * 60 + seconds;
  time_control_minutes = time_control_seconds / 60;
  read_int(inc, time_increment);
}

void set_fixed_time(const std::string& argument) {
  char* end;
  double seconds = std::strtod(argument.c_str(), &end);
  if (end == argument.c_str()) return;
  fixed_time = int64_t(std::llround(seconds * 100));
}

void set_rating(const std::string& line) {
  trace_line("(debug) rating = " + line);
  int own, other;
  const std::string argument = text_from(line, 7);
  int n = std::sscanf(argument.c_str(), "%d %d", &own, &other);
  if (n >= 1) computer_rating = own;
  if (n >= 2) opponent_rating = other;
  if (search_controller) search_controller->setRatingDiff(opponent_rating - computer_rating);
}

std::string without_move_number(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return text;
  size_t letter = 0;
  while (letter < text.size() && !std::isalpha(static_cast<unsigned char>(text[letter]))) ++letter;
  if (letter == text.size()) return text;
  return word_at(text, letter);
}

std::string usermove_word(const std::string& line) { return line.size() > 9 ? word_at(line, 9) : std::string(); }
