// The block cache: its size, the byte mapping, the least-recently-used
// order, large offsets, short and missing files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/test_hooks.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

// What tb_read_value gives when it has no answer: a cache without entries, an index past the side,
// a file that is gone or ends too early, or a stored value that itself means unknown.
constexpr int unknown = 32767;

TEST(tb_cache, EntriesFollowTheSize) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk");
  tb_zero_side(dir, krk, 0);
  // The size is in units of 1024 bytes and an entry takes 8260, rounded down: 1024 * 1024 / 8260
  // gives 126, 9216 / 8260 gives 1 and 8192 / 8260 gives 0.
  EXPECT_EQ(tb_register(dir, 1024), 3);
  EXPECT_EQ(tb_cache_entries, 126);
  EXPECT_EQ(tb_read_value(krk, 0, 5), 0);
  EXPECT_EQ(tb_register(dir, 9), 3);
  EXPECT_EQ(tb_cache_entries, 1);
  EXPECT_EQ(tb_read_value(krk, 0, 5), 0);
  // Registration still succeeds without a single entry; just the reads turn unknown.
  EXPECT_EQ(tb_register(dir, 8), 3);
  EXPECT_EQ(tb_cache_entries, 0);
  EXPECT_EQ(tb_read_value(krk, 0, 5), unknown);
}

TEST(tb_cache, BytesToValues) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk");
  const std::string path = tb_zero_side(dir, krk, 0);
  // Bytes are signed. A positive one gains 32640 (1 gives 32641, and 127 lands on 32767, unknown),
  // a negative one loses it (-1 gives -32641). The two lowest are special: -128 stands for 32640
  // and -127 for -32640.
  tb_poke(path, 0, {0x80, 0x7F, 0x81, 0x01, 0xFF, 0x00});
  ASSERT_EQ(tb_register(dir), 3);
  const int expected[] = {32640, unknown, -32640, 32641, -32641, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tb_read_value(krk, 0, uint64_t(i)), expected[i]) << i;
}

// kppkpp: 16-bit, symmetric, not split, a plain file beyond 2^32 bytes.
TEST(tb_cache, WordValuesAndLargeOffsets) {
  const std::string dir = tb_test_dir("tb");
  const int kppkpp = tb_id("kppkpp");
  const std::string path = tb_zero_side(dir, kppkpp, 0);
  ASSERT_EQ(std::filesystem::file_size(path), 3835483624u);
  // Both offsets exceed 2^31, so a signed 32-bit offset would go wrong. They are even because
  // entry i starts at byte 2 * i.
  const uint64_t first = (uint64_t(1) << 31) + 8196, second = 3 * (uint64_t(1) << 30) + 6;
  tb_poke(path, first, {0x34, 0x12});
  tb_poke(path, second, {0xFE, 0xFF});  // -2: a loss in 32764
  tb_poke(path, 10, {0x00, 0x80});      // below -32766: unknown
  tb_poke(path, 12, {0x80, 0x7F});      // high * 256 + (low & 0xFF)
  ASSERT_EQ(tb_register(dir, 1024, true), 6);
  const uint64_t loads = tb_block_loads;
  EXPECT_EQ(tb_read_value(kppkpp, 0, first / 2), 0x1234);
  EXPECT_EQ(tb_block_loads, loads + 1);  // both bytes from one load
  EXPECT_EQ(tb_read_value(kppkpp, 1, second / 2), -2);  // side 1 reads side 0's file
  EXPECT_EQ(tb_read_value(kppkpp, 0, 5), unknown);
  // The low byte must not be sign-extended: 0x80 taken as -128 would give 32384 instead of 32640.
  EXPECT_EQ(tb_read_value(kppkpp, 0, 6), 0x7F80);
}

TEST(tb_cache, SplitSidesReadTheirExtent) {
  const std::string dir = tb_test_dir("tb");
  const int kqqpkq = tb_id("kqqpkq");
  for (int e = 0; e < 4; ++e) tb_sparse_file(dir + "/kqqpkq." + std::to_string(e) + ".nbw", 1u << 31);
  tb_poke(dir + "/kqqpkq.1.nbw", 3, {0x05});
  ASSERT_EQ(tb_register(dir, 1024, true), 6);
  // Entry 2^31 + 3 is byte 3 of extent 1. The next read takes byte 3 of extent 0, which is still
  // zero, so mixed-up extents would show.
  EXPECT_EQ(tb_read_value(kqqpkq, 0, (uint64_t(1) << 31) + 3), 5 + 32640);
  EXPECT_EQ(tb_read_value(kqqpkq, 0, 3), 0);
}

TEST(tb_cache, LeastRecentlyUsedBlockGoes) {
  const std::string dir = tb_test_dir("tb");
  const int kpk = tb_id("kpk");
  tb_zero_side(dir, kpk, 0);
  ASSERT_EQ(tb_register(dir, 0), 3);
  // Comes after tb_register, which sizes the cache itself. Three entries are few enough for a
  // fourth block to force one out.
  ASSERT_TRUE(tb_cache_alloc(std::make_unique<uint8_t[]>(3 * 8260), 3 * 8260));
  ASSERT_EQ(tb_cache_entries, 3);
  // Returns the loads one read causes: 0 when the block is cached, 1 when it has to be fetched.
  auto read_block = [&](int block) {
    const uint64_t before = tb_block_loads;
    EXPECT_EQ(tb_read_value(kpk, 0, uint64_t(block) * 8192), 0);
    return tb_block_loads - before;
  };
  const int A = 0, B = 1, C = 2, D = 3;
  EXPECT_EQ(read_block(A) + read_block(B) + read_block(C), 3u);
  // This hit makes A the newest, so D must displace B. If hits did not count, D would displace A
  // and the next read of A would load again.
  EXPECT_EQ(read_block(A), 0u);
  EXPECT_EQ(read_block(D), 1u);
  EXPECT_EQ(read_block(A), 0u);
  EXPECT_EQ(read_block(B), 1u);
}

TEST(tb_cache, KppkpPatchedEntries) {
  const std::string dir = tb_test_dir("tb");
  tb_zero_side(dir, 36, 0);
  tb_zero_side(dir, 36, 1);
  ASSERT_EQ(tb_side_bytes(36, 1), 89391280u);
  ASSERT_EQ(tb_register(dir, 1024, true), 5);
  // The file is all zeros and no byte maps to -32639, so the reader itself supplies this value,
  // for side 1 at exactly these indexes; the neighbours and side 0 stay 0.
  for (uint64_t i : {56802428u, 56811076u, 56849992u, 56858640u, 59592489u, 67775659u, 71071628u}) {
    EXPECT_EQ(tb_read_value(36, 1, i), -32639) << i;
    EXPECT_EQ(tb_read_value(36, 1, i + 1), 0) << i;
    EXPECT_EQ(tb_read_value(36, 1, i - 1), 0) << i;
    EXPECT_EQ(tb_read_value(36, 0, i), 0) << i;
  }
}

TEST(tb_cache, IndexBeyondTheSideAndShortFiles) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk");
  tb_zero_side(dir, krk, 0);
  // kbnknn: 8-bit, not split and longer than 2^31 entries, so its size is
  // not checked: cut short, it ends inside block 2.
  const int kbnknn = tb_id("kbnknn");
  const std::string cut = dir + "/kbnknn.nbw";
  tb_sparse_file(cut, 2 * 8192 + 100);
  tb_poke(cut, 0, std::vector<uint8_t>(8192, 5));
  ASSERT_EQ(tb_register(dir, 9, true), 6);  // one entry: every block reuses it
  const uint64_t opens = tb_file_opens;
  // krk has 27030 entries, the last being 27029. An index past it is refused before the file is
  // opened.
  EXPECT_EQ(tb_read_value(krk, 0, 27030), unknown);
  EXPECT_EQ(tb_file_opens, opens);
  EXPECT_EQ(tb_read_value(krk, 0, 27029), 0);
  // Fills the single entry with fives. Block 2 then overwrites just its first 100 bytes, so the
  // unknowns expected below show that leftovers of block 0 are not served.
  EXPECT_EQ(tb_read_value(kbnknn, 0, 8), 5 + 32640);
  EXPECT_EQ(tb_read_value(kbnknn, 0, 2 * 8192 + 99), 0);
  EXPECT_EQ(tb_read_value(kbnknn, 0, 2 * 8192 + 100), unknown);
  EXPECT_EQ(tb_read_value(kbnknn, 0, 2 * 8192 + 8191), unknown);
}

TEST(tb_cache, RemovedFileStaysOff) {
  const std::string dir = tb_test_dir("tb");
  const int krk = tb_id("krk"), kqk = tb_id("kqk");
  tb_zero_side(dir, krk, 0);
  tb_zero_side(dir, kqk, 0);
  ASSERT_EQ(tb_register(dir), 3);
  // Files are opened on first read, so the loss shows up there and not in tb_register.
  std::filesystem::remove(dir + "/krk.nbw");
  EXPECT_EQ(tb_read_value(krk, 0, 1), unknown);
  EXPECT_FALSE(tb_is_registered(krk, 0));
  const uint64_t opens = tb_file_opens;
  EXPECT_EQ(tb_read_value(krk, 0, 2), unknown);
  // Index 9000 is in block 1, so the whole side is off, not just the block that failed.
  EXPECT_EQ(tb_read_value(krk, 0, 9000), unknown);
  EXPECT_EQ(tb_file_opens, opens);
  EXPECT_EQ(tb_read_value(kqk, 0, 1), 0);
}

// Fewer descriptors than files: a failed open closes every file and tries
// again, so each side still answers.
TEST(tb_cache, FewDescriptorsStillServeEverySide) {
  const std::string dir = tb_test_dir("tb");
  std::vector<int> ids;
  for (int id = 1; id <= 20; ++id) {
    tb_zero_side(dir, id, 0);
    ids.push_back(id);
  }
  // Runs in a child process, so the lowered limit cannot harm other tests; exit codes 2, 3 and 4
  // tell which step failed. Each round reads a different block (indexes 1, 8193, 16385), so blocks
  // cached in earlier rounds cannot answer and the files are needed again.
  EXPECT_EXIT(
      {
        if (tb_register(dir) != 4) std::_Exit(2);
        // Room for five more descriptors.
        const int lowest = dup(0);
        close(lowest);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(lowest + 5);
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(4);
        for (int round = 0; round < 3; ++round)
          for (int id : ids)
            if (tb_read_value(id, 0, uint64_t(round) * 8192 + 1) != 0) std::_Exit(3);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
