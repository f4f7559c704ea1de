// The "test" command: an EPD file searched as a test suite.
#pragma once

#include <string>

class Board;

struct TestArguments {
  std::string file;
  int seconds = 0;
  int verbose = 0;
  int early_exit = 64;
  int move_count = 1;
  std::string report_file;  // empty: the report goes to standard output
};

// The text after "test ": the EPD file, the seconds per position (1..86400),
// then "-v", "-x n" and "-N n" (1..11) in any order, and a report file only
// as the last token.  False for anything else.
bool parse_test_arguments(const std::string& text, TestArguments& args);

// Runs the suite; settings and search callbacks are as before afterwards.
void test_command(const std::string& text, Board& board);
