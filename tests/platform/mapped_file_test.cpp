/*
 * Tests create_whole_file and MappedFile together on real files. Each test works in a fresh Dir,
 * creates a file in one of the two place modes, then checks it through plain stream reads, mapped
 * views or both. Counting the directory's entries shows whether a creation, successful or refused,
 * left a temporary behind.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;

// A directory of the test's own, so that what is left in it can be listed.
struct Dir {
  Dir() : path(test_temp_path("dir")) {
    // Clears what an earlier run may have left, which would otherwise be counted by entries().
    fs::remove_all(path);
    fs::create_directory(path);
  }
  ~Dir() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  int entries() const { return int(std::distance(fs::directory_iterator(path), fs::directory_iterator())); }
  std::string path;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(mapped_file, CreatedWholeWithItsFirstByteAndNoTemporaryLeft) {
  Dir dir;
  std::string path = dir.file("data.bin");
  // Sizes around the write block of 8192 bytes.
  for (size_t size : {size_t(1), size_t(8192), size_t(8193), size_t(524300)}) {
    // KeepExisting refuses a path that is taken, so the file of the previous size has to go first.
    fs::remove(path);
    ASSERT_EQ(create_whole_file(path, size, 10, PlaceMode::KeepExisting), CreateResult::Created) << size;
    std::string bytes = contents(path);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(bytes[0], 10);
    // For size 1 the search starts at the end of the string and finds nothing, so the check holds
    // there too.
    EXPECT_EQ(bytes.find_first_not_of('\0', 1), std::string::npos) << size;
    EXPECT_EQ(dir.entries(), 1);
  }
}

TEST(mapped_file, LinkKeepsAnExistingFileAndRenameReplacesIt) {
  Dir dir;
  std::string path = dir.file("data.bin");
  std::ofstream(path, std::ios::binary) << "old";
  EXPECT_EQ(create_whole_file(path, 16, 10, PlaceMode::KeepExisting), CreateResult::AlreadyExists);
  EXPECT_EQ(contents(path), "old");
  EXPECT_EQ(dir.entries(), 1);
  EXPECT_EQ(create_whole_file(path, 16, 10, PlaceMode::Replace), CreateResult::Created);
  // The first byte 10 is the newline character, followed by 15 zeros to make 16 bytes.
  EXPECT_EQ(contents(path), std::string("\n") + std::string(15, '\0'));
  EXPECT_EQ(dir.entries(), 1);
}

TEST(mapped_file, MissingDirectoryFailsWithTheSystemReason) {
  Dir dir;
  for (PlaceMode mode : {PlaceMode::KeepExisting, PlaceMode::Replace}) {
    // Cleared on each pass, so the ENOENT of the first mode cannot satisfy the check for the
    // second.
    errno = 0;
    EXPECT_EQ(create_whole_file(dir.file("none/data.bin"), 16, 10, mode), CreateResult::Failed);
    EXPECT_EQ(errno, ENOENT);
  }
  EXPECT_EQ(dir.entries(), 0);
  MappedFile m;
  EXPECT_FALSE(m.openExisting(dir.file("absent.bin")));
  EXPECT_EQ(m.mapWhole(), nullptr);
}

TEST(mapped_file, StoresInTheViewReachTheFileAndAnotherView) {
  Dir dir;
  std::string path = dir.file("data.bin");
  ASSERT_EQ(create_whole_file(path, 20000, 10, PlaceMode::KeepExisting), CreateResult::Created);
  MappedFile a, b;
  ASSERT_TRUE(a.openExisting(path));
  ASSERT_TRUE(b.openExisting(path));
  EXPECT_EQ(a.size(), 20000);
  unsigned char first = 0;
  EXPECT_EQ(a.readAt(&first, 1, 0), 1);
  EXPECT_EQ(first, 10);
  ASSERT_NE(a.mapWhole(), nullptr);
  ASSERT_NE(b.mapWhole(), nullptr);
  EXPECT_EQ(a.viewSize(), 20000u);
  // The last byte of 20000, so the view must reach the very end of the file.
  a.view()[19999] = 0xAB;
  EXPECT_EQ(b.view()[19999], 0xAB);
  a.close();
  EXPECT_EQ(a.view(), nullptr);
  // Plain char may be signed, and 0xAB would then compare as a negative number without the cast.
  EXPECT_EQ(uint8_t(contents(path)[19999]), 0xAB);
}

TEST(mapped_file, AViewOutlivesTheReplacementOfItsFile) {
  Dir dir;
  std::string path = dir.file("data.bin");
  ASSERT_EQ(create_whole_file(path, 4096, 9, PlaceMode::KeepExisting), CreateResult::Created);
  MappedFile old;
  ASSERT_TRUE(old.openExisting(path));
  ASSERT_NE(old.mapWhole(), nullptr);
  ASSERT_EQ(create_whole_file(path, 4096, 10, PlaceMode::Replace), CreateResult::Created);
  // The mapping stays tied to the file it was made from, so this store must not show up in the new
  // file, whose byte 100 is still 0.
  old.view()[100] = 1;  // the old file, no longer named
  EXPECT_EQ(old.view()[0], 9);
  std::string now = contents(path);
  EXPECT_EQ(now[0], 10);
  EXPECT_EQ(now[100], 0);
}

TEST(mapped_file, AnEmptyFileHasNoView) {
  Dir dir;
  std::string path = dir.file("empty.bin");
  std::ofstream(path, std::ios::binary).flush();
  MappedFile m;
  ASSERT_TRUE(m.openExisting(path));
  EXPECT_EQ(m.size(), 0);
  EXPECT_EQ(m.mapWhole(), nullptr);
  // A mapping of length zero is invalid, and the caller sees that as EINVAL.
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
