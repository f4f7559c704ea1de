#include "platform/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(program_path, DirectoryOfAPath) {
  struct Case { const char* path; const char* directory; };
  for (Case c : {Case{"/usr/games/tavrin", "/usr/games"}, Case{"bin/tavrin", "bin"},
                 Case{"./tavrin", "."}, Case{"tavrin", "."}, Case{"/tavrin", "/"},
                 Case{"", "."}})
    EXPECT_EQ(directory_of(c.path), c.directory) << c.path;
}

TEST(program_path, FileInADirectory) {
  EXPECT_EQ(path_in_directory("/opt/tavrin", "kpk-w.bit"), "/opt/tavrin/kpk-w.bit");
  EXPECT_EQ(path_in_directory("/", "kpk-w.bit"), "/kpk-w.bit");
  EXPECT_EQ(path_in_directory(".", "kpk-w.bit"), "./kpk-w.bit");
}

// The system's answer wins over argv[0], which may be any text at all.
TEST(program_path, FoundFromTheRunningExecutable) {
  std::string found = find_program_path("no-such-name");
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::canonical(directory_of(found)), fs::canonical(TAVRIN_BINARY_DIR));
}

// Directories longer than any fixed path buffer still give whole file names.
TEST(program_path, LongDirectoriesAreKeptWhole) {
  std::string dir = "/" + std::string(600, 'd');
  EXPECT_EQ(directory_of(path_in_directory(dir, "tavrin")), dir);
  EXPECT_EQ(path_in_directory(dir, "kpk-b.bit").size(), dir.size() + 10);
}
