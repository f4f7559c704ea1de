/*
 * Reads the arguments of command lines into the shared clock and rating settings, and cuts the
 * move text out of a line. Arguments are split at blanks and parsed one by one, so a word that
 * does not parse ends or skips its own step without undoing values already stored.
 */
#include "frontend/command_args.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "config/engine_state.h"
#include "config/input_limits.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "search/search_controller.h"

namespace {

// The characters from start up to the next blank or the end.
std::string word_at(const std::string& text, size_t start) {
  size_t end = start;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return text.substr(start, end - start);
}

// Decimal seconds ("2", "0.1", "1.5") as centiseconds within [0, a year];
// false, value unchanged, when the text holds no number.
bool read_seconds(const std::string& text, int64_t& centiseconds) {
  char* end;
  const double seconds = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when it read nothing. Only a NaN differs from itself, and it
  // has to go before the rounding below.
  if (end == text.c_str() || !(seconds == seconds)) return false;  // no number, or not a number
  const double limit = double(MaxClockCentiseconds) / 100;
  // The limits are applied before scaling, so a huge or infinite value cannot overflow the
  // integer: "-3" gives 0, "0.1" gives 10.
  centiseconds = int64_t(std::llround((seconds < 0 ? 0 : seconds > limit ? limit : seconds) * 100));
  return true;
}

}  // namespace

std::string text_from(const std::string& line, size_t offset) {
  return line.size() > offset ? line.substr(offset) : std::string();
}

void set_level(const std::string& argument) {
  std::istringstream in(argument);
  std::string mps, base, inc;
  in >> mps >> base >> inc;
  // If the first word does not parse, base and increment keep their old values too.
  if (!read_int(mps, time_control_moves, 0, MaxControlMoves)) return;
  int64_t minutes, seconds = 0;
  if (!read_number(base, minutes, 0, MaxClockSeconds / 60)) return;
  const size_t colon = base.find(':');
  // For "2:30" the part after the colon adds 30 to 120 seconds, which makes a base of 15000
  // centiseconds.
  if (colon != std::string::npos) read_number(base.substr(colon + 1), seconds, 0, MaxClockSeconds);
  time_control_base = 100 * clamp_to(minutes * 60 + seconds, 0, MaxClockSeconds);
  read_seconds(inc, time_increment);
}

void set_fixed_time(const std::string& argument) { read_seconds(argument, fixed_time); }

void set_rating(const std::string& line) {
  trace_line("(debug) rating = " + line);
  std::istringstream in(text_from(line, 7));
  std::string own, other;
  in >> own >> other;
  // The opponent's rating is read only once the engine's own has parsed.
  if (read_int(own, computer_rating, -MaxRating, MaxRating)) read_int(other, opponent_rating, -MaxRating, MaxRating);
  if (search_controller) search_controller->setRatingDiff(opponent_rating - computer_rating);
}

std::string without_move_number(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return text;
  size_t letter = 0;
  while (letter < text.size() && !std::isalpha(static_cast<unsigned char>(text[letter]))) ++letter;
  // Castling written with zeros, "0-0", starts with a digit but has no letter, so it comes back
  // whole.
  if (letter == text.size()) return text;
  return word_at(text, letter);
}

std::string usermove_word(const std::string& line) { return line.size() > 9 ? word_at(line, 9) : std::string(); }
