// The settings file: one "key=value" per line, '#' starting a comment.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "config/input_limits.h"
#include "config/options.h"
#include "config/thread_limit.h"
#include "platform/program_path.h"

namespace {

void warn(const std::string& text) {
  // The text goes in as an argument, not as the format, because it carries keys and values from
  // the file that may contain '%'.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// The cast keeps a negative char out of std::isspace, whose behaviour is undefined for negative
// values other than EOF.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The settings keys in the order they are tried, each with the kind of its
// value and the field it sets.
enum class Kind { Bool, Int, Text, Threshold };

// One row of the table in Options::set. A Text row sets text and leaves number null; the other
// kinds do the reverse, so kind must be checked before either pointer is used. Int and Threshold
// rows read low and high.
struct Setting {
  const char* key;
  Kind kind;
  int* number;
  std::string* text;
  int low = 0, high = 0;  // the range of an integer value as given in the file
};



}  // namespace

// The match is exact and case-sensitive: "True" or "1" draws the warning and field keeps its old
// value.
void parse_bool_option(const std::string& key, int& field, const std::string& value) {
  if (value == "true") {
    field = 1;
  } else if (value == "false") {
    field = 0;
  } else {
    warn("warning: invalid value for option " + key + " (expected 'true' or 'false')");
  }
}

namespace {

// False when no number can be read, as for an empty value. Text after the digits is ignored:
// "12abc" gives 12.
bool scan_int(const std::string& value, int& v) { return std::sscanf(value.c_str(), "%d", &v) == 1; }

void warn_not_integer(const std::string& key) {
  warn("warning: invalid value for option " + key + " (expected integer)");
}

}  // namespace

// Applies no range, unlike parse_int_in_range; field keeps its old value when there is no number.
void parse_int_option(const std::string& key, int& field, const std::string& value) {
  int v;
  if (scan_int(value, v)) {
    field = v;
  } else {
    warn_not_integer(key);
  }
}

// True means that field was written, even with a bounded value: "150" for book.random (0 to 100)
// warns, stores 100 and returns true. False means no digits were found and field is unchanged.
bool parse_int_in_range(const std::string& key, int& field, const std::string& value, int low, int high) {
  // As "%d" reads: blanks, a sign, digits, the rest ignored; saturated at
  // the 64-bit limits, which every range lies within.
  char* end;
  const long long v = std::strtoll(value.c_str(), &end, 10);
  // strtoll leaves end at the start when it converted nothing, which tells a missing number from a
  // real 0.
  if (end == value.c_str()) {
    warn_not_integer(key);
    return false;
  }
  // Bounding happens in 64 bits, before the narrowing to int, so 5000000000 becomes high instead
  // of wrapping to some value inside the range.
  const long long bounded = clamp_to(v, low, high);
  if (bounded != v)
    warn("warning: value " + value + " for option " + key + " out of range, using " + std::to_string(bounded));
  field = int(bounded);
  return true;
}

void Options::set(const std::string& key, const std::string& value) {
  // Built on each call because the rows point at the fields of this object; a static table would
  // stay tied to the first Options that used it.
  const Setting settings[] = {
      {"book.selectivity", Kind::Int, &book.selectivity, nullptr, 0, 100},
      {"book.random", Kind::Int, &book.random, nullptr, 0, 100},
      {"book.book_enabled", Kind::Bool, &book.book_enabled, nullptr},
      {"search.null_depth_reduction", Kind::Int, &search.null_depth_reduction, nullptr, 0, 6},
      {"search.extensions.check", Kind::Bool, &search.extensions.check, nullptr},
      {"search.extensions.pawn", Kind::Bool, &search.extensions.pawn, nullptr},
      {"search.extensions.recapture", Kind::Bool, &search.extensions.recapture, nullptr},
      {"search.extensions.threat", Kind::Bool, &search.extensions.threat, nullptr},
      {"search.extensions.forced", Kind::Bool, &search.extensions.forced, nullptr},
      {"search.late_move_reductions", Kind::Bool, &search.late_move_reductions, nullptr},
      {"search.checks_in_qsearch", Kind::Int, &search.checks_in_qsearch, nullptr, 0, 4},
      {"search.hash_table_size", Kind::Int, &search.hash_table_size, nullptr, MinHashMegabytes * 1000,
       MaxHashMegabytes * 1000},
      {"search.can_resign", Kind::Bool, &search.can_resign, nullptr},
      {"search.resign_threshold", Kind::Int, &search.resign_threshold, nullptr, -MaxCentipawns, MaxCentipawns},
      {"search.use_tablebases", Kind::Bool, &search.use_tablebases, nullptr},
      {"search.tb_cache_size", Kind::Int, &search.tb_cache_size, nullptr, 1, 32768},
      {"search.tablebase_location", Kind::Text, nullptr, &search.tablebase_location},
      {"search.ncpus", Kind::Int, &search.ncpus, nullptr, 1, MaxThreads},
      {"learning.position_learning", Kind::Bool, &learning.position_learning, nullptr},
      {"learning.position_learning.threshold", Kind::Threshold, &learning.position_learning_threshold, nullptr, -MaxCentipawns, MaxCentipawns},
      {"learning.position_learning.minDepth", Kind::Int, &learning.position_learning_minDepth, nullptr, 0, MaxDepthSetting},
      {"learning.score_learning", Kind::Bool, &learning.score_learning, nullptr},
      {"learning.score_learning.horizon", Kind::Int, &learning.score_learning_horizon, nullptr, 0, MaxDepthSetting},
      {"learning.score_learning.threshold", Kind::Threshold, &learning.score_learning_threshold, nullptr, -MaxCentipawns, MaxCentipawns},
      {"learning.score_learning.minDepth", Kind::Int, &learning.score_learning_minDepth, nullptr, 0, MaxDepthSetting},
      {"learning.result_learning", Kind::Bool, &learning.result_learning, nullptr},
      {"log.enabled", Kind::Bool, &log_enabled, nullptr},
      {"log.append", Kind::Bool, &log_append, nullptr},
      {"store_games", Kind::Bool, &store_games, nullptr},
      {"log.pathName", Kind::Text, nullptr, &log_pathName},
      {"game_pathname", Kind::Text, nullptr, &game_pathname},
  };
  for (const Setting& s : settings) {
    if (key != s.key) continue;
    switch (s.kind) {
      case Kind::Bool:
        parse_bool_option(key, *s.number, value);
        break;
      case Kind::Int:
        parse_int_in_range(key, *s.number, value, s.low, s.high);
        break;
      case Kind::Text:
        *s.text = value;
        break;
      // The result must be checked: after a failed parse the field still holds its old value,
      // already in score units, and would be scaled a second time. The division truncates toward
      // zero, so 50 becomes 32, -50 becomes -32 and 1 becomes 0.
      case Kind::Threshold:
        // Thresholds are given in centipawns and held in score units.
        if (parse_int_in_range(key, *s.number, value, s.low, s.high)) *s.number = *s.number * 64 / 100;
        break;
    }
    return;
  }
  warn("warning: unrecognized option name: " + key);
}

// Returns -1 only when the file cannot be opened; rejected lines warn and still end in 0. Lines
// are applied in order, so a later line for the same key wins, and keys not mentioned keep their
// values.
int Options::readFile(const char* path) {
  std::ifstream in(path);
  if (!in.is_open()) return -1;
  char line[256];
  while (in.good()) {
    // A line of more than 255 characters is handled cut and ends the reading
    // (the stream fails); a last line without a line end is handled too.
    in.getline(line, sizeof line);
    // gcount includes the line end, so an empty line counts 1 and goes on. Nothing extracted
    // together with a failure means the end of the file.
    if (in.gcount() == 0 && in.fail()) break;
    std::string text(line);
    // Files with CR LF line ends leave the '\r' here, as getline removes only the '\n'.
    if (!text.empty() && text.back() == '\r') text.pop_back();

    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size() || text[i] == '#') continue;
    size_t equals = text.find('=', i);
    // Without '=' the rest of the line is the key and the value stays empty. Blanks before '='
    // remain part of the key, so it must follow the key directly.
    std::string key = text.substr(i, equals == std::string::npos ? std::string::npos : equals - i);
    if (key.empty()) continue;
    std::string value;
    if (equals != std::string::npos) {
      // The value runs to the first blank, so "log.append=true x" gives "true". A value cannot
      // contain blanks, path names included.
      size_t end = equals + 1;
      while (end < text.size() && !is_blank(text[end])) ++end;
      value = text.substr(equals + 1, end - equals - 1);
    }
    set(key, value);
  }
  return 0;
}

// The result of readFile is dropped: without a tavrin.rc in the program's directory the options
// silently stay as they are.
void read_settings_file(const char* programPath) {
  std::string path = path_in_directory(directory_of(programPath ? programPath : ""), "tavrin.rc");
  options.readFile(path.c_str());
}
