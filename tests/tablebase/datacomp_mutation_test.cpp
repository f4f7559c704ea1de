// Mutated copies of three valid files: byte flips, truncations and changes
// to n, H, the size fields, the distances and the code-length bits (most
// with the header CRC written again, so that they reach the checks behind
// it).  Every copy is opened and every block read and decoded; each call must
// give 0 or an error code of a known kind and leave the guard bytes alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tablebase/datacomp_decoder.h"
#include "tablebase/datacomp_error.h"
#include "tablebase/datacomp_file.h"
#include "tests/support/temp_path.h"
#include "tests/tablebase/datacomp_fixture.h"
#include "tests/tablebase/datacomp_samples.h"
#include "tools/datacomp/pack.h"

namespace {

constexpr int CopiesPerFile = 7000;
constexpr int LargestBlock = 1 << 16;

std::vector<uint8_t> pack(const std::vector<uint8_t>& data, const PackOptions& options) {
  std::string error;
  std::vector<uint8_t> packed = datacomp_pack(data, options, nullptr, error);
  EXPECT_FALSE(packed.empty()) << error;
  return packed;
}

std::vector<std::vector<uint8_t>> valid_files() {
  PackOptions small, deep, literals;
  small.blockLog2 = 10;
  deep.blockLog2 = 9;
  deep.deepCode = true;
  literals.blockLog2 = 11;
  literals.literalsOnly = true;
  std::vector<uint8_t> mixed = structured_bytes(2500, 4, pack_default_distances(9));
  const std::vector<uint8_t> tail = random_bytes(600, 5);
  mixed.insert(mixed.end(), tail.begin(), tail.end());
  return {pack(structured_bytes(6000, 3, pack_default_distances(10)), small), pack(mixed, deep),
          pack(structured_bytes(5000, 6, pack_default_distances(11)), literals)};
}

void flip_bit(std::vector<uint8_t>& bytes, uint64_t bit) { bytes[bit / 8] ^= uint8_t(0x80 >> (bit % 8)); }

// Field positions of a valid file, taken before it is mutated.
struct Layout {
  uint32_t h, n;
  int log2;
  uint64_t fieldsBit, distancesBit, codeBit, crcBit;
  explicit Layout(const std::vector<uint8_t>& b)
      : h(fixture_get32(b, 64)), n(fixture_get32(b, 72)), log2(b[70]) {
    fieldsBit = (80 + 8 * uint64_t(n)) * 8;
    distancesBit = fieldsBit + (uint64_t(n) + 1) * uint64_t(log2);
    codeBit = ((distancesBit + 24 * uint64_t(log2)) + 7) / 8 * 8;
    crcBit = (uint64_t(h) - 4) * 8;
  }
};

std::vector<uint8_t> mutate(const std::vector<uint8_t>& valid, std::mt19937& random) {
  std::vector<uint8_t> b = valid;
  const Layout at(valid);
  auto pick = [&](uint64_t low, uint64_t high) { return low + random() % (high - low); };
  bool fix_crc = random() % 4 != 0;
  switch (random() % 8) {
    case 0:  // any byte, often in the blocks
      b[pick(0, b.size())] ^= uint8_t(1 + random() % 255);
      fix_crc = false;
      break;
    case 1:  // any header bit
      flip_bit(b, pick(0, at.crcBit));
      break;
    case 2:  // truncation
      b.resize(pick(0, b.size()));
      break;
    case 3:  // the block count
      fixture_set32(b, 72, random() % 2 ? at.n + uint32_t(pick(0, 7)) - 3 : uint32_t(random()));
      break;
    case 4: {  // the header size
      const uint32_t h = random() % 2 ? at.h + uint32_t(pick(0, 17)) - 8 : uint32_t(random());
      fixture_set32(b, 64, h);
      break;
    }
    case 5:  // a size field
      flip_bit(b, pick(at.fieldsBit, at.distancesBit));
      break;
    case 6:  // a distance
      flip_bit(b, pick(at.distancesBit, at.distancesBit + 24 * uint64_t(at.log2)));
      break;
    default:  // code-length bits, one to three of them
      for (int i = 1 + int(random() % 3); i > 0; --i) flip_bit(b, pick(at.codeBit, at.crcBit));
      break;
  }
  if (fix_crc) fixture_fix_crc(b);
  return b;
}

bool known(int code) {
  const int kind = datacomp_error_kind(code);
  return code == 0 || ((code >> 8) > 0 && (kind == DatacompReadError || kind == DatacompOutOfMemory ||
                                           kind == DatacompBadData || kind == DatacompBadArgument));
}

TEST(datacomp_mutation, DamagedCopiesFailCleanly) {
  const std::vector<std::vector<uint8_t>> files = valid_files();
  std::unique_ptr<DatacompDecoder> decoder;
  ASSERT_EQ(datacomp_alloc_decoder(&decoder, LargestBlock), 0);
  GuardedOutput output(LargestBlock);
  ASSERT_EQ(datacomp_init_decoder(decoder.get(), LargestBlock, output.data()), 0);
  const std::string path = test_temp_path("emd");
  std::mt19937 random(20261227);
  int opened = 0, decoded = 0, refused = 0;
  for (const auto& valid : files) {
    for (int copy = 0; copy < CopiesPerFile; ++copy) {
      const std::vector<uint8_t> bytes = mutate(valid, random);
      File file = fixture_open(path, bytes);
      std::unique_ptr<DatacompFileInfo> info;
      const int open_code = datacomp_open(info, file);
      ASSERT_TRUE(known(open_code)) << "copy " << copy << ": " << open_code;
      if (open_code) continue;
      ++opened;
      for (int block = 0; block < info->blockCount; ++block) {
        int code = datacomp_read_block(decoder.get(), info.get(), file, block);
        if (!code && copy % 5 == 0 && decoder->blockSize > 1)
          code = datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize / 2);
        if (!code) code = datacomp_decode_block(decoder.get(), info.get(), decoder->blockSize);
        ASSERT_TRUE(known(code)) << "copy " << copy << " block " << block << ": " << code;
        ASSERT_TRUE(output.guardIntact()) << "copy " << copy << " block " << block;
        ++(code ? refused : decoded);
      }
    }
  }
  std::printf("%d copies, %d opened, %d blocks decoded, %d refused\n", 3 * CopiesPerFile, opened, decoded, refused);
  // The mutations must reach the decoder, not only the header checks.
  EXPECT_GT(opened, CopiesPerFile / 2);
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
