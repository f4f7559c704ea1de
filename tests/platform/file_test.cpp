/*
 * Runs File against real files on disk: reads and writes at offsets, the refusal of writes in
 * read-only mode, moving an open file, and opens that must fail. Known bytes are put at a
 * temporary path first, so the expected counts and contents follow from the offsets.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_path.h"

namespace {

std::string make_file(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(file, ReadsAndWritesAtOffsets) {
  std::string path = make_file(test_temp_path("rw"), "0123456789");
  File f;
  ASSERT_TRUE(f.open(path, File::Mode::ReadWrite));
  EXPECT_EQ(f.size(), 10);
  char buf[8] = {};
  EXPECT_EQ(f.readAt(buf, 4, 3), 4);
  EXPECT_EQ(std::string(buf, 4), "3456");
  // Offset 6 of 10 leaves four bytes, fewer than the eight asked for.
  EXPECT_EQ(f.readAt(buf, 8, 6), 4) << "a read past the end stops at the end";
  EXPECT_EQ(f.readAt(buf, 4, 100), 0);
  ASSERT_TRUE(f.writeAt("ab", 2, 8));
  EXPECT_EQ(f.readAt(buf, 3, 7), 3);
  EXPECT_EQ(std::string(buf, 3), "7ab");
  std::remove(path.c_str());
}

TEST(file, ReadOnlyRefusesWritesAndDirectoriesDoNotOpen) {
  std::string path = make_file(test_temp_path("ro"), "xyz");
  File f;
  ASSERT_TRUE(f.open(path, File::Mode::ReadOnly));
  EXPECT_FALSE(f.writeAt("q", 1, 0));
  File moved(std::move(f));
  EXPECT_FALSE(f.isOpen());
  EXPECT_TRUE(moved.isOpen());

  std::string dir = test_temp_path("dir");
  std::filesystem::create_directory(dir);
  File d;
  EXPECT_FALSE(d.open(dir, File::Mode::ReadOnly));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(is_directory(dir));
  EXPECT_FALSE(is_directory(path));
  File missing;
  EXPECT_FALSE(missing.open(dir + "/none", File::Mode::ReadOnly));
  EXPECT_EQ(missing.size(), -1);
  std::filesystem::remove_all(dir);
  std::remove(path.c_str());
}

}  // namespace
