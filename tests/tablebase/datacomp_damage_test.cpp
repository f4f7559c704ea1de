// Damaged and hostile files: every one is refused by the check meant for it,
// with an error of the right kind, and no decode writes past the output area.
#include <gtest/gtest.h>

#include <functional>

#include "tablebase/datacomp_error.h"
#include "tests/support/temp_path.h"
#include "tests/tablebase/datacomp_fixture.h"

namespace {

// Breaks one property of a small compressed file at a time and expects the exact error for it.
// Most cases start from a valid one-block file of four literals and change a header word, the
// code-length stream or the bits of the block. The table of cases runs through fixture_decode_all,
// which opens, reads and decodes, so a case may be refused at any of these stages. The last test
// keeps a single decoder instead, to see what a failure leaves in it.
FixtureFile abcx_file() {
  FixtureFile f;
  f.blocks = {FixtureBits().add("000 001 010 011").bytes()};
  f.lastDecoded = 4;
  return f;
}

// The start of a two-level list: value and count codes of length 6.
FixtureBits two_level_start() {
  FixtureBits bits;
  bits.add("0").add("0").add("00011");
  for (int i = 0; i < 128; ++i) bits.add("110");
  return bits;
}

FixtureFile with_code(FixtureBits code) {
  FixtureFile f = abcx_file();
  f.codeLengths = code;
  return f;
}

FixtureFile with_block(const std::string& bits, uint32_t decoded) {
  FixtureFile f;
  f.blocks = {FixtureBits().add(bits).bytes()};
  f.lastDecoded = decoded;
  return f;
}

// Works on a copy, so the good bytes can be reused. The header CRC is not rewritten, so the cases
// built here expect a check that reports before a CRC mismatch would.
std::vector<uint8_t> set_word(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  fixture_set32(bytes, at, value);
  return bytes;
}

TEST(datacomp_damage, EveryCaseFailsWithItsKind) {
  const std::vector<uint8_t> good = abcx_file().bytes();
  FixtureBits run_past_m = two_level_start();
  // Value symbol 32 is length 0 with a count, and a count symbol below 32 means that number plus
  // 2: 31 gives 33 zeros, and 0 gives 2.
  for (int i = 0; i < 31; ++i) run_past_m.add(32, 6).add(31, 6);  // 31 runs of 33 zeros: 1023
  run_past_m.add(32, 6).add(0, 6);                                // a run of 2 with 1 left
  FixtureBits direct_run_past_m;
  direct_run_past_m.add("0").add("0").add("00011");
  // The inner list has 128 entries, 64 value and 64 count symbols, so 120 lengths leave 8.
  for (int i = 0; i < 120; ++i) direct_run_past_m.add("110");
  direct_run_past_m.add("000 1111");  // 16 zeros with 8 left
  FixtureBits count_k31 = two_level_start();
  // Count symbol 63 has k = 31, so the run is 2^31 + 33 + (2^31 - 1) = 2^32 + 32. Kept in 32 bits
  // it would wrap to 32 and seem to fit.
  count_k31.add(32, 6).add(63, 6).add(0x7FFFFFFF, 31);
  FixtureFile offsets_past_2g;  // 32768 blocks of 65536 bytes
  offsets_past_2g.log2 = 16;
  // A zero field is a stored block of the whole 65536 bytes, so the offsets grow by 2^15 * 2^16 =
  // 2^31, one more than an int32_t holds. No block bytes are needed, as the header is refused
  // first.
  offsets_past_2g.sizeFields.assign(32769, 0);
  // A last block of 10000 bytes is valid for 16384-byte blocks but larger than the 8192-byte
  // decoder, so the kind is a bad argument and not bad data.
  FixtureFile block_log2_14 = with_block("000 001 010 011", 10000);
  block_log2_14.log2 = 14;
  std::vector<uint8_t> beyond_end = good;
  // The header stays whole, so opening succeeds and the missing byte shows only when the block is
  // read.
  beyond_end.pop_back();
  FixtureFile too_small = abcx_file();
  too_small.blocks.resize(3, too_small.blocks[0]);
  std::vector<uint8_t> small_h = too_small.bytes();
  // With three blocks the code lengths start at byte 150, so 120 is too small although it passes
  // the minimum of 84.
  fixture_set32(small_h, 64, 120);
  // The CRC is made to match the claimed size, so that the layout check is the one to refuse the
  // header.
  fixture_fix_crc(small_h);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // The check number sits above the low eight bits. Comparing the whole code makes a case fail
    // when a different check catches the damage.
    int code;
  } cases[] = {
      {"n = 0", set_word(good, 72, 0), datacomp_error(CheckBlockCount, DatacompBadData)},
      {"H below 84", set_word(good, 64, 83), datacomp_error(CheckHeaderSize, DatacompBadData)},
      {"H beyond the file", set_word(good, 64, uint32_t(good.size() + 1)), datacomp_error(CheckHeaderBeyondFile, DatacompReadError)},
      {"H = 0xFFFFFFFF", set_word(good, 64, 0xFFFFFFFFu), datacomp_error(CheckHeaderBeyondFile, DatacompReadError)},
      {"H too small for its streams", small_h, datacomp_error(CheckHeaderLayout, DatacompBadData)},
      {"code lengths past H - 4", with_code(FixtureBits().add("0 0 00011 110 110 110")).bytes(), datacomp_error(CheckHeaderStream, DatacompBadData)},
      {"a length of 200", with_code(FixtureBits().add("0 0 01000").add(200, 8)).bytes(), datacomp_error(CheckLengthTooLong, DatacompBadData)},
      {"a run past m, direct form", with_code(direct_run_past_m).bytes(), datacomp_error(CheckLengthRun, DatacompBadData)},
      {"a run past m, two-level form", with_code(run_past_m).bytes(), datacomp_error(CheckLengthRun, DatacompBadData)},
      {"a count code with k = 31", with_code(count_k31).bytes(), datacomp_error(CheckLengthRun, DatacompBadData)},
      {"an incomplete code", with_code(fixture_main_code({{'a', 2}, {'b', 2}})).bytes(), datacomp_error(CheckCodeIncomplete, DatacompBadData)},
      {"an over-full code", with_code(fixture_main_code({{'a', 1}, {'b', 1}, {'c', 1}})).bytes(), datacomp_error(CheckCodeIncomplete, DatacompBadData)},
      {"one used symbol of length 2", with_code(fixture_main_code({{'a', 2}})).bytes(), datacomp_error(CheckSingleCodeLength, DatacompBadData)},
      {"offsets at 2^31", offsets_past_2g.bytes(), datacomp_error(CheckOffsetRange, DatacompBadData)},
      {"a block beyond the file end", beyond_end, datacomp_error(CheckBlockRead, DatacompReadError)},
      {"a B = 14 file and an 8192-byte decoder", block_log2_14.bytes(), datacomp_error(CheckDecodedSize, DatacompBadArgument)},
      {"a first symbol that is a match", with_block("100 000", 2).bytes(), datacomp_error(CheckMatchDistance, DatacompBadData)},
      {"a match reaching before the block", with_block("000 001 110 00", 21).bytes(), datacomp_error(CheckMatchDistance, DatacompBadData)},
      {"a truncated symbol stream", with_block("000 001 010 011", 20).bytes(), datacomp_error(CheckStreamOverrun, DatacompBadData)},
      {"a match past the block end", with_block("000 001 010 101 1", 10).bytes(), datacomp_error(CheckPendingMatch, DatacompBadData)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> decoded;
    bool guard_ok;
    const int code = fixture_decode_all(test_temp_path("emd"), c.bytes, decoded, guard_ok);
    EXPECT_EQ(code, c.code) << c.what << ": check " << (code >> 8) << ", kind " << datacomp_error_kind(code);
    EXPECT_TRUE(guard_ok) << c.what;
  }
}

TEST(datacomp_damage, ADecoderRecoversAfterABadBlock) {
  // Block 0 runs past its stream; block 1 is good and must decode cleanly.
  FixtureFile f;
  // Block 0 has two literals where 8192 bytes are due; block 1 is one x and a match of 10 at
  // distance 1, 11 bytes in all.
  f.blocks = {FixtureBits().add("000 001").bytes(), FixtureBits().add("011 111").bytes()};
  f.lastDecoded = 11;
  FixtureReader r(test_temp_path("emd"), f.bytes());
  ASSERT_EQ(r.setupCode, 0);
  ASSERT_EQ(r.read(0), 0);
  EXPECT_EQ(datacomp_error_kind(r.decode(8192)), DatacompBadData);
  EXPECT_EQ(datacomp_error_kind(r.decode(8192)), DatacompBadArgument) << "a failed block is forgotten";
  // The same decoder goes on to block 1, so anything left over from the failed block would spoil
  // this output.
  ASSERT_EQ(r.readWhole(1), 0);
  EXPECT_EQ(std::string(r.output.data(), r.output.data() + 11), std::string(11, 'x'));
  EXPECT_TRUE(r.output.guardIntact());
}

}  // namespace
