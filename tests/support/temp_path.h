// A file name of its own for the running test: ctest runs the tests of one
// program in parallel processes, which must not share files, and two build
// trees (Release and sanitizer) may run the same test at once, so the files
// live in the build tree's own folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::string test_temp_path(const std::string& suffix) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
#ifdef TAVRIN_BINARY_DIR
  static const std::string dir = [] {
    const std::string d = std::string(TAVRIN_BINARY_DIR) + "/test-tmp/";
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    return ec ? testing::TempDir() : d;
  }();
#else
  static const std::string dir = testing::TempDir();
#endif
  std::string base = dir;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + info->test_suite_name() + "." + info->name() + "." + suffix;
}
