// Files written by the packer and read back block by block, in random
// order, through the engine's decoder.  The packer is a second, separate
// implementation of the format, so agreement checks both.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tablebase/datacomp_crc.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_file.h"
#include "tests/support/temp_path.h"
#include "tests/tablebase/datacomp_fixture.h"
#include "tests/tablebase/datacomp_samples.h"
#include "tools/datacomp/pack.h"

namespace {

// The round-trip tests build a Sample and pass it to round_trip, whose helper packs it, opens the
// result through FixtureReader and compares every block with the source bytes. The PackStats that
// come back let a test prove that its input took the intended path, such as stored blocks or a
// deep code, which equal bytes alone would not show. The DatacompFileInfo is handed out too, so
// that tables and offsets can be examined after the reader is gone. The last two tests call the
// packer directly, for partial decoding and for refused input.
struct Sample {
  std::string what;
  std::vector<uint8_t> data;
  PackOptions options;
};

// Block sizes are powers of two: 13 gives 8192 bytes and 10 gives 1024. The other options keep
// their defaults.
PackOptions with_log2(int log2) {
  PackOptions options;
  options.blockLog2 = log2;
  return options;
}

// Packs, reads back and compares, giving the packer's figures.
void check_round_trip(const Sample& s, std::unique_ptr<DatacompFileInfo>& info, PackStats& stats) {
  std::string error;
  const std::vector<uint8_t> packed = datacomp_pack(s.data, s.options, &stats, error);
  EXPECT_FALSE(packed.empty()) << error;
  FixtureReader r(test_temp_path("emd"), packed, 1 << s.options.blockLog2);
  ASSERT_EQ(r.setupCode, 0);
  const int block_size = 1 << s.options.blockLog2;
  // Rounds up, so 8193 bytes at 8192 per block make two blocks.
  const int n = int((s.data.size() + size_t(block_size) - 1) / size_t(block_size));
  EXPECT_EQ(r.info->blockCount, n);
  EXPECT_EQ(r.info->blockSize, block_size);
  // A last block that is exactly full counts as block_size, not 0; with 8193 bytes it holds 1.
  EXPECT_EQ(r.info->lastBlockSize, int(s.data.size() - size_t(n - 1) * size_t(block_size)));
  // The offsets have one entry more than there are blocks, and that entry must be the end of the
  // file.
  EXPECT_EQ(size_t(r.info->offsets[size_t(n)]), packed.size());

  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Random order shows that a block decodes without its predecessor; the fixed seed repeats the
  // same order on each run.
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (int b : order) {
    ASSERT_EQ(r.readWhole(b), 0) << "block " << b;
    const uint8_t* expected = s.data.data() + size_t(b) * size_t(block_size);
    const int size = r.decoder->resultSize;
    ASSERT_TRUE(std::equal(expected, expected + size, r.decoder->result)) << "block " << b;
    ASSERT_TRUE(r.output.guardIntact());
    // From byte 80 the header holds two CRCs per block, first of the unpacked bytes, then of the
    // packed ones; for block 2 they are at 96 and 100.
    const size_t crcs = 80 + 8 * size_t(b);
    EXPECT_EQ(fixture_get32(packed, crcs), datacomp_crc(expected, size_t(size))) << "block " << b;
    const size_t start = size_t(r.info->offsets[size_t(b)]), end = size_t(r.info->offsets[size_t(b) + 1]);
    EXPECT_EQ(fixture_get32(packed, crcs + 4), datacomp_crc(packed.data() + start, end - start)) << "block " << b;
    // Equal packed and unpacked lengths mean a stored block, and the decoder must report the whole
    // block as available in that case and no other.
    EXPECT_EQ(end - start == size_t(size), r.decoder->available == size) << "block " << b;
  }
  // Moved out last because the loop still reads r.info. An ASSERT that returns earlier leaves the
  // caller's pointer null, hence the ASSERT_TRUE(info) in the tests.
  info = std::move(r.info);
}

// ASSERT macros return without a value and so need a void function; this wrapper lets callers
// still get the figures as a result.
PackStats round_trip(const Sample& s, std::unique_ptr<DatacompFileInfo>& info) {
  SCOPED_TRACE(s.what);
  PackStats stats;
  check_round_trip(s, info, stats);
  return stats;
}

// Looks only at the first 8192 entries, 2 to the power 13, and takes a negative one as the sign of
// a code longer than 13 bits.
bool has_tree_entries(const DatacompFileInfo& info) {
  return std::any_of(info.decodeTable.begin(), info.decodeTable.begin() + 8192, [](int16_t e) { return e < 0; });
}

TEST(datacomp_round_trip, LengthsAndBlockSizes) {
  // Gathers the figures of all runs, since the coverage checks below hold for the runs together
  // and not for each input.
  PackStats all;
  for (int log2 : {13, 10}) {
    const std::vector<uint32_t> distances = pack_default_distances(log2);
    // The lengths lie on and around the 8192 boundary. 3 * 8192 + 5 leaves a last block of 5 bytes
    // at both block sizes.
    for (size_t length : {size_t(1), size_t(8191), size_t(8192), size_t(8193), size_t(3 * 8192 + 5),
                          size_t(1) << 20}) {
      const Sample s{"structured " + std::to_string(length) + " at B = " + std::to_string(log2),
                     structured_bytes(length, unsigned(length), distances), with_log2(log2)};
      std::unique_ptr<DatacompFileInfo> info;
      const PackStats stats = round_trip(s, info);
      all.storedBlocks += stats.storedBlocks;
      all.distancesUsed |= stats.distancesUsed;
      all.lengthCodesUsed |= stats.lengthCodesUsed;
      all.longestCode = std::max(all.longestCode, stats.longestCode);
    }
  }
  EXPECT_EQ(all.distancesUsed, 0xFFFFFFu) << "every distance number";
  // 31 minus the leading zeros is the number of the highest bit set: a mask of 0x100000 has 11
  // leading zeros and gives 20.
  EXPECT_GE(31 - __builtin_clz(all.lengthCodesUsed), 20) << "length codes up to 20 at least";
  EXPECT_GT(all.storedBlocks, 0) << "the one-byte inputs are stored";
}

TEST(datacomp_round_trip, RandomBytesAreStored) {
  for (int log2 : {13, 10}) {
    std::unique_ptr<DatacompFileInfo> info;
    const PackStats stats = round_trip({"random", random_bytes(3 * 8192 + 5, 9), with_log2(log2)}, info);
    EXPECT_EQ(stats.storedBlocks, stats.blocks);
  }
}

TEST(datacomp_round_trip, ZerosNeedNoCode) {
  std::unique_ptr<DatacompFileInfo> info;
  const PackStats stats = round_trip({"zeros", std::vector<uint8_t>(8193 * 3, 0), with_log2(13)}, info);
  ASSERT_TRUE(info);
  EXPECT_EQ(stats.longestCode, 0) << "the no-symbol code";
  EXPECT_EQ(stats.storedBlocks, 0);
  // 8193 * 3 bytes make three full blocks and one of 3 bytes, and each must take a single byte in
  // the file.
  for (int b = 0; b < info->blockCount; ++b) EXPECT_EQ(info->offsets[b + 1] - info->offsets[b], 1) << b;
}

TEST(datacomp_round_trip, OneByteValueIsAOneSymbolCode) {
  PackOptions options;
  // Without this the repeated byte could be packed as copies, and the code would have more than
  // the one symbol.
  options.literalsOnly = true;
  std::unique_ptr<DatacompFileInfo> info;
  const PackStats stats = round_trip({"all 0x55", std::vector<uint8_t>(20000, 0x55), options}, info);
  ASSERT_TRUE(info);
  EXPECT_EQ(stats.longestCode, 1);
  // The entry is 85 * 32 = 2720, whose low five bits are zero.
  EXPECT_EQ(info->decodeTable[0], 0x55 * 32) << "decoded without reading a bit";
}

TEST(datacomp_round_trip, PackerOptions) {
  const std::vector<uint32_t> distances = pack_default_distances(13);
  const std::vector<uint8_t> data = structured_bytes(100000, 21, distances);
  PackOptions deep, stored, literals, other_distances, small_blocks;
  deep.deepCode = true;
  stored.storeAll = true;
  literals.literalsOnly = true;
  // Gives 1, 4, 7 and so on up to 3 * 23 + 1 = 70, the value looked for in the opened file below.
  for (uint32_t d = 0; d < 24; ++d) other_distances.distances.push_back(3 * d + 1);
  small_blocks.blockLog2 = 8;
  small_blocks.deepCode = true;
  {
    std::unique_ptr<DatacompFileInfo> info;
    const PackStats stats = round_trip({"deep code", data, deep}, info);
    EXPECT_GT(stats.longestCode, 13);
    // At least one block must be compressed, or the deep code would never be decoded.
    EXPECT_LT(stats.storedBlocks, stats.blocks);
    ASSERT_TRUE(info);
    EXPECT_TRUE(has_tree_entries(*info));
  }
  {
    std::unique_ptr<DatacompFileInfo> info;
    const PackStats stats = round_trip({"every block stored", data, stored}, info);
    EXPECT_EQ(stats.storedBlocks, stats.blocks);
  }
  {
    std::unique_ptr<DatacompFileInfo> info;
    const PackStats stats = round_trip({"literals only", data, literals}, info);
    EXPECT_EQ(stats.lengthCodesUsed, 0u);
    EXPECT_LT(stats.storedBlocks, stats.blocks) << "16 byte values still compress";
  }
  {
    std::unique_ptr<DatacompFileInfo> info;
    round_trip({"other distances", data, other_distances}, info);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->distances[23], 70u);
  }
  {
    std::unique_ptr<DatacompFileInfo> info;
    round_trip({"256-byte blocks, deep code", data, small_blocks}, info);
  }
}

TEST(datacomp_round_trip, PartialDecodeEqualsOneWholeDecode) {
  const std::vector<uint8_t> data = structured_bytes(3 * 8192, 17, pack_default_distances(13));
  std::string error;
  const std::vector<uint8_t> packed = datacomp_pack(data, PackOptions(), nullptr, error);
  FixtureReader r(test_temp_path("emd"), packed);
  ASSERT_EQ(r.setupCode, 0);
  for (int block = 0; block < 3; ++block) {
    // Wipes the previous block's output, so that old bytes cannot pass for newly decoded ones.
    std::fill(r.output.bytes.begin(), r.output.bytes.end(), GuardedOutput::Pattern);
    ASSERT_EQ(r.read(block), 0);
    ASSERT_EQ(r.decoder->available, 0) << "a compressed block";
    ASSERT_EQ(r.decode(4000), 0);
    // Byte 4000 is the first one past the request, so the decoder must stop exactly there.
    EXPECT_EQ(r.output.bytes[4000], GuardedOutput::Pattern);
    // The argument counts from the start of the block, so this asks for the whole block and not
    // for 8192 bytes more.
    ASSERT_EQ(r.decode(8192), 0);
    EXPECT_TRUE(std::equal(r.output.data(), r.output.data() + 8192, data.begin() + block * 8192)) << block;
    EXPECT_TRUE(r.output.guardIntact());
  }
}

TEST(datacomp_round_trip, PackerRefusesWhatItCannotWrite) {
  std::string error;
  PackOptions bad_log2, bad_distance, few_distances;
  bad_log2.blockLog2 = 17;
  // 8192 is the default block size, so a copy from that far back would start outside the block.
  bad_distance.distances.assign(24, 8192);
  // An empty list selects the default distances, but a list that is given needs all 24.
  few_distances.distances.assign(23, 1);
  EXPECT_TRUE(datacomp_pack({}, PackOptions(), nullptr, error).empty());
  EXPECT_FALSE(error.empty());
  for (const PackOptions& o : {bad_log2, bad_distance, few_distances}) {
    // Cleared so that the message of an earlier refusal cannot satisfy the check.
    error.clear();
    EXPECT_TRUE(datacomp_pack({1, 2, 3}, o, nullptr, error).empty());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
