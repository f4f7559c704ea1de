// The checksum, the header checks and the code-length lists of compressed
// tablebase files, on hand-built fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tablebase/datacomp_code.h"
#include "tablebase/datacomp_crc.h"
#include "tablebase/datacomp_error.h"
#include "tests/support/temp_path.h"
#include "tests/tablebase/datacomp_fixture.h"
#include "tools/datacomp/pack.h"
#include "tools/datacomp/pack_code.h"

namespace {

// The checksum applies the polynomial when the bit shifted out is 0, starts
// at 0 and is not inverted: neither the common CRC-32 (0xCBF43926) nor its
// uninverted form (0x2DFD2D88).
TEST(datacomp_crc, PinnedValues) {
  datacomp_init_crc_table();
  // In the common CRC-32 entry 0 is 0. Here zero bits bring the polynomial in, so even a zero byte
  // gives a nonzero entry.
  EXPECT_EQ(datacomp_crc_table_entry(0), 0x2D02EF8Du);
  const auto* digits = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(datacomp_crc(digits, 9), 0x20D421B6u);
  // Empty input gives back the start value, which also shows that there is no final inversion.
  EXPECT_EQ(datacomp_crc(digits, 0), 0u);
  EXPECT_EQ(pack_crc(digits, 9), 0x20D421B6u) << "the packer's bitwise form agrees";
}

// The packer works bit by bit and the reader by table, so random bytes compare the two well beyond
// the pinned string.
TEST(datacomp_crc, PackerAndReaderAgreeOnRandomData) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(5000);
  for (auto& b : bytes) b = uint8_t(random());
  for (size_t length : {size_t(1), size_t(255), size_t(5000)})
    EXPECT_EQ(datacomp_crc(bytes.data(), length), pack_crc(bytes.data(), length)) << length;
}

TEST(datacomp_banner, SixtyFourBytesSharedWithThePacker) {
  // The banner fills bytes 0 to 63 exactly, as the header size is read from byte 64.
  EXPECT_EQ(std::strlen(datacomp_banner), 64u);
  EXPECT_EQ(std::memcmp(datacomp_banner, "DATACOMP", 8), 0);
  EXPECT_EQ(std::memcmp(datacomp_banner + 62, "\r\n", 2), 0);
  EXPECT_EQ(std::memcmp(datacomp_banner, pack_banner, 64), 0);
}

// A one-block file holding "abcx" in the code of eight.
FixtureFile abcx_file() {
  FixtureFile f;
  f.blocks = {FixtureBits().add("000 001 010 011").bytes()};
  f.lastDecoded = 4;
  return f;
}

// The file is closed when this returns, so the callers look only at what info holds by itself.
int open_bytes(const std::vector<uint8_t>& bytes, std::unique_ptr<DatacompFileInfo>& info) {
  File file = fixture_open(test_temp_path("emd"), bytes);
  return datacomp_open(info, file);
}

TEST(datacomp_header, RefusedHeaders) {
  const std::vector<uint8_t> good = abcx_file().bytes();
  const uint32_t h = fixture_get32(good, 64);
  struct Case {
    const char* what;
    // Receives the header size so that damage can be placed from the header's end: the CRC is its
    // last four bytes, h - 4 to h - 1, and h - 5 is the byte just before it.
    void (*damage)(std::vector<uint8_t>&, uint32_t h);
    int kind;
  } cases[] = {
      {"one banner byte changed", [](std::vector<uint8_t>& b, uint32_t) { b[10] ^= 1; }, DatacompReadError},
      {"cut inside the header", [](std::vector<uint8_t>& b, uint32_t h) { b.resize(h - 3); }, DatacompReadError},
      {"cut before 80 bytes", [](std::vector<uint8_t>& b, uint32_t) { b.resize(79); }, DatacompReadError},
      {"B = 17", [](std::vector<uint8_t>& b, uint32_t) { b[70] = 17; }, DatacompBadData},
      {"23 distances", [](std::vector<uint8_t>& b, uint32_t) { b[71] = 23; }, DatacompBadData},
      {"fixed word changed", [](std::vector<uint8_t>& b, uint32_t) { b[78] ^= 0x10; }, DatacompBadData},
      {"byte before the CRC changed", [](std::vector<uint8_t>& b, uint32_t h) { b[h - 5] ^= 0x40; }, DatacompBadData},
      {"a distance bit changed", [](std::vector<uint8_t>& b, uint32_t) { b[100] ^= 0x01; }, DatacompBadData},
      {"the CRC itself changed", [](std::vector<uint8_t>& b, uint32_t h) { b[h - 1] ^= 0x01; }, DatacompBadData},
  };
  std::unique_ptr<DatacompFileInfo> info;
  // The undamaged bytes must open first, so that each refusal below comes from the damage. It also
  // leaves info filled when the first damaged case runs, and a failed open has to empty it again.
  ASSERT_EQ(open_bytes(good, info), 0);
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes, h);
    const int code = open_bytes(bytes, info);
    EXPECT_EQ(datacomp_error_kind(code), c.kind) << c.what << ": code " << code;
    EXPECT_FALSE(info) << c.what;
  }
}

TEST(datacomp_header, ThreeBlocksPutTheCodeLengthsAtByte150) {
  FixtureFile f;
  // The file is opened but not decoded, so the first two blocks need not yield the 8192 bytes
  // their place calls for.
  f.blocks = {FixtureBits().add("000 001").bytes(), FixtureBits().add("011 111").bytes(),
              FixtureBits().add("010 010 010 010").bytes()};
  f.lastDecoded = 4;
  ASSERT_EQ(f.codeLengthsAt(), 150u);
  const std::vector<uint8_t> bytes = f.bytes();
  std::unique_ptr<DatacompFileInfo> info;
  ASSERT_EQ(open_bytes(bytes, info), 0);
  EXPECT_EQ(info->blockCount, 3);
  EXPECT_EQ(info->blockSize, 8192);
  EXPECT_EQ(info->lastBlockSize, 4);
  const int32_t h = int32_t(fixture_get32(bytes, 64));
  // The offsets start at the header size and step by the compressed sizes: 6, 6 and 12 bits take
  // 1, 1 and 2 bytes. The fourth entry is the end of the last block.
  EXPECT_EQ(info->offsets, (std::vector<int32_t>{h, h + 1, h + 2, h + 4}));
  EXPECT_EQ(info->distances[0], 3u);
  EXPECT_EQ(info->distances[23], 23u);
}

TEST(datacomp_header, SizeFieldZeroIsAStoredBlockOfTheWholeSize) {
  std::mt19937 random(3);
  std::vector<uint8_t> raw(8192);
  for (auto& b : raw) b = uint8_t(random());
  FixtureFile f;
  // The first block has as many bytes as a whole block, so it is stored; the second goes through
  // the code.
  f.blocks = {raw, FixtureBits().add("000 001 010 011").bytes()};
  f.lastDecoded = 4;
  std::vector<uint8_t> decoded;
  bool guard_ok;
  ASSERT_EQ(fixture_decode_all(test_temp_path("emd"), f.bytes(), decoded, guard_ok), 0);
  EXPECT_TRUE(guard_ok);
  // The comparisons below read 8192 bytes from the front and 4 from the back, so a wrong size must
  // end the test here.
  ASSERT_EQ(decoded.size(), 8196u);
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), decoded.begin()));
  EXPECT_EQ(std::string(decoded.end() - 4, decoded.end()), "abcx");
}

// The lengths array must have room for m entries; m is also what tells the reader where the list
// ends.
int read_lengths(const FixtureBits& bits, uint8_t* lengths, int m) {
  const std::vector<uint8_t> bytes = bits.bytes();
  DatacompBitReader reader(bytes.data(), 0, bytes.size());
  return datacomp_read_code_lengths(reader, lengths, m);
}

TEST(datacomp_code_lengths, DirectFormWithZeroRuns) {
  // Width 5: 3, then 0 with k = 2 (three zeros), 4, then 95 zeros in runs.
  FixtureBits bits;
  bits.add("0").add("00101").add("00011").add("00000 0010").add("00100");
  for (int i = 0; i < 5; ++i) bits.add("00000 1111");
  // The four bits after a zero length are k, for k + 1 zeros. Five runs of 16 make 80 and k = 14
  // adds 15, so 5 + 95 = 100 fills the list exactly.
  bits.add("00000 1110");
  uint8_t lengths[100];
  // A fill that is not zero shows that the runs are really written.
  std::memset(lengths, 0xEE, sizeof lengths);
  ASSERT_EQ(read_lengths(bits, lengths, 100), 0);
  const uint8_t expected[5] = {3, 0, 0, 0, 4};
  EXPECT_EQ(std::memcmp(lengths, expected, 5), 0);
  for (int i = 5; i < 100; ++i) EXPECT_EQ(lengths[i], 0) << i;
}

TEST(datacomp_code_lengths, OnlyTheLowEightBitsOfAWideLengthCount) {
  // Width 9: 0x103 is length 3, then 0x100 is length 0 (a run of one zero).
  FixtureBits bits;
  // The cut to eight bits comes before the test for zero: 0x100 counts as 0, so the four bits
  // after it are read as a run count.
  bits.add("0").add("01001").add(0x103, 9).add(0x100, 9).add("0000");
  uint8_t lengths[2];
  ASSERT_EQ(read_lengths(bits, lengths, 2), 0);
  EXPECT_EQ(lengths[0], 3);
  EXPECT_EQ(lengths[1], 0);
}

TEST(datacomp_code_lengths, FirstBitOneMeansAllUnused) {
  uint8_t lengths[1024];
  std::memset(lengths, 9, sizeof lengths);
  ASSERT_EQ(read_lengths(FixtureBits().add("1"), lengths, 1024), 0);
  for (uint8_t l : lengths) ASSERT_EQ(l, 0);
}

TEST(datacomp_code_lengths, TwoLevelFormWithLongCountRuns) {
  // Value and count codes of length 6 each; then 5 lengths of 7, a run of 0
  // with count symbol 32 + 9 (2^9 + 33 + 100 = 645), and 374 lengths of 2.
  FixtureBits bits;
  bits.add("0").add("0").add("00011");
  for (int i = 0; i < 128; ++i) bits.add("110");
  // A value symbol below 32 is one length and has no count after it.
  for (int i = 0; i < 5; ++i) bits.add(7, 6);
  bits.add(32, 6).add(32 + 9, 6).add(100, 9);
  // Value symbols from 32 up carry a count: 34 is length 2, and count symbol 40 means 2^8 + 33
  // plus eight extra bits, here 85, which makes 374.
  bits.add(34, 6).add(32 + 8, 6).add(374 - 256 - 33, 8);
  uint8_t lengths[1024];
  ASSERT_EQ(read_lengths(bits, lengths, 1024), 0);
  // The parts meet at 5 and at 5 + 645 = 650, and 650 + 374 = 1024 ends the list.
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(lengths[i], i < 5 ? 7 : i < 650 ? 0 : 2) << i;
}

TEST(datacomp_decode_table, EntriesOfBothLevels) {
  // Lengths 1, 2, ..., 14, 14 over the symbols 0 to 14: symbol 13 has the
  // first level's last but one entry pointing into the tree.
  uint8_t lengths[15];
  for (int s = 0; s < 14; ++s) lengths[s] = uint8_t(s + 1);
  lengths[14] = 14;
  std::vector<int16_t> table(datacomp_table_size(15, 13));
  ASSERT_EQ(datacomp_build_decode_table(table.data(), lengths, 15, 13), 0);
  // A first-level entry is symbol * 32 + length. Thirteen bits give 8192 entries, and a word of
  // length 1 covers half of them, 0 to 4095.
  EXPECT_EQ(table[0], 0 * 32 + 1);
  EXPECT_EQ(table[4095], 0 * 32 + 1);
  EXPECT_EQ(table[4096], 1 * 32 + 2);
  // Symbol 12 has a word of the full 13 bits, so it owns a single entry.
  EXPECT_EQ(table[8190], 12 * 32 + 13);
  // Index 8191, thirteen 1 bits, is shared by the two words of length 14. Its value is negated to
  // index the pair below, so it must be negative.
  ASSERT_LT(table[8191], 0);
  // The last bit picks one of two neighbouring entries, which hold the plain symbol without a
  // length.
  EXPECT_EQ(table[-table[8191]], 13);
  EXPECT_EQ(table[-table[8191] + 1], 14);
}

}  // namespace
