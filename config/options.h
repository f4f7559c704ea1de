// The engine's settings, one global record filled from the built-in defaults,
// then the settings file, the command line and protocol options.  Booleans are
// ints holding 1 or 0; every other Part reads the fields directly.
#pragma once

#include <string>

struct BookOptions {
  int selectivity = 0;
  int random = 0;
  int book_enabled = 1;
};

struct ExtensionOptions {
  int check = 1;
  int pawn = 1;
  int recapture = 0;
  int threat = 1;
  int forced = 1;
};

struct SearchOptions {
  int null_depth_reduction = 2;          // plies
  ExtensionOptions extensions;
  int late_move_reductions = 1;
  int checks_in_qsearch = 1;             // quiescence plies that try quiet checks
  int hash_table_size = 8000;            // units of 1000 bytes
  int can_resign = 1;
  int resign_threshold = -500;           // centipawns
  int use_tablebases = 1;
  int tb_cache_size = 1024;              // units of 1024 bytes
  int MultiPV = 1;
  std::string tablebase_location;
  int ncpus = 1;
};

struct LearningOptions {
  int position_learning = 1;
  int position_learning_threshold = 33;  // the default is held unscaled
  int position_learning_minDepth = 7;
  int score_learning = 1;
  int score_learning_horizon = 5;
  int score_learning_threshold = 33;
  int score_learning_minDepth = 7;
  int result_learning = 1;
};

struct Options {
  BookOptions book;
  SearchOptions search;
  LearningOptions learning;
  int log_enabled = 1;
  int log_append = 0;
  int store_games = 1;
  std::string log_pathName;
  std::string game_pathname;

  // Applies every "key=value" line of the settings file; -1 when the file
  // cannot be opened (nothing changes then), else 0.
  int readFile(const char* path);
  // Sets the field named by its settings key; warns on an unknown key or a
  // value of the wrong kind and then leaves the fields as they were.
  void set(const std::string& key, const std::string& value);
};

extern Options options;

// Reads "tavrin.rc" from the directory of the program's path into options.
void read_settings_file(const char* programPath);

// "true" or "false" exactly; anything else warns and keeps the field.
void parse_bool_option(const std::string& key, int& field, const std::string& value);
// A decimal integer as scanf's "%d" reads it (text after the digits ignored);
// no number warns and keeps the field.
void parse_int_option(const std::string& key, int& field, const std::string& value);
