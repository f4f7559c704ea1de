// The block decoder on hand-built blocks: literals, matches and their
// lengths, stored and short last blocks, partial decoding and the refused
// calls.
#include <gtest/gtest.h>

#include <random>

#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_error.h"
#include "tests/support/temp_path.h"
#include "tests/tablebase/datacomp_fixture.h"

namespace {

// The code words of the code of eight, by name; other text is raw bits.
FixtureBits stream(std::initializer_list<std::string> parts) {
  FixtureBits bits;
  for (const std::string& p : parts) {
    auto it = fixture_eight_words.find(p);
    // Text that is no name goes to add as it stands, which is how the extra bits after a length
    // code are given.
    bits.add(it == fixture_eight_words.end() ? p : it->second);
  }
  return bits;
}

// Lengths 1, 2, ..., 14, 14 for 'a' to 'o': 'n' and 'o' need the tree.
FixtureBits deep_code() {
  std::map<int, int> lengths;
  for (int i = 0; i < 14; ++i) lengths['a' + i] = i + 1;
  // 'n' already has length 14. The second word of that length completes the code, 1/2 + 1/4 + ...
  // + 2^-14 + 2^-14 = 1; without it the code would be refused as incomplete.
  lengths['o'] = 14;
  return fixture_main_code(lengths);
}

std::string decode_one_block(const FixtureBits& code, const FixtureBits& bits, uint32_t decoded_size) {
  FixtureFile f;
  f.codeLengths = code;
  f.blocks = {bits.bytes()};
  f.lastDecoded = decoded_size;
  std::vector<uint8_t> decoded;
  bool guard_ok;
  const int error = fixture_decode_all(test_temp_path("emd"), f.bytes(), decoded, guard_ok);
  EXPECT_TRUE(guard_ok);
  // An error comes back as text, so the caller's one comparison catches both a refusal and wrong
  // output, and prints the code.
  if (error) return "error " + std::to_string(error);
  return std::string(decoded.begin(), decoded.end());
}

// Matches copy from the output already written. After "abc", d0 is distance 3, so a length of 1
// copies the 'a'. Length code 15 takes one extra bit, and code 16 takes two and starts at 18, so
// bits 11 give 18 + 3 = 21.
TEST(datacomp_decoder, SymbolsOfOneBlock) {
  struct Case {
    const char* what;
    FixtureBits code;
    FixtureBits bits;
    // Its size is also passed as the decoded size of the block, so it must match exactly what the
    // bits produce.
    std::string expected;
  } cases[] = {
      {"literals only", fixture_code_of_eight(), stream({"a", "b", "c", "x", "x", "a"}), "abcxxa"},
      {"symbol 256 copies one byte from d0 back", fixture_code_of_eight(), stream({"a", "b", "c", "d0 1"}), "abca"},
      {"length code 15 and bit 1: 17", fixture_code_of_eight(), stream({"a", "b", "c", "d0 L15", "1"}),
       "abc" + std::string("abcabcabcabcabcab")},
      {"length code 16 and bits 11: 21", fixture_code_of_eight(), stream({"a", "b", "c", "d0 L16", "11"}),
       "abc" + std::string("abcabcabcabcabcabcabc")},
      {"length code 16 and bits 00: 18", fixture_code_of_eight(), stream({"c", "b", "a", "d0 L16", "00", "x"}),
       "cba" + std::string("cbacbacbacbacbacba") + "x"},
      {"x then distance 1 length 10", fixture_code_of_eight(), stream({"x", "d1 10"}), std::string(11, 'x')},
      {"words longer than the first level", deep_code(),
       FixtureBits().add("0").add("11111111111110").add("11111111111111").add("10").add("1111111111110"),
       "anobm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decode_one_block(c.code, c.bits, uint32_t(c.expected.size())), c.expected) << c.what;
}

// A file of two blocks: 8192 stored random bytes, then the given last block.
std::vector<uint8_t> stored_raw() {
  // The fixed seed gives the same bytes on each call, so the raw member equals the block written
  // to the file.
  std::mt19937 random(11);
  std::vector<uint8_t> raw(8192);
  for (auto& b : raw) b = uint8_t(random());
  return raw;
}

struct TwoBlocks : FixtureReader {
  std::vector<uint8_t> raw = stored_raw();
  TwoBlocks(const std::vector<uint8_t>& last, uint32_t last_decoded)
      : FixtureReader(test_temp_path("emd"), file_bytes(last, last_decoded)) {
    EXPECT_EQ(setupCode, 0);
  }
  // Static, because it runs while the base class is being constructed, before raw exists; that is
  // why it calls stored_raw itself.
  static std::vector<uint8_t> file_bytes(const std::vector<uint8_t>& last, uint32_t last_decoded) {
    FixtureFile f;
    f.blocks = {stored_raw(), last};
    f.lastDecoded = last_decoded;
    return f.bytes();
  }
};

TEST(datacomp_decoder, StoredBlockStaysAsReadWhenDecoded) {
  TwoBlocks t(stream({"a", "b", "c", "x"}).bytes(), 4);
  ASSERT_EQ(t.read(0), 0);
  // A stored block is complete once read: all its bytes are available before any decode.
  EXPECT_EQ(t.decoder->available, 8192);
  EXPECT_TRUE(std::equal(t.raw.begin(), t.raw.end(), t.output.data()));
  ASSERT_EQ(t.decode(8192), 0);
  // Asking for less than is already there succeeds and takes nothing back; resultSize is still
  // 8192 below.
  ASSERT_EQ(t.decode(100), 0);
  EXPECT_TRUE(std::equal(t.raw.begin(), t.raw.end(), t.output.data()));
  EXPECT_EQ(t.decoder->result, t.output.data());
  EXPECT_EQ(t.decoder->resultSize, 8192);
  EXPECT_EQ(t.decoder->resultBlock, 0);
  EXPECT_TRUE(t.output.guardIntact());
}

TEST(datacomp_decoder, LastBlockDecodesToItsShortSize) {
  TwoBlocks t(stream({"a", "b", "c", "x"}).bytes(), 4);
  ASSERT_EQ(t.read(1), 0);
  EXPECT_EQ(t.decoder->blockSize, 4);
  EXPECT_EQ(t.decode(5), datacomp_error(CheckDecodeLength, DatacompBadArgument));
  // Read again, so that the decode below does not depend on what the refused call left behind.
  ASSERT_EQ(t.read(1), 0);
  ASSERT_EQ(t.decode(4), 0);
  EXPECT_EQ(t.decoder->resultSize, 4);
  EXPECT_EQ(std::string(t.output.data(), t.output.data() + 4), "abcx");
  // Byte 4 lies inside the output area, not in the guard, so this relies on the area being filled
  // with the pattern at the start.
  EXPECT_EQ(t.output.bytes[4], GuardedOutput::Pattern) << "nothing past the block is written";
}

TEST(datacomp_decoder, LastBlockAsLongAsItsCodeIsStored) {
  // Two bytes in the file for a decoded size of 2: equal sizes mark the block as stored, so the
  // bytes are not read as code words.
  TwoBlocks t({'z', 'q'}, 2);
  ASSERT_EQ(t.read(1), 0);
  ASSERT_EQ(t.decode(2), 0);
  EXPECT_EQ(std::string(t.output.data(), t.output.data() + 2), "zq");
}

TEST(datacomp_decoder, RefusedCalls) {
  TwoBlocks t(stream({"a", "b", "c", "x"}).bytes(), 4);
  EXPECT_EQ(datacomp_error_kind(t.decode(1)), DatacompBadArgument) << "nothing read yet";
  EXPECT_EQ(datacomp_error_kind(t.read(2)), DatacompBadArgument) << "block n = the count";
  EXPECT_EQ(datacomp_error_kind(t.read(-1)), DatacompBadArgument);
  ASSERT_EQ(t.read(1), 0);
  // Block 1 has just been read, so it is the length that is refused and not a missing block.
  EXPECT_EQ(datacomp_error_kind(t.decode(0)), DatacompBadArgument) << "length 0";
  EXPECT_EQ(datacomp_error_kind(datacomp_read_block(nullptr, t.info.get(), t.file, 0)), DatacompBadArgument);
  EXPECT_EQ(datacomp_error_kind(datacomp_decode_block(nullptr, t.info.get(), 4)), DatacompBadArgument);
  EXPECT_EQ(datacomp_error_kind(datacomp_alloc_decoder(nullptr, 8192)), DatacompBadArgument);
  std::unique_ptr<DatacompDecoder> d;
  EXPECT_EQ(datacomp_error_kind(datacomp_alloc_decoder(&d, 0)), DatacompBadArgument);
  EXPECT_EQ(datacomp_error_kind(datacomp_init_decoder(nullptr, 8192, t.output.data())), DatacompBadArgument);
  // One byte more than the decoder was allocated for.
  EXPECT_EQ(datacomp_error_kind(datacomp_init_decoder(t.decoder.get(), 8193, t.output.data())), DatacompBadArgument);
  // Two stages of unfinished setup: this decoder was never allocated through
  // datacomp_alloc_decoder, while d below is allocated but not yet given an output area by
  // datacomp_init_decoder.
  DatacompDecoder unset;
  EXPECT_EQ(datacomp_error_kind(datacomp_read_block(&unset, t.info.get(), t.file, 0)), DatacompBadArgument)
      << "a decoder never set up";
  ASSERT_EQ(datacomp_alloc_decoder(&d, 8192), 0);
  EXPECT_EQ(datacomp_error_kind(datacomp_read_block(d.get(), t.info.get(), t.file, 0)), DatacompBadArgument)
      << "no output area attached";
}

TEST(datacomp_decoder, PartialDecodeCarriesACutMatch) {
  // "abc", then a match of 17 at distance 3, then "x": cut inside the match.
  FixtureBits bits = stream({"a", "b", "c", "d0 L15", "1", "x"});
  const std::string whole = "abcabcabcabcabcabcab" "x";
  // Cuts after each length from 1 to 20 of the 21 bytes, with a new reader each time, since a
  // decoder continues from where it stopped.
  for (int first = 1; first < int(whole.size()); ++first) {
    TwoBlocks t(bits.bytes(), uint32_t(whole.size()));
    ASSERT_EQ(t.read(1), 0);
    ASSERT_EQ(t.decode(first), 0) << first;
    // The match fills bytes 3 to 19. A cut at 4 has copied one of its 17 bytes and leaves 16
    // pending; at 3 it has produced nothing yet, and at 20 it is complete.
    if (first > 3 && first < 20) {
      EXPECT_GT(t.decoder->pendingCount, 0) << first;
    }
    EXPECT_EQ(t.output.bytes[size_t(first)], GuardedOutput::Pattern) << first;
    // The length counts from the start of the block, not from the last call: after a cut at 7,
    // asking for 21 adds the remaining 14 bytes.
    ASSERT_EQ(t.decode(int(whole.size())), 0) << first;
    EXPECT_EQ(std::string(t.output.data(), t.output.data() + whole.size()), whole) << first;
  }
}

}  // namespace
