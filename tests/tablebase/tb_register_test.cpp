// Registration: sizes, names, directory lists, sides, the men count and the
// start-up failures of damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tablebase/cache.h"
#include "tablebase/files.h"
#include "tablebase/registration.h"
#include "tablebase/test_hooks.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

std::string registered_path(int id, int side, int extent = 0) { return tb_side_files[id][side].path[extent].c_str(); }

// The start-up failures write on standard output; the child of a death test
// sends it to standard error, where the test reads it.
void register_to_stderr(const std::string& list) {
  // Text still buffered in stdout has to leave before the descriptor is redirected, or it would
  // reach standard error with the message and break the anchored patterns.
  std::fflush(stdout);
  dup2(2, 1);
  tb_register(list);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(tb_register, SizeCheckEndsTheProgram) {
  const std::string dir = tb_test_dir("tb");
  tb_sparse_file(dir + "/kpk.nbw", 81663);
  EXPECT_EXIT(register_to_stderr(dir), testing::ExitedWithCode(1),
              "^\\*\\*\\* " + dir + "/kpk.nbw corrupted 81664 81664 81663\n$");
}

TEST(tb_register, EachSideZeroNameRegistersAloneAndTheEarliestWins) {
  const int kqkr = tb_id("kqkr");
  const uint64_t bytes = tb_side_bytes(kqkr, 0);
  const char* names[] = {"kqkr.nbw", "kqkr.nbw.emd", "kqkr_nbw.emd", "kqkr_nbw_emd", "kqkrnbw.emd"};
  const std::string dir = tb_test_dir("tb");
  for (int i = 0; i < 5; ++i) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (i == 0) tb_sparse_file(dir + "/" + names[0], bytes);
    else tb_pack_file(std::vector<uint8_t>(bytes, 0), dir + "/" + names[i]);
    EXPECT_EQ(tb_register(dir), 4) << names[i];
    EXPECT_EQ(registered_path(kqkr, 0), dir + "/" + names[i]);
    EXPECT_TRUE(tb_is_registered(kqkr, 0));
    EXPECT_FALSE(tb_is_registered(kqkr, 1));
  }
  // All five present: the plain file, then each compressed name in turn.
  tb_sparse_file(dir + "/" + names[0], bytes);
  for (int i = 1; i < 4; ++i) std::filesystem::copy_file(dir + "/" + names[4], dir + "/" + names[i]);
  for (int i = 0; i < 5; ++i) {
    tb_register(dir);
    EXPECT_EQ(registered_path(kqkr, 0), dir + "/" + names[i]);
    std::filesystem::remove(dir + "/" + names[i]);
  }
}

TEST(tb_register, LongerTablesTryFewerNames) {
  const std::string dir = tb_test_dir("tb");
  // Six men, not split: no name without the first "_".
  const int knnknn = tb_id("knnknn");
  tb_sparse_file(dir + "/knnknnnbw.emd", 100);
  EXPECT_EQ(tb_register(dir, 1024, true), 0);
  EXPECT_FALSE(tb_is_registered(knnknn, 0));
  // Split: only "<name>.<e>.nbw" and its ".emd" (never opened as damaged).
  const int kqqpkq = tb_id("kqqpkq");
  tb_sparse_file(dir + "/kqqpkq_nbw.emd", 100);
  tb_sparse_file(dir + "/kqqpkq.nbw", 100);
  EXPECT_EQ(tb_register(dir, 1024, true), 0);
  tb_sparse_file(dir + "/kqqpkq.0.nbw", 1000);
  EXPECT_EQ(tb_register(dir, 1024, true), 6);
  EXPECT_EQ(registered_path(kqqpkq, 0), dir + "/kqqpkq.0.nbw");
}

TEST(tb_register, DirectoryLists) {
  const std::string a = tb_test_dir("a"), b = tb_test_dir("b");
  const int krk = tb_id("krk"), kqk = tb_id("kqk"), knk = tb_id("knk");
  tb_zero_side(a, krk, 0);
  tb_zero_side(b, krk, 0);
  tb_zero_side(b, kqk, 0);
  for (const std::string& list : {a + ";" + b, a + "," + b, a + "/;" + b, a + ";" + a + "/missing;" + b}) {
    EXPECT_EQ(tb_register(list), 3) << list;
    EXPECT_EQ(registered_path(krk, 0), a + "/krk.nbw") << list;
    EXPECT_EQ(registered_path(kqk, 0), b + "/kqk.nbw") << list;
  }
  EXPECT_EQ(tb_register(a + "/"), 3);
  EXPECT_EQ(registered_path(krk, 0), a + "/krk.nbw");

  // A trailing separator adds the current directory.
  const std::string here = tb_test_dir("here");
  tb_zero_side(here, knk, 1);
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(here);
  EXPECT_EQ(tb_register(a + ","), 3);
  EXPECT_EQ(registered_path(knk, 1), "knk.nbb");
  EXPECT_EQ(tb_register(a), 3);
  EXPECT_FALSE(tb_is_registered(knk, 1));
  std::filesystem::current_path(saved);
}

TEST(tb_register, Sides) {
  const std::string dir = tb_test_dir("tb");
  const int kqkq = tb_id("kqkq"), kbnk = tb_id("kbnk"), kqqpkq = tb_id("kqqpkq");
  tb_zero_side(dir, kqkq, 1);
  EXPECT_EQ(tb_register(dir), 0);
  EXPECT_EQ(tb_cache_entries, 0);

  tb_zero_side(dir, kbnk, 0);
  EXPECT_EQ(tb_register(dir), 4);
  EXPECT_TRUE(tb_is_registered(kbnk, 0));
  EXPECT_FALSE(tb_is_registered(kbnk, 1));

  std::filesystem::remove(dir + "/kbnk.nbw");
  for (int e : {0, 1, 3}) tb_sparse_file(dir + "/kqqpkq." + std::to_string(e) + ".nbw", 1u << 31);
  EXPECT_EQ(tb_register(dir, 1024, true), 6);
  EXPECT_TRUE(tb_is_registered(kqqpkq, 0));
  EXPECT_EQ(registered_path(kqqpkq, 0, 1), dir + "/kqqpkq.1.nbw");
  EXPECT_TRUE(registered_path(kqqpkq, 0, 2).empty());
  EXPECT_TRUE(registered_path(kqqpkq, 0, 3).empty());
}

TEST(tb_register, MenCount) {
  const std::string dir = tb_test_dir("tb");
  EXPECT_EQ(tb_register(dir), 0);
  EXPECT_EQ(tb_cache_entries, 0);
  for (const char* name : {"kpk", "knk", "kbk", "krk", "kqk"}) {
    tb_zero_side(dir, tb_id(name), 0);
    tb_zero_side(dir, tb_id(name), 1);
  }
  EXPECT_EQ(tb_register(dir), 3);
  EXPECT_EQ(tb_cache_entries, 126);
  tb_zero_side(dir, tb_id("kbnk"), 0);
  EXPECT_EQ(tb_register(dir), 4);

  // A five-man side alone: taken with the switch, or once its members exist.
  const std::string five = tb_test_dir("five");
  tb_zero_side(five, 36, 1);
  EXPECT_EQ(tb_register(five, 1024, true), 5);
  const uint64_t opened = tb_file_opens;
  EXPECT_EQ(tb_register(five), tb_has_members(36) ? 5 : 0);
  EXPECT_EQ(tb_file_opens, opened);
}

TEST(tb_register, DamagedCompressedFilesEndTheProgram) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk");
  const std::string path = dir + "/krk.nbw.emd";
  tb_pack_file(std::vector<uint8_t>(tb_side_bytes(krk, 0), 0), path);
  const std::vector<uint8_t> good = file_bytes(path);

  tb_poke(path, 70, {uint8_t(good[70] ^ 0x10)});  // a header byte: the header's check fails
  EXPECT_EXIT(register_to_stderr(dir), testing::ExitedWithCode(1),
              "^\\*\\*\\* Unable to read " + path + " - file broken\n$");
  tb_poke(path, 70, {good[70]});
  tb_poke(path, 3, {uint8_t(good[3] ^ 1)});  // the banner
  EXPECT_EXIT(register_to_stderr(dir), testing::ExitedWithCode(1),
              "^\\*\\*\\* Unable to read " + path + " - read error\n$");

  tb_pack_file(std::vector<uint8_t>(tb_side_bytes(krk, 0), 0), path, 12);
  EXPECT_EXIT(register_to_stderr(dir), testing::ExitedWithCode(1),
              "^\\*\\*\\* " + path + ": Unsupported block size 4096\n$");
}

// The allocation of this size fails; every other one is served.
size_t failing_size = 0;
void* fail_one_size(size_t bytes) { return bytes == failing_size ? nullptr : std::malloc(bytes); }

TEST(tb_register, FailedAllocationEndsTheProgram) {
  const std::string dir = tb_test_dir("tb");
  tb_zero_side(dir, tb_id("krk"), 0);
  const size_t buckets = sizeof(TablebaseCacheBucket) * tb_bucket_count;
  // The directory entry of the list (longer than any string keeps inside
  // itself), the copy of the file's path and the side's cache buckets.
  const std::string path = dir + "/krk.nbw";
  for (size_t size : {dir.size() + 1, path.size() + 1, buckets}) {
    failing_size = size;
    EXPECT_EXIT(
        {
          tb_allocator = fail_one_size;
          register_to_stderr(dir);
        },
        testing::ExitedWithCode(1), "^\\*\\*\\* Cannot allocate " + std::to_string(size) + " bytes of memory\n$")
        << size;
  }
  EXPECT_EQ(tb_register(dir), 3);  // served as before in this process
}

}  // namespace
