// A file name of its own for the running test: ctest runs the tests of one
// program in parallel processes, which must not share files.
#pragma once

#include <gtest/gtest.h>

#include <string>

inline std::string test_temp_path(const std::string& suffix) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string dir = testing::TempDir();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + info->test_suite_name() + "." + info->name() + "." + suffix;
}
