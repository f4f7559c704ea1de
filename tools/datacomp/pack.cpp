/*
 * Compresses a byte vector into a file image of blocks that can be decoded independently. Each
 * block is parsed into literals and matches at 24 fixed distances, and one code serves all the
 * blocks. The work therefore takes two passes: the symbols of the entire input are counted before
 * the code exists, and only then are blocks encoded. A block that does not shrink is kept raw. The
 * header is built last, because it needs the final size and checksum of each block, and is placed
 * in front of them.
 */
#include "tools/datacomp/pack.h"

#include <algorithm>
#include <cstring>

#include "tools/datacomp/pack_bits.h"
#include "tools/datacomp/pack_code.h"

// The text fills exactly 64 bytes; the 65th is the terminating zero, which is not written to the
// file.
const char pack_banner[65] = "DATACOMP Tavrin block-compressed data                         \r\n";

namespace {

constexpr int DistanceCount = 24;
// 256 literals and 32 length codes for each of the 24 distances: 256 + 24 * 32 = 1024.
constexpr int Alphabet = 1024;
constexpr int MinMatch = 2;
constexpr uint64_t FileLimit = uint64_t(1) << 31;

// One parsed item: a literal byte (length 0) or a match.
struct Token {
  // The symbol goes through the code; `extra` follows it as plain bits, `extraBits` wide.
  int symbol;
  uint32_t extra;
  int extraBits;
};

Token literal(uint8_t byte) { return {byte, 0, 0}; }

Token match(int distance_number, int length) {
  int code, bits = 0;
  uint32_t extra = 0;
  if (length <= 15) {
    code = length - 1;
  } else {
    // Code 14 + k covers the lengths from 2^k + 14 to 2^(k+1) + 13. Length 20 gives k = 2, code 16
    // and extra 20 - 4 - 14 = 2 in two bits.
    int k = 1;
    while (k < 16 && (2 << k) + 14 <= length) ++k;
    code = 14 + k;
    bits = k;
    extra = uint32_t(length - (1 << k) - 14);
  }
  // With k at most 16 the code stays below 32, so the distances' ranges do not overlap. Distance
  // number 3 with code 16 is 256 + 96 + 16 = 368.
  return {256 + distance_number * 32 + code, extra, bits};
}

// Greedy: the longest match at each position is taken, and on a tie the lower distance number. A
// match may run into the bytes it produces, so with distance 1 a run of equal bytes becomes one
// literal and one match.
std::vector<Token> parse_block(const uint8_t* block, int size, const std::vector<uint32_t>& distances,
                               bool literals_only) {
  std::vector<Token> tokens;
  for (int pos = 0; pos < size;) {
    int best = 0, best_number = 0;
    if (!literals_only) {
      for (int j = 0; j < DistanceCount; ++j) {
        const int d = int(distances[size_t(j)]);
        // A match may not reach back before the block's start, or the block could not be decoded
        // alone.
        if (d > pos) continue;
        int len = 0;
        while (pos + len < size && block[pos + len] == block[pos + len - d]) ++len;
        if (len > best) {
          best = len;
          best_number = j;
        }
      }
    }
    if (best >= MinMatch) {
      tokens.push_back(match(best_number, best));
      pos += best;
    } else {
      tokens.push_back(literal(block[pos]));
      ++pos;
    }
  }
  return tokens;
}

void put_big_endian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void set_big_endian(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// Returns an empty string when the options are usable. Distances must be below the block size
// because the header stores each in only blockLog2 bits.
std::string check_options(const PackOptions& options) {
  if (options.blockLog2 < 1 || options.blockLog2 > 16) return "the block log2 must be 1 to 16";
  if (options.distances.size() != DistanceCount) return "there must be 24 distances";
  for (uint32_t d : options.distances)
    if (d < 1 || d >= (uint32_t(1) << options.blockLog2))
      return "every distance must be at least 1 and below the block size";
  return "";
}

}  // namespace

std::vector<uint32_t> pack_default_distances(int block_log2) {
  static const uint32_t preferred[] = {1,  2,  3,   4,   5,   6,   7,   8,   12,  16,   24,   32,
                                       48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 2048, 4096};
  const uint32_t limit = uint32_t(1) << block_log2;
  std::vector<uint32_t> list;
  for (uint32_t d : preferred)
    if (d < limit) list.push_back(d);
  // Fills the list to 24 with unused numbers from 9 up, then with 1 once they reach the block
  // size. For 16-byte blocks nine preferred values remain, 9, 10, 11, 13, 14 and 15 join them, and
  // nine ones complete the list.
  for (uint32_t d = 9; list.size() < DistanceCount; ++d)
    if (std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d < limit ? d : 1);
  return list;
}

std::vector<uint8_t> datacomp_pack(const std::vector<uint8_t>& data, const PackOptions& given, PackStats* stats,
                                   std::string& error) {
  PackOptions options = given;
  if (options.distances.empty()) options.distances = pack_default_distances(options.blockLog2);
  error = check_options(options);
  if (!error.empty()) return {};
  if (data.empty()) {
    error = "there is nothing to compress";
    return {};
  }
  if (data.size() >= FileLimit) {
    error = "the input is too large";
    return {};
  }
  const int log2 = options.blockLog2;
  const size_t block_size = size_t(1) << log2;
  // Rounded up, so the last block may be short: 10000 bytes in blocks of 4096 make three, the last
  // of 1808.
  const size_t n = (data.size() + block_size - 1) / block_size;

  // An input of zeros needs no code at all: every symbol is then a zero byte.
  const bool all_zero = std::all_of(data.begin(), data.end(), [](uint8_t b) { return b == 0; });
  std::vector<std::vector<Token>> parsed(n);
  std::vector<uint64_t> counts(Alphabet, 0);
  for (size_t i = 0; i < n && !options.storeAll; ++i) {
    const size_t size = std::min(block_size, data.size() - i * block_size);
    parsed[i] = parse_block(data.data() + i * block_size, int(size), options.distances,
                            options.literalsOnly || all_zero);
    for (const Token& t : parsed[i]) ++counts[size_t(t.symbol)];
  }
  std::vector<uint8_t> lengths = options.deepCode ? pack_deep_code_lengths(counts) : pack_code_lengths(counts);
  // This relies on the literals-only parse above, since a match would still write its extra bits
  // although its symbol takes none.
  if (all_zero) std::fill(lengths.begin(), lengths.end(), uint8_t(0));
  const PackCode code(lengths);

  PackStats s;
  s.blocks = int(n);
  std::vector<std::vector<uint8_t>> blocks(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* raw = data.data() + i * block_size;
    const size_t size = std::min(block_size, data.size() - i * block_size);
    PackBitWriter stream;
    for (const Token& t : parsed[i]) {
      code.put(stream, t.symbol);
      stream.put(t.extra, t.extraBits);
    }
    std::vector<uint8_t> packed = stream.bytes();
    if (packed.empty()) packed.push_back(0);  // a compressed size is never 0
    // Equal size also counts as no gain, so a block kept in compressed form is strictly shorter
    // than its data.
    if (options.storeAll || packed.size() >= size) {
      blocks[i].assign(raw, raw + size);
      ++s.storedBlocks;
      continue;
    }
    blocks[i] = std::move(packed);
    // Only blocks that stay compressed reach this point, so matches in stored blocks are not
    // counted.
    for (const Token& t : parsed[i]) {
      if (t.symbol < 256) continue;
      s.distancesUsed |= 1u << ((t.symbol - 256) / 32);
      s.lengthCodesUsed |= 1u << ((t.symbol - 256) % 32);
    }
  }
  for (uint8_t l : lengths) s.longestCode = std::max(s.longestCode, int(l));

  std::vector<uint8_t> out(pack_banner, pack_banner + 64);
  put_big_endian(out, 0);  // the header size, set below
  out.insert(out.end(), {0, 0, uint8_t(log2), uint8_t(DistanceCount)});
  put_big_endian(out, uint32_t(n));
  put_big_endian(out, 0x004001F5u);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* raw = data.data() + i * block_size;
    const size_t size = std::min(block_size, data.size() - i * block_size);
    // Each block has two checksums, first of its data and then of its bytes in the file. They are
    // equal for a stored block.
    put_big_endian(out, pack_crc(raw, size));
    put_big_endian(out, pack_crc(blocks[i].data(), blocks[i].size()));
  }
  const uint32_t field_mask = uint32_t(block_size - 1);  // 2^B is written as 0
  PackBitWriter fields;
  for (size_t i = 0; i < n; ++i) fields.put(uint32_t(blocks[i].size()) & field_mask, log2);
  fields.put(uint32_t(data.size() - (n - 1) * block_size) & field_mask, log2);
  for (uint32_t d : options.distances) fields.put(d, log2);
  out.insert(out.end(), fields.bytes().begin(), fields.bytes().end());
  PackBitWriter code_lengths;
  pack_write_code_lengths(code_lengths, lengths);
  out.insert(out.end(), code_lengths.bytes().begin(), code_lengths.bytes().end());
  // The size includes the four checksum bytes still to come. It must be set before the checksum is
  // taken, which covers it.
  const size_t header_size = out.size() + 4;
  set_big_endian(out, 64, uint32_t(header_size));
  put_big_endian(out, pack_crc(out.data(), out.size()));
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  // The input check does not cover this: the header and stored blocks can take the output over the
  // limit.
  if (out.size() >= FileLimit) {
    error = "the compressed file would reach 2 GB";
    return {};
  }
  // The caller's statistics are touched only on success, and may be left out with a null pointer.
  if (stats) *stats = s;
  return out;
}
