// Codes for the packer: Huffman code lengths from symbol counts, their
// canonical code words, the encoded list of code lengths, and the checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/datacomp/pack_bits.h"

constexpr int PackMaxCodeLength = 31;

// Code lengths of a complete prefix code for the counted symbols, none
// longer than limit.  One counted symbol gets length 1; none gives all 0.
std::vector<uint8_t> pack_code_lengths(const std::vector<uint64_t>& counts, int limit = PackMaxCodeLength);

// A deliberately deep complete code: the counted symbols, most frequent
// first, get lengths 1, 2, 3, ... down to depth 18, and the rest share the
// subtree left there.  Used to exercise long code words.
std::vector<uint8_t> pack_deep_code_lengths(const std::vector<uint64_t>& counts);

// Canonical code words for the lengths (shorter first, then by symbol).
std::vector<uint32_t> pack_code_words(const std::vector<uint8_t>& lengths);

// A symbol's code: its word, or no bits at all when the code has fewer than
// two used symbols.
struct PackCode {
  std::vector<uint8_t> lengths;
  std::vector<uint32_t> words;
  bool silent = false;

  explicit PackCode(std::vector<uint8_t> code_lengths);
  void put(PackBitWriter& out, int symbol) const {
    if (!silent) out.put(words[size_t(symbol)], lengths[size_t(symbol)]);
  }
};

// Writes a list of code lengths: the direct form for up to 128 lengths, the
// two-level form with value and count codes above that.
void pack_write_code_lengths(PackBitWriter& out, const std::vector<uint8_t>& lengths);

// The file checksum, computed bit by bit.
uint32_t pack_crc(const uint8_t* bytes, size_t length);
