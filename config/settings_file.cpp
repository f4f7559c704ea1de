// The settings file: one "key=value" per line, '#' starting a comment.
#include <cctype>
#include <cstdio>
#include <fstream>

#include "config/options.h"
#include "config/thread_limit.h"
#include "platform/program_path.h"

namespace {

void warn(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The settings keys in the order they are tried, each with the kind of its
// value and the field it sets.
enum class Kind { Bool, Int, Text, Threshold };

struct Setting {
  const char* key;
  Kind kind;
  int* number;
  std::string* text;
};

}  // namespace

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

bool scan_int(const std::string& value, int& v) { return std::sscanf(value.c_str(), "%d", &v) == 1; }

void warn_not_integer(const std::string& key) {
  warn("warning: invalid value for option " + key + " (expected integer)");
}

}  // namespace

void parse_int_option(const std::string& key, int& field, const std::string& value) {
  int v;
  if (scan_int(value, v)) {
    field = v;
  } else {
    warn_not_integer(key);
  }
}

void Options::set(const std::string& key, const std::string& value) {
  const Setting settings[] = {
      {"book.selectivity", Kind::Int, &book.selectivity, nullptr},
      {"book.random", Kind::Int, &book.random, nullptr},
      {"book.book_enabled", Kind::Bool, &book.book_enabled, nullptr},
      {"search.null_depth_reduction", Kind::Int, &search.null_depth_reduction, nullptr},
      {"search.extensions.check", Kind::Bool, &search.extensions.check, nullptr},
      {"search.extensions.pawn", Kind::Bool, &search.extensions.pawn, nullptr},
      {"search.extensions.recapture", Kind::Bool, &search.extensions.recapture, nullptr},
      {"search.extensions.threat", Kind::Bool, &search.extensions.threat, nullptr},
      {"search.extensions.forced", Kind::Bool, &search.extensions.forced, nullptr},
      {"search.late_move_reductions", Kind::Bool, &search.late_move_reductions, nullptr},
      {"search.checks_in_qsearch", Kind::Int, &search.checks_in_qsearch, nullptr},
      {"search.hash_table_size", Kind::Int, &search.hash_table_size, nullptr},
      {"search.can_resign", Kind::Bool, &search.can_resign, nullptr},
      {"search.resign_threshold", Kind::Int, &search.resign_threshold, nullptr},
      {"search.use_tablebases", Kind::Bool, &search.use_tablebases, nullptr},
      {"search.tb_cache_size", Kind::Int, &search.tb_cache_size, nullptr},
      {"search.tablebase_location", Kind::Text, nullptr, &search.tablebase_location},
      {"search.ncpus", Kind::Int, &search.ncpus, nullptr},
      {"learning.position_learning", Kind::Bool, &learning.position_learning, nullptr},
      {"learning.position_learning.threshold", Kind::Threshold, &learning.position_learning_threshold, nullptr},
      {"learning.position_learning.minDepth", Kind::Int, &learning.position_learning_minDepth, nullptr},
      {"learning.score_learning", Kind::Bool, &learning.score_learning, nullptr},
      {"learning.score_learning.horizon", Kind::Int, &learning.score_learning_horizon, nullptr},
      {"learning.score_learning.threshold", Kind::Threshold, &learning.score_learning_threshold, nullptr},
      {"learning.score_learning.minDepth", Kind::Int, &learning.score_learning_minDepth, nullptr},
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
        parse_int_option(key, *s.number, value);
        break;
      case Kind::Text:
        *s.text = value;
        break;
      case Kind::Threshold: {
        // Thresholds are given in centipawns and held in score units.
        int v;
        if (scan_int(value, v)) {
          *s.number = v * 64 / 100;
        } else {
          warn_not_integer(key);
        }
        break;
      }
    }
    // The thread count is bounded by the pool's size.
    if (s.number == &search.ncpus) {
      if (search.ncpus < 1) search.ncpus = 1;
      if (search.ncpus > MaxThreads) search.ncpus = MaxThreads;
    }
    return;
  }
  warn("warning: unrecognized option name: " + key);
}

int Options::readFile(const char* path) {
  std::ifstream in(path);
  if (!in.is_open()) return -1;
  char line[256];
  while (in.good()) {
    // A line of more than 255 characters is handled cut and ends the reading
    // (the stream fails); a last line without a line end is handled too.
    in.getline(line, sizeof line);
    if (in.gcount() == 0 && in.fail()) break;
    std::string text(line);
    if (!text.empty() && text.back() == '\r') text.pop_back();

    size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size() || text[i] == '#') continue;
    size_t equals = text.find('=', i);
    std::string key = text.substr(i, equals == std::string::npos ? std::string::npos : equals - i);
    if (key.empty()) continue;
    std::string value;
    if (equals != std::string::npos) {
      size_t end = equals + 1;
      while (end < text.size() && !is_blank(text[end])) ++end;
      value = text.substr(equals + 1, end - equals - 1);
    }
    set(key, value);
  }
  return 0;
}

void read_settings_file(const char* programPath) {
  std::string path = path_in_directory(directory_of(programPath ? programPath : ""), "tavrin.rc");
  options.readFile(path.c_str());
}
