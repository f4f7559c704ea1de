// The arguments of the "test" command: what is accepted and what is refused
// before anything runs.
#include <gtest/gtest.h>

#include "frontend/test_command.h"

namespace {

// Exercises parse_test_arguments, which fills a TestArguments from the file, the seconds, options
// and an optional report file, or returns false. One object is reused across the accepted lines,
// so the third line also shows that fields return to their defaults.
TEST(testsuite_arguments, AcceptedForms) {
  TestArguments a;
  ASSERT_TRUE(parse_test_arguments("suite.epd 5", a));
  EXPECT_EQ(a.file, "suite.epd");
  EXPECT_EQ(a.seconds, 5);
  EXPECT_EQ(a.verbose, 0);
  EXPECT_EQ(a.early_exit, 64);
  EXPECT_EQ(a.move_count, 1);
  EXPECT_EQ(a.report_file, "");

  ASSERT_TRUE(parse_test_arguments("suite.epd 10 -x 3 -N 2 -v -v out.txt", a));
  EXPECT_EQ(a.seconds, 10);
  EXPECT_EQ(a.early_exit, 3);
  EXPECT_EQ(a.move_count, 2);
  EXPECT_EQ(a.verbose, 2);
  EXPECT_EQ(a.report_file, "out.txt");

  ASSERT_TRUE(parse_test_arguments("  s.epd   86400  -N 11 -v", a));
  EXPECT_EQ(a.file, "s.epd");
  EXPECT_EQ(a.seconds, 86400);
  EXPECT_EQ(a.move_count, 11);
  EXPECT_EQ(a.verbose, 1);
  EXPECT_EQ(a.report_file, "");
}

// Seconds run from 1 to 86400 and -N from 1 to 11, so 86401 and 12 fall just outside. Options must
// precede the single report file, and -x needs a number that fits.
TEST(testsuite_arguments, RefusedForms) {
  for (const char* text : {"", "m.epd", "m.epd x", "m.epd 0", "m.epd 86401", "m.epd -1", "m.epd 1.5",
                           "m.epd 1 -n 2", "m.epd 1 --verbose", "m.epd 1 -x", "m.epd 1 -x -v", "m.epd 1 -N 12",
                           "m.epd 1 -N 0", "m.epd 1 out.txt -v", "m.epd 1 a.txt b.txt", "m.epd 1 -x 99999999999"}) {
    TestArguments a;
    EXPECT_FALSE(parse_test_arguments(text, a)) << '"' << text << '"';
  }
}

}  // namespace
