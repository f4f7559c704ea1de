// Loading the two bitbase files from a directory: only two whole files load.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "eval/bitbases.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> built_file(const char* name) {
  std::ifstream in(fs::path(TAVRIN_BINARY_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory for one case, removed afterwards.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& leaf) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("tavrin-kpk-" + std::to_string(random()));
    path_ = root_ / leaf;
    fs::create_directories(path_);
  }
  ~ScratchDir() { fs::remove_all(root_); }
  const fs::path& path() const { return path_; }

  // Writes the first size bytes of the built file, padded with zeros beyond
  // its end; a negative size writes nothing.
  void write(const char* name, long size) const {
    if (size < 0) return;
    std::vector<char> bytes = built_file(name);
    bytes.resize(size_t(size), 0);
    std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }

 private:
  fs::path root_, path_;
};

constexpr long Whole = KpkBitbaseBytes;
constexpr long Missing = -1;

struct LoadCase {
  const char* name;
  long white_size, black_size;
  int result;
};

TEST(kpk_load, OnlyTwoWholeFilesLoad) {
  ASSERT_EQ(built_file("kpk-w.bit").size(), size_t(Whole));
  const LoadCase cases[] = {
      {"both whole", Whole, Whole, 1},
      {"kpk-b.bit missing", Whole, Missing, 0},
      {"kpk-b.bit one byte short", Whole, Whole - 1, 0},
      {"kpk-w.bit missing", Missing, Whole, 0},
      {"kpk-w.bit one byte short", Whole - 1, Whole, 0},
      {"kpk-w.bit empty", 0, Whole, 0},
      {"longer files, first bytes used", Whole + 100, Whole + 1, 1},
  };
  for (const LoadCase& c : cases) {
    ScratchDir dir("bitbases");
    dir.write("kpk-w.bit", c.white_size);
    dir.write("kpk-b.bit", c.black_size);
    EXPECT_EQ(load_bitbases(dir.path().string()), c.result) << c.name;
  }
}

// The arrays hold the files' bytes in order: kpk-w first, kpk-b second.  A
// failed load leaves them as they were.
TEST(kpk_load, ArraysHoldTheFilesAndSurviveAFailedLoad) {
  ScratchDir dir("bitbases");
  dir.write("kpk-w.bit", Whole);
  dir.write("kpk-b.bit", Whole);
  ASSERT_EQ(load_bitbases(dir.path().string()), 1);
  std::vector<char> white = built_file("kpk-w.bit"), black = built_file("kpk-b.bit");
  EXPECT_EQ(std::memcmp(kpk_bitbases[0], white.data(), Whole), 0);
  EXPECT_EQ(std::memcmp(kpk_bitbases[1], black.data(), Whole), 0);

  ScratchDir broken("broken");
  broken.write("kpk-w.bit", Whole);
  broken.write("kpk-b.bit", 100);
  std::ofstream(broken.path() / "kpk-w.bit", std::ios::binary | std::ios::trunc)
      .write(std::vector<char>(Whole, 0).data(), Whole);
  ASSERT_EQ(load_bitbases(broken.path().string()), 0);
  EXPECT_EQ(std::memcmp(kpk_bitbases[0], white.data(), Whole), 0);
  EXPECT_EQ(std::memcmp(kpk_bitbases[1], black.data(), Whole), 0);
}

// No fixed-size path buffer: a directory far longer than 260 characters works.
TEST(kpk_load, LongDirectoryNames) {
  ScratchDir dir(std::string(200, 'a') + "/" + std::string(200, 'b'));
  dir.write("kpk-w.bit", Whole);
  dir.write("kpk-b.bit", Whole);
  EXPECT_EQ(load_bitbases(dir.path().string()), 1);
}

}  // namespace
