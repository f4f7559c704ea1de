// The settings file reader: keys, values and the warnings on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/options.h"
#include "tests/support/temp_path.h"

namespace {

// Runs short settings texts through the real file reader and checks what they leave behind.
// read_text() writes the text to a temporary file, reads it into a fresh Options while standard
// error is captured, and returns fields, warnings and result together as an Outcome. As each call
// starts from the defaults, a field that keeps its default shows that a bad value was dropped. The
// last test instead goes through read_settings_file(), which fills the global options, so it saves
// and restores them.
struct Outcome {
  Options options;
  std::string warnings;
  int result;
};

Outcome read_text(const std::string& text) {
  std::string path = test_temp_path("rc");
  {
    // Binary mode keeps \r\n and a missing final line end exactly as the test wrote them. The
    // stream lives in its own block so that it is flushed and closed before readFile opens the
    // path.
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  Outcome o;
  // The capture has to start before the read and end right after it, or warnings would be lost or
  // mixed with other output.
  testing::internal::CaptureStderr();
  o.result = o.options.readFile(path.c_str());
  o.warnings = testing::internal::GetCapturedStderr();
  std::remove(path.c_str());
  return o;
}

TEST(settings, MissingFileChangesNothingSilently) {
  Options o;
  testing::internal::CaptureStderr();
  // A missing file is told apart by -1 alone; a file that was read gives 0, even when it holds
  // nothing but comments.
  EXPECT_EQ(o.readFile("/nonexistent/dir/tavrin.rc"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(o.search.hash_table_size, 8000);
  EXPECT_EQ(o.learning.position_learning_threshold, 33);
}

TEST(settings, ValuesAndWarnings) {
  const std::string bool_warning = " (expected 'true' or 'false')\n";
  const std::string int_warning = " (expected integer)\n";
  // Each file, then the field it should (not) have changed.
  {
    Outcome o = read_text("book.random=5\n");
    EXPECT_EQ(o.options.book.random, 5);
    EXPECT_EQ(o.warnings, "");
  }
  {
    // The blank before '=' counts as part of the name, as the space at the end of the warning
    // shows.
    Outcome o = read_text("book.random =5\n");
    EXPECT_EQ(o.options.book.random, 0);
    EXPECT_EQ(o.warnings, "warning: unrecognized option name: book.random \n");
  }
  {
    // A value stops at its first blank, so this one is empty and the default stays.
    Outcome o = read_text("book.random= 5\n");
    EXPECT_EQ(o.options.book.random, 0);
    EXPECT_EQ(o.warnings, "warning: invalid value for option book.random" + int_warning);
  }
  {
    // The words are case sensitive. An accepted value would also give 1, so it is the warning that
    // proves the refusal.
    Outcome o = read_text("log.enabled=True\n");
    EXPECT_EQ(o.options.log_enabled, 1);
    EXPECT_EQ(o.warnings, "warning: invalid value for option log.enabled" + bool_warning);
  }
  {
    Outcome o = read_text("log.append=true\nsearch.can_resign=false\n");
    EXPECT_EQ(o.options.log_append, 1);
    EXPECT_EQ(o.options.search.can_resign, 0);
  }
  {
    // Digits are read up to the first other character, so a unit may follow them; a unit with no
    // digits before it is refused below.
    Outcome o = read_text("search.hash_table_size=64000MB\n");
    EXPECT_EQ(o.options.search.hash_table_size, 64000);
    EXPECT_EQ(o.warnings, "");
  }
  {
    Outcome o = read_text("search.hash_table_size=MB\n");
    EXPECT_EQ(o.options.search.hash_table_size, 8000);
    EXPECT_EQ(o.warnings, "warning: invalid value for option search.hash_table_size" + int_warning);
  }
  {
    Outcome o = read_text(
        "learning.score_learning.threshold=50\nlearning.position_learning.threshold=-10\n");
    // Thresholds are stored at 64/100 of the number in the file: 50 becomes 32, and -10 gives
    // -6.4, kept as -6. The default of 33 is already in stored units.
    EXPECT_EQ(o.options.learning.score_learning_threshold, 32);
    EXPECT_EQ(o.options.learning.position_learning_threshold, -6);
  }
  {
    Outcome o = read_text("learning.score_learning.threshold=abc\n");
    EXPECT_EQ(o.options.learning.score_learning_threshold, 33);
    EXPECT_EQ(o.warnings,
              "warning: invalid value for option learning.score_learning.threshold" + int_warning);
  }
  {
    Outcome o = read_text("log.pathName=/tmp/my log.txt\n");
    EXPECT_EQ(o.options.log_pathName, "/tmp/my");
  }
  {
    // The empty name in "=5" is passed over in silence, unlike an unknown name.
    Outcome o = read_text("# comment\n   # indented comment\n\n    \n=5\n");
    EXPECT_EQ(o.warnings, "");
    EXPECT_EQ(o.result, 0);
  }
  {
    // A name without '=' acts as one with an empty value: wrong for a bool, but valid for a
    // string, where it clears the earlier setting in the next case.
    Outcome o = read_text("store_games\n");
    EXPECT_EQ(o.options.store_games, 1);
    EXPECT_EQ(o.warnings, "warning: invalid value for option store_games" + bool_warning);
  }
  {
    Outcome o = read_text("search.tablebase_location=/tb\nsearch.tablebase_location\n");
    EXPECT_EQ(o.options.search.tablebase_location, "");
    EXPECT_EQ(o.warnings, "");
  }
  {
    Outcome o = read_text("book.selectivity=7");  // no final line end
    EXPECT_EQ(o.options.book.selectivity, 7);
  }
  {
    // The carriage return must not stick to the value, or "true" would no longer match.
    Outcome o = read_text("book.random=3\r\nsearch.extensions.recapture=true\r\n");
    EXPECT_EQ(o.options.book.random, 3);
    EXPECT_EQ(o.options.search.extensions.recapture, 1);
    EXPECT_EQ(o.warnings, "");
  }
  {
    Outcome o = read_text("  search.checks_in_qsearch=2   # two plies\n");
    EXPECT_EQ(o.options.search.checks_in_qsearch, 2);
    EXPECT_EQ(o.warnings, "");
  }
}

// Each number is brought into the range the engine can use, with one
// warning; a threshold is scaled after the clamp, so nothing overflows.
TEST(settings, OutOfRangeValuesAreClamped) {
  struct Case {
    const char* line;
    // In stored units: a threshold limited to 10000 is expected as 10000 * 64 / 100 = 6400.
    int expected;
    int (*field)(const Options&);
  };
  // The 20-digit threshold does not fit in 64 bits either, so the reader must stop at the limit
  // instead of wrapping round.
  const Case cases[] = {
      {"search.null_depth_reduction=2147483647", 6, [](const Options& o) { return o.search.null_depth_reduction; }},
      {"search.null_depth_reduction=-1000", 0, [](const Options& o) { return o.search.null_depth_reduction; }},
      {"search.checks_in_qsearch=1000", 4, [](const Options& o) { return o.search.checks_in_qsearch; }},
      {"search.hash_table_size=2000000", 1000000, [](const Options& o) { return o.search.hash_table_size; }},
      {"search.hash_table_size=64", 4000, [](const Options& o) { return o.search.hash_table_size; }},
      {"learning.score_learning.threshold=2147483647", 6400,
       [](const Options& o) { return o.learning.score_learning_threshold; }},
      {"learning.position_learning.threshold=-99999999999999999999", -6400,
       [](const Options& o) { return o.learning.position_learning_threshold; }},
      {"book.selectivity=99999999999", 100, [](const Options& o) { return o.book.selectivity; }},
      {"search.resign_threshold=-2147483648", -10000, [](const Options& o) { return o.search.resign_threshold; }},
  };
  for (const Case& c : cases) {
    Outcome o = read_text(std::string(c.line) + "\n");
    EXPECT_EQ(c.field(o.options), c.expected) << c.line;
    const std::string key(c.line, std::strchr(c.line, '=') - c.line);
    // Position 0 means that the output begins with the warning; with the single line end counted
    // below, nothing else can have been printed.
    EXPECT_EQ(o.warnings.find("warning: value "), 0u) << c.line << ": " << o.warnings;
    EXPECT_NE(o.warnings.find(" for option " + key + " out of range, using "), std::string::npos) << o.warnings;
    EXPECT_EQ(std::count(o.warnings.begin(), o.warnings.end(), '\n'), 1) << o.warnings;
  }
}

// The usable range is 1 to 16: 40 comes down to 16, 0 goes up to 1, and 4 passes unchanged.
TEST(settings, ThreadCountIsClamped) {
  EXPECT_EQ(read_text("search.ncpus=40\n").options.search.ncpus, 16);
  EXPECT_EQ(read_text("search.ncpus=0\n").options.search.ncpus, 1);
  EXPECT_EQ(read_text("search.ncpus=4\n").options.search.ncpus, 4);
}

// A line of 300 characters: its first 255 are handled, nothing after it is read.
TEST(settings, OverlongLineEndsTheReading) {
  std::string key = "book.random=9";
  // The key takes 13 characters, so 242 blanks fill the first 255 and 45 x's follow. Had the x's
  // been read as a line of their own, they would have drawn a warning for an unknown name.
  std::string line = key + std::string(255 - key.size(), ' ') + std::string(300 - 255, 'x');
  Outcome o = read_text(line + "\nbook.selectivity=4\n");
  EXPECT_EQ(o.options.book.random, 9);
  EXPECT_EQ(o.options.book.selectivity, 0);
  EXPECT_EQ(o.warnings, "");
}

TEST(settings, FileBesideTheProgram) {
  std::string dir = test_temp_path("dir");
  std::filesystem::create_directories(dir);
  dir += '/';
  {
    std::ofstream out(dir + "tavrin.rc");
    out << "book.random=11\n";
  }
  Options saved = options;
  // The argument is the path of the program, not of the settings file. No such program exists
  // here, so its directory is all that matters.
  read_settings_file((dir + "tavrin").c_str());
  EXPECT_EQ(options.book.random, 11);
  options = saved;
  std::remove((dir + "tavrin.rc").c_str());
}

}  // namespace
